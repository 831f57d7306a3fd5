/*
 * Looks up what a friend status shows with by using its value as an index into a list filled
 * through the schema; the two narrower lookups go through TryGetConfig, which alone checks the
 * range.
 */
#include "client/screens/lobby/UIFriendStatusConfig.h"

#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"

namespace Dravik::ZQ {

void UIFriendStatusConfig::Describe(Schema& schema) {
    schema("FriendStatusConfigs", _friendStatusConfigs);
}

bool UIFriendStatusConfig::TryGetConfig(FriendStatus status, Data& data) const {
    const auto index = static_cast<size_t>(status);
    // With three entries, status 2 reads the last one, while 3 or -1 warns and resets the caller's
    // data.
    if (static_cast<int32_t>(status) < 0 || index >= _friendStatusConfigs.size()) {
        FuncWarn("Cant Find {0}'s Config", EnumName(status));
        data = Data{};
        return false;
    }
    data = _friendStatusConfigs[index];
    return true;
}

bool UIFriendStatusConfig::TryGetTextID(FriendStatus status, int32_t& textID) const {
    Data data;
    const bool found = TryGetConfig(status, data);
    textID = data.TextID;
    return found;
}

bool UIFriendStatusConfig::TryGetIconColor(FriendStatus status, Engine::Color& color) const {
    Data data;
    const bool found = TryGetConfig(status, data);
    color = data.IconColor;
    return found;
}

} // namespace Dravik::ZQ
