#pragma once

#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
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

    /// The confirm leaves the room, the global and the lobby services.
    static void ShowConnectionAlert(const std::string& title, const std::string& reason);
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

/// The room's alert, which also shows the battle screen's reconnect indicator while the room connection reconnects,
/// and the popup that other parts ask for under DisconnectKey with the reason to show. Off the training course only.
class RoomConnectErrorHelper final : public ConnectErrorHelperBase {
public:
    /// Broadcast with a text to end the battle with a message.
    static constexpr MessageKey<std::string> DisconnectKey{"[RoomStateEvent]DisconnectKey"};
    static constexpr int32_t RoomDisconnectTitleLocalizeKey = 89921010;

    void Attach() override;
    void Detach() override;
    /// Nothing for "ByClient" while the room is being left on request.
    void RoomConnectErrorHandler(const std::string& reason);
    void RoomPauseHandler();
    void RoomResumeHandler();
    /// Shows the popup even over another.
    void RoomConnectErrorPopup(const std::string& reason);

private:
    Subscription _roomConnectErrorPopupSubscription;
};

/// Tells the player that the battle items could not be saved.
class BattleItemErrorAlert final : public ConnectErrorHelperBase {
public:
    void Attach() override {}
    void Detach() override {}
    void ShowErrorWindow();
};

/// A popup for an error code, with the message that someone registered for the code, if any.
class ErrorHelper {
public:
    static inline const std::string Title = "Error";

    /// Throws if the code already has a message.
    static void AddMessage(int32_t errorCode, std::function<std::string()> errorMessae);
    static void RemoveMessage(int32_t errorCode);
    static void OpenUI(int32_t errorCode, std::function<void()> onConfirm = {});
    static std::string GetMessage(int32_t errorCode);

private:
    static inline const std::string _popupUIName = "UI_PopupConfirm";
    static std::map<int32_t, std::function<std::string()>>& _errorTips();
};

} // namespace Dravik::ZQ
