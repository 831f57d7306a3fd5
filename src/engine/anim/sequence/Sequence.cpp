/*
 * Gives the clips of a track their weights over time, and a timeline its length. Weights are
 * worked out from the clips' spans at each call, so overlaps need no preparation. OnLoaded has to
 * run before Duration, which relies on sorted events and on tracks that are not null.
 */
#include "engine/anim/sequence/Sequence.h"

#include "engine/assets/Schema.h"
#include "engine/math/Scalar.h"

namespace Dravik::Engine {

void SequenceClip::Describe(Schema& schema) {
    schema("Start", Start)("Duration", Duration)("EaseIn", EaseIn)("EaseOut", EaseOut);
}

void SequenceTrack::Describe(Schema& schema) {
    schema("Target", Target);
}

float SequenceTrack::WeightOf(size_t index, float time) const {
    const SequenceClip& clip = ClipAt(index);
    if (time < clip.Start || time >= clip.End())
        return 0;

    float easeIn = clip.EaseIn;
    float easeOut = clip.EaseOut;
    // With clips at 0 to 2 and 1.5 to 4, the first eases out and the second eases in over 0.5
    // seconds; at 1.75 both weigh 0.5. Neighbours that do not touch give a negative overlap, which
    // max drops. A clip that lies strictly inside another changes neither's easing.
    for (size_t i = 0; i < ClipCount(); ++i) {
        const SequenceClip& other = ClipAt(i);
        if (other.Start < clip.Start && other.End() <= clip.End())
            easeIn = std::max(easeIn, other.End() - clip.Start);
        if (other.Start > clip.Start && other.End() >= clip.End())
            easeOut = std::max(easeOut, clip.End() - other.Start);
    }
    const auto ramp = [](float seconds, float length) { return length > 0 ? Clamp01(seconds / length) : 1; };
    return ramp(time - clip.Start, easeIn) * ramp(clip.End() - time, easeOut);
}

void Sequence::Describe(Schema& schema) {
    schema("Tracks", Tracks)("Events", Events);
}

void Sequence::OnLoaded() {
    std::erase(Tracks, nullptr);
    // Duration takes the last event as the latest. The stable sort keeps events of equal time in
    // their written order.
    std::ranges::stable_sort(Events, {}, &ClipEvent::Time);
}

float Sequence::Duration() const {
    float duration = Events.empty() ? 0 : Events.back().Time;
    for (const auto& track : Tracks) {
        for (size_t clip = 0; clip < track->ClipCount(); ++clip)
            duration = std::max(duration, track->ClipAt(clip).End());
    }
    return duration;
}

} // namespace Dravik::Engine
