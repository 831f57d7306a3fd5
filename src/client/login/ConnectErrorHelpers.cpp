#include "client/login/ConnectErrorHelpers.h"

#include "client/flow/GameFlow.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"
#include "net/records/ServiceRecords.h"

#include <charconv>

namespace Dravik::ZQ {
namespace {

constexpr int32_t kDisconnectMessageKey = 89921001;
constexpr int32_t kLobbyTitleKey = 89921002;
constexpr int32_t kGlobalTitleKey = 89921003;
constexpr int32_t kRobbedMessageKey = 89921005;
constexpr const char* kPopupScene = "UI_PopupConfirm";
constexpr const char* kByClient = "ByClient";

std::optional<Net::StopReason> StopReasonOf(const std::string& reason) {
    if (const auto named = ParseEnum<Net::StopReason>(reason))
        return named;
    int value = 0;
    const auto [end, error] = std::from_chars(reason.data(), reason.data() + reason.size(), value);
    if (error == std::errc{} && end == reason.data() + reason.size() && !EnumName(Net::StopReason(value)).empty())
        return Net::StopReason(value);
    return std::nullopt;
}

} // namespace

std::string ConnectErrorHelperBase::GetDisconnectMsg(const std::string& reason) {
    const auto stop = StopReasonOf(reason);
    if (stop == Net::StopReason::Robbed)
        return UI::LocalizeUtility::GetLocalize(kRobbedMessageKey);
    const std::string shown = stop ? std::to_string(static_cast<int32_t>(*stop)) : reason;
    return UI::LocalizeUtility::GetLocalize(kDisconnectMessageKey, {shown});
}

void ConnectErrorHelperBase::ShowConnectionAlert(const std::string& title, const std::string& reason, bool leaveRoom) {
    if (UI::LoadUISceneHelper::IsAlive(kPopupScene)) {
        FuncInfo("A popup is open: {0} is not shown.", title);
        return;
    }
    FuncInfo("{0}: {1}", title, reason);
    ShowSingleButtonPopup(title, reason, [leaveRoom] {
        if (ServicesContainer* container = ServicesContainer::Existing()) {
            if (leaveRoom)
                container->LeaveRoom();
            container->LeaveGlobal();
            container->LeaveLobby();
        }
        FireRelogin();
    });
}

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
    if (reason == kByClient)
        return;
    ShowConnectionAlert(UI::LocalizeUtility::GetLocalize(kLobbyTitleKey), GetDisconnectMsg(reason));
}

} // namespace Dravik::ZQ
