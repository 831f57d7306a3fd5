#include "client/tools/testbeds/RenderTestBehaviours.h"

#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/controls/Slider.h"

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
    if (!ObjGroup1 || !ObjGroup2)
        return;
    ObjGroup1->SetActive(firstTwo);
    ObjGroup2->SetActive(firstTwo);
    if (ObjGroup3)
        ObjGroup3->SetActive(lastTwo);
    if (ObjGroup4)
        ObjGroup4->SetActive(lastTwo);
}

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

void ChangeMat::Awake() {
    const auto collect = [this](const Engine::Renderer& renderer) {
        for (const auto& material : renderer.SharedMaterials()) {
            if (!material || std::ranges::find(_listMat, material) != _listMat.end())
                continue;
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
    if (on) {
        const Engine::Renderer* renderer = TargetRender.Get();
        const auto material = renderer ? renderer->SharedMaterial() : nullptr;
        if (!material)
            return;
        target = material->GetShader();
    }
    for (size_t i = 0; i < _listMat.size(); ++i)
        _listMat[i]->SetShader(on ? target : _listShader[i]);
}

} // namespace Dravik::ZQ
