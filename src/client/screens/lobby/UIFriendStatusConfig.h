#pragma once

#include "client/host/Config.h"
#include "client/meta/friend/ClientFriendData.h"
#include "engine/math/Color.h"
#include "foundation/records/Fields.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// The text and the colour that each friend status shows with, indexed by the status's value.
class UIFriendStatusConfig final : public Config<UIFriendStatusConfig> {
public:
    static constexpr FolderAttribute Attribute{"ZQ/Config"};

    struct Data {
        int32_t TextID = 0;
        Engine::Color IconColor{0, 0, 0, 0};
        ZQ_FIELDS(TextID, IconColor);
    };

    /// False, with zeros, for a status that has no entry.
    bool TryGetConfig(FriendStatus status, Data& data) const;
    bool TryGetTextID(FriendStatus status, int32_t& textID) const;
    bool TryGetIconColor(FriendStatus status, Engine::Color& color) const;

    void Describe(Schema& schema) override;

private:
    std::vector<Data> _friendStatusConfigs;
};

} // namespace Dravik::ZQ
