#pragma once

#include "battle/data/GameConstants.h"
#include "foundation/records/Fields.h"
#include "math/Fix16.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

/// A design duration or offset, 60 to the second.
struct FrameUnit {
    int64_t RawValue{};
    ZQ_FIELDS(RawValue);

    /// Scales by 341/1024, not by a third: 60 units are 19 logic frames. Design data and peers rely on exactly this.
    /// Only zero gives zero.
    static constexpr int64_t GetLogicFrame(int64_t raw) {
        constexpr Fix16 kRatio = Fix16(GameConstants::FramesPerSecond) / Fix16(GameConstants::FrameUnitsPerSecond);
        const auto frames = static_cast<int32_t>(Fix16(static_cast<float>(raw)) * kRatio);
        return frames != 0 ? frames : (raw > 0) - (raw < 0);
    }
    constexpr int64_t LogicFrame() const { return GetLogicFrame(RawValue); }

    int32_t GetHashCode() const { return HashFieldsSeeded(-55426706, *this); }
};

/// A window of an action, measured from the action's start.
struct FrameInterval {
    FrameUnit StartFrame{};
    FrameUnit Duration{};
    ZQ_FIELDS(StartFrame, Duration);

    /// The first logic frame after the window. Start and duration are converted separately.
    constexpr int64_t EndLogicFrame() const { return StartFrame.LogicFrame() + Duration.LogicFrame(); }
    constexpr bool Contains(int64_t logicFrame) const {
        return StartFrame.LogicFrame() <= logicFrame && logicFrame < EndLogicFrame();
    }

    int32_t GetHashCode() const { return HashSeeded(-1458457947, StartFrame.RawValue, Duration.RawValue); }
};

/// A range of the bots' tuning, with both ends inside.
struct FloatRange {
    float Min{};
    float Max{};
    ZQ_FIELD_LIST(Min, Max);

    constexpr bool Contains(float value) const { return Min <= value && value <= Max; }
};

} // namespace Dravik::ZQ::GameCore
