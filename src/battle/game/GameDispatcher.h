#pragma once

#include "battle/game/Game.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace Dravik::ZQ::GameCore {

/// Steps the delayed copies of an online battle side by side, and repairs them when an input arrives late.
///
/// The least delayed copy is the one shown; the most delayed has most likely seen every input. All calls come from one
/// controlling thread, which takes its share of the work in `Update`.
class GameDispatcher {
public:
    /// With no workers, the calling thread steps every game itself.
    explicit GameDispatcher(int32_t workerCount);
    ~GameDispatcher();

    /// Called once, before the first update, with at least one game. Sorts them by delay.
    void SetGame(std::vector<std::unique_ptr<Game>> games);

    Game& MainGame() const { return *_games.front(); }
    Game& LastGame() const { return *_games.back(); }
    std::span<const std::unique_ptr<Game>> Games() const { return _games; }

    /// Returns when every game has reached `frame`, less its delay. If some fail, the others still finish, and then
    /// the first failure is raised here.
    void Update(FrameFraction frame) { Update(frame, frame); }
    /// The same, but the last copy goes no further than `lastGameFrame`, less its delay: it waits there for what it
    /// cannot take back once played.
    void Update(FrameFraction frame, FrameFraction lastGameFrame);

    /// Whether the main copy has already simulated the logic frame of a late input.
    bool NeedRollback(int64_t frame) const { return NeedRollback(frame, MainGame()); }

    /// Simulates logic frame `frame` again in every copy that is past it, each starting from its more delayed
    /// neighbour. Returns the time from which the main copy was rebuilt. Returns nothing when it was not: either it had
    /// no need, or even the last copy is past the frame and only a snapshot can help.
    std::optional<FrameFraction> RollbackChainFrom(int64_t frame);

    void SyncFrom(std::span<const uint8_t> byteArray);
    void ClearOutputEventBuffer();

    /// Ends the workers. Later calls do nothing.
    void Dispose();

private:
    static bool NeedRollback(int64_t frame, const Game& game) { return game.LastUpdateFrame.Frame() >= frame; }

    void WorkerLoop();
    void TakeGames();
    void ReportFinished(std::exception_ptr failure);

    std::vector<std::unique_ptr<Game>> _games;
    std::vector<std::thread> _workers;

    /// Read only by whoever has drawn a valid index, which orders it after the write.
    FrameFraction _targetFrame{};
    FrameFraction _lastGameFrame{};
    std::atomic<size_t> _gameIndex = 0;

    std::mutex _mutex;
    std::condition_variable _wakeSignal;
    std::condition_variable _completeSignal;
    uint64_t _updateCount = 0;
    size_t _completeCounter = 0;
    std::exception_ptr _firstFailure;
    bool _disposed = false;
};

} // namespace Dravik::ZQ::GameCore
