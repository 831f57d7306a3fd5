#pragma once

#include "battle/data/FrameFraction.h"
#include "battle/game/GameDispatcher.h"
#include "battle/state/input/InputEventManager.h"
#include "client/session/GameStateCheckManager.h"
#include "foundation/events/Event.h"
#include "net/records/BattleRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace Dravik::Net {
class ZQRoomAgent;
}

namespace Dravik::ZQ {

/// Asks the room for the whole battle state when the copies can no longer be trusted, and loads what it sends into
/// every copy, with the inputs the room relayed meanwhile. Main thread only: a snapshot arrives between two advances.
class SyncManager {
public:
    struct Config {
        GameCore::GameDispatcher* GameDispatcher = nullptr;
        GameCore::InputEventManager<GameCore::InputEvent>* InputEventManager = nullptr;
        GameCore::InputEventManager<GameCore::PlayerSystemCommand>* PlayerSystemCommandManager = nullptr;
        std::function<GameCore::FrameFraction()> ClientFrameGetter;
        int32_t PlayerCount = 0;
        int32_t InputEventManagerWindowSize = 3000;
        Net::ZQRoomAgent* RoomAgent = nullptr;
        GameStateCheckManager* CheckManager = nullptr;
        /// A state of the same battle that a snapshot is tried on before any copy takes it.
        GameCore::GameState* SpareState = nullptr;
    };

    static constexpr std::string_view SyncFailedReason = "同步失敗";

    /// After a snapshot was loaded.
    Event<> OnSync;

    explicit SyncManager(Config config);
    ~SyncManager();

    void CacheInput(const GameCore::InputEvent& remoteInput);
    void AskSync(int64_t frame, Net::SyncReasonCode syncReason);
    bool IsWaitSync = false;
    void Dispose();

    void OnSyncHandler(std::span<const uint8_t> snapshot);

private:
    void OnLastGameStateError(int64_t frame, int32_t count);
    static void SaveRecord();

    Config _config;
    GameCore::InputEventManager<GameCore::InputEvent> _inputEventManagerCache;
    Event<int64_t, int32_t>::Handler _lastErrorListener;
    bool _disposed = false;
};

} // namespace Dravik::ZQ
