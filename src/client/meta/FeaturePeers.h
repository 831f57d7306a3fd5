#pragma once

#include "net/services/IServicePeer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Dravik::ZQ {

/// Where the feature systems build their agents: the global and lobby peers of the current login and its player. Each
/// login makes a new services container with new peers; `Owner` tells one login from the next.
struct FeaturePeers {
    std::shared_ptr<Net::IServicePeer> Global;
    std::shared_ptr<Net::IServicePeer> Lobby;
    int64_t PlayerID = 0;
    const void* Owner = nullptr;

    /// Empty before the first login, and while the container has not opened its connections.
    static std::optional<FeaturePeers> Current();
    /// Puts peers in the container's place, for tests; an empty value gives the container back.
    static void Override(std::optional<FeaturePeers> peers);
};

} // namespace Dravik::ZQ
