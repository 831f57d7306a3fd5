#include "client/session/GameStateCheckManager.h"

#include "battle/data/CriticalDataHash.h"
#include "client/gamedata/DataController.h"
#include "client/session/OnlineBattleKeys.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "net/agents/ZQRoomAgent.h"

namespace Dravik::ZQ {

bool GameStateChecker::Check(int64_t& frame) {
    frame = 0;
    bool result = true;
    while (!_serverGameStateHashCodeDatas.empty() && _gameStateHashCodeRecorder.Count() > 0) {
        const GameCore::GameStateHashCodeData server = _serverGameStateHashCodeDatas.front();
        const GameCore::GameStateHashCodeData client = _gameStateHashCodeRecorder.Peek();
        if (server.Frame < client.Frame) {
            _serverGameStateHashCodeDatas.pop();
            FuncWarn("Remove Server: {0}", server.Frame);
        } else if (client.Frame < server.Frame) {
            _gameStateHashCodeRecorder.Dequeue();
            FuncWarn("Remove Client: {0}", client.Frame);
        } else {
            _serverGameStateHashCodeDatas.pop();
            _gameStateHashCodeRecorder.Dequeue();
            OnCheck(server.Frame, client.HashCode, server.HashCode);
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

GameStateCheckManager::Checker::Checker(CheckerCode code, GameCore::Game& game)
    : Code(code), _game(game), _checker(_recorder, code == CheckerCode::MainGame ? "main" : "last") {
    _subscription = _game.OnUpdateFrameEnd.Add(this, &Checker::RecordGameState);
}

GameStateCheckManager::Checker::~Checker() {
    _game.OnUpdateFrameEnd.Remove(_subscription);
}

void GameStateCheckManager::Checker::RecordGameState(int64_t frame, const GameCore::GameState& state) {
    if (IsEnable)
        _recorder.Record(frame, state);
}

void GameStateCheckManager::Checker::Check() {
    int64_t frame = 0;
    if (_checker.Check(frame)) {
        _count = 0;
        return;
    }
    ++_count;
    OnError(frame, _count);
}

void GameStateCheckManager::Checker::Clear() {
    _count = 0;
    _recorder.Clear();
}

GameStateCheckManager::GameStateCheckManager(Net::ZQRoomAgent& agent, GameCore::GameDispatcher& dispatcher)
    : _agent(&agent) {
    _checkers[CheckerCode::MainGame] = std::make_unique<Checker>(CheckerCode::MainGame, dispatcher.MainGame());
    _checkers[CheckerCode::LastGame] = std::make_unique<Checker>(CheckerCode::LastGame, dispatcher.LastGame());
    _agent->OnCheckStateEvent.Add(this, &GameStateCheckManager::OnCheckStateEvent);
}

GameStateCheckManager::~GameStateCheckManager() {
    Dispose();
}

GameStateCheckManager::Checker* GameStateCheckManager::Find(CheckerCode code) {
    const auto found = _checkers.find(code);
    return found == _checkers.end() ? nullptr : found->second.get();
}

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
    for (const auto& [code, checker] : _checkers)
        checker->Check();
}

void GameStateCheckManager::ResetCount(CheckerCode code) {
    if (Checker* checker = Find(code))
        checker->ResetCount();
}

void GameStateCheckManager::Clear() {
    for (const auto& [code, checker] : _checkers)
        checker->Clear();
}

void GameStateCheckManager::Enable(bool value) {
    for (const auto& [code, checker] : _checkers)
        checker->IsEnable = value;
}

void GameStateCheckManager::Dispose() {
    if (!_agent)
        return;
    _agent->OnCheckStateEvent.Remove(this, &GameStateCheckManager::OnCheckStateEvent);
    _agent = nullptr;
    _checkers.clear();
}

void GameStateCheckManager::OnCheckStateEvent(int64_t frame, int32_t hash) {
    for (const auto& [code, checker] : _checkers)
        checker->RecordServerGameState(frame, hash);
}

void DataHashCodeChecker::Ckeck(std::span<const uint32_t> hashCodes) {
    MessageManager::Broadcast(_msgKeyCkeck, std::vector<uint32_t>(hashCodes.begin(), hashCodes.end()));
}

bool DataHashCodeChecker::Compare(const std::optional<std::vector<uint32_t>>& server, std::string& message) {
    const auto& local = Gameplay::ZQ::GameData::DataController::DataHash();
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
