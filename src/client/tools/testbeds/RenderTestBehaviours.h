#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Material;
class Renderer;
class Shader;
class Slider;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Screen buttons for measuring overdraw: groups of objects on and off, and the blend and clip shaders of one
/// material.
class CheckOverDraw final : public Component {
public:
    Ref<SceneObject> ObjGroup1;
    Ref<SceneObject> ObjGroup2;
    Ref<SceneObject> ObjGroup3;
    Ref<SceneObject> ObjGroup4;
    std::shared_ptr<Engine::Material> TgtMat;
    std::shared_ptr<Engine::Shader> ShaderBlend;
    std::shared_ptr<Engine::Shader> ShaderBlend2;
    std::shared_ptr<Engine::Shader> ShaderBlendAlphaTest;
    std::shared_ptr<Engine::Shader> ShaderAlphaTest;
    std::shared_ptr<Engine::Shader> ShaderBlendAlphaTest2;
    Ref<Engine::Slider> TgtSlider;

    /// Groups 1 and 2 on, 3 and 4 off.
    void SetOverDraw1() { SetGroups(true, false); }
    /// All four on.
    void SetOverDraw2() { SetGroups(true, true); }
    void SetOverDrawOff() { SetGroups(false, false); }
    void SetMatBlend() { SetShader(ShaderBlend); }
    void SetMatBlend2() { SetShader(ShaderBlend2); }
    void SetMatBlendAlphaTest() { SetShader(ShaderBlendAlphaTest); }
    void SetMatBlendAlphaTest2() { SetShader(ShaderBlendAlphaTest2); }
    void SetMatAlphaTest() { SetShader(ShaderAlphaTest); }
    /// The material's "_Cutoff" from the slider.
    void SetMatValue();

    void Describe(Schema& schema) override;

private:
    /// Nothing unless groups 1 and 2 are set; missing groups 3 and 4 are skipped.
    void SetGroups(bool firstTwo, bool lastTwo);
    void SetShader(const std::shared_ptr<Engine::Shader>& shader);
};

/// Switches every material of the loaded scenes to one shader and back.
class ChangeMat final : public Component {
public:
    Ref<Engine::Renderer> TargetRender;

    /// On gives every collected material the shader of the target renderer's material; off gives each its own back.
    void SwitchShader(bool on);
    size_t MaterialCount() const { return _listMat.size(); }

    void Describe(Schema& schema) override;

protected:
    void Awake() override;

private:
    std::vector<std::shared_ptr<Engine::Material>> _listMat;
    std::vector<std::shared_ptr<Engine::Shader>> _listShader;
};

/// Runs its camera's picture through a chain of three full-size targets, twice through a material, and names the
/// camera's destination in a label.
class SimplePost final : public Component, public Engine::IImageFilter {
public:
    std::shared_ptr<Engine::Material> PostMat;
    Ref<Engine::Text> TgtText;
    Engine::TargetFormat _rtxFormat = Engine::TargetFormat::Color;

    void FilterImage(Engine::Painter& painter, const std::shared_ptr<Engine::RenderTexture>& source) override;
    /// "null target" for the screen, else the target's size, format and sampling.
    static std::string DescribeTarget(const Engine::RenderTexture* destination);

    void Describe(Schema& schema) override;
};

/// Copies its camera's picture through a material, straight or by way of a scratch target that draws with the
/// picture's depth and stencil.
class RenderStencil final : public Component, public Engine::IImageFilter {
public:
    std::shared_ptr<Engine::Material> BlitMat;
    bool IsSourceToDest = true;

    void FilterImage(Engine::Painter& painter, const std::shared_ptr<Engine::RenderTexture>& source) override;

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
