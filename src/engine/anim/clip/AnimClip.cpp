/*
 * Prepares animation clips after loading and sends their events during playback. OnLoaded merges a
 * model's animation and hand-written tracks into Channels, sorts the events and derives a missing
 * Duration; LocalTime and SendEvents rely on that Duration.
 */
#include "engine/anim/clip/AnimClip.h"

#include "engine/assets/Schema.h"
#include "engine/math/Rotation.h"
#include "engine/render/model/Model.h"

#include <fmt/format.h>

namespace Dravik::Engine {

void AnimClip::Track::Describe(Schema& schema) {
    schema("Path", Path)("Position", Position)("Rotation", Rotation)("Scale", Scale);
}

void AnimClip::Describe(Schema& schema) {
    schema("Model", _model)("Animation", _animation)("Tracks", _tracks);
    schema("Duration", Duration)("Loops", Loops)("Events", Events);
}

void AnimClip::OnLoaded() {
    // Comes before the tracks because it replaces Channels, while AddChannel appends to them.
    if (_model)
        TakeModelAnimation();
    for (const Track& track : std::exchange(_tracks, {})) {
        AddChannel(track.Path, ModelChannel::Property::Position, track.Position);
        AddChannel(track.Path, ModelChannel::Property::Rotation, track.Rotation);
        AddChannel(track.Path, ModelChannel::Property::Scale, track.Scale);
    }
    std::ranges::stable_sort(Events, {}, &ClipEvent::Time);

    // A Duration set in content wins; otherwise the clip ends at its last event or key.
    if (Duration > 0)
        return;
    Duration = Events.empty() ? 0 : Events.back().Time;
    for (const ModelChannel& channel : Channels)
        Duration = std::max(Duration, channel.Times.back());
}

void AnimClip::TakeModelAnimation() {
    const ModelAnimation* animation = _model->FindAnimation(_animation);
    if (!animation)
        throw ContentError(fmt::format("{} has no animation \"{}\"", _model->AssetPath(), _animation));
    Channels = animation->Channels;
    if (AssetName().empty())
        SetAssetName(_animation);
}

void AnimClip::AddChannel(const std::string& path, ModelChannel::Property property, Track::Keys keys) {
    if (keys.empty())
        return;
    // Keys hold the time in x and the value in y, z and w. Sorting puts the latest time last,
    // where OnLoaded looks for the duration.
    std::ranges::stable_sort(keys, {}, [](const Vec4& key) { return key.x; });
    ModelChannel& channel = Channels.emplace_back(ModelChannel{.NodePath = path, .Target = property});
    for (const Vec4& key : keys) {
        Vec4 value(key.y, key.z, key.w, 0);
        if (property == ModelChannel::Property::Rotation) {
            // Rotation keys are written as Euler angles but stored as quaternions, which fill all
            // four components.
            const Quat rotation = FromEuler(Vec3(value));
            value = {rotation.x, rotation.y, rotation.z, rotation.w};
        }
        channel.Times.push_back(key.x);
        channel.Values.push_back(value);
    }
}

float AnimClip::LocalTime(float time) const {
    return Loops ? Repeat(time, Duration) : Clamp(time, 0, Duration);
}

void AnimClip::SendEvents(float from, float to, SceneObject& receiver) const {
    if (Events.empty() || to <= from)
        return;
    if (!Loops || Duration <= 0) {
        // Stops the end events from repeating once the clip is over. The test for from > 0 still
        // lets a clip of length 0 send its events on its first step.
        const bool wasOver = from > 0 && from >= Duration;
        if (!wasOver)
            SendClipEvents(Events, from, to >= Duration ? INFINITY : to, receiver);
        return;
    }
    const float end = LocalTime(to);
    // A step of a whole loop or more starts where it ends, so that each event goes out once,
    // however many loops were skipped.
    const float start = to - from >= Duration ? end : LocalTime(from);
    const bool hasWrapped = std::floor(to / Duration) > std::floor(from / Duration);
    // With Duration 2, a step from 1.8 to 2.3 sends the events from 1.8 to the end, then those
    // from 0 to 0.3.
    if (hasWrapped)
        SendClipEvents(Events, start, INFINITY, receiver);
    SendClipEvents(Events, hasWrapped ? 0 : start, end, receiver);
}

} // namespace Dravik::Engine
