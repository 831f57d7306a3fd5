#pragma once

#include "battle/state/GameState.h"
#include "battle/state/input/InputEvent.h"
#include "battle/state/input/PlayerSystemCommand.h"
#include "foundation/events/Event.h"
#include "net/records/BattleRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// One battle as the battle scene sees it, whether simulated here, played through a room or replayed. The battle
/// manager talks to its sessions only through this.
///
/// `SetReady` is called once. A session becomes the shown one only inside its `OnStartGame`, so `Update` is not called
/// before that. `OnRollBack` and `OnSync` come on the main thread, never during the systems' post-update, and
/// `IsRunning` turns false before `OnEndGame`, which is raised once.
class IGameSession {
public:
    virtual ~IGameSession() = default;

    /// The state exists and is meaningful from here on.
    Event<> OnStartGame;
    Event<> OnEndGame;
    /// At the end of every `Update` of a running session.
    Event<> OnUpdateGame;
    /// The shown state was recomputed from this logic frame on; views made for later frames are stale.
    Event<int64_t> OnRollBack;
    /// The shown state was replaced as a whole.
    Event<const GameCore::GameState&> OnSync;

    /// Presentation reads it and never writes it.
    virtual const GameCore::GameState& GameState() const = 0;
    /// -1 before the session has one.
    virtual int32_t LocalPlayerIndex() const = 0;
    virtual bool IsRunning() const = 0;
    /// One record per player index. The session hands out its own records, which the local start edits in place.
    virtual std::vector<Net::PlayerCustomData>& PlayerCustomDatas() = 0;
    virtual int64_t CurrentFrame() const = 0;
    /// In milliseconds; 0 without a host, negative while not yet measured.
    virtual float HostRTT() const = 0;
    virtual float HostDevRTT() const = 0;

    /// This device's input for the next frame; the session stamps frame and player.
    virtual void SubmitLocalInput(GameCore::InputEvent input) = 0;
    /// An input event that already carries its frame and player.
    virtual void SubmitInput(const GameCore::InputEvent& input) = 0;
    virtual void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand command) = 0;
    virtual void SetReady() = 0;
    /// One engine frame: advance to the time now.
    virtual void Update() = 0;
    /// Once the presentation has read the frame's output events.
    virtual void ClearOutputEventBuffer() = 0;
};

} // namespace Dravik::ZQ
