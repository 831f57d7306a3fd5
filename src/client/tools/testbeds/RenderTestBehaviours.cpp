/*
 * Components for trying out rendering by hand, in two kinds. The first kind changes materials in
 * place: one component switches object groups and the shader of a single material, the other
 * records the materials of the scenes in Awake and swaps their shaders later. The second kind
 * filters a camera's picture: FilterImage saves the painter's area first, draws into pooled
 * scratch targets where it needs them, and sets the saved area again for the last draw. That order
 * matters, because choosing a scratch target moves the painter away from the camera's destination.
 */
#include "client/tools/testbeds/RenderTestBehaviours.h"

#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Painter.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/EnumNames.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dravik::ZQ {

// ---- CheckOverDraw ----

void CheckOverDraw::Describe(Schema& schema) {
    schema("ObjGroup1", ObjGroup1)("ObjGroup2", ObjGroup2)("ObjGroup3", ObjGroup3)("ObjGroup4", ObjGroup4)(
        "TgtMat", TgtMat)("ShaderBlend", ShaderBlend)("ShaderBlend2", ShaderBlend2)("ShaderBlendAlphaTest",
                                                                                    ShaderBlendAlphaTest)(
        "ShaderAlphaTest", ShaderAlphaTest)("ShaderBlendAlphaTest2", ShaderBlendAlphaTest2)("TgtSlider", TgtSlider);
    schema.Operation("SetOverDraw1", this, &CheckOverDraw::SetOverDraw1);
    schema.Operation("SetOverDraw2", this, &CheckOverDraw::SetOverDraw2);
    schema.Operation("SetOverDrawOff", this, &CheckOverDraw::SetOverDrawOff);
    schema.Operation("SetMatBlend", this, &CheckOverDraw::SetMatBlend);
    schema.Operation("SetMatBlend2", this, &CheckOverDraw::SetMatBlend2);
    schema.Operation("SetMatBlendAlphaTest", this, &CheckOverDraw::SetMatBlendAlphaTest);
    schema.Operation("SetMatBlendAlphaTest2", this, &CheckOverDraw::SetMatBlendAlphaTest2);
    schema.Operation("SetMatAlphaTest", this, &CheckOverDraw::SetMatAlphaTest);
    schema.Operation("SetMatValue", this, &CheckOverDraw::SetMatValue);
}

void CheckOverDraw::SetGroups(bool firstTwo, bool lastTwo) {
    // Tested before anything is switched, so a missing first or second group leaves the others as
    // they were instead of half changed.
    if (!ObjGroup1 || !ObjGroup2)
        return;
    ObjGroup1->SetActive(firstTwo);
    ObjGroup2->SetActive(firstTwo);
    if (ObjGroup3)
        ObjGroup3->SetActive(lastTwo);
    if (ObjGroup4)
        ObjGroup4->SetActive(lastTwo);
}

// The shader is set on the material itself, so whatever else draws with the same material changes
// too.
void CheckOverDraw::SetShader(const std::shared_ptr<Engine::Shader>& shader) {
    if (TgtMat)
        TgtMat->SetShader(shader);
}

void CheckOverDraw::SetMatValue() {
    if (TgtMat && TgtSlider)
        TgtMat->SetFloat("_Cutoff", TgtSlider->Value());
}

// ---- ChangeMat ----

void ChangeMat::Describe(Schema& schema) {
    schema("TargetRender", TargetRender);
    schema.Operation("SwitchShader", this, &ChangeMat::SwitchShader);
}

// Collects once, so materials that arrive with later scenes are not switched. The lists share
// ownership and keep the materials and their first shaders alive as long as this component.
void ChangeMat::Awake() {
    const auto collect = [this](const Engine::Renderer& renderer) {
        for (const auto& material : renderer.SharedMaterials()) {
            // A material shared by several renderers is listed once. Empty slots are left out,
            // which lets SwitchShader use the entries without a null test.
            if (!material || std::ranges::find(_listMat, material) != _listMat.end())
                continue;
            // Both lists grow together: entry i of the shaders belongs to entry i of the
            // materials, and SwitchShader relies on that.
            _listMat.push_back(material);
            _listShader.push_back(material->GetShader());
        }
    };
    // Mesh renderers first, then skinned ones, as the scenes hold them.
    for (const auto* renderer : Scenes::FindComponents<Engine::MeshRenderer>())
        collect(*renderer);
    for (const auto* renderer : Scenes::FindComponents<Engine::SkinnedMeshRenderer>())
        collect(*renderer);
}

void ChangeMat::SwitchShader(bool on) {
    std::shared_ptr<Engine::Shader> target;
    // Switching off needs no target renderer, so the recorded shaders can be put back even when it
    // is gone.
    if (on) {
        const Engine::Renderer* renderer = TargetRender.Get();
        const auto material = renderer ? renderer->SharedMaterial() : nullptr;
        if (!material)
            return;
        // Read before the loop and from the material as it is now. If that material was collected
        // and everything is already switched on, this is the shader in force and not the one
        // recorded for it.
        target = material->GetShader();
    }
    for (size_t i = 0; i < _listMat.size(); ++i)
        _listMat[i]->SetShader(on ? target : _listShader[i]);
}

