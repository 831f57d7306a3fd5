#pragma once

#include "foundation/records/Fields.h"
#include "math/FixBound3D.h"
#include "math/Hash.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace Dravik::ZQ::GameCore {

struct ActionData;

/// One logic frame of one action. For a looping action the caller takes the frame modulo the period.
struct ActionFrameKey {
    int32_t ActionID{};
    int32_t FrameInAction{};
    ZQ_FIELDS(ActionID, FrameInAction);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// The spheres of one kind that are active in one frame of an action.
struct FrameBoundData {
    FixBound3D Bound{};                       ///< Encloses them all, in the actor's local frame.
    std::vector<int32_t> SphereDataIndices{}; ///< Into the action's `HitBoxes` or `HurtBoxes`, ascending.
};

/// Tells hit detection which spheres of an action are active, without scanning them every frame. Built while loading;
/// after that any thread may read it.
class FrameBoundDataLookup {
public:
    explicit FrameBoundDataLookup(std::span<const ActionData> actions);

    /// Builds the process-wide lookup from the installed action table.
    static void InitializeByActionData();
    /// Fails with `InvalidOperationError` while there is none.
    static const FrameBoundDataLookup& Instance();
    static void SetInstance(std::unique_ptr<const FrameBoundDataLookup> lookup);

    /// Null when no such sphere is active in that frame.
    const FrameBoundData* TryGetHitFrameBoundData(ActionFrameKey key) const;
    const FrameBoundData* TryGetHurtFrameBoundData(ActionFrameKey key) const;

private:
    /// The frames of one action from the first with an active sphere on; a frame without any has no indices.
    struct ActionFrames {
        int32_t FirstFrame = 0;
        std::vector<FrameBoundData> Frames;
    };
    /// By action id. Hit detection asks for every player and projectile in every frame, so a frame is found by its
    /// offset rather than by a hashed pair.
    using Table = std::unordered_map<int32_t, ActionFrames>;

    template <typename Spheres>
    static void AddSpheres(Table& table, int32_t actionID, const Spheres& spheres);
    static const FrameBoundData* Find(const Table& table, ActionFrameKey key);

    Table _hitTable;
    Table _hurtTable;
};

} // namespace Dravik::ZQ::GameCore
