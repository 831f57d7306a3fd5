/*
 * Turns each action's hit and hurt spheres into per-frame tables, so that finding the active ones
 * takes a hash lookup and an array index. The constructor fills both tables through AddSpheres,
 * and the two TryGet methods read them through Find. InitializeByActionData needs the action table
 * loaded first, and Instance throws until a lookup is installed.
 */
#include "battle/data/FrameBoundDataLookup.h"

#include "battle/data/ActionData.h"
#include "battle/data/StaticDataManager.h"
#include "foundation/common/Errors.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {
namespace {

std::unique_ptr<const FrameBoundDataLookup> installedLookup;

} // namespace

FrameBoundDataLookup::FrameBoundDataLookup(std::span<const ActionData> actions) {
    for (const ActionData& action : actions) {
        AddSpheres(_hitTable, action.ActionID, action.HitBoxes);
        AddSpheres(_hurtTable, action.ActionID, action.HurtBoxes);
    }
}

void FrameBoundDataLookup::InitializeByActionData() {
    SetInstance(std::make_unique<FrameBoundDataLookup>(StaticDataManager<ActionData>::Instance().Datas()));
}

const FrameBoundDataLookup& FrameBoundDataLookup::Instance() {
    if (!installedLookup)
        throw InvalidOperationError("The frame bound lookup has not been built.");
    return *installedLookup;
}

// Destroys the lookup installed before, so references from Instance and pointers from the TryGet
// methods must not outlive this call.
void FrameBoundDataLookup::SetInstance(std::unique_ptr<const FrameBoundDataLookup> lookup) {
    installedLookup = std::move(lookup);
}

const FrameBoundData* FrameBoundDataLookup::TryGetHitFrameBoundData(ActionFrameKey key) const {
    return Find(_hitTable, key);
}

const FrameBoundData* FrameBoundDataLookup::TryGetHurtFrameBoundData(ActionFrameKey key) const {
    return Find(_hurtTable, key);
}

template <typename Spheres>
void FrameBoundDataLookup::AddSpheres(Table& table, int32_t actionID, const Spheres& spheres) {
    for (int32_t index = 0; index < spheres.Length(); ++index) {
        const FrameInterval& window = spheres[index].Interval;
        const auto& [center, radius] = spheres[index].Range;
        const FixBound3D bound = FixBound3D{center, center}.Enlarge(radius);
        const int64_t start = window.StartFrame.LogicFrame();
        const int64_t end = window.EndLogicFrame();
        // Skipped before table[actionID] creates an entry. A zero duration ends here, while any
        // positive one covers at least one frame.
        if (start >= end)
            continue;

        ActionFrames& action = table[actionID];
        const FrameBoundData none{FixBound3D::Empty};
        if (action.Frames.empty()) {
            action.FirstFrame = static_cast<int32_t>(start);
        } else if (start < action.FirstFrame) {
            // Counts with the old FirstFrame, so it must run before the assignment below. With
            // frames 5 to 7 stored, a window from 2 to 3 inserts three entries, and frame 4 stays
            // without indices.
            action.Frames.insert(action.Frames.begin(), static_cast<size_t>(action.FirstFrame - start), none);
            action.FirstFrame = static_cast<int32_t>(start);
        }
        action.Frames.resize(std::max(action.Frames.size(), static_cast<size_t>(end - action.FirstFrame)), none);
        for (int64_t frame = start; frame < end; ++frame) {
            FrameBoundData& entry = action.Frames[static_cast<size_t>(frame - action.FirstFrame)];
            entry.Bound = entry.Bound.Union(bound);
            entry.SphereDataIndices.push_back(index);
        }
    }
}

const FrameBoundData* FrameBoundDataLookup::Find(const Table& table, ActionFrameKey key) {
    const auto action = table.find(key.ActionID);
    if (action == table.end())
        return nullptr;
    const auto& [firstFrame, frames] = action->second;
    // A frame before the first one gives a negative difference, which wraps to a huge unsigned
    // offset and fails the size check below.
    const auto offset = static_cast<uint64_t>(int64_t{key.FrameInAction} - firstFrame);
    if (offset >= frames.size() || frames[offset].SphereDataIndices.empty())
        return nullptr;
    return &frames[offset];
}

} // namespace Dravik::ZQ::GameCore
