/*
 * Supplies the mixers that turn clip weights into poses or into an object's active state. A track
 * creates its mixer for one playback, and the player then calls Mix each frame with weights in the
 * order of the track's clips.
 */
#include "engine/anim/sequence/Tracks.h"

#include "engine/anim/clip/PoseBlender.h"
#include "engine/assets/Schema.h"

namespace Dravik::Engine {
namespace {

class AnimMixer final : public SequenceMixer {
public:
    AnimMixer(const AnimTrack& track, SceneObject& target)
        : _track(track), _blender(target, PoseBlender::Base::PresentPose) {}

    void Mix(float time, std::span<const float> weights) override {
        for (size_t i = 0; i < weights.size(); ++i) {
            const AnimTrackClip& clip = _track.Clips[i];
            // A clip that starts at 2 with speed 2 is 2 seconds in at time 3. Weights of zero add
            // nothing, so between clips the pose beneath stays as it is.
            _blender.Add(clip.Clip, (time - clip.Start) * clip.Speed, weights[i]);
        }
        _blender.Apply();
    }

private:
    const AnimTrack& _track;
    PoseBlender _blender;
};

class ActivationMixer final : public SequenceMixer {
public:
    explicit ActivationMixer(SceneObject& target) : _target(&target) {}

    // The target is held by a Ref and tested, as it may be destroyed during playback. Its last
    // state stays when the mixer goes.
    void Mix(float, std::span<const float> weights) override {
        if (_target)
            _target->SetActive(std::ranges::any_of(weights, [](float weight) { return weight > 0; }));
    }

private:
    Ref<SceneObject> _target;
};

} // namespace

void AnimTrackClip::Describe(Schema& schema) {
    // Describe is not virtual in SequenceClip and is hidden here, so the shared fields have to be
    // described by this call.
    SequenceClip::Describe(schema);
    schema("Clip", Clip)("Speed", Speed);
}

void AnimTrack::Describe(Schema& schema) {
    SequenceTrack::Describe(schema);
    schema("Clips", Clips);
}

std::unique_ptr<SequenceMixer> AnimTrack::CreateMixer(SceneObject& target) const {
    return std::make_unique<AnimMixer>(*this, target);
}

void ActivationTrack::Describe(Schema& schema) {
    SequenceTrack::Describe(schema);
    schema("Clips", Clips);
}

std::unique_ptr<SequenceMixer> ActivationTrack::CreateMixer(SceneObject& target) const {
    return std::make_unique<ActivationMixer>(target);
}

} // namespace Dravik::Engine
