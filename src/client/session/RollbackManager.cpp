/*
 * Holds one pending frame and turns it into a rebuild of the delayed copies. Late inputs, the main
 * copy's hash errors and the debug message lower that frame through SetRollbackFrame, and
 * TryRollback later acts on it, so nothing is re-simulated at the moment a mistake is found.
 * TryRollback has to be called repeatedly, because a frame that is not yet due stays pending.
 */
#include "client/session/RollbackManager.h"

#include "client/devsettings/DebugSettings.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/OnlineRecord.h"
#include "client/settings/SystemSettingConfig.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

RollbackManager::RollbackManager(Config config) : _config(std::move(config)) {
    // An interval of 0 in the config still counts as given; the settings are read only when the
    // optional is empty.
    _rollbackInterval =
        _config.RollbackInterval ? *_config.RollbackInterval : SystemSettingUtility::GetRollbackInterval();
    _connectWarningDelayFrame = _config.ConnectWarningDelayFrame ? *_config.ConnectWarningDelayFrame
                                                                 : SystemSettingUtility::GetConnectWarningDelayFrame();
    _setRollbackIntervalSubscription.Listen(_msgKeySetRollbackInterval, this, &RollbackManager::OnSetRollbackInterval);
    _testRollbackSubscription.Listen(_msgKeyTestRollback, this, &RollbackManager::OnTestRollback);
    _mainErrorListener = Event<int64_t, int32_t>::Handler(this, &RollbackManager::OnMainError);
    if (_config.CheckManager)
        _config.CheckManager->AddOnErrorListener(GameStateCheckManager::CheckerCode::MainGame, _mainErrorListener);
}

RollbackManager::~RollbackManager() {
    Dispose();
}

void RollbackManager::SetRollbackInterval(int32_t frames) {
    MessageManager::Broadcast(_msgKeySetRollbackInterval, frames);
}

// Sets the pending frame to the clock less this count: at clock 300, 20 gives 280. TryRollback's
// checks still apply to it.
void RollbackManager::TestRollback(int32_t frames) {
    MessageManager::Broadcast(_msgKeyTestRollback, frames);
}

bool RollbackManager::TryRollback() {
    const int64_t frame = RollbackFrame();
    GameCore::GameDispatcher& dispatcher = *_config.GameDispatcher;
    if (!_rollbackFrame || !dispatcher.NeedRollback(frame)) {
        _rollbackFrame.reset();
        return false;
    }
    const int64_t clock = _config.ClientFrameGetter();
    // The pending frame is kept here, unlike above. With frame 100 and interval 5, clock 104 waits
    // and 105 goes on.
    if (clock - frame < _rollbackInterval)
        return false;

    _rollbackStopwatch.Reset();
    // Read before the chain is rebuilt, since that changes the main copy.
    const int64_t mainFrame = RecordFrame(dispatcher.MainGame());
    const std::optional<GameCore::FrameFraction> reached = dispatcher.RollbackChainFrom(frame);
    _rollbackStopwatch.HasRollback(reached.has_value());
    if (reached) {
        // Errors counted before the rebuild must not add up towards another one.
        if (_config.CheckManager)
            _config.CheckManager->ResetCount(GameStateCheckManager::CheckerCode::MainGame);
        ReportToRecorder([&](ClientRecorder& recorder) { recorder.AddRollbackEvent(mainFrame, {mainFrame, frame}); });
        // The copies are simulated again from the source's time, but up to the rollback frame to the states they had:
        // what the player sees change starts there. A last copy that waits for the room's word stands further back.
        if (clock - frame > _connectWarningDelayFrame)
            MessageManager::Broadcast(OnlineBattleKeys::ConnectWarningOneShot);
        OnRollBack(reached->Frame());
    }
    // Also cleared when the chain returned nothing, so the same frame is not tried again on the
    // next call.
    _rollbackFrame.reset();
    _rollbackStopwatch.Dispose();
    return reached.has_value();
}

void RollbackManager::OnMainError(int64_t frame, int32_t count) {
    if (count < 4)
        return;
    FuncWarn("detected main error but not rollback: {0}, {1}", frame, count);
    // With the last copy at 500 this asks for 501, unless an earlier frame is already pending.
    SetRollbackFrame(_config.GameDispatcher->LastGame().LastUpdateFrame.Frame() + 1);
    ReportToRecorder([&](ClientRecorder& recorder) {
        const int64_t mainFrame = RecordFrame(_config.GameDispatcher->MainGame());
        recorder.AddMainGameErrorEvent(mainFrame, {mainFrame});
    });
}

void RollbackManager::Dispose() {
    // Lets the destructor follow an explicit Dispose. The check manager must still exist at the
    // first call.
    if (std::exchange(_disposed, true))
        return;
    _setRollbackIntervalSubscription.Reset();
    _testRollbackSubscription.Reset();
    if (_config.CheckManager)
        _config.CheckManager->RemoveOnErrorListener(GameStateCheckManager::CheckerCode::MainGame, _mainErrorListener);
}

} // namespace Dravik::ZQ
