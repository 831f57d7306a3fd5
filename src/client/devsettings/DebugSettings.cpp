/*
 * Turns the text of the developer page's fields into integers and puts them into the data exchange
 * or onto the message bus. ParseInt is the common gate: when it gives nothing, a single-number
 * field is neither stored nor broadcast. Functions that return text build it from the matching
 * getter after the store, so a field shows the value in force, not what was typed.
 */
#include "client/devsettings/DebugSettings.h"

#include "client/settings/SystemSettingConfig.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <charconv>

namespace Dravik::ZQ::DebugSettings {
namespace {

using namespace SystemSettingUtility;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // For blank text, first is npos, and substr would throw on it.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: "12a" stops after 12 and gives none. A number too
    // large for int32_t sets error and gives none too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string DelaysText() {
    std::string text;
    for (const int32_t delay : GetDelayFrames()) {
        if (!text.empty())
            text += ',';
        text += std::to_string(delay);
    }
    return text;
}

std::string GameCountText() {
    return std::to_string(GetGameCount());
}

std::string ConnectWarningDelayText() {
    return std::to_string(GetConnectWarningDelayFrame() - 1);
}

std::string RollbackIntervalText() {
    return std::to_string(GetRollbackInterval());
}

std::string ApplyDelays(std::string_view text) {
    std::vector<int32_t> delays;
    size_t start = 0;
    // With <=, the empty piece after a last comma is still visited; start then becomes size + 1
    // and the loop ends. "3,,x, 5" yields 3 and 5.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (const auto delay = ParseInt(text.substr(start, comma - start)))
            delays.push_back(*delay);
        start = comma + 1;
    }
    DataExchangeCenter::SetData<std::vector<int32_t>>(DataKeyDelays, std::move(delays));
    return DelaysText();
}

std::string ApplyGameCount(std::string_view text, int32_t processorCount) {
    // The inner max keeps the upper bound from falling below 1, which clamp requires: a processor
    // count of 0 gives the range 1 to 1.
    if (const auto count = ParseInt(text))
        DataExchangeCenter::SetData<int32_t>(DataKeyGameCount, std::clamp(*count, 1, std::max(processorCount, 1)));
    return GameCountText();
}

std::string ApplyConnectWarningDelay(std::string_view text) {
    // Typing 700 stores 601 and shows 600; the + 1 here and the - 1 in ConnectWarningDelayText
    // must change together.
    if (const auto frames = ParseInt(text))
        DataExchangeCenter::SetData<int32_t>(DataKeyConnectWarningDelayFrame, std::clamp(*frames, 1, 600) + 1);
    return ConnectWarningDelayText();
}

std::string ApplyRollbackInterval(std::string_view text) {
    if (const auto interval = ParseInt(text)) {
        // Stored before the broadcast, so a listener that reads the setting finds the new value.
        DataExchangeCenter::SetData<int32_t>(DataKeyRollbackInterval, *interval);
        MessageManager::Broadcast(DebugSettingKeys::SetRollbackInterval, *interval);
    }
    return RollbackIntervalText();
}

void TestRollback(std::string_view text) {
    if (const auto frames = ParseInt(text))
        MessageManager::Broadcast(DebugSettingKeys::TestRollback, *frames);
}

void ApplyAutoNextGameCount(std::string_view text) {
    if (const auto count = ParseInt(text))
        DebugSwitches::AutoNextGameRemain = *count;
}

} // namespace Dravik::ZQ::DebugSettings
