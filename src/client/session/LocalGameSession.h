#pragma once

#include "battle/data/BotData.h"
#include "battle/data/FrameCounter.h"
#include "battle/game/DefaultGameStateCreateParameter.h"
#include "battle/game/Game.h"
#include "battle/state/input/InputEventManager.h"
#include "client/session/IGameSession.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class IInputManager;

/// A battle simulated on this device and paced by the wall clock, with no network: the waiting room of a match, the
/// training course and the tutorial. Bots play through `SubmitInput` like everyone else. Besides the simulation's own
/// steps it writes one thing into the state: outside the tutorial it refills every player's energy a little on each
/// update that steps the game.
class LocalGameSession final : public IGameSession {
public:
    static constexpr int32_t MaxExecuteFramesPerUpdate = 30;

    struct GamePlayerData {
        int32_t CharacterID = 0;
        int32_t TeamID = 0;
        int32_t ColorIndex = 0;
        std::string Name;
        /// Buffs attached in the first frame.
        std::optional<std::vector<GameCore::AIBuffData>> SystemBuffIDs;

        /// The local player's loadout, which every participant gets; absent when the lobby has set none.
        static std::optional<std::vector<int32_t>> ItemIDs();
        GameCore::PlayerBattleEntryData PlayerBattleEntryData() const;
        Net::PlayerCustomData PlayerCustomData() const;
    };

    /// The local player comes first, under the lobby's player name; the others follow in their order. A participant's
    /// position is its player index. `inputManager` may be null.
    LocalGameSession(int32_t mapID, int32_t characterID, uint32_t randomSeed, IInputManager* inputManager,
                     std::vector<GamePlayerData> otherGamePlayerDatas = {},
                     GameCore::EndGameJudgeFunc endGameJudge = nullptr);

    const GameCore::GameState& GameState() const override { return _gameInstance->GameState(); }
    int32_t LocalPlayerIndex() const override { return _localPlayerIndex; }
    bool IsRunning() const override { return _isRunning; }
    std::vector<Net::PlayerCustomData>& PlayerCustomDatas() override { return _playerCustomDatas; }
    /// The logic frame of the unit after the last one simulated; -1 without a game.
    int64_t CurrentFrame() const override { return CurrentFrameFraction().Frame(); }
    float HostRTT() const override { return 0; }
    float HostDevRTT() const override { return 0; }

    void SubmitLocalInput(GameCore::InputEvent input) override;
    void SubmitInput(const GameCore::InputEvent& input) override;
    void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand command) override;
    /// Creates the battle and raises `OnStartGame` before it returns.
    void SetReady() override;
    void Update() override;
    void ClearOutputEventBuffer() override;

    GameCore::FrameFraction CurrentFrameFraction() const;
    /// -1 without a game.
    int32_t WinningTeam() const { return _gameInstance ? _gameInstance->WinnerTeam : -1; }
    const std::vector<GamePlayerData>& Players() const { return _players; }
    GameCore::Game* GameInstance() const { return _gameInstance.get(); }

    /// Changes only the character id of player 0, not the rest of its character data.
    void ChangeLocalPlayerCharacter(int32_t characterID);
    void PauseGame();
    /// Only once the game has passed logic frame 0.
    void UnPauseGame();

private:
    int64_t NextLogicFrame() const { return _gameInstance->LastUpdateFrame.Frame() + 1; }
    void RegenerateEnergy();

    std::unique_ptr<GameCore::Game> _gameInstance;
    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> _inputEventManager;
    std::unique_ptr<GameCore::InputEventManager<GameCore::PlayerSystemCommand>> _playerSystemCommandManager;
    IInputManager* _inputManager;
    GameCore::FrameCounter _frameCounter;
    int32_t _localPlayerIndex = -1;
    bool _isRunning = false;
    std::vector<Net::PlayerCustomData> _playerCustomDatas;
    int32_t _characterID;
    int32_t _mapID;
    uint32_t _randSeed;
    std::vector<GamePlayerData> _players;
    GameCore::EndGameJudgeFunc _endGameJudge;
};

} // namespace Dravik::ZQ
