/*
 * Spreads the stepping of several games over worker threads and the calling thread, and rebuilds
 * less delayed games from more delayed ones. An update publishes its target frames under the mutex
 * and wakes the workers; the threads then draw game indices from one atomic counter until none are
 * left, while the caller waits for the count of finished games. The order set by the sort decides
 * which copy is main and which is last.
 */
#include "battle/game/GameDispatcher.h"

#include <fmt/format.h>
#include <pthread.h>

namespace Dravik::ZQ::GameCore {

namespace {

/// The system keeps fifteen characters of a thread's name; the last ones tell the workers apart.
void NameThisThread(const std::string& name) {
    constexpr size_t kLongestName = 15;
    // The call rejects names of more than fifteen characters, so the front is cut: "ZivuzeVevaz
    // worker 12" has 21 and becomes "Vevaz worker 12".
    pthread_setname_np(pthread_self(), name.c_str() + name.size() - std::min(name.size(), kLongestName));
}

} // namespace

GameDispatcher::GameDispatcher(int32_t workerCount) {
    for (int32_t index = 0; index < workerCount; ++index) {
        _workers.emplace_back([this, index] {
            NameThisThread(fmt::format("ZivuzeVevaz worker {0}", index));
            WorkerLoop();
        });
    }
}

GameDispatcher::~GameDispatcher() {
    Dispose();
}

void GameDispatcher::SetGame(std::vector<std::unique_ptr<Game>> games) {
    if (games.empty())
        throw ArgumentError("A battle needs at least one game.");
    _games = std::move(games);
    std::ranges::stable_sort(_games, {}, [](const auto& game) { return game->DelayFrames; });
}

void GameDispatcher::Update(FrameFraction frame, FrameFraction lastGameFrame) {
    std::unique_lock lock(_mutex);
    _targetFrame = frame;
    _lastGameFrame = std::min(frame, lastGameFrame);
    _completeCounter = 0;
    // Last, because a worker still leaving the previous update may draw an index at once.
    _gameIndex = 0;
    ++_updateCount;
    lock.unlock();
    _wakeSignal.notify_all();

    TakeGames();

    lock.lock();
    _completeSignal.wait(lock, [this] { return _completeCounter == _games.size(); });
    if (_firstFailure)
        std::rethrow_exception(std::exchange(_firstFailure, nullptr));
}

std::optional<FrameFraction> GameDispatcher::RollbackChainFrom(int64_t frame) {
    if (NeedRollback(frame, LastGame()))
        return std::nullopt;

    FrameFraction rollbackFrame = MainGame().LastUpdateFrame;
    // Goes from the most delayed pair towards the main copy, so that each source is already
    // repaired when it is used. With copies at frames 100, 95 and 90 and an input for 93, the
    // middle one is rebuilt from the last, which lowers `rollbackFrame` to 90, and the main one
    // then from the middle.
    for (size_t index = _games.size() - 1; index > 0; --index) {
        const Game& source = *_games[index];
        Game& game = *_games[index - 1];
        if (NeedRollback(frame, game)) {
            game.RollbackFrom(source);
            rollbackFrame = std::min(rollbackFrame, source.LastUpdateFrame);
        }
    }
    return rollbackFrame < MainGame().LastUpdateFrame ? std::optional(rollbackFrame) : std::nullopt;
}

void GameDispatcher::SyncFrom(std::span<const uint8_t> byteArray) {
    for (const auto& game : _games)
        game->SyncFrom(byteArray);
}

void GameDispatcher::ClearOutputEventBuffer() {
    for (const auto& game : _games)
        game->ClearOutputEventBuffer();
}

void GameDispatcher::Dispose() {
    {
        // Set under the mutex, or a worker that has just tested the flag but is not yet asleep
        // could miss the wake-up, and the join would hang.
        const std::lock_guard lock(_mutex);
        _disposed = true;
    }
    _wakeSignal.notify_all();
    for (std::thread& worker : std::exchange(_workers, {}))
        worker.join();
}

void GameDispatcher::WorkerLoop() {
    for (uint64_t lastUpdate = 0;;) {
        std::unique_lock lock(_mutex);
        _wakeSignal.wait(lock, [&] { return _disposed || _updateCount != lastUpdate; });
        if (_disposed)
            return;
        lastUpdate = _updateCount;
        lock.unlock();
        TakeGames();
    }
}

void GameDispatcher::TakeGames() {
    for (size_t index = _gameIndex++; index < _games.size(); index = _gameIndex++) {
        std::exception_ptr failure;
        // An exception leaving a worker would end the process, and a game left uncounted would
        // keep `Update` waiting for ever.
        try {
            _games[index]->Update(index + 1 == _games.size() ? _lastGameFrame : _targetFrame);
        } catch (...) {
            failure = std::current_exception();
        }
        ReportFinished(std::move(failure));
    }
}

void GameDispatcher::ReportFinished(std::exception_ptr failure) {
    const std::lock_guard lock(_mutex);
    if (!_firstFailure)
        _firstFailure = std::move(failure);
    if (++_completeCounter == _games.size())
        _completeSignal.notify_one();
}

} // namespace Dravik::ZQ::GameCore
