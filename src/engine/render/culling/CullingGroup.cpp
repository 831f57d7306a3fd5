/*
 * Reports when spheres enter or leave a camera's view or cross a distance boundary. Groups enter a
 * shared list on construction and leave it on destruction, and EvaluateAll goes through that list.
 * An evaluation works out each sphere's state anew and raises the event only where it differs from
 * the stored one.
 */
#include "engine/render/culling/CullingGroup.h"

#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/culling/Frustum.h"

#include <algorithm>
#include <utility>

namespace Dravik::Engine {
namespace {

std::vector<CullingGroup*> liveGroups;

} // namespace

CullingGroup::CullingGroup() {
    liveGroups.push_back(this);
}

CullingGroup::~CullingGroup() {
    std::erase(liveGroups, this);
}

void CullingGroup::EvaluateAll() {
    // The loop runs over a copy made of Refs, so handlers may create groups, and one destroyed
    // before its turn is skipped.
    for (CullingGroup* group : std::vector<Ref<CullingGroup>>(liveGroups.begin(), liveGroups.end())) {
        if (group)
            EngineLog::Guard([group] { group->Evaluate(); });
    }
}

int CullingGroup::Add(const BoundingSphere& sphere) {
    _entries.push_back({sphere});
    return Count() - 1;
}

void CullingGroup::Remove(int index) {
    Entry& removed = _entries.at(static_cast<size_t>(index));
    removed = _entries.back();
    _entries.pop_back();
}

void CullingGroup::Evaluate() {
    if (!TargetCamera)
        return;
    const Frustum frustum(TargetCamera->ProjectionMatrix() * TargetCamera->ViewMatrix());
    const Vec3 origin = (DistanceReference ? *DistanceReference : TargetCamera->Owner()).Position();

    // A handler may add and remove spheres, or destroy the group.
    const Ref<CullingGroup> self = this;
    for (int index = 0; self && index < Count(); ++index) {
        Entry& entry = _entries[static_cast<size_t>(index)];
        // Counts the boundaries at or below the distance: with 10 and 20, a centre at 10 is in
        // band 1 and one at 25 in band 2.
        const auto beyond = std::ranges::upper_bound(Distances, Distance(origin, entry.Sphere.Center));
        const CullingState state{frustum.Intersects(entry.Sphere.Center, entry.Sphere.Radius),
                                 static_cast<int>(beyond - Distances.begin())};
        // The state is stored before the event, since a handler that adds spheres may move the
        // entries and leave `entry` dangling. An empty state differs from any other, hence the
        // report at the first evaluation.
        if (std::exchange(entry.State, state) != state)
            OnStateChanged(index, state);
    }
}

} // namespace Dravik::Engine
