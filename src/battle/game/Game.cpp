/*
 * Advances a battle's state by frame units and runs the step table at units whose fraction is 0.
 * Update and RollbackFrom both go through Simulate, while SyncFrom loads a snapshot and simulates
 * nothing; LastUpdateFrame marks the point from which the next update goes on. After the steps of
 * a logic frame the judge is asked as long as no team has won, and then OnUpdateFrameEnd is
 * raised. The step table and the hooks are static and so shared by all games.
 */
#include "battle/game/Game.h"

#include "battle/data/GameConstants.h"
#include "battle/data/GameplaySetting.h"
#include "battle/state/GameStateExtension.h"

namespace Dravik::ZQ::GameCore {

void Game::Initialize() {
    _subsystems = kStepTable;
}

void Game::SetCustomSubsystem(std::vector<std::shared_ptr<ICustomGameSubsystem>> customSubsystems) {
    _customSubsystems = std::move(customSubsystems);
}

std::optional<int32_t> LastTeamStanding(const GameState& state) {
    std::optional<int32_t> standing;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (state.PlayerCharacterStates[player].LifePhase == LifePhase::Dead)
            continue;
        if (standing && *standing != state.Players[player].TeamID)
            return std::nullopt;
        standing = state.Players[player].TeamID;
    }
    return standing.value_or(-1);
}

Game::Game(std::unique_ptr<GameCore::GameState> initState, EndGameJudgeFunc endGameJudgeFunc)
    : _state(std::move(initState)), _endGameJudgeFunc(std::move(endGameJudgeFunc)) {
    _state->FrameTime = GameConstants::FrameTime;
    BaseFrame = StartFrame();
}

void Game::Reset() {
    LastUpdateFrame = StartFrame();
}

void Game::Update(FrameFraction frame) {
    // With a delay of 3, a target of frame 100 simulates up to frame 97.
    const FrameFraction effective = frame - FrameFraction::OneFrame * DelayFrames;
    if (effective < BaseFrame || effective <= LastUpdateFrame)
        return;
    Simulate(LastUpdateFrame, effective);
    LastUpdateFrame = effective;
}

void Game::RollbackFrom(const Game& source) {
    GameStateExtension::CopyTo(*source._state, *_state);
    OnRollbackFrom(source);
    // The own time has not changed: a copy at frame 97 that takes over a source at 90 simulates
    // the units after 90 up to 97 again.
    Simulate(source.LastUpdateFrame, LastUpdateFrame);
}

void Game::SyncFrom(std::span<const uint8_t> byteArray) {
    BinaryReader reader(byteArray);
    GameStateExtension::ReadBinary(*_state, reader);
    // Moving the base too makes Update ignore times before the snapshot.
    LastUpdateFrame = BaseFrame = _state->CurrentFrameFraction;
}

void Game::ClearOutputEventBuffer() {
    ForEachField<OutputEventQueues>(*_state, [](auto& queue) { queue.Clear(); });
}

FrameFraction Game::StartFrame() const {
    return {-_state->Setting->GameStartOffsetFrame.LogicFrame(), 0};
}

void Game::Simulate(FrameFraction after, FrameFraction last) {
    // The first time given is already part of the state, so the loop starts one unit later.
    for (FrameFraction unit = after + FrameFraction::OneFraction; unit <= last; ++unit) {
        UpdateSingleFrameUnit(unit);
        if (unit.Fraction() == 0)
            UpdateSingleFrame(unit.Frame());
    }
}

void Game::UpdateSingleFrameUnit(FrameFraction simulateFrame) {
    _state->CurrentFrameFraction = simulateFrame;
    if (!EnableCustomSubsystem)
        return;
    for (const auto& hook : _customSubsystems)
        hook->UpdateFrameUnit(simulateFrame, *_state);
}

void Game::UpdateSingleFrame(int64_t simulateFrame) {
    for (const SubsystemUpdateFunc step : _subsystems) {
        if (step)
            step(simulateFrame, *_state);
    }
    if (WinnerTeam < 0 && _endGameJudgeFunc)
        AskJudge(simulateFrame);
    OnUpdateFrameEnd(simulateFrame, *_state);
}

void Game::AskJudge(int64_t simulateFrame) {
    const std::optional<int32_t> winner = _endGameJudgeFunc(*_state);
    // A draw that still stands keeps the frame it was first called at: moving the end along with every such answer
    // would never end a battle in which nobody is left.
    const bool drawStands = WinnerDecided && winner && *winner < 0;
    // Set after the test above, which needs the previous answer. If the judge says -1 at frames
    // 500 and 501, the second call returns below and the end stays counted from 500.
    WinnerDecided = winner.has_value();
    if (!winner || drawStands)
        return;
    _state->NonFatalMode = true;
    WinnerTeam = *winner;
    WinningFrame = simulateFrame;
    EndFrame = simulateFrame + _state->Setting->GameEndLingeringFrame.LogicFrame();
}

} // namespace Dravik::ZQ::GameCore
