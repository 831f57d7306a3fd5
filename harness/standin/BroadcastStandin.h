#pragma once

#include "harness/standin/LoginStandin.h"
#include "net/records/BroadcastRecords.h"

#include <cstdint>
#include <string>

namespace Dravik::Standin {

/// Announcements on the global service: one text, with the time of issue, to every player signed in there.
class BroadcastStandin {
public:
    explicit BroadcastStandin(LoginStandin& login) : _login(login) {}

    /// The number of players it went to.
    size_t Broadcast(const std::string& message);
    /// One announcement of the kind to one signed-in player alone.
    void Tell(int64_t playerId, Net::Broadcast::BroadcastType type, const std::string& message);

private:
    LoginStandin& _login;
};

} // namespace Dravik::Standin
