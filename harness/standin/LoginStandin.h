#pragma once

#include "harness/standin/AccountStore.h"
#include "harness/standin/GatewayStandin.h"

#include <cstdint>
#include <filesystem>

namespace Dravik::Standin {

/// The sign-in side behind the gateway: the login service checks passwords and sign-in keys against the accounts and
/// proves the player of the link; the global and lobby services take their bare authentication only on a link that
/// has logged in, and know the player from the link alone. Every one of them answers dispatch requests.
class LoginStandin {
public:
    static constexpr uint16_t kLoginServiceId = 1000;
    static constexpr uint16_t kGlobalServiceId = 2000;
    static constexpr uint16_t kLobbyServiceId = 3000;

    LoginStandin(GatewayStandin& gateway, std::filesystem::path dataDir);

    AccountStore& Accounts() { return _accounts; }

private:
    void Login(GatewayLink& link, const Net::Bytes& authentication);
    /// Answers where a type of service is, on the service that asked.
    void Dispatch(GatewayLink& link, uint16_t serviceId, int16_t command, const Net::Payload& payload);
    void Answer(GatewayLink& link, uint16_t serviceId, int32_t result, int64_t playerId, const std::string& key);

    GatewayStandin& _gateway;
    AccountStore _accounts;
};

} // namespace Dravik::Standin
