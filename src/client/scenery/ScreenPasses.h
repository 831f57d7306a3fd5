#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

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

/// Blurs the part of its camera's picture that the stencil marks, through scratch targets at a fraction of its size,
/// after the transparent geometry. `StencilMat` has eight passes: down-sample, stencil tint, stencil grab, screen map,
/// then the horizontal and vertical blurs, and the same two kept inside the marked part.
class DrawStencil final : public Component {
public:
    static constexpr int _pass_DownSample = 0;
    static constexpr int _pass_ScreenStencil = 1;
    static constexpr int _pass_GrabStencil = 2;
    static constexpr int _pass_ScreenMap = 3;
    static constexpr int kPassCount = 8;

    std::shared_ptr<Engine::Material> StencilMat;
    /// A negative size divides the camera's.
    int ResolutionDivide = -4;
    bool UseBlurInsideOnly = true;
    /// Below one, the marked part is only tinted.
    int BlurSampleCount = 0;
    float BlurSampleDistance = 1;

    /// Records the list again from the settings and the camera's present size.
    void SetupScreenBuffer();
    const Engine::CommandList* Commands() const { return _cmd.get(); }

    void Describe(Schema& schema) override;

private:
    static constexpr float _baseWidth = 1920;

    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void CustCommandBlit(const std::string& source, const std::string& destination, int pass);

    std::shared_ptr<Mesh> _triangle;
    std::shared_ptr<Engine::CommandList> _cmd;
    Ref<Engine::Camera> _camera;
};

/// A button's target in the test scenes: applies the blob shadows' quality again.
class CheckFakeShadow final : public Component {
public:
    void RefreshQuality();

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
