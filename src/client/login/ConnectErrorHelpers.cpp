/*
 * Turns connection failures into one-button popups whose confirm signs the player in again. Attach
 * registers a helper's handlers with the services container; a handler drops stops that the client
 * asked for, translates the reason with GetDisconnectMsg and passes it to ShowConnectionAlert. The
 * room helper also drives the reconnect indicator and listens for popup requests by message.
 * ErrorHelper stands apart: it keeps a table of messages by error code and leaves the confirm
 * action to its caller.
 */
#include "client/login/ConnectErrorHelpers.h"

#include "client/flow/GameFlow.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/flow/ui/UISeams.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/EnumNames.h"
#include "net/records/ServiceRecords.h"

#include <charconv>

namespace Dravik::ZQ {
namespace {

constexpr int32_t kDisconnectMessageKey = 89921001;
constexpr int32_t kLobbyTitleKey = 89921002;
constexpr int32_t kGlobalTitleKey = 89921003;
constexpr int32_t kRoomTitleKey = 89921004;
constexpr int32_t kRobbedMessageKey = 89921005;
constexpr int32_t kBattleItemMessageKey = 89921016;
constexpr const char* kBattleScene = "UI_Battle";
/// The battle screen's reconnect indicator, which its layout names so.
constexpr const char* kReconnectIndicator = "Reconnect";
constexpr const char* kPopupScene = "UI_PopupConfirm";
constexpr const char* kByClient = "ByClient";

// Tries the text as a name first and then as a decimal number. Empty text is no number and gives
// nullopt.
std::optional<Net::StopReason> StopReasonOf(const std::string& reason) {
    if (const auto named = ParseEnum<Net::StopReason>(reason))
        return named;
    int value = 0;
    const auto [end, error] = std::from_chars(reason.data(), reason.data() + reason.size(), value);
    // The whole text has to be the number and the number has to belong to a named reason. "12abc"
    // parses as 12 but stops before its end, so it is rejected.
    if (error == std::errc{} && end == reason.data() + reason.size() && !EnumName(Net::StopReason(value)).empty())
        return Net::StopReason(value);
    return std::nullopt;
}

// Fires the relogin even when no container exists. The container is left but not disposed here;
// ClientLogin::StartLogin does that when the new sign-in begins.
void LeaveEveryServiceAndSignInAgain() {
    if (ServicesContainer* container = ServicesContainer::Existing()) {
        container->LeaveRoom();
        container->LeaveGlobal();
        container->LeaveLobby();
    }
    FireRelogin();
}

// Searches depth first: a child is tested, then everything below it, then its next sibling. The
// root's own name is not tested, and null means that no descendant matched.
SceneObject* FindDescendant(const SceneObject& root, std::string_view name) {
    for (SceneObject* child : root.Children()) {
        if (child->Name() == name)
            return child;
        if (SceneObject* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

// Does nothing when the battle scene is not there. Only the first match is switched, and the
// search ends with it.
void ShowReconnectIndicator(bool isShown) {
    LoadUISceneHelper::FindScene(kBattleScene, [isShown](Scene* scene) {
        if (!scene)
            return;
        for (SceneObject* root : scene->Roots()) {
            if (SceneObject* indicator = FindDescendant(*root, kReconnectIndicator))
                return indicator->SetActive(isShown);
        }
    });
}

} // namespace

std::string ConnectErrorHelperBase::GetDisconnectMsg(const std::string& reason) {
    const auto stop = StopReasonOf(reason);
    // An empty optional never equals Robbed, so unknown text falls through to the general message.
    if (stop == Net::StopReason::Robbed)
        return UI::LocalizeUtility::GetLocalize(kRobbedMessageKey);
    // A known reason is shown by its number whichever form it came in: the name of a reason with
    // value 3 and the text "3" both show "3". Unknown text is shown unchanged.
    const std::string shown = stop ? std::to_string(static_cast<int32_t>(*stop)) : reason;
    return UI::LocalizeUtility::GetLocalize(kDisconnectMessageKey, {shown});
}

void ConnectErrorHelperBase::ShowConnectionAlert(const std::string& title, const std::string& reason) {
    // An alert that finds a popup open is logged and dropped, not queued. When the lobby drops
    // while the global alert is still open, the player sees only the global one, and its confirm
    // leaves both services anyway.
    if (UI::LoadUISceneHelper::IsAlive(kPopupScene)) {
        FuncInfo("A popup is open: {0} is not shown.", title);
        return;
    }
    FuncInfo("{0}: {1}", title, reason);
    ShowSingleButtonPopup(title, reason, [] { LeaveEveryServiceAndSignInAgain(); });
}

// The event keeps this helper's address, so Detach has to run before the helper is destroyed.
void GlobalConnectErrorHelper::Attach() {
    if (ServicesContainer* container = ServicesContainer::Instance())
        container->GlobalConnectErrorNotify.Add(this, &GlobalConnectErrorHelper::GlobalConnectErrorNotifyHandler);
}

void GlobalConnectErrorHelper::Detach() {
    if (ServicesContainer* container = ServicesContainer::Instance())
        container->GlobalConnectErrorNotify.Remove(this, &GlobalConnectErrorHelper::GlobalConnectErrorNotifyHandler);
}

void GlobalConnectErrorHelper::GlobalConnectErrorNotifyHandler(const std::string& reason) {
    if (reason == kByClient)
        return;
    ShowConnectionAlert(UI::LocalizeUtility::GetLocalize(kGlobalTitleKey), GetDisconnectMsg(reason));
}

void LobbyConnectErrorHelper::Attach() {
    if (ServicesContainer* container = ServicesContainer::Instance())
        container->LobbyConnectErrorNotify.Add(this, &LobbyConnectErrorHelper::LobbyConnectErrorNotifyHandler);
}

void LobbyConnectErrorHelper::Detach() {
    if (ServicesContainer* container = ServicesContainer::Instance())
        container->LobbyConnectErrorNotify.Remove(this, &LobbyConnectErrorHelper::LobbyConnectErrorNotifyHandler);
}

void LobbyConnectErrorHelper::LobbyConnectErrorNotifyHandler(const std::string& reason) {
    // Compared with the raw reason, before GetDisconnectMsg turns it into text for the player.
    if (reason == kByClient)
        return;
    ShowConnectionAlert(UI::LocalizeUtility::GetLocalize(kLobbyTitleKey), GetDisconnectMsg(reason));
}

void RoomConnectErrorHelper::Attach() {
    // Training skips only the container's events. The subscription to DisconnectKey below is made
    // either way, so a popup can be requested in training too.
    if (!TrainingUtility::IsTraining) {
        if (ServicesContainer* container = ServicesContainer::Instance()) {
            container->RoomConnectErrorNotify.Add(this, &RoomConnectErrorHelper::RoomConnectErrorHandler);
            container->RoomConnectPauseNotify.Add(this, &RoomConnectErrorHelper::RoomPauseHandler);
            container->RoomConnectResumeNotify.Add(this, &RoomConnectErrorHelper::RoomResumeHandler);
        }
    }
    _roomConnectErrorPopupSubscription.Listen(DisconnectKey, this, &RoomConnectErrorHelper::RoomConnectErrorPopup);
}

void RoomConnectErrorHelper::Detach() {
    // The container may have gone before the state that watched it.
    if (ServicesContainer* container = ServicesContainer::Existing()) {
        // IsTraining is not asked again here, so after an Attach in training these calls name
        // handlers that were never added.
        container->RoomConnectErrorNotify.Remove(this, &RoomConnectErrorHelper::RoomConnectErrorHandler);
        container->RoomConnectPauseNotify.Remove(this, &RoomConnectErrorHelper::RoomPauseHandler);
        container->RoomConnectResumeNotify.Remove(this, &RoomConnectErrorHelper::RoomResumeHandler);
    }
    _roomConnectErrorPopupSubscription.Reset();
}

void RoomConnectErrorHelper::RoomConnectErrorHandler(const std::string& reason) {
    // A room connection that has stopped reconnects no more, whoever stopped it.
    ShowReconnectIndicator(false);
    const ServicesContainer* container = ServicesContainer::Existing();
    // "ByClient" is silent only while the container is preparing to leave the room. The same
    // reason without that preparation, or with no container, raises the alert.
    if (reason == kByClient && container && container->PrepareLeaveRoom())
        return;
    ShowConnectionAlert(UI::LocalizeUtility::GetLocalize(kRoomTitleKey), GetDisconnectMsg(reason));
}

void RoomConnectErrorHelper::RoomPauseHandler() {
    ShowReconnectIndicator(true);
}

void RoomConnectErrorHelper::RoomResumeHandler() {
    ShowReconnectIndicator(false);
}

// Calls the popup directly and so skips ShowConnectionAlert's test for an open one. The reason is
// shown as the sender wrote it, without GetDisconnectMsg.
void RoomConnectErrorHelper::RoomConnectErrorPopup(const std::string& reason) {
    FuncInfo("{0}", reason);
    ShowSingleButtonPopup(UI::LocalizeUtility::GetLocalize(RoomDisconnectTitleLocalizeKey), reason,
                          [] { LeaveEveryServiceAndSignInAgain(); });
}

// Uses the common alert, so it is dropped while another popup is open, and its confirm also leads
// back to the sign-in.
void BattleItemErrorAlert::ShowErrorWindow() {
    ShowConnectionAlert("Battle Item", UI::LocalizeUtility::GetLocalize(kBattleItemMessageKey));
}

// The table is built at its first use, so it is ready even for code that registers messages during
// static initialization.
std::map<int32_t, std::function<std::string()>>& ErrorHelper::_errorTips() {
    static std::map<int32_t, std::function<std::string()>> tips;
    return tips;
}

void ErrorHelper::AddMessage(int32_t errorCode, std::function<std::string()> errorMessae) {
    // emplace leaves an existing entry alone, so the first message survives the throw. To replace
    // it, call RemoveMessage first.
    if (!_errorTips().emplace(errorCode, std::move(errorMessae)).second)
        throw ArgumentError(fmt::format("Error code {} already has a message", errorCode));
}

// Removing a code that has no message does nothing.
void ErrorHelper::RemoveMessage(int32_t errorCode) {
    _errorTips().erase(errorCode);
}

// The registered function runs at each call, so its text is current. Code 7 with the message "Try
// later" gives that text, a blank line and "Error Code: 7"; with no message, or an empty function,
// only the last part remains.
std::string ErrorHelper::GetMessage(int32_t errorCode) {
    std::string message;
    if (const auto found = _errorTips().find(errorCode); found != _errorTips().end() && found->second)
        message = found->second() + "\n\n";
    return message + "Error Code: " + std::to_string(errorCode);
}

void ErrorHelper::OpenUI(int32_t errorCode, std::function<void()> onConfirm) {
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        _popupUIName, [errorCode, onConfirm = std::move(onConfirm)](IUIPopupConfirm* popup) {
            // The message is built in here, once the popup is available, so it reflects what is
            // registered at that moment.
            if (!popup)
                return;
            popup->SetType(PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(Title, GetMessage(errorCode));
            if (onConfirm)
                popup->RegistConfirmEvent(onConfirm);
        });
}

} // namespace Dravik::ZQ
