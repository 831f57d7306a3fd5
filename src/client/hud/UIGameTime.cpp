/*
 * Formats a frame count as a clock and rewrites the text only once the count is a full second away
 * from the one last written.
 */
#include "client/hud/UIGameTime.h"

#include "battle/data/GameConstants.h"
#include "engine/assets/Schema.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cstdlib>

namespace Dravik::ZQ {

std::string UIGameTime::Format(int32_t frames) {
    // The opening's frames before the start count as the start.
    const int32_t seconds = std::max(frames, 0) / GameConstants::FramesPerSecond;
    // 125 seconds give "02 : 05"; minutes do not wrap into hours.
    return FormatText("{0:00} : {1:00}", seconds / 60, seconds % 60);
}

void UIGameTime::UpdateTime(int32_t frames) {
    // Compared with the last accepted count, not the last call, so small steps add up.
    if (std::abs(frames - _currentFrames) < GameConstants::FramesPerSecond)
        return;
    _currentFrames = frames;
    if (_timeText)
        _timeText->SetValue(Format(frames));
}

void UIGameTime::ClearTime() {
    _currentFrames = 0;
    if (_timeText)
        _timeText->SetValue("00 : 00");
}

void UIGameTime::Describe(Schema& schema) {
    schema("TimeText", _timeText);
}

} // namespace Dravik::ZQ
