/*
 * Replaces the battle's state with a snapshot from the room. AskSync starts a wait, stops the
 * consistency checks and sends the request; OnSyncHandler loads the answer, starts the checks
 * again and ends the wait. Meanwhile CacheInput collects remote inputs in a separate window, which
 * is copied over the live one when the snapshot arrives. The objects behind the config's pointers
 * must outlive this one, because Dispose still unsubscribes from two of them.
 */
#include "client/session/SyncManager.h"

#include "battle/state/GameStateExtension.h"
#include "client/devsettings/DebugSettings.h"
#include "client/session/NetworkOverlays.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/OnlineRecord.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/EnumNames.h"
#include "net/agents/ZQRoomAgent.h"

namespace Dravik::ZQ {

// The cache is built from _config, not from the moved parameter. This relies on _config being
// declared before the cache in the class.
SyncManager::SyncManager(Config config)
    : _config(std::move(config)), _inputEventManagerCache(_config.PlayerCount, _config.InputEventManagerWindowSize) {
    _config.RoomAgent->OnSyncEvent.Add(this, &SyncManager::OnSyncHandler);
    // The handler is kept as a member because Dispose has to pass the same one to remove it.
    _lastErrorListener = Event<int64_t, int32_t>::Handler(this, &SyncManager::OnLastGameStateError);
    _config.CheckManager->AddOnErrorListener(GameStateCheckManager::CheckerCode::LastGame, _lastErrorListener);
}

SyncManager::~SyncManager() {
    Dispose();
}

void SyncManager::CacheInput(const GameCore::InputEvent& remoteInput) {
    if (remoteInput.PlayerIndex < 0 || remoteInput.PlayerIndex >= _config.PlayerCount)
        return;
    ReportToRecorder([&](ClientRecorder& recorder) {
        const int64_t frame = RecordFrame(_config.GameDispatcher->MainGame());
        recorder.AddReceiveInputEvent(frame, {frame, remoteInput});
    });
    // Only ever raised: an older input must not move the bound down and wipe the newest inputs.
    const int64_t bound = std::max<int64_t>(remoteInput.Frame - _config.InputEventManagerWindowSize + 1, 0);
    if (bound > _inputEventManagerCache.LowerBound())
        _inputEventManagerCache.SetLowerBound(bound);
    _inputEventManagerCache.TryAddInputEvent(remoteInput.PlayerIndex, remoteInput);
}

void SyncManager::AskSync(int64_t frame, Net::SyncReasonCode syncReason) {
    // A wait that is already under way swallows further requests, so repeated errors send one
    // request until a snapshot ends the wait.
    if (!DebugSwitches::SyncEnable || !DataHashCodeChecker::IsEqual || IsWaitSync)
        return;
    FuncInfo("Wait Sync, Frame: {0}, Reason: {1}", frame, EnumToString(syncReason));
    IsWaitSync = true;
    SyncTimeShower::WaitSync(static_cast<int32_t>(syncReason));
    // The checks stay off, with what they had gathered dropped, until OnSyncHandler has loaded a
    // snapshot.
    _config.CheckManager->Enable(false);
    _config.CheckManager->Clear();
    _config.RoomAgent->SendSync(frame, syncReason);
}

void SyncManager::OnLastGameStateError(int64_t frame, int32_t) {
    AskSync(frame, Net::SyncReasonCode::StateInconsistent);
}

void SyncManager::OnSyncHandler(std::span<const uint8_t> snapshot) {
    const SyncTimeShower::Stopwatch stopwatch;
    GameCore::GameDispatcher& dispatcher = *_config.GameDispatcher;
    // Recorded before the snapshot is tried, so the record saved after a failed load contains the
    // very bytes that failed. They are copied because a span does not own them.
    ReportToRecorder([&](ClientRecorder& recorder) {
        const int64_t frame = RecordFrame(dispatcher.MainGame());
        recorder.AddSyncEvent(frame, {frame, std::vector<uint8_t>(snapshot.begin(), snapshot.end())});
    });
    // Tried on the spare state first, so that a broken snapshot leaves every copy as it was.
    try {
        BinaryReader reader(snapshot);
        GameCore::GameStateExtension::ReadBinary(*_config.SpareState, reader);
    } catch (const std::exception& failure) {
        FuncError("The room's snapshot cannot be loaded: {0}", failure.what());
        MessageManager::Broadcast(OnlineBattleKeys::RoomDisconnect, std::string(SyncFailedReason));
        SaveRecord();
        return;
    }
    _inputEventManagerCache.CopyTo(*_config.InputEventManager);
    // Read before SyncFrom replaces the copies, then used to decide whether they must catch up.
    const GameCore::FrameFraction clock = _config.ClientFrameGetter();
    dispatcher.SyncFrom(snapshot);
    _config.CheckManager->Enable(true);
    const GameCore::Game& main = dispatcher.MainGame();
    // With the main copy at frame 100 and a delay of 3, a clock at frame 103 plays nothing more,
    // while 104 does.
    if (clock.Frame() > main.LastUpdateFrame.Frame() + main.DelayFrames)
        dispatcher.Update(clock);
    // Taken after the catching up, which may have moved the last copy. If that copy stands at
    // frame 90, inputs are kept from 91 on.
    const int64_t bound = dispatcher.LastGame().LastUpdateFrame.Frame() + 1;
    if (bound > _config.InputEventManager->LowerBound())
        _config.InputEventManager->SetLowerBound(bound);
    if (bound > _config.PlayerSystemCommandManager->LowerBound())
        _config.PlayerSystemCommandManager->SetLowerBound(bound);
    // Raised while the wait still holds, so an AskSync from a listener is ignored.
    OnSync();
    IsWaitSync = false;
}

void SyncManager::SaveRecord() {
    const Ref<ClientRecorder> recorder = ClientRecorder::Existing();
    if (!recorder)
        return;
    // A failed save is logged and goes no further, so the caller can finish its handling of the
    // broken snapshot.
    try {
        recorder->Save();
    } catch (const std::exception& failure) {
        FuncError("The match record cannot be saved: {0}", failure.what());
    }
}

// May be called early: the destructor calls it again, and the flag makes that second call do
// nothing.
void SyncManager::Dispose() {
    if (std::exchange(_disposed, true))
        return;
    _config.RoomAgent->OnSyncEvent.Remove(this, &SyncManager::OnSyncHandler);
    _config.CheckManager->RemoveOnErrorListener(GameStateCheckManager::CheckerCode::LastGame, _lastErrorListener);
}

} // namespace Dravik::ZQ
