/*
 * Plays clips by name through a clip player on the same object, and sets state machine parameters
 * by name hash from a loosely typed value.
 */
#include "client/view/AnimPlayer.h"

#include "engine/anim/clip/ClipPlayer.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/state/StateGraph.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void AnimPlayer::Start() {
    _anim = Owner().GetComponent<Engine::ClipPlayer>();
}

void AnimPlayer::Play(std::string_view animation) {
    // Play may be called before Start or before the clip player exists, so the lookup is tried
    // again; if it still fails, the request is dropped.
    if (!_anim)
        _anim = Owner().GetComponent<Engine::ClipPlayer>();
    if (!_anim)
        return;
    _anim->Stop();
    _anim->Play(animation);
}

void AnimStateExtension::SetParameter(Engine::AnimStateMachine& stateMachine, int32_t parameterNameHash,
                                      std::variant<std::monostate, bool, int32_t, float> value) {
    for (const Engine::AnimParameter& parameter : stateMachine.Parameters()) {
        if (parameter.Id.Hash != parameterNameHash)
            continue;
        switch (parameter.Type) {
        case Engine::AnimParameterType::Float:
            // No conversion takes place: an int32_t given for a float parameter leaves it
            // unchanged.
            if (const float* number = std::get_if<float>(&value))
                stateMachine.SetFloat(parameter.Id, *number);
            break;
        case Engine::AnimParameterType::Int:
            if (const int32_t* number = std::get_if<int32_t>(&value))
                stateMachine.SetInt(parameter.Id, *number);
            break;
        case Engine::AnimParameterType::Bool:
            if (const bool* flag = std::get_if<bool>(&value))
                stateMachine.SetBool(parameter.Id, *flag);
            break;
        // The value is not read, so even false or an empty variant fires the trigger.
        case Engine::AnimParameterType::Trigger: stateMachine.SetTrigger(parameter.Id); break;
        }
    }
}

} // namespace Dravik::ZQ
