#pragma once

#include "client/host/Config.h"
#include "foundation/records/Fields.h"
#include "foundation/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// A daily opening window in the device's local time. A window whose end is not after its start is never open.
struct TimeLimitTriggerData {
    int32_t StartHour = 0;
    int32_t StartMin = 0;
    int32_t EndHour = 0;
    int32_t EndMin = 0;
    ZQ_FIELDS(StartHour, StartMin, EndHour, EndMin);

    /// Both are computed anew from today's date at each call.
    DateTime StartTime() const;
    DateTime EndTime() const;
    /// Strictly inside the window.
    bool TimeVerify(DateTime now) const;
    std::string ToString() const;
};

struct StageTimeLimitData {
    int32_t StageID = 0; ///< The game preset that the window limits.
    TimeLimitTriggerData TriggerData;
    ZQ_FIELDS(StageID, TriggerData);
};

/// Limits game presets to daily windows, and names the preset to fall back to outside them.
class StageTimeLimitConfig final : public Config<StageTimeLimitConfig> {
public:
    static constexpr FolderAttribute Attribute{"ZQ/Config"};

    int32_t DefaultPresetID = 0;
    std::vector<StageTimeLimitData> StageTimeLimitDatas;

    /// The first entry for the stage.
    std::optional<StageTimeLimitData> GetStageTimeLimitData(int32_t stageID) const;
    /// A stage without an entry is always open.
    bool StageTimeVerify(int32_t stageID, DateTime now) const;

    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
