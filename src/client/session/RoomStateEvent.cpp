#include "client/session/RoomStateEvent.h"

#include "client/meta/lobby/TrainingUtility.h"
#include "client/services/ServicesContainer.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

constexpr int32_t kRoomTitleKey = 89921004;
constexpr const char* kByClient = "ByClient";

} // namespace

void RoomConnectErrorHelper::Attach() {
    if (std::exchange(_attached, true))
        return;
    if (ServicesContainer* container = ServicesContainer::Existing())
        container->RoomConnectErrorNotify.Add(this, &RoomConnectErrorHelper::RoomConnectErrorNotifyHandler);
    MessageManager::AddListener(OnlineBattleKeys::RoomDisconnect, this, &RoomConnectErrorHelper::OnForceDisconnect);
}

void RoomConnectErrorHelper::Detach() {
    if (!std::exchange(_attached, false))
        return;
    if (ServicesContainer* container = ServicesContainer::Existing())
        container->RoomConnectErrorNotify.Remove(this, &RoomConnectErrorHelper::RoomConnectErrorNotifyHandler);
    MessageManager::TryRemoveListener(OnlineBattleKeys::RoomDisconnect, this,
                                      &RoomConnectErrorHelper::OnForceDisconnect);
}

void RoomConnectErrorHelper::RoomConnectErrorNotifyHandler(const std::string& reason) {
    if (reason == kByClient)
        return;
    ShowConnectionAlert(UI::LocalizeUtility::GetLocalize(kRoomTitleKey), GetDisconnectMsg(reason), true);
}

void RoomConnectErrorHelper::OnForceDisconnect(const std::string& reason) {
    ShowConnectionAlert(UI::LocalizeUtility::GetLocalize(kRoomTitleKey), reason, true);
}

void RoomStateEvent::ForceDisconnect(const std::string& reason) {
    MessageManager::Broadcast(OnlineBattleKeys::RoomDisconnect, reason);
}

void RoomStateEvent::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    OnFinish.Add(this, &RoomStateEvent::OnStateEnterFinish);
    GameStateEvent::OnStateEnter(machine, state, layer);
}

void RoomStateEvent::OnStateEnterFinish() {
    OnFinish.Remove(this, &RoomStateEvent::OnStateEnterFinish);
    if (TrainingUtility::IsTraining)
        return;
    _globalConnectErrorHelper.Attach();
    _lobbyConnectErrorHelper.Attach();
    _roomConnectErrorHelper.Attach();
    _attached = true;
}

void RoomStateEvent::OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    if (!TrainingUtility::IsTraining && std::exchange(_attached, false)) {
        _globalConnectErrorHelper.Detach();
        _lobbyConnectErrorHelper.Detach();
        _roomConnectErrorHelper.Detach();
    }
    GameStateEvent::OnStateExit(machine, state, layer);
}

} // namespace Dravik::ZQ
