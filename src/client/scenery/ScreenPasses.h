#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Dravik::Engine {
class Camera;
class CommandList;
class Material;
class Mesh;
class RenderTexture;
class Shader;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The one triangle that covers the screen: its corners are clip-space positions, drawn with the identity matrix.
std::shared_ptr<Mesh> FullScreenTriangle();

/// Draws one material over the whole of its camera's picture, after the transparent geometry.
class DrawScreenMask final : public Component {
public:
    std::shared_ptr<Engine::Material> ScreenMaterial;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    std::shared_ptr<Mesh> _triangle;
    std::shared_ptr<Engine::CommandList> _cmd;
    Ref<Engine::Camera> _camera;
};

/// Has a second camera draw the fake-light objects alone, and blends that picture over its own camera's.
class LightMask final : public Component {
public:
    LayerMask FakeLightLayer;
    std::shared_ptr<Engine::Material> CmdMat;
    int ResolutionDivid = 1;
    std::shared_ptr<Engine::Shader> ShaderReplace;

    Engine::Camera* MaskCamera() const { return _maskCamera.Get(); }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::shared_ptr<Mesh> _triangle;
    std::shared_ptr<Engine::CommandList> _cmd;
    std::shared_ptr<Engine::RenderTexture> _maskTexture;
    Ref<Engine::Camera> _camera;
    Ref<Engine::Camera> _maskCamera;
};

/// A button's target in the test scenes: applies the blob shadows' quality again.
class CheckFakeShadow final : public Component {
public:
    void RefreshQuality();

    void Describe(Schema&) override {}
};

} // namespace Dravik::ZQ
