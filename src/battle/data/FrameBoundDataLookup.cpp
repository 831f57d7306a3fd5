#include "battle/data/FrameBoundDataLookup.h"

#include "battle/data/ActionData.h"
#include "battle/data/StaticDataManager.h"
#include "foundation/common/Errors.h"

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

        for (int64_t frame = window.StartFrame.LogicFrame(); frame < window.EndLogicFrame(); ++frame) {
            const ActionFrameKey key{actionID, static_cast<int32_t>(frame)};
            FrameBoundData& entry = table.try_emplace(key, FrameBoundData{FixBound3D::Empty}).first->second;
            entry.Bound = entry.Bound.Union(bound);
            entry.SphereDataIndices.push_back(index);
        }
    }
}

const FrameBoundData* FrameBoundDataLookup::Find(const Table& table, ActionFrameKey key) {
    const auto entry = table.find(key);
    return entry == table.end() ? nullptr : &entry->second;
}

} // namespace Dravik::ZQ::GameCore
