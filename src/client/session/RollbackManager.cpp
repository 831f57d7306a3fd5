#include "client/session/RollbackManager.h"

#include "client/devsettings/DebugSettings.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/OnlineRecord.h"
#include "client/settings/SystemSettingConfig.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/time/TimeX.h"

namespace Dravik::ZQ {

RollbackManager::RollbackManager(Config config) : _config(std::move(config)) {
    _rollbackInterval =
        _config.RollbackInterval ? *_config.RollbackInterval : SystemSettingUtility::GetRollbackInterval();
    _connectWarningDelayFrame = _config.ConnectWarningDelayFrame ? *_config.ConnectWarningDelayFrame
                                                                 : SystemSettingUtility::GetConnectWarningDelayFrame();
    MessageManager::AddListener(DebugSettingKeys::SetRollbackInterval, this, &RollbackManager::OnSetRollbackInterval);
    MessageManager::AddListener(DebugSettingKeys::TestRollback, this, &RollbackManager::OnTestRollback);
    _mainErrorListener = Event<int64_t, int32_t>::Handler(this, &RollbackManager::OnMainError);
    if (_config.CheckManager)
        _config.CheckManager->AddOnErrorListener(GameStateCheckManager::CheckerCode::MainGame, _mainErrorListener);
}

RollbackManager::~RollbackManager() {
    Dispose();
}

void RollbackManager::SetRollbackInterval(int32_t frames) {
    MessageManager::Broadcast(DebugSettingKeys::SetRollbackInterval, frames);
}

void RollbackManager::TestRollback(int32_t frames) {
    MessageManager::Broadcast(DebugSettingKeys::TestRollback, frames);
}

bool RollbackManager::TryRollback() {
    const int64_t frame = RollbackFrame();
    GameCore::GameDispatcher& dispatcher = *_config.GameDispatcher;
    if (!_rollbackFrame || !dispatcher.NeedRollback(frame)) {
        _rollbackFrame.reset();
        return false;
    }
    const int64_t clock = _config.ClientFrameGetter();
    if (clock - frame < _rollbackInterval)
        return false;

    const int64_t start = TimeX::Elapsed().Ticks;
    const int64_t mainFrame = RecordFrame(dispatcher.MainGame());
    const std::optional<GameCore::FrameFraction> reached = dispatcher.RollbackChainFrom(frame);
    if (reached) {
        if (_config.CheckManager)
            _config.CheckManager->ResetCount(GameStateCheckManager::CheckerCode::MainGame);
        ReportToRecorder([&](ClientRecorder& recorder) { recorder.AddRollbackEvent(mainFrame, {mainFrame, frame}); });
        if (clock - reached->Frame() > _connectWarningDelayFrame)
            MessageManager::Broadcast(OnlineBattleKeys::ConnectWarningOneShot);
        OnRollBack(reached->Frame());
        const auto seconds =
            static_cast<float>(static_cast<double>(TimeX::Elapsed().Ticks - start) / TimeSpan::TicksPerSecond);
        MessageManager::Broadcast(OnlineBattleKeys::RollbackStopwatch, seconds);
    }
    _rollbackFrame.reset();
    return reached.has_value();
}

void RollbackManager::OnMainError(int64_t frame, int32_t count) {
    if (count < 4)
        return;
    FuncWarn("detected main error but not rollback: {0}, {1}", frame, count);
    SetRollbackFrame(_config.GameDispatcher->LastGame().LastUpdateFrame.Frame() + 1);
    ReportToRecorder([&](ClientRecorder& recorder) {
        const int64_t mainFrame = RecordFrame(_config.GameDispatcher->MainGame());
        recorder.AddMainGameErrorEvent(mainFrame, {mainFrame});
    });
}

void RollbackManager::Dispose() {
    if (std::exchange(_disposed, true))
        return;
    MessageManager::TryRemoveListener(DebugSettingKeys::SetRollbackInterval, this,
                                      &RollbackManager::OnSetRollbackInterval);
    MessageManager::TryRemoveListener(DebugSettingKeys::TestRollback, this, &RollbackManager::OnTestRollback);
    if (_config.CheckManager)
        _config.CheckManager->RemoveOnErrorListener(GameStateCheckManager::CheckerCode::MainGame, _mainErrorListener);
}

} // namespace Dravik::ZQ
