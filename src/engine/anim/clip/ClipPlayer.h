#pragma once

#include "engine/anim/clip/PoseBlender.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// Plays one of its clips at a time, by name, on the objects below its own.
class ClipPlayer final : public Component {
public:
    /// A clip goes by its file's name or, if it is written inline, by its animation's.
    std::vector<std::shared_ptr<AnimClip>> Clips;
    /// The clip that starts whenever the player is enabled, if any.
    std::string PlayOnEnable;
    float Speed = 1;

    /// Starts the clip from its beginning. An unknown name is logged and changes nothing.
    void Play(std::string_view name);
    /// Leaves the pose as it is.
    void Stop() { _playing.reset(); }
    bool IsPlaying() const { return _playing != nullptr; }

    void Describe(Schema& schema) override;

private:
    struct Running;

    void OnEnabled() override;
    void OnDisabled() override;
    void Advance();

    std::optional<PoseBlender> _blender;
    std::shared_ptr<AnimClip> _playing;
    float _time = 0;
};

} // namespace Dravik::Engine
