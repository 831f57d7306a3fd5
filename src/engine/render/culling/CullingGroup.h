#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {

class Camera;
class SceneObject;

struct BoundingSphere {
    Vec3 Center{0};
    float Radius = 0;
};

struct CullingState {
    bool IsVisible = false;
    /// How many of the group's distances the sphere's centre has reached.
    int Band = 0;

    bool operator==(const CullingState&) const = default;
};

/// Tells of each of its spheres whether a camera sees it and how far away it is. Groups are evaluated once per frame,
/// drawn or not, after the cameras have moved.
class CullingGroup final : public Object {
public:
    CullingGroup();
    ~CullingGroup() override;

    /// Without one nothing is evaluated.
    Ref<Camera> TargetCamera;
    /// Where distances are measured from; without it, the camera.
    Ref<SceneObject> DistanceReference;
    /// The boundaries between the bands, ascending.
    std::vector<float> Distances;
    /// Raised with a sphere's index at its first evaluation and at every change.
    Event<int, CullingState> OnStateChanged;

    static void EvaluateAll();

    /// Returns the sphere's index.
    int Add(const BoundingSphere& sphere);
    /// The last sphere takes over the index, and keeps its state.
    void Remove(int index);
    void Clear() { _entries.clear(); }
    int Count() const { return static_cast<int>(_entries.size()); }
    BoundingSphere& Sphere(int index) { return _entries.at(static_cast<size_t>(index)).Sphere; }
    /// None before the sphere's first evaluation.
    std::optional<CullingState> StateOf(int index) const { return _entries.at(static_cast<size_t>(index)).State; }

    void Evaluate();

private:
    struct Entry {
        BoundingSphere Sphere;
        std::optional<CullingState> State;
    };

    std::vector<Entry> _entries;
};

} // namespace Dravik::Engine
