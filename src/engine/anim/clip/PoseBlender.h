#pragma once

#include "engine/anim/clip/AnimClip.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Dravik::Engine {

/// Mixes samples of clips by weight and poses the objects below a root with the result.
///
/// It takes charge of each property that one of its clips has keyed. Where the weights of a property add up to less
/// than one, the rest comes from the base.
class PoseBlender {
public:
    enum class Base {
        /// The pose that the object had when it was first animated.
        RestPose,
        /// Whatever was written before, for animating on top of something else.
        PresentPose,
    };

    explicit PoseBlender(SceneObject& root, Base base = Base::RestPose) : _root(&root), _base(base) {}

    /// Channels whose object does not exist are passed over. A null clip adds nothing.
    void Add(const std::shared_ptr<AnimClip>& clip, float time, float weight);
    /// Writes what was added, and starts the next mix.
    void Apply();

private:
    /// One property of one object.
    struct Slot {
        Ref<SceneObject> Node;
        ModelChannel::Property Property;
        Vec4 Rest{0};
        Vec4 Sum{0};
        float Weight = 0;

        Vec4 Read() const;
        void Write(const Vec4& value) const;
        void Add(const Vec4& value, float weight);
    };

    static constexpr size_t kUnbound = SIZE_MAX;

    const std::vector<size_t>& SlotsOf(const std::shared_ptr<AnimClip>& clip);
    size_t Bind(const ModelChannel& channel);
    SceneObject* FindNode(std::string_view path) const;

    Ref<SceneObject> _root;
    Base _base;
    std::vector<Slot> _slots;
    std::unordered_map<std::shared_ptr<AnimClip>, std::vector<size_t>> _slotsByClip;
};

} // namespace Dravik::Engine
