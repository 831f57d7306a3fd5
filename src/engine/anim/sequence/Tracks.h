#pragma once

#include "engine/anim/clip/AnimClip.h"
#include "engine/anim/sequence/Sequence.h"

namespace Dravik::Engine {

struct AnimTrackClip : SequenceClip {
    std::shared_ptr<AnimClip> Clip;
    float Speed = 1;

    void Describe(Schema& schema);
};

/// Poses the objects below its target, over whatever a state machine has written.
class AnimTrack final : public TrackOf<AnimTrackClip> {
public:
    std::unique_ptr<SequenceMixer> CreateMixer(SceneObject& target) const override;
    void Describe(Schema& schema) override;
};

/// Keeps its target active during its clips and inactive between them.
class ActivationTrack final : public TrackOf<SequenceClip> {
public:
    std::unique_ptr<SequenceMixer> CreateMixer(SceneObject& target) const override;
    void Describe(Schema& schema) override;
};

} // namespace Dravik::Engine
