#pragma once

#include "harness/standin/AccountStore.h"
#include "harness/standin/GatewayStandin.h"
#include "net/records/LoginRecords.h"
#include "net/records/ServiceRecords.h"
#include "net/services/SubsystemCategory.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Dravik::Standin {

/// The sign-in side behind the gateway: the login service checks passwords, sign-in keys and the tokens of bound
/// providers against the accounts, proves the player of the link, and binds and unbinds providers for it; the global
/// and lobby services take their bare authentication only on a link that has logged in, and know the player from the
/// link alone. Every one of them answers dispatch requests. With a data folder, each exception report that a client
/// sends on the login service is appended there to "client-exceptions.log", one compact JSON object a line.
class LoginStandin {
public:
    static constexpr uint16_t kLoginServiceId = 1000;
    static constexpr uint16_t kGlobalServiceId = 2000;
    static constexpr uint16_t kLobbyServiceId = 3000;
    static constexpr const char* kExceptionFileName = "client-exceptions.log";

    LoginStandin(GatewayStandin& gateway, std::filesystem::path dataDir);

    AccountStore& Accounts() { return _accounts; }
    GatewayStandin& Gateway() { return _gateway; }

    /// A command of a feature's category on the global or lobby service, from the player that the link proved.
    using CategoryHandler = std::function<void(GatewayLink& link, int16_t command, const Net::Payload& payload)>;
    /// Commands of `category` on that service go to `handler`, which runs under the gateway's lock. Register before
    /// clients connect; a later registration replaces an earlier one.
    void Register(uint16_t serviceId, Net::SubsystemCategory category, CategoryHandler handler);
    /// An ordered command to the newest link that signed in as the player; false when the player never signed in.
    bool SendToPlayer(int64_t playerId, uint16_t serviceId, Net::SubsystemCategory category, int16_t command,
                      const Net::Payload& payload);
    /// Called once a signed-in link's authentication on the global or the lobby service has been answered.
    void OnJoined(uint16_t serviceId, std::function<void(GatewayLink& link)> handler);
    /// Called once a signed-in link has left the global or the lobby service, or logged out while in it.
    void OnLeft(uint16_t serviceId, std::function<void(GatewayLink& link)> handler);
    /// The account's name as other players see it; empty for a player who never signed in.
    std::string PlayerName(int64_t playerId) const;
    /// True once for a player whose newest sign-in took the account over from a game that was still on its link, which
    /// is told that its account signed in somewhere else: the newer game is to hear it too. A game that signs in again
    /// has logged its own earlier link out first, and one that was killed has lost its connection with its process, so
    /// neither is owed the word.
    bool TakeOverNoticeDue(int64_t playerId);

private:
    /// A newer sign-in of an account takes it over from the link that signed it in before, whether that link is
    /// connected or waits for its reconnect, as after a game that crashed and was started again: the earlier link is
    /// ended as by its logout, so that it leaves its party and rooms and the friends hear that it went, and a game
    /// still on it is told first by each of its services that it was robbed (StopReason::Robbed).
    void Login(GatewayLink& link, const Net::Bytes& authentication);
    void TakeOver(int64_t playerId, uint32_t serial);
    /// Shows, binds and unbinds the ways to sign in of the link's player.
    void Bind(GatewayLink& link, int16_t command, const Net::Payload& payload);
    void SendBindResult(GatewayLink& link, int16_t command, Net::LoginWay way, Net::AuthResult result);
    /// Answers where a type of service is, on the service that asked.
    void Dispatch(GatewayLink& link, uint16_t serviceId, int16_t command, const Net::Payload& payload);
    void Answer(GatewayLink& link, uint16_t serviceId, int32_t result, int64_t playerId, const std::string& key);
    void KeepExceptionReport(const GatewayLink& link, const Net::Payload& payload);

    struct SignedIn {
        uint32_t Serial = 0;
        std::string Name;
    };

    GatewayStandin& _gateway;
    AccountStore _accounts;
    std::filesystem::path _exceptionFile;
    std::map<std::pair<uint16_t, uint8_t>, CategoryHandler> _categories;
    std::multimap<uint16_t, std::function<void(GatewayLink&)>> _joined;
    std::multimap<uint16_t, std::function<void(GatewayLink&)>> _left;
    mutable std::mutex _playersMutex;
    std::map<int64_t, SignedIn> _players;
    /// Players whose newest sign-in took the account over from a game still on its link; under `_playersMutex`.
    std::set<int64_t> _takeOverNotices;
};

} // namespace Dravik::Standin
