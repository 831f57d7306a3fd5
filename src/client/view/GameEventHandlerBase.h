#pragma once

#include "battle/state/GameState.h"
#include "client/session/BattleManager.h"
#include "client/session/ClientUpdateSystem.h"
#include "client/session/IGameSession.h"
#include "client/view/GameEventHistory.h"

namespace Dravik::ZQ {

/// Turns one kind of simulation output event into presentation. Every frame it gathers the events of its kind, and
/// hands those not shown within the last 60 logic frames to `Process`: a rollback that simulates the same event again
/// shows nothing twice. The key history is not rolled back; a resync forgets the keys of later frames.
///
/// A handler whose events come from the simulation's own steps pushes them with `EnqueueEvent` from the stepping
/// thread; the battle manager drains only after every copy has stepped.
template <GameCore::IGameEvent TEvent>
class GameEventHandlerBase : public ClientUpdateSystem {
public:
    void PostUpdateClient() override {
        const IGameSession* session = Session();
        if (!session)
            return;
        const int64_t currentFrame = session->CurrentFrame();
        FetchEventFromGameState(session->GameState());
        _history.Drain(currentFrame, [this](const TEvent& gameEvent) { Process(gameEvent); });
    }

    void ResetClient() override { _history.Clear(); }

    void Sync() override {
        if (const IGameSession* session = Session())
            _history.ForgetAfter(session->CurrentFrame());
    }

    /// Buffers one event; a full buffer or a refusing filter drops it.
    void EnqueueEvent(const TEvent& gameEvent) {
        _history.Enqueue(gameEvent, [this](const TEvent& event) { return CanEventEnqueue(event); });
    }

protected:
    /// Passes each event of the handler's kind in the state to `EnqueueEvent`, in the queue's order.
    virtual void FetchEventFromGameState(const GameCore::GameState& /*gameState*/) {}
    virtual void Process(const TEvent& gameEvent) = 0;
    virtual bool CanEventEnqueue(const TEvent& /*gameEvent*/) { return true; }

    /// The shown session; null without one.
    IGameSession* Session() {
        try {
            return GetBattleManager().ActiveGameSession();
        } catch (const InvalidOperationError&) {
            return nullptr;
        }
    }

    GameEventHistory<TEvent> _history;
};

} // namespace Dravik::ZQ
