#pragma once

#include "engine/anim/clip/ClipEvent.h"
#include "engine/assets/Asset.h"
#include "engine/render/model/ModelAnimation.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {

class Model;

/// Keyed local poses of the objects below a root, and events. The keys come from a model's animation, or are written
/// out as tracks:
///
///     {"Model": "models/hero", "Animation": "Run", "Loops": true, "Events": [{"Time": 0.2, "Call": "StepSound"}]}
///     {"Tracks": [{"Path": "Lid", "Rotation": [[0, 0, 0, 0], [0.5, -110, 0, 0]]}]}
///
/// A written key is [time, x, y, z]. Rotations are Euler angles and take the short way from key to key.
class AnimClip final : public Asset {
public:
    std::vector<ModelChannel> Channels;
    std::vector<ClipEvent> Events;
    /// In seconds. Content may leave it to the last key.
    float Duration = 0;
    /// Otherwise the last pose is held.
    bool Loops = false;

    /// Where a play time falls within the clip.
    float LocalTime(float time) const;
    /// Sends the events passed between two play times. Going backwards sends none, and a long jump each at most once.
    void SendEvents(float from, float to, SceneObject& receiver) const;

    void Describe(Schema& schema) override;
    void OnLoaded() override;

private:
    struct Track {
        using Keys = std::vector<Vec4>;

        std::string Path;
        Keys Position;
        Keys Rotation;
        Keys Scale;

        void Describe(Schema& schema);
    };

    void TakeModelAnimation();
    void AddChannel(const std::string& path, ModelChannel::Property property, Track::Keys keys);

    std::shared_ptr<Model> _model;
    std::string _animation;
    std::vector<Track> _tracks;
};

} // namespace Dravik::Engine
