#pragma once

#include "battle/game/GameDispatcher.h"
#include "client/devsettings/DebugSettings.h"
#include "client/session/GameStateCheckManager.h"
#include "client/session/NetworkOverlays.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace Dravik::ZQ {

/// Keeps the earliest frame that a late input has made wrong and, when it is due, rebuilds the less delayed copies
/// from their more delayed neighbours. It also rebuilds them all from the last copy when the main copy's hashes keep
/// disagreeing with the server's. Main thread only.
class RollbackManager {
public:
    struct Config {
        GameCore::GameDispatcher* GameDispatcher = nullptr;
        std::function<int64_t()> ClientFrameGetter;
        GameStateCheckManager* CheckManager = nullptr;
        /// Frames the clock must be past the pending frame; read from the settings when absent.
        std::optional<int64_t> RollbackInterval;
        /// Frames of re-simulation above which a rollback flashes the connection warning.
        std::optional<int64_t> ConnectWarningDelayFrame;
    };

    /// Raised after a rollback that repaired something, with the frame from which the copies were simulated again.
    Event<int64_t> OnRollBack;

    explicit RollbackManager(Config config);
    ~RollbackManager();

    int64_t RollbackFrame() const { return _rollbackFrame.value_or(std::numeric_limits<int64_t>::max()); }
    /// Keeps the earlier of the pending frame and this one.
    void SetRollbackFrame(int64_t frame) { _rollbackFrame = std::min(RollbackFrame(), frame); }
    bool TryRollback();
    int64_t RollbackInterval() const { return _rollbackInterval; }

    static void SetRollbackInterval(int32_t frames);
    static void TestRollback(int32_t frames);
    void Dispose();

private:
    static constexpr const auto& _msgKeySetRollbackInterval = DebugSettingKeys::SetRollbackInterval;
    static constexpr const auto& _msgKeyTestRollback = DebugSettingKeys::TestRollback;

    void OnMainError(int64_t frame, int32_t count);
    void OnSetRollbackInterval(const int32_t& frames) { _rollbackInterval = frames; }
    void OnTestRollback(const int32_t& frames) { SetRollbackFrame(_config.ClientFrameGetter() - frames); }

    Config _config;
    std::optional<int64_t> _rollbackFrame;
    int64_t _rollbackInterval = 0;
    int64_t _connectWarningDelayFrame = 0;
    RollbackCountShower::Stopwatch _rollbackStopwatch;
    Event<int64_t, int32_t>::Handler _mainErrorListener;
    bool _disposed = false;

    Subscription _setRollbackIntervalSubscription;
    Subscription _testRollbackSubscription;
};

} // namespace Dravik::ZQ
