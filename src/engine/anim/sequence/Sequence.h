#pragma once

#include "engine/anim/clip/ClipEvent.h"
#include "engine/assets/Asset.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// A stretch of time on a track. Kinds of track derive their clips from this and add what the clips carry.
struct SequenceClip {
    float Start = 0;
    float Duration = 1;
    /// Seconds over which the weight rises from zero and falls back. An overlap with a neighbour lengthens them, so
    /// that the two cross-fade.
    float EaseIn = 0;
    float EaseOut = 0;

    float End() const { return Start + Duration; }
    void Describe(Schema& schema);
};

/// Turns one track's clip weights into an effect, for the length of one playback.
class SequenceMixer {
public:
    virtual ~SequenceMixer() = default;

    /// Playback may begin anywhere in the sequence.
    virtual void OnStart(float /*time*/) {}
    /// Once per frame, with the weight of each of the track's clips.
    virtual void Mix(float time, std::span<const float> weights) = 0;
};

class SequenceTrack : public Describable {
public:
    /// The path of the object that the track acts on, from the player's own; that object itself if empty.
    std::string Target;

    virtual size_t ClipCount() const = 0;
    virtual const SequenceClip& ClipAt(size_t index) const = 0;
    /// The track outlives its mixers.
    virtual std::unique_ptr<SequenceMixer> CreateMixer(SceneObject& target) const = 0;

    float WeightOf(size_t clip, float time) const;

    void Describe(Schema& schema) override;
};

/// The base of a track whose clips are `Clip`s. The derived class describes the list.
template <std::derived_from<SequenceClip> Clip>
class TrackOf : public SequenceTrack {
public:
    std::vector<Clip> Clips;

    size_t ClipCount() const final { return Clips.size(); }
    const SequenceClip& ClipAt(size_t index) const final { return Clips.at(index); }
};

/// An authored timeline, for a SequencePlayer.
class Sequence final : public Asset {
public:
    std::vector<std::unique_ptr<SequenceTrack>> Tracks;
    /// Sent to the components of the player's object.
    std::vector<ClipEvent> Events;

    /// Up to the end of the last clip or event, in seconds.
    float Duration() const;

    void Describe(Schema& schema) override;
    void OnLoaded() override;
};

} // namespace Dravik::Engine