// ---- SimplePost ----

namespace {

std::string_view FormatName(Engine::TargetFormat format) {
    switch (format) {
    case Engine::TargetFormat::Color: return "Color";
    case Engine::TargetFormat::HighRange: return "HighRange";
    case Engine::TargetFormat::Depth: return "Depth";
    case Engine::TargetFormat::Shadow: return "Shadow";
    }
    // Reached only by a value outside the four names above.
    return "Color";
}

} // namespace

void SimplePost::Describe(Schema& schema) {
    schema("PostMat", PostMat)("TgtText", TgtText);
}

// A 1920 by 1080 Color target without multisampling starts as "TestRtx:1920x1080=Color,read=true";
// a multisampled one says read=false.
std::string SimplePost::DescribeTarget(const Engine::RenderTexture* destination) {
    if (!destination)
        return "null target";
    const auto& layout = destination->GetLayout();
    // Targets have no mipmaps and no sRGB storage here, and live on the device only.
    return fmt::format("TestRtx:{}x{}={},read={},mip=False,sRGB=False,memo=None,filter={}", destination->Width(),
                       destination->Height(), FormatName(layout.Format), !destination->IsMultisampled(),
                       EnumName(destination->Filter()));
}

void SimplePost::FilterImage(Engine::Painter& painter, const std::shared_ptr<Engine::RenderTexture>& source) {
    // Keeps the destination together with its area, since the SetTarget calls below replace it.
    const Engine::PaintArea output = painter.Area();
    // The floor of 1 keeps the scratch targets valid in size when the destination reports 0. All
    // three use this one layout, so despite their names no step shrinks the picture.
    const Engine::RenderTexture::Layout layout{.Width = std::max(painter.TargetWidth(), 1),
                                               .Height = std::max(painter.TargetHeight(), 1),
                                               .DepthBits = 0,
                                               .Format = _rtxFormat};
    // Scratch targets go back to the pool once released here.
    auto quaterRes = Engine::RenderTexture::Temporary(layout);
    auto halfRes = Engine::RenderTexture::Temporary(layout);
    auto fullRes = Engine::RenderTexture::Temporary(layout);
    // One step of the chain. Without a material it becomes a plain copy, so the chain still
    // delivers the picture.
    const auto through = [&painter, this](const std::shared_ptr<Engine::RenderTexture>& from,
                                          const std::shared_ptr<Engine::RenderTexture>& to) {
        if (PostMat) {
            painter.Blit(from, to, *PostMat);
        } else {
            painter.SetTarget(to);
            painter.CopyToViewport(*from);
        }
    };
    // The steps depend on each other: the first result is copied unchanged into the second target,
    // which then feeds the second pass through the material. An effect that darkens by half
    // therefore leaves a quarter of the brightness.
    through(source, quaterRes);
    painter.SetTarget(halfRes);
    painter.CopyToViewport(*quaterRes);
    through(halfRes, fullRes);
    // Without this the last copy would go to a scratch target and the camera's destination would
    // stay unpainted.
    painter.SetArea(output);
    painter.CopyToViewport(*fullRes);
    if (auto* text = TgtText.Get())
        text->SetValue(DescribeTarget(output.Target.get()));
}

// ---- RenderStencil ----

void RenderStencil::Describe(Schema& schema) {
    schema("BlitMat", BlitMat)("IsSourceToDest", IsSourceToDest);
}

void RenderStencil::FilterImage(Engine::Painter& painter, const std::shared_ptr<Engine::RenderTexture>& source) {
    const Engine::PaintArea output = painter.Area();
    // With no material the picture is passed on unchanged, because a filter that drew nothing
    // would leave the destination without it.
    if (!BlitMat) {
        painter.CopyToViewport(*source);
        return;
    }
    if (IsSourceToDest) {
        painter.SetArea(output);
        painter.DrawFullScreen(source, *BlitMat);
        return;
    }
    // Takes the size and format of the source, not of the destination, so that the shared depth
    // matches it pixel for pixel.
    auto temporary = Engine::RenderTexture::Temporary(
        {.Width = source->Width(), .Height = source->Height(), .DepthBits = 24, .Format = source->GetLayout().Format});
    // Drawn with the picture's own depth and stencil, so that the material's stencil test sees what the scene marked.
    temporary->ShareDepthOf(source);
    painter.Blit(source, temporary, *BlitMat);
    // Ends the sharing before the scratch target is released, so that its next user does not draw
    // with this picture's depth.
    temporary->ShareDepthOf(nullptr);
    painter.SetArea(output);
    painter.CopyToViewport(*temporary);
}

} // namespace Dravik::ZQ
