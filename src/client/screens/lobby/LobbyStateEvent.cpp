/*
 * Runs the lobby between entering and leaving its flow state. Entering subscribes to the end of
 * loading, which opens the lobby screen and starts watching the party. The first all-ready report
 * stops the watch and triggers the flow. Leaving undoes whatever part of this has happened so far.
 */
#include "client/screens/lobby/LobbyStateEvent.h"

#include "client/flow/GameFlow.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/lobby/UILobby.h"
#include "client/services/ServicesContainer.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/anim/state/AnimStateMachine.h"

namespace Dravik::ZQ {

void LobbyStateEvent::OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    if (!_attached && ServicesContainer::Existing()) {
        _globalConnectErrorHelper.Attach();
        _lobbyConnectErrorHelper.Attach();
        _attached = true;
    }
    // Subscribed before the base class enters, so that a finish raised during that call is heard
    // as well.
    OnFinish.Add(this, &LobbyStateEvent::OnEnterFinish);
    GameStateEvent::OnStateEnter(machine, state, layer);
}

void LobbyStateEvent::OnEnterFinish() {
    // Heard once per entry; the next entry subscribes again.
    OnFinish.Remove(this, &LobbyStateEvent::OnEnterFinish);
    if (const auto stack = UI::StackableUISystem::Instance()) {
        stack->ClearStack();
        stack->OpenUI<UILobby>();
    }
    if (const auto team = Team::TeamSystem::Existing()) {
        team->OnUpdateTeammateStatusNotify.Add(this, &LobbyStateEvent::CheckAllReady);
        _watchingParty = true;
    }
    // The wallet hears what the opening of the player's bags credits; the bags are opened once their list arrives.
    BillingSystem::Instance();
    if (const auto luckyBags = LuckyBagSystem::Instance())
        luckyBags->Initialize();
}

void LobbyStateEvent::CheckAllReady(bool isAllReady) {
    if (!isAllReady || !_watchingParty)
        return;
    // The watch ends before the trigger is set, so a further report finds the flag cleared and
    // cannot set it again.
    StopWatchingParty();
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
}

void LobbyStateEvent::StopWatchingParty() {
    _watchingParty = false;
    if (const auto team = Team::TeamSystem::Existing())
        team->OnUpdateTeammateStatusNotify.Remove(this, &LobbyStateEvent::CheckAllReady);
}

void LobbyStateEvent::OnStateExit(AnimStateMachine& machine, const AnimStateInfo& state, int layer) {
    // Detaches only what this entry attached, and clears the flag so that the next entry attaches
    // anew.
    if (std::exchange(_attached, false) && ServicesContainer::Existing()) {
        _globalConnectErrorHelper.Detach();
        _lobbyConnectErrorHelper.Detach();
    }
    // Still subscribed if the state is left before loading has finished.
    OnFinish.Remove(this, &LobbyStateEvent::OnEnterFinish);
    StopWatchingParty();
    if (const auto stack = UI::StackableUISystem::Instance()) {
        stack->UnloadALLKeepUI();
        stack->ClearStack();
    }
    GameStateEvent::OnStateExit(machine, state, layer);
}

} // namespace Dravik::ZQ
