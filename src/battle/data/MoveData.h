#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/InputCodes.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ::GameCore {

/// An action that a move may lead to, with its conditions.
struct MoveToTargetActionData {
    int32_t TargetActionID{};
    FrameUnit TargetFrame{}; ///< Where in the action it starts.
    int32_t APThreshold{};
    int32_t ENThreshold{};
    bool IsProximityMove{}; ///< Needs a target within the three limits below.
    Fix16 ProximityHeight{};
    Fix16 ProximityDistance{};
    Fix16 ProximityAngle{};
    ReadOnlyArray<int32_t> BuffGroupMustHave{}; ///< Any one of these groups suffices.
    ReadOnlyArray<int32_t> BuffGroupMustNotHave{};

    ZQ_FIELDS(TargetActionID, TargetFrame, APThreshold, ENThreshold, IsProximityMove, ProximityHeight,
              ProximityDistance, ProximityAngle, BuffGroupMustHave, BuffGroupMustNotHave);

    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// Turns a button input into an action.
struct MoveData {
    static constexpr std::string_view TableName = "MoveData";

    int32_t MoveID{};
    CompositeButtonCode CompositeInput{};
    ButtonTriggerType TriggerType{};
    FrameUnit RequiredTriggerFrames{}; ///< How long the buttons must be held.
    JoystickQuadrant MatchQuadrant{};
    ReadOnlyArray<MoveToTargetActionData> TargetActions{}; ///< The first whose conditions hold is taken.
    ZQ_FIELDS(MoveID, CompositeInput, TriggerType, RequiredTriggerFrames, MatchQuadrant, TargetActions);

    int32_t ID() const { return MoveID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// The moves that may cancel an action.
struct CancelList {
    static constexpr std::string_view TableName = "CancelList";

    int32_t ListID{};
    ReadOnlyArray<int32_t> MoveIDs{};
    ZQ_FIELDS(ListID, MoveIDs);

    int32_t ID() const { return ListID; }
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
