#pragma once

#include "client/input/IInputManager.h"
#include "client/session/RemoteGameSession.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "harness/arena/TestBattle.h"
#include "harness/standin/RoomStandin.h"
#include "math/XorshiftRandom.h"
#include "net/services/DirectServiceBase.h"
#include "net/services/DirectServicePeerManager.h"
#include "net/services/VirtualServicePeer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Testing {

/// Mashes the controls at random, one input a frame.
class RandomPlayer final : public ZQ::IInputManager {
public:
    explicit RandomPlayer(uint32_t seed) : _random(seed) {}
    bool UpdateInput(ZQ::GameCore::InputEvent& event) override {
        event = RandomInput(_random, 0, 0);
        return true;
    }
    void SetDirtyType(ZQ::GameCore::InputEventType) override { ++DirtyCalls; }
    int DirtyCalls = 0;

private:
    XorshiftRandom _random;
};

/// One player's game: its own room connection, whose commands are handled on the test's thread as on the main
/// thread, and the session on it. The connection goes to the room's server, or to `roomAddress` when one is given,
/// a line in between, say.
struct OnlineClient {
    OnlineClient(Standin::RoomStandin& rooms, int32_t roomID, int64_t playerID, uint32_t seed,
                 std::string roomAddress = {})
        : Scheduler(std::make_shared<ManualTaskScheduler>()),
          Manager(std::make_shared<Net::DirectServicePeerManager>(Scheduler, 30.0f, 20, 1, true, 655360)),
          Room(*Manager, Net::ConnectionMode::TCP), Peer(std::make_shared<Net::VirtualServicePeer>()), Input(seed) {
        Room.OnConnected.Add(
            [this](Net::BaseService& service, Net::AuthResult result, int64_t, const Net::WireString&) {
                if (result == Net::AuthResult::Success)
                    Peer->SetServicePeer(service.ServicePeer());
            });
        const auto info = rooms.ConnectionInfo(roomID, playerID);
        ZQ::RoomLink link;
        link.PlayerID = playerID;
        link.RoomPeer = [this] { return std::shared_ptr<Net::IServicePeer>(Peer); };
        link.EnterRoom = [this, &rooms, info, roomAddress] {
            Room.Connect(roomAddress.empty() ? rooms.Server().TcpAddress() : roomAddress, info->Token);
        };
        link.LeaveRoom = [this] { Room.Disconnect(); };
        link.LoseRoom = [this] { Room.ServicePeer()->Stop(Net::StopReason::ConnectFailure); };
        Room.OnDisconnected.Add([this](Net::BaseService&, Net::StopReason reason) { Stops.push_back(reason); });
        link.LeaveRoomHook = &LeaveRoomHook;
        ZQ::RemoteSessionSettings settings{
            .GameCount = 3, .Delays = {0, 4, 12}, .RollbackInterval = 0, .ConnectWarningDelayFrame = 21};
        Session = std::make_unique<ZQ::RemoteGameSession>(&Input, std::move(link), settings, 4);
        Session->OnRollBack.Add([this](int64_t) { ++Rollbacks; });
        Session->OnSync.Add([this](const ZQ::GameCore::GameState&) { ++Syncs; });
        Session->OnEndGame.Add([this] { ++Ended; });
        Session->OnUpdateGame.Add([this] {
            Hits += Session->GameState().HitEventBuffer.Count();
            Session->ClearOutputEventBuffer();
        });
    }
    ~OnlineClient() {
        Session.reset();
        Room.Dispose();
        Manager->Dispose();
    }

    void Start() {
        Session->SetReady();
        Session->RoomAgent()->OnStartSyncEvent.Add([this](const Net::GameInitParameter&) {
            if (!Session->HasStarted())
                return;
            // The last copy's hashes, as the overlay sees them.
            Session->RoomAgent()->OnCheckStateEvent.Add([](int64_t, int32_t) {});
        });
    }
    void Pump() {
        Scheduler->Update();
        Session->Update();
    }

    std::shared_ptr<ManualTaskScheduler> Scheduler;
    std::shared_ptr<Net::DirectServicePeerManager> Manager;
    Net::RoomService Room;
    std::shared_ptr<Net::VirtualServicePeer> Peer;
    /// Raised as the services' safe leave raises it: the player leaves the room.
    Event<> LeaveRoomHook;
    RandomPlayer Input;
    std::unique_ptr<ZQ::RemoteGameSession> Session;
    /// Why the room's peer stopped, each time it did.
    std::vector<Net::StopReason> Stops;
    int Rollbacks = 0;
    int Syncs = 0;
    int Ended = 0;
    int64_t Hits = 0;
};

} // namespace Dravik::Testing
