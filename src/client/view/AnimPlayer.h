#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string_view>
#include <variant>

namespace Dravik::Engine {
class AnimStateMachine;
class ClipPlayer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Plays named clips on the clip player of its object, one at a time.
class AnimPlayer final : public Engine::Component {
public:
    /// Stops whatever plays and plays `animation`.
    void Play(std::string_view animation);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::ClipPlayer> _anim;
};

namespace AnimStateExtension {

/// Sets every parameter of that name's hash by its type; a trigger fires whatever the value. A value of the wrong type
/// changes nothing.
void SetParameter(Engine::AnimStateMachine& stateMachine, int32_t parameterNameHash,
                  std::variant<std::monostate, bool, int32_t, float> value);

} // namespace AnimStateExtension

} // namespace Dravik::ZQ
