#pragma once

#include <string>

namespace Dravik::ZQ {

/// Tells the player that a connection of the signed-in player failed or dropped, in a one-button popup whose confirm
/// leaves every service and sends the flow back to the sign-in. An alert never covers a confirm popup that is open.
class ConnectErrorHelperBase {
public:
    virtual ~ConnectErrorHelperBase() = default;
    /// Listens to the current services container, when there is one.
    virtual void Attach() = 0;
    virtual void Detach() = 0;

    /// The confirm leaves the global and lobby services, and the room too when asked.
    static void ShowConnectionAlert(const std::string& title, const std::string& reason, bool leaveRoom = false);
    /// A stop reason by name or number becomes its number; Robbed has a message of its own.
    static std::string GetDisconnectMsg(const std::string& reason);
};

class GlobalConnectErrorHelper final : public ConnectErrorHelperBase {
public:
    void Attach() override;
    void Detach() override;
    /// Nothing for the client's own "ByClient".
    void GlobalConnectErrorNotifyHandler(const std::string& reason);
};

class LobbyConnectErrorHelper final : public ConnectErrorHelperBase {
public:
    void Attach() override;
    void Detach() override;
    void LobbyConnectErrorNotifyHandler(const std::string& reason);
};

} // namespace Dravik::ZQ
