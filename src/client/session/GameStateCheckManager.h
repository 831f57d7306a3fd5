#pragma once

#include "battle/game/GameDispatcher.h"
#include "battle/game/GameStateHash.h"
#include "client/session/OnlineBattleKeys.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <string_view>
#include <vector>

namespace Dravik::Net {
class ZQRoomAgent;
}

namespace Dravik::ZQ {

/// Compares one copy's state hashes with the server's, oldest first.
class GameStateChecker {
public:
    /// Frame, client hash, server hash: every compared pair.
    Event<int64_t, int32_t, int32_t> OnCheck;

    /// `copy` names the compared copy in the log: "main" or "last".
    explicit GameStateChecker(std::string_view copy = "last") : _copy(copy) {}

    void OnRecordClientGameStateHashCode(int64_t frame, int32_t hash) {
        _clientGameStateHashCodeDatas.push({frame, hash});
    }
    void OnReceiveServerGameStateHashCode(int64_t frame, int32_t hash) {
        _serverGameStateHashCodeDatas.push({frame, hash});
    }
    /// False at the first differing pair, whose frame it gives.
    bool Check(int64_t& frame);
    void Clear() { _serverGameStateHashCodeDatas = {}; }
    void ClearClient() { _clientGameStateHashCodeDatas = {}; }

private:
    std::string_view _copy;
    std::queue<GameCore::GameStateHashCodeData> _clientGameStateHashCodeDatas;
    std::queue<GameCore::GameStateHashCodeData> _serverGameStateHashCodeDatas;
};

/// The hash of each checked frame of one copy, as the copy's battle now stands: a frame simulated again replaces its
/// hash, and when the copy takes over a more delayed copy's state in a rollback, it takes over that copy's hashes of
/// the frames up to its time too, which it does not simulate again. Written on the thread that steps the copy.
class GameStateHashHistory {
public:
    GameStateHashHistory(GameCore::Game& game, std::function<const GameStateHashHistory*(const GameCore::Game&)> find);
    ~GameStateHashHistory();

    bool IsEnable = false;
    /// Frame to hash, oldest first.
    const std::map<int64_t, int32_t>& Hashes() const { return _hashes; }
    /// Drops the hashes of `frame` and before.
    void DropUpTo(int64_t frame) { _hashes.erase(_hashes.begin(), _hashes.upper_bound(frame)); }
    void Clear() { _hashes.clear(); }
    const GameCore::Game& Game() const { return _game; }

private:
    void Record(int64_t frame, const GameCore::GameState& state);
    void TakeOver(const GameCore::Game& source);

    GameCore::Game& _game;
    std::function<const GameStateHashHistory*(const GameCore::Game&)> _find;
    /// Picks the checked frames.
    GameCore::GameStateHashCodeRecorder _recorder;
    std::map<int64_t, int32_t> _hashes;
    Event<int64_t, const GameCore::GameState&>::Handler _recording;
    Event<const GameCore::Game&>::Handler _takingOver;
};

/// The state-hash checks of the main copy and the last copy. A copy's hashes are recorded on the thread that steps it;
/// the comparison runs on the main thread between two advances.
class GameStateCheckManager {
public:
    enum class CheckerCode : int32_t { MainGame = 0, LastGame = 1 };

    class Checker {
    public:
        /// Compares the hashes of `history` up to the time of `settledBy`, when given: the main copy runs on guesses of
        /// the others' inputs, and rollbacks rebuild its frames as late inputs come in, until the last copy has passed
        /// them. Only then is its hash of a frame what it will stay.
        Checker(CheckerCode code, GameStateHashHistory& history, const GameCore::Game* settledBy = nullptr);

        /// Frame, consecutive failed checks.
        Event<int64_t, int32_t> OnError;
        const CheckerCode Code;

        void RecordServerGameState(int64_t frame, int32_t hash) {
            _checker.OnReceiveServerGameStateHashCode(frame, hash);
        }
        void Check();
        void ResetCount() { _count = 0; }
        void Clear();
        GameStateChecker& Comparison() { return _checker; }

    private:
        GameStateHashHistory& _history;
        const GameCore::Game* _settledBy;
        GameStateChecker _checker;
        int32_t _count = 0;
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
    GameCore::GameDispatcher* _dispatcher;
    /// One per copy, in the dispatcher's order.
    std::vector<std::unique_ptr<GameStateHashHistory>> _histories;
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
