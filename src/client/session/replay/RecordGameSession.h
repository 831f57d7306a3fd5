#pragma once

#include "battle/game/DefaultGameStateCreateParameter.h"
#include "battle/game/Game.h"
#include "battle/game/GameDispatcher.h"
#include "battle/state/input/InputEventManager.h"
#include "foundation/events/Event.h"
#include "foundation/logging/CallSite.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// The input windows of a re-simulated battle, shared by all its copies.
class GameSessionBase {
public:
    static constexpr int32_t InputEventWindowSize = 3000;

    virtual ~GameSessionBase() = default;

    virtual void Update(int64_t frame) = 0;
    virtual void ClearOutputEventBuffer() {}

    GameCore::InputEventManager<GameCore::InputEvent>& InputEventManager() { return *_inputEventManager; }
    const GameCore::InputEventManager<GameCore::InputEvent>& InputEventManager() const { return *_inputEventManager; }
    /// Raises the bound of both windows; it never moves down, which would forget the newest inputs.
    void SetInputLowerBound(int64_t frame);

    /// Logs and returns false when the window refuses the input, or when its player is not in the battle.
    bool TrySubmitInput(const GameCore::InputEvent& inputEvent);
    /// Submits every one, also after a failure; true when all went in.
    bool TrySubmitInputs(std::span<const GameCore::InputEvent> inputEvents);
    /// Empties the slot of the input's frame and player when it holds exactly this input.
    bool TryRemoveInput(const GameCore::InputEvent& inputEvent);
    /// Logs and returns false when the command window refuses the command, or when its player is not in the battle.
    bool TrySubmitCommand(const GameCore::PlayerSystemCommand& command);

    int32_t PlayerCount() const { return _playerCount; }

protected:
    /// Makes the windows at the first copy, and attaches them to it.
    void InitializeInputEventManager(GameCore::Game& game);
    bool IsPlayer(int32_t playerIndex) const { return playerIndex >= 0 && playerIndex < _playerCount; }
    /// Puts an input or a command in its window, or logs why not under the caller's name.
    template <typename T>
    bool TrySubmit(GameCore::InputEventManager<T>& window, const T& item, std::string_view frameName,
                   const CallSite& site);

    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> _inputEventManager;
    std::unique_ptr<GameCore::InputEventManager<GameCore::PlayerSystemCommand>> _playerSystemCommandManager;
    int32_t _playerCount = 0;
};

/// Where a re-simulated battle stood: the windows, and each copy's own state and time.
struct SaveData {
    /// Logic frames between save points.
    static constexpr int64_t SaveInterval = 100;

    struct Copy {
        std::unique_ptr<GameCore::GameState> State;
        GameCore::FrameFraction LastUpdateFrame;
        GameCore::FrameFraction BaseFrame;
    };

    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> InputEventManager;
    std::unique_ptr<GameCore::InputEventManager<GameCore::PlayerSystemCommand>> CommandManager;
    /// Only a client battle has one.
    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> InputEventManagerCache;
    /// In the order of the dispatcher's copies.
    std::vector<Copy> Copies;
};

/// The copies of a client's online battle, with the delays it had, run again from its record. Besides the input window
/// it keeps a cache of every input that the room delivered, which a snapshot's load puts in the window's place.
class ClientGameSession final : public GameSessionBase {
public:
    ClientGameSession();
    ~ClientGameSession() override;

    /// The new main state after a snapshot was loaded.
    Event<const GameCore::GameState&> OnSync;
    /// The time from which the main copy was rebuilt.
    Event<int64_t> OnRollback;

    /// One copy per delay, in that order. An unknown map or setting fails with `ArgumentError`.
    void Initialize(const GameCore::DefaultGameStateCreateParameter& parameter, std::span<const int32_t> delays);

    void Update(int64_t frame) override { Update(GameCore::FrameFraction(frame, 0)); }
    /// Brings the main copy to `frame`, and each other copy its delay behind; the last copy no further than the limit.
    void Update(GameCore::FrameFraction frame);
    /// The last copy plays no frame from this one on until the limit moves: the online one waited there for the room's
    /// word on a local input. Empty lets it run at its delay.
    void SetLastGameLimit(std::optional<int64_t> frame) { _lastGameLimit = frame; }
    void ClearOutputEventBuffer() override { _dispatcher->ClearOutputEventBuffer(); }

    /// Inputs outside the battle's players are logged and dropped.
    void CacheInput(const GameCore::InputEvent& inputEvent);
    /// Throws `InvalidOperationError` when the copies cannot repeat the rollback.
    void Rollback(int64_t needRollbackFrame);
    /// Loads a snapshot into every copy and simulates the main copy back to where it stood.
    void Sync(std::span<const uint8_t> byteArray);

    SaveData Save() const;
    void Load(const SaveData& save);

    const GameCore::GameState& MainGameState() const { return _dispatcher->MainGame().GameState(); }
    const GameCore::GameState& LastGameState() const { return _dispatcher->LastGame().GameState(); }
    const GameCore::Game& MainGame() const { return _dispatcher->MainGame(); }
    std::span<const std::unique_ptr<GameCore::Game>> Games() const { return _dispatcher->Games(); }
    void SetEnableCustomSubsystem(bool enable) { _dispatcher->MainGame().EnableCustomSubsystem = enable; }

private:
    std::unique_ptr<GameCore::GameState> MakeState() const;

    GameCore::DefaultGameStateCreateParameter _parameter{};
    std::unique_ptr<GameCore::GameDispatcher> _dispatcher;
    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> _inputEventManagerCache;
    std::optional<int64_t> _lastGameLimit;
};

/// The one copy of a battle that the server recorded, fed with every player's inputs.
class ServerGameSession final : public GameSessionBase {
public:
    void Initialize(const GameCore::DefaultGameStateCreateParameter& parameter, int32_t delay);

    void Update(int64_t frame) override { Update(GameCore::FrameFraction(frame, 0)); }
    void Update(GameCore::FrameFraction frame);
    void ClearOutputEventBuffer() override { _game->ClearOutputEventBuffer(); }

    SaveData Save() const;
    void Load(const SaveData& save);

    const GameCore::GameState& GameState() const { return _game->GameState(); }
    const GameCore::Game& Game() const { return *_game; }
    void SetEnableCustomSubsystem(bool enable) { _game->EnableCustomSubsystem = enable; }

private:
    GameCore::DefaultGameStateCreateParameter _parameter{};
    std::unique_ptr<GameCore::Game> _game;
};

} // namespace Dravik::ZQ
