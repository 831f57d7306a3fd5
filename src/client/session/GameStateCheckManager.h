#pragma once

#include "battle/game/GameDispatcher.h"
#include "battle/game/GameStateHash.h"
#include "client/session/OnlineBattleKeys.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <string_view>

namespace Dravik::Net {
class ZQRoomAgent;
}

namespace Dravik::ZQ {

/// Compares one copy's state hashes with the server's, oldest first.
class GameStateChecker {
public:
    /// Frame, client hash, server hash: every compared pair.
    Event<int64_t, int32_t, int32_t> OnCheck;

    /// `copy` names the compared copy in the log: the main copy runs on predicted inputs and may disagree until a
    /// rollback mends it, while a disagreement of the last copy asks the room for its whole state.
    GameStateChecker(GameCore::GameStateHashCodeRecorder& recorder, std::string_view copy = "last")
        : _gameStateHashCodeRecorder(recorder), _copy(copy) {}

    void OnReceiveServerGameStateHashCode(int64_t frame, int32_t hash) {
        _serverGameStateHashCodeDatas.push({frame, hash});
    }
    /// False at the first differing pair, whose frame it gives.
    bool Check(int64_t& frame);
    void Clear() { _serverGameStateHashCodeDatas = {}; }

private:
    GameCore::GameStateHashCodeRecorder& _gameStateHashCodeRecorder;
    std::string_view _copy;
    std::queue<GameCore::GameStateHashCodeData> _serverGameStateHashCodeDatas;
};

/// The state-hash checks of the main copy and the last copy. A copy's hashes are recorded on the thread that steps it;
/// the comparison runs on the main thread between two advances.
class GameStateCheckManager {
public:
    enum class CheckerCode : int32_t { MainGame = 0, LastGame = 1 };

    class Checker {
    public:
        Checker(CheckerCode code, GameCore::Game& game);
        ~Checker();

        /// Frame, consecutive failed checks.
        Event<int64_t, int32_t> OnError;
        const CheckerCode Code;
        bool IsEnable = false;

        void RecordServerGameState(int64_t frame, int32_t hash) {
            _checker.OnReceiveServerGameStateHashCode(frame, hash);
        }
        void Check();
        void ResetCount() { _count = 0; }
        void Clear();
        GameStateChecker& Comparison() { return _checker; }

    private:
        void RecordGameState(int64_t frame, const GameCore::GameState& state);

        GameCore::Game& _game;
        GameCore::GameStateHashCodeRecorder _recorder;
        GameStateChecker _checker;
        int32_t _count = 0;
        Event<int64_t, const GameCore::GameState&>::Handler _subscription;
    };

    GameStateCheckManager(Net::ZQRoomAgent& agent, GameCore::GameDispatcher& dispatcher);
    ~GameStateCheckManager();

    void AddOnErrorListener(CheckerCode code, const Event<int64_t, int32_t>::Handler& listener);
    void RemoveOnErrorListener(CheckerCode code, const Event<int64_t, int32_t>::Handler& listener);
    void AddOnCheckListener(CheckerCode code, const Event<int64_t, int32_t, int32_t>::Handler& listener);
    void RemoveOnCheckListener(CheckerCode code, const Event<int64_t, int32_t, int32_t>::Handler& listener);
    void CheckState();
    void ResetCount(CheckerCode code);
    void Clear();
    void Enable(bool value);
    void Dispose();

private:
    void OnCheckStateEvent(int64_t frame, int32_t hash);
    Checker* Find(CheckerCode code);

    Net::ZQRoomAgent* _agent;
    std::map<CheckerCode, std::unique_ptr<Checker>> _checkers;
};

/// The comparison of the battle's design data with the server's at the start of a battle. A difference blocks
/// requests for the whole state until a later check, in this battle or another, finds the tables equal.
struct DataHashCodeChecker {
    static constexpr const auto& _msgKeyCkeck = OnlineBattleKeys::DataHashCheck;
    static inline bool IsEqual = true;
    /// Broadcasts the server's fingerprint; whoever shows the warning listens.
    static void Ckeck(std::span<const uint32_t> hashCodes);
    /// Compares with the local data's fingerprint and keeps the result in IsEqual; the message names what differs.
    static bool Compare(const std::optional<std::vector<uint32_t>>& server, std::string& message);
};

} // namespace Dravik::ZQ
