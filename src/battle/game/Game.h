#pragma once

#include "battle/game/StepTable.h"
#include "battle/state/GameState.h"
#include "foundation/events/Event.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>

namespace Dravik::ZQ::GameCore {

/// Watches a battle sixty times a second, for sound, effects and camera shake. It must not change the state.
class ICustomGameSubsystem {
public:
    virtual ~ICustomGameSubsystem() = default;

    /// Runs on the thread that steps the game, before the logic frame that starts at this unit, if one does.
    virtual void UpdateFrameUnit(FrameFraction simulateFrame, const GameState& state) = 0;
};

/// The winning team once the battle is decided. -1 decides it for nobody, and the judge is asked again.
using EndGameJudgeFunc = std::function<std::optional<int32_t>(const GameState& state)>;

/// The judge of a battle that ends when one team is left: the one team that still has a living player, -1 when nobody
/// lives, or nothing while two teams still do. The client's offline battles, the room and the tools all judge by it.
std::optional<int32_t> LastTeamStanding(const GameState& state);

/// One running copy of a battle. It advances its state frame unit by frame unit, and runs the step table at the first
/// unit of each logic frame. One thread at a time may use it.
class Game {
public:
    /// Installs the step table; until then logic frames run no steps. Neither this nor `SetCustomSubsystem` may be
    /// called while any game updates.
    static void Initialize();
    /// Replaces the hooks of all games.
    static void SetCustomSubsystem(std::vector<std::shared_ptr<ICustomGameSubsystem>> customSubsystems);

    explicit Game(std::unique_ptr<GameCore::GameState> initState, EndGameJudgeFunc endGameJudgeFunc = nullptr);

    GameCore::GameState& GameState() { return *_state; }
    const GameCore::GameState& GameState() const { return *_state; }

    /// The windows must outlive the game's updates, and stay unchanged during one.
    void SetInputManager(InputEventManager<InputEvent>& inputs) { _state->SharedInputEventManager = &inputs; }
    void SetPlayerSystemCommandManager(InputEventManager<PlayerSystemCommand>& commands) {
        _state->SharedPlayerSystemCommandManager = &commands;
    }

    /// Goes back to before the start-up frames. Without it, the first logic frame simulated is 1.
    void Reset();

    /// Simulates up to `frame` less the delay. A time already reached, or before `BaseFrame`, changes nothing.
    void Update(FrameFraction frame);

    /// Takes over the state of a copy that is further behind, and simulates from there back up to the own time.
    void RollbackFrom(const Game& source);

    /// Replaces the state by a snapshot and goes on from its time.
    void SyncFrom(std::span<const uint8_t> byteArray);

    void ClearOutputEventBuffer();

    /// Raised after the judge of every logic frame, on the thread that steps the game.
    Event<int64_t, const GameCore::GameState&> OnUpdateFrameEnd;
    /// Raised as the game takes over the state of `source`, before it simulates back up to its own time: its frames up
    /// to the source's time are now the source's.
    Event<const Game&> OnRollbackFrom;

    /// The last frame unit simulated.
    FrameFraction LastUpdateFrame{};
    FrameFraction BaseFrame{};
    /// Logic frames that this copy runs behind its target.
    int32_t DelayFrames = 0;
    bool EnableCustomSubsystem = false;

    bool WinnerDecided = false;
    int32_t WinnerTeam = -1;
    int64_t WinningFrame = std::numeric_limits<int64_t>::max();
    /// From this logic frame on the session may end the battle.
    int64_t EndFrame = std::numeric_limits<int64_t>::max();

private:
    FrameFraction StartFrame() const;
    void Simulate(FrameFraction after, FrameFraction last);
    void UpdateSingleFrameUnit(FrameFraction simulateFrame);
    void UpdateSingleFrame(int64_t simulateFrame);
    void AskJudge(int64_t simulateFrame);

    static inline std::span<const SubsystemUpdateFunc> _subsystems;
    static inline std::vector<std::shared_ptr<ICustomGameSubsystem>> _customSubsystems;

    std::unique_ptr<GameCore::GameState> _state;
    EndGameJudgeFunc _endGameJudgeFunc;
};

} // namespace Dravik::ZQ::GameCore
