#pragma once

#include "battle/data/BuffInstructionParam.h"
#include "battle/state/Entity.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

struct GameState;

using BuffParams = ReadOnlyArray<BuffInstructionParamData>;

/// What one kind of buff instruction does. The buff steps call it when a buff is attached, re-stacked, ticked, told of
/// a kill, block or loot, and detached. A behaviour holds no state: one instance serves every battle on every thread.
///
/// `source` and `target` are player indices, -1 for none; a stack change is passed as the stack before it and the
/// signed difference. A behaviour changes the buff store only through `BuffFactory`, whose requests wait in queues,
/// because the steps walk the store while they call it.
class IBuffInstructionBehaviour {
public:
    virtual ~IBuffInstructionBehaviour() = default;

    /// The parameters that the behaviour reads. An instruction with fewer is skipped.
    virtual int32_t RequiredParameterCount() const { return 0; }

    /// The period of `OnActivate` in logic frames; 0 or less for none.
    virtual int64_t GetInterval(const BuffParams& /*parameters*/) const { return 0; }
    virtual void OnActivate(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                            int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& /*state*/,
                            Entity /*buffEntity*/) const {}
    virtual void OnKill(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                        int64_t /*simulateFrame*/, GameState& /*state*/, Entity /*buffEntity*/) const {}
    virtual void OnGetLoot(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                           int64_t /*simulateFrame*/, GameState& /*state*/, Entity /*buffEntity*/) const {}
    virtual void OnBlock(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                         int64_t /*simulateFrame*/, GameState& /*state*/, Entity /*buffEntity*/) const {}
    virtual void OnAttach(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                          int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& /*state*/,
                          Entity /*buffEntity*/) const {}
    virtual void OnDetach(int32_t /*stack*/, int32_t /*source*/, int32_t /*target*/, const BuffParams& /*parameters*/,
                          int64_t /*startFrame*/, int64_t /*simulateFrame*/, GameState& /*state*/,
                          Entity /*buffEntity*/) const {}
    virtual void OnStackChange(int32_t /*originalStack*/, int32_t /*stackDiff*/, int32_t /*source*/, int32_t /*target*/,
                               const BuffParams& /*parameters*/, int64_t /*startFrame*/, int64_t /*simulateFrame*/,
                               GameState& /*state*/, Entity /*buffEntity*/) const {}
};

} // namespace Dravik::ZQ::GameCore
