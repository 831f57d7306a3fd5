#pragma once

#include "battle/data/BuffInstructionParam.h"
#include "battle/state/Entity.h"
#include "battle/state/containers/SharedArray.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Record.h"
#include "math/FixMatrix2.h"
#include "math/FixVec3.h"

namespace Dravik::ZQ::GameCore {

struct BuffInstructionState {
    int64_t LastTickFrame;
    /// Shared with the design record of the buff. It is never written; a snapshot reader links it again.
    ReadOnlyArray<BuffInstructionParamData> Parameters;

    static const BuffInstructionState Null;

    void UpdateLastTick(int64_t frame) { LastTickFrame = frame; }

    ZQ_FIELDS(LastTickFrame);
};

inline const BuffInstructionState BuffInstructionState::Null{.LastTickFrame = -1};

/// One buff on one player. Player and buff indices are -1 for none.
struct BuffState {
    int32_t BuffID;
    int32_t Stack;
    int32_t Source;
    int32_t Target;
    /// The store index of the buff whose behaviour attached this one.
    int32_t SourceBuffIndex;
    Entity SourceObstacleEntity;
    int64_t StartFrame;
    int64_t EndFrame;
    /// One per instruction of the design record. A copy read from the store shares them with the stored buff.
    SharedArray<BuffInstructionState> Instructions;

    void SetLastTickFrame(int64_t simulateFrame) const;

    /// The copy between battle states: `target` gets instructions of its own.
    void CopyTo(BuffState& target) const;

    /// The instructions carry no count, so reading needs the design data that the writer had.
    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;

    ZQ_FIELDS(BuffID, Stack, Source, Target, SourceBuffIndex, SourceObstacleEntity, StartFrame, EndFrame, Instructions);
};

/// A double that follows its owner at an offset and repeats their attacks.
struct ShadowClone {
    int32_t OwnerPlayer;
    int32_t BuffDataID;
    bool IsActive;
    FixVec3 LocalPosition;

    FixVec3 GetWorldPosition(const FixVec3& rootPosition, const FixMatrix2& rootRotation) const;

    ZQ_FIELDS(OwnerPlayer, BuffDataID, IsActive, LocalPosition);
};

} // namespace Dravik::ZQ::GameCore
