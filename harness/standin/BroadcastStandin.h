#pragma once

#include "harness/standin/LoginStandin.h"

#include <string>

namespace Dravik::Standin {

/// Announcements on the global service: one text, with the time of issue, to every player signed in there.
class BroadcastStandin {
public:
    explicit BroadcastStandin(LoginStandin& login) : _login(login) {}

    /// The number of players it went to.
    size_t Broadcast(const std::string& message);

private:
    LoginStandin& _login;
};

} // namespace Dravik::Standin
