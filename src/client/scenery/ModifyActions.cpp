/*
 * Applies stored changes to whole models and lays those models out in a grid. ModelChecker picks a
 * group of its settings and hands each child model to the group's actions through
 * SetupSceneObject. One action walks the renderers below the model and writes material properties;
 * the other walks the state machines and drives them by parameters or straight to a state. The
 * actions hold only settings and change nothing in themselves while they run, so one action can
 * serve many models in turn.
 */
#include "client/scenery/ModifyActions.h"

#include "engine/anim/clip/AnimClip.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/state/StateGraph.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

namespace Dravik::ZQ {

// For the Describe of each action, which calls it before listing its own fields.
void BaseModifyAction::DescribeName(Schema& schema) {
    schema("ActionName", ActionName);
}

void ModifyMaterial::FloatProp::Describe(Schema& schema) {
    schema("PropertyName", PropertyName)("Value", Value);
}
void ModifyMaterial::ColorProp::Describe(Schema& schema) {
    schema("PropertyName", PropertyName)("Value", Value);
}
void ModifyMaterial::VectorProp::Describe(Schema& schema) {
    schema("PropertyName", PropertyName)("Value", Value);
}
void ModifyMaterial::TextureProp::Describe(Schema& schema) {
    schema("PropertyName", PropertyName)("MapTile", MapTile)("MapOffset", MapOffset);
}

void ModifyMaterial::Describe(Schema& schema) {
    DescribeName(schema);
    schema("RuleShader", RuleShader)("ForceAllShaderWork", ForceAllShaderWork)("FloatWork", FloatWork);
    schema("ColorWork", ColorWork)("VectorWork", VectorWork)("TextureWork", TextureWork);
}

// Disabled renderers are passed over, so one that is enabled later keeps its old values until the
// action runs again.
void ModifyMaterial::SetupSceneObject(SceneObject& root) {
    for (Engine::Renderer* renderer : root.FindAllInChildren<Engine::Renderer>()) {
        if (!renderer->IsEnabled())
            continue;
        for (size_t slot = 0; slot < renderer->SharedMaterials().size(); ++slot) {
            // The shared material serves only to find an empty slot, which is logged and skipped.
            // Past this check the code works on the slot's own material and uses it without a
            // further test.
            if (!renderer->SharedMaterial(static_cast<int>(slot))) {
                Engine::EngineLog::Warning("Miss Material == " + renderer->ObjectName());
                continue;
            }
            const auto material = renderer->OwnMaterial(static_cast<int>(slot));
            if (ForceAllShaderWork || material->GetShader() == RuleShader)
                ModifyOneMaterial(*material);
        }
    }
}

// Does not look at the shader itself; the caller has decided that. When a list names a property
// twice the later entry wins: 0.2 followed by 0.8 leaves 0.8.
void ModifyMaterial::ModifyOneMaterial(Engine::Material& material) const {
    for (const FloatProp& entry : FloatWork) {
        if (material.HasProperty(entry.PropertyName))
            material.SetFloat(entry.PropertyName, entry.Value);
    }
    for (const ColorProp& entry : ColorWork) {
        if (material.HasProperty(entry.PropertyName))
            material.SetColor(entry.PropertyName, entry.Value);
    }
    for (const VectorProp& entry : VectorWork) {
        if (material.HasProperty(entry.PropertyName))
            material.SetVector(entry.PropertyName, entry.Value);
    }
    // Only tiling and offset are set; the texture in the property stays as it is.
    for (const TextureProp& entry : TextureWork) {
        if (!material.HasProperty(entry.PropertyName))
            continue;
        material.SetTextureScale(entry.PropertyName, entry.MapTile);
        material.SetTextureOffset(entry.PropertyName, entry.MapOffset);
    }
}

void ModifyAnimatorState::BoolParameter::Describe(Schema& schema) {
    schema("BoolName", BoolName)("Value", Value);
}
void ModifyAnimatorState::FloatParameter::Describe(Schema& schema) {
    schema("FloatName", FloatName)("Value", Value);
}
void ModifyAnimatorState::IntParameter::Describe(Schema& schema) {
    schema("IntName", IntName)("Value", Value);
}

void ModifyAnimatorState::Describe(Schema& schema) {
    DescribeName(schema);
    schema("TargetStateMethod", TargetStateMethod)("TargetStateName", TargetStateName);
    schema("TargetLayerName", TargetLayerName)("CrossFadeDuration", CrossFadeDuration)("TriggerGroup", TriggerGroup);
    schema("BoolGroup", BoolGroup)("FloatGroup", FloatGroup)("IntGroup", IntGroup);
}

// The state machines are gathered once, and the chosen method decides which fields count: the four
// groups for Parameter, the state and layer names for the other two.
void ModifyAnimatorState::SetupSceneObject(SceneObject& root) {
    const std::vector<Engine::AnimStateMachine*> animators = root.FindAllInChildren<Engine::AnimStateMachine>();
    switch (TargetStateMethod) {
    case StateMethod::Parameter: return GoState_Parameter(animators);
    case StateMethod::PlayState: return GotState_PlayState(animators);
    case StateMethod::CrossFadeState: return GotState_CrossFadeState(animators);
    }
}

// Sets every parameter on each machine and names no state, so where the machine goes is left to
// its own transitions.
void ModifyAnimatorState::GoState_Parameter(const std::vector<Engine::AnimStateMachine*>& animators) const {
    for (Engine::AnimStateMachine* animator : animators) {
        for (const std::string& trigger : TriggerGroup)
            animator->SetTrigger(Engine::AnimId(trigger));
        for (const BoolParameter& entry : BoolGroup)
            animator->SetBool(Engine::AnimId(entry.BoolName), entry.Value);
        for (const FloatParameter& entry : FloatGroup)
            animator->SetFloat(Engine::AnimId(entry.FloatName), entry.Value);
        for (const IntParameter& entry : IntGroup)
            animator->SetInt(Engine::AnimId(entry.IntName), entry.Value);
    }
}

// The layer is looked up by name for each machine, since the same layer may have a different index
// in another graph.
void ModifyAnimatorState::GotState_PlayState(const std::vector<Engine::AnimStateMachine*>& animators) const {
    for (Engine::AnimStateMachine* animator : animators)
        animator->Play(Engine::AnimId(TargetStateName), animator->LayerIndex(TargetLayerName));
}

// The fade time is worked out for each machine: a duration of 0.3 with a clip of 2 seconds gives
// 0.6 seconds. Without a graph, the layer, the state or its clip the length stays 1, and the fade
// takes 0.3 seconds.
void ModifyAnimatorState::GotState_CrossFadeState(const std::vector<Engine::AnimStateMachine*>& animators) const {
    const Engine::AnimId state(TargetStateName);
    for (Engine::AnimStateMachine* animator : animators) {
        const int layer = animator->LayerIndex(TargetLayerName);
        // The machine fades in seconds; the action gives a part of the state's length.
        float length = 1;
        // The test for a negative layer must come before the cast, which would turn -1 into a huge
        // index.
        if (const auto& graph = animator->Graph();
            graph && layer >= 0 && static_cast<size_t>(layer) < graph->Layers.size()) {
            const Engine::AnimLayer& animLayer = graph->Layers[static_cast<size_t>(layer)];
            if (const auto index = animLayer.FindState(state); index && animLayer.States[*index].Clip)
                length = animLayer.States[*index].Clip->Duration;
        }
        animator->CrossFade(state, CrossFadeDuration * length, layer);
    }
}

void ModelCheckerConfig::CustSettings::Describe(Schema& schema) {
    schema("WorkName", WorkName)("ModifyActions", ModifyActions);
}

void ModelCheckerConfig::Describe(Schema& schema) {
    schema("ButtonHeight", ButtonHeight)("ButtonWidth", ButtonWidth)("SettingGroup", SettingGroup);
}

void ModelChecker::Describe(Schema& schema) {
    schema("WidthCount", WidthCount)("SpaceX", SpaceX)("SpaceZ", SpaceZ)("UserConfig", UserConfig);
    schema.Operation("RunWork", this, &ModelChecker::RunWork);
}

// Each action goes over all the models before the next one starts, so later actions build on what
// earlier ones left. Empty entries in the group are skipped.
void ModelChecker::RunWork(int32_t group) {
    if (!UserConfig || group < 0 || static_cast<size_t>(group) >= UserConfig->SettingGroup.size())
        return;
    for (const auto& action : UserConfig->SettingGroup[static_cast<size_t>(group)].ModifyActions)
        if (action)
            for (SceneObject* model : Owner().Children())
                action->SetupSceneObject(*model);
}

// Places the models once, by their order among the children; those added later are not moved. With
// 10 columns and spacings of 2, model 23 gets column 3 and row 2 and stands at (6, 0, 4).
void ModelChecker::Start() {
    // At least one column, because the count divides below and zero would be an invalid division.
    const int columns = std::max(WidthCount, 1);
    const auto& models = Owner().Children();
    for (size_t i = 0; i < models.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) % columns);
        // Divided as integers before the cast, so that a whole row shares one number.
        const auto row = static_cast<float>(static_cast<int>(i) / columns);
        models[i]->SetLocalPosition(Vec3(column * SpaceX, 0, row * SpaceZ));
    }
}

} // namespace Dravik::ZQ
