/*
 * Compares the hash codes of the client's simulated states with those the server sends, to find
 * the frame at which the two part. Each copy of the game has a history that records hashes as
 * frames end and takes over another copy's on a rollback. Server hashes are queued in both
 * checkers as the agent reports them. `CheckState` then hands over the client's, compares the
 * pairs and drops the settled ones, so the histories keep growing while recording is on and it is
 * not called.
 */
#include "client/session/GameStateCheckManager.h"

#include "battle/data/CriticalDataHash.h"
#include "client/gamedata/DataController.h"
#include "client/session/OnlineBattleKeys.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "net/agents/ZQRoomAgent.h"

#include <limits>

namespace Dravik::ZQ {

// Walks both queues like a merge, which needs each of them in rising frame order. With server
// frames 10 and 12 and client frames 11 and 12, 10 and 11 are dropped for want of a partner and 12
// is compared. What is left when one queue runs out waits for the next call.
bool GameStateChecker::Check(int64_t& frame) {
    frame = 0;
    bool result = true;
    while (!_serverGameStateHashCodeDatas.empty() && !_clientGameStateHashCodeDatas.empty()) {
        const GameCore::GameStateHashCodeData server = _serverGameStateHashCodeDatas.front();
        const GameCore::GameStateHashCodeData client = _clientGameStateHashCodeDatas.front();
        if (server.Frame < client.Frame) {
            _serverGameStateHashCodeDatas.pop();
            FuncWarn("Remove Server: {0}", server.Frame);
        } else if (client.Frame < server.Frame) {
            _clientGameStateHashCodeDatas.pop();
            FuncWarn("Remove Client: {0}", client.Frame);
        } else {
            _serverGameStateHashCodeDatas.pop();
            _clientGameStateHashCodeDatas.pop();
            // Listeners hear of each compared pair, equal or not, also after a mismatch was found.
            OnCheck(server.Frame, client.HashCode, server.HashCode);
            // Only the first mismatch of a call is reported through `frame`, as the later ones may
            // merely follow from it.
            if (result && client.HashCode != server.HashCode) {
                frame = server.Frame;
                FuncWarn("Check Frame:{0}, copy: {1}, result: {2}, Client: {3}, Server: {4}", server.Frame, _copy,
                         false, client.HashCode, server.HashCode);
                result = false;
            }
        }
    }
    return result;
}

GameStateHashHistory::GameStateHashHistory(GameCore::Game& game,
                                           std::function<const GameStateHashHistory*(const GameCore::Game&)> find)
    : _game(game), _find(std::move(find)) {
    // The handlers point to this object, so the destructor takes them off again. The game
    // therefore has to outlive its history.
    _recording = _game.OnUpdateFrameEnd.Add(this, &GameStateHashHistory::Record);
    _takingOver = _game.OnRollbackFrom.Add(this, &GameStateHashHistory::TakeOver);
}

GameStateHashHistory::~GameStateHashHistory() {
    _game.OnUpdateFrameEnd.Remove(_recording);
    _game.OnRollbackFrom.Remove(_takingOver);
}

void GameStateHashHistory::Record(int64_t frame, const GameCore::GameState& state) {
    if (!IsEnable)
        return;
    _recorder.Record(frame, state);
    while (_recorder.Count() > 0) {
        const GameCore::GameStateHashCodeData record = _recorder.Dequeue();
        // Assigning replaces an earlier entry, so a frame simulated again after a rollback keeps
        // only its newest hash.
        _hashes[record.Frame] = record.HashCode;
    }
}

void GameStateHashHistory::TakeOver(const GameCore::Game& source) {
    // The source has simulated nothing past its own time; what this copy had after that it simulates again.
    const GameStateHashHistory* from = _find(source);
    // A source without a history leaves this one empty, since the old hashes no longer belong to
    // the state taken over.
    _hashes = from ? from->_hashes : std::map<int64_t, int32_t>();
}

GameStateCheckManager::Checker::Checker(CheckerCode code, GameStateHashHistory& history,
                                        const GameCore::Game* settledBy)
    : Code(code), _history(history), _settledBy(settledBy), _checker(code == CheckerCode::MainGame ? "main" : "last") {}

void GameStateCheckManager::Checker::Check() {
    // Frames past the settling game's time may still be simulated again, so their hashes wait.
    // With that game at 100 and the main one at 106, the hashes of 101 to 106 are held back.
    // Without a settling game there is no limit.
    const int64_t settled = _settledBy ? _settledBy->LastUpdateFrame.Frame() : std::numeric_limits<int64_t>::max();
    for (const auto& [frame, hash] : _history.Hashes()) {
        if (frame > settled)
            break;
        _checker.OnRecordClientGameStateHashCode(frame, hash);
    }
    int64_t frame = 0;
    if (_checker.Check(frame)) {
        // The count covers failed checks in a row: one check without a mismatch starts it again
        // from zero.
        _count = 0;
        return;
    }
    ++_count;
    OnError(frame, _count);
}

void GameStateCheckManager::Checker::Clear() {
    _count = 0;
    _checker.ClearClient();
}

// The dispatcher must hold at least one game, and their order matters: the first is checked as the
// main game, the last as the one that settles frames.
GameStateCheckManager::GameStateCheckManager(Net::ZQRoomAgent& agent, GameCore::GameDispatcher& dispatcher)
    : _agent(&agent), _dispatcher(&dispatcher) {
    // Looks through the histories when a rollback happens, not now, so each history can find those
    // created after it. It holds the manager's address, so the manager must stay where it is.
    const auto find = [this](const GameCore::Game& game) -> const GameStateHashHistory* {
        for (const auto& history : _histories) {
            if (&history->Game() == &game)
                return history.get();
        }
        return nullptr;
    };
    for (const auto& game : dispatcher.Games())
        _histories.push_back(std::make_unique<GameStateHashHistory>(*game, find));
    _checkers[CheckerCode::MainGame] =
        std::make_unique<Checker>(CheckerCode::MainGame, *_histories.front(), &dispatcher.LastGame());
    _checkers[CheckerCode::LastGame] = std::make_unique<Checker>(CheckerCode::LastGame, *_histories.back());
    _agent->OnCheckStateEvent.Add(this, &GameStateCheckManager::OnCheckStateEvent);
}

GameStateCheckManager::~GameStateCheckManager() {
    Dispose();
}

GameStateCheckManager::Checker* GameStateCheckManager::Find(CheckerCode code) {
    const auto found = _checkers.find(code);
    return found == _checkers.end() ? nullptr : found->second.get();
}

// A code without a checker is ignored silently, as it is after `Dispose`.
void GameStateCheckManager::AddOnErrorListener(CheckerCode code, const Event<int64_t, int32_t>::Handler& listener) {
    if (Checker* checker = Find(code))
        checker->OnError.Add(listener);
}

void GameStateCheckManager::RemoveOnErrorListener(CheckerCode code, const Event<int64_t, int32_t>::Handler& listener) {
    if (Checker* checker = Find(code))
        checker->OnError.Remove(listener);
}

void GameStateCheckManager::AddOnCheckListener(CheckerCode code,
                                               const Event<int64_t, int32_t, int32_t>::Handler& listener) {
    if (Checker* checker = Find(code))
        checker->Comparison().OnCheck.Add(listener);
}

void GameStateCheckManager::RemoveOnCheckListener(CheckerCode code,
                                                  const Event<int64_t, int32_t, int32_t>::Handler& listener) {
    if (Checker* checker = Find(code))
        checker->Comparison().OnCheck.Remove(listener);
}

void GameStateCheckManager::CheckState() {
    if (!_agent)
        return;
    for (const auto& [code, checker] : _checkers)
        checker->Check();
    // Both checks have taken every hash up to the last copy's time, and no rollback reaches back there.
    const int64_t settled = _dispatcher->LastGame().LastUpdateFrame.Frame();
    // Without this the next call would queue the same hashes a second time.
    for (const auto& history : _histories)
        history->DropUpTo(settled);
}

void GameStateCheckManager::ResetCount(CheckerCode code) {
    if (Checker* checker = Find(code))
        checker->ResetCount();
}

void GameStateCheckManager::Clear() {
    for (const auto& [code, checker] : _checkers)
        checker->Clear();
    for (const auto& history : _histories)
        history->Clear();
}

// Stops or resumes recording only. Hashes already recorded stay and are still compared.
void GameStateCheckManager::Enable(bool value) {
    for (const auto& history : _histories)
        history->IsEnable = value;
}

// Can be called repeatedly: the cleared agent marks the work as done and also turns `CheckState`
// into a no-op.
void GameStateCheckManager::Dispose() {
    if (!_agent)
        return;
    _agent->OnCheckStateEvent.Remove(this, &GameStateCheckManager::OnCheckStateEvent);
    _agent = nullptr;
    // The checkers go first, because they hold references to the histories.
    _checkers.clear();
    _histories.clear();
}

void GameStateCheckManager::OnCheckStateEvent(int64_t frame, int32_t hash) {
    // Each checker uses up its own queue, so each needs its own copy of the server's hash.
    for (const auto& [code, checker] : _checkers)
        checker->RecordServerGameState(frame, hash);
}

void DataHashCodeChecker::Ckeck(std::span<const uint32_t> hashCodes) {
    // The message carries its own copy, since a span does not keep the caller's data alive.
    MessageManager::Broadcast(_msgKeyCkeck, std::vector<uint32_t>(hashCodes.begin(), hashCodes.end()));
}

bool DataHashCodeChecker::Compare(const std::optional<std::vector<uint32_t>>& server, std::string& message) {
    const auto& local = Gameplay::ZQ::GameData::DataController::DataHash();
    // An absent list stays absent instead of becoming an empty one, so the comparison can tell the
    // two apart.
    std::optional<std::span<const uint32_t>> serverSpan;
    std::optional<std::span<const uint32_t>> localSpan;
    if (server)
        serverSpan = std::span<const uint32_t>(*server);
    if (local)
        localSpan = std::span<const uint32_t>(*local);
    IsEqual = GameCore::CriticalDataHash::CompareDataHash(serverSpan, localSpan, message);
    return IsEqual;
}

} // namespace Dravik::ZQ
