/*
 * Carries one clip's time forward in the animation phase, poses the objects below the owner and
 * sends the events passed on the way. Play picks the clip, and Advance moves it while the
 * component is enabled, until a clip that does not loop reaches its duration.
 */
#include "engine/anim/clip/ClipPlayer.h"

#include "engine/assets/Schema.h"
#include "engine/core/PhaseList.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace Dravik::Engine {

struct ClipPlayer::Running : PhaseList<ClipPlayer, &ClipPlayer::Advance, Phase::Animation> {};

void ClipPlayer::Describe(Schema& schema) {
    schema("Clips", Clips)("PlayOnEnable", PlayOnEnable)("Speed", Speed);
    schema.Operation("Play", this, &ClipPlayer::Play).Operation("Stop", this, &ClipPlayer::Stop);
}

void ClipPlayer::OnEnabled() {
    Running::Add(this);
    if (!PlayOnEnable.empty())
        Play(PlayOnEnable);
}

void ClipPlayer::OnDisabled() {
    Running::Remove(this);
    Stop();
}

void ClipPlayer::Play(std::string_view name) {
    const auto found = std::ranges::find_if(Clips, [&](const auto& clip) { return clip && clip->AssetName() == name; });
    if (found == Clips.end())
        return EngineLog::Error(fmt::format("There is no clip \"{}\" to play.", name), this);
    _playing = *found;
    _time = 0;
}

void ClipPlayer::Advance() {
    const std::shared_ptr<AnimClip> clip = _playing;
    if (!clip)
        return;
    const float before = std::exchange(_time, _time + Time::Delta() * Speed);
    // Kept from clip to clip, so the rest pose stays the one first seen, and properties that only
    // an earlier clip keyed return to it.
    if (!_blender)
        _blender.emplace(Owner());
    _blender->Add(clip, _time, 1);
    _blender->Apply();
    // Comes before the events, so that an event that calls Play is not undone here. The local
    // pointer keeps the clip alive.
    if (!clip->Loops && _time >= clip->Duration)
        Stop();
    clip->SendEvents(before, _time, Owner());
}

} // namespace Dravik::Engine
