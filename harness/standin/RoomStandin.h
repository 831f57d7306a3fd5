#pragma once

#include "harness/standin/StandinServer.h"
#include "net/records/BattleRecords.h"
#include "net/records/ServiceRecords.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace Dravik::ZQ::GameCore {
class Game;
struct InputEvent;
struct PlayerSystemCommand;
} // namespace Dravik::ZQ::GameCore

namespace Dravik::Standin {

/// A signed-in player whom match-making puts into a room.
struct RoomPlayer {
    int64_t PlayerID = 0;
    std::string Name;
    int32_t CharacterID = 1;
    /// Four outfit ids; empty gives the character's first outfit and nothing else.
    std::vector<int32_t> OutfitIDs;
    std::vector<int32_t> DyeIDs;
    /// Absent gives the character's own items.
    std::optional<std::vector<int32_t>> ItemIDs;
};

/// What a room plays: the humans take the first places, bots the rest.
struct RoomPlan {
    std::vector<RoomPlayer> Players;
    /// A multiple of the team size; bots fill what the humans leave.
    int32_t PlayerCount = 12;
    int32_t TeamSize = 3;
    int32_t SettingID = 0;
    int32_t MapID = 0;
    /// Absent lets the room draw a seed of its own, so that no two matches play alike; the start record names it.
    std::optional<uint32_t> RandomSeed;
    /// The bots' character, by place; empty repeats the characters 1, 2 and 3.
    std::function<int32_t(int32_t place)> BotCharacter;
    /// A bot's brain for its character; none leaves the place still.
    std::function<std::optional<int32_t>(int32_t characterID)> BotBrain;
};

/// What match-making hands on: the room, and each human's token.
struct RoomTicket {
    int32_t RoomID = 0;
    std::map<int64_t, std::string> Tokens;
};

/// The place of one or more teams, told to their humans as soon as it is fixed: when the team is out (its place then
/// stays), or when the battle is won (1 for the winners, and the place of every team still standing). Each human's
/// kills and assists are the battle's at that moment.
struct RoomOutcome {
    struct Player {
        int64_t PlayerID = 0;
        int32_t Ranking = 0;
        int32_t KillCount = 0;
        int32_t AssistCount = 0;
    };
    int32_t RoomID = 0;
    int32_t TeamSize = 1;
    std::vector<Player> Players;
};

/// How every room of the stand-in behaves.
struct RoomOptions {
    /// The seconds of the ready notice before the battle starts: at least 1 plus the look of the despawn.
    int32_t ReadySeconds = 3;
    /// How long a room waits for its humans before it starts with whoever came; bots take the places either way.
    double FillWaitSeconds = 2.0;
    /// The room simulates this many logic frames behind its own clock, so that inputs may still arrive. With the
    /// latency it stays below the client's largest delay.
    int32_t GraceFrames = 6;
    /// Logic frames between two clock signals.
    int32_t SignalFrames = 10;
    /// How long a player's connection that ended without the leave command waits for its reconnect before the player
    /// counts as gone: a client that notices the break late still comes back within it.
    double RejoinSeconds = 10.0;
    /// A battle still undecided at this logic frame goes to the team with the most living players, the first of
    /// them on a tie; none plays to the end.
    std::optional<int64_t> TimeLimitFrames;
    /// Developers' commands (room command 3) are relayed only with this on, and only under the sender's own index.
    bool Developer = false;
    /// The share of state hashes that go out altered, as from a room whose state has gone astray; the clients should
    /// then ask for the whole state. `StateHashes` keeps the true ones.
    double FalseHashChance = 0;
};

/// The battle room of the stand-in: its own TCP server, on which each human connects with its token. A room runs the
/// battle itself with a last-team-standing judge and our bots, and follows the client's room conversation: ready
/// notice, start, acknowledged or rejected inputs relayed to everyone, clock signals, state hashes every 100 frames,
/// ping echoes, snapshots on request, and the winner and end of the game.
///
/// Match-making opens a room for its players and pushes each player, once that player has finished loading, the
/// connection info of `ConnectionInfo` (category RoomSystem, command 1 on the global service).
class RoomStandin {
public:
    explicit RoomStandin(RoomOptions options = {});
    ~RoomStandin();
    RoomStandin(const RoomStandin&) = delete;
    RoomStandin& operator=(const RoomStandin&) = delete;

    RoomTicket OpenRoom(RoomPlan plan);
    /// What the client is told of its room; empty for a player the room does not know.
    std::optional<Net::RoomConnectionInfo> ConnectionInfo(int32_t roomID, int64_t playerID) const;

    StandinServer& Server() { return *_server; }

    // For tests of what a client does when the room misbehaves.
    /// Changes the start record of every later start.
    void EditStartRecord(std::function<void(Net::GameInitParameter&)> edit);
    /// Cuts every snapshot sent from now on short.
    void BreakSnapshots(bool value);
    /// Delays every room command both ways by the plan's delay and jitter, in order on each connection, as a far
    /// room would; the other faults are the server's own (`Server().TcpFaults()`).
    void SetLatency(const FaultPlan& plan);
    /// Holds every room command that arrives from now on this much longer before the room reads it, as the players'
    /// uplinks do when they stall: an input that comes after the room has played its frame is rejected, and the ping
    /// echoes come late. 0 ends the stall.
    void StallUplinks(int32_t milliseconds);
    /// The player is gone before loading the match, as a game killed just after the match was found: they are out of
    /// it from its start, the others hear that they left (at the start, or at once when the battle has begun), and no
    /// place or result is theirs. Taken up by the rooms' next pass; the caller may hold the gateway's lock.
    void Forsake(const std::string& token);
    /// As `Forsake`, unless the player has taken the place: one whose room connection stands, or waits for its
    /// reconnect, stays.
    void ForsakeUntaken(const std::string& token);
    /// Sends a command to every human of the room who is connected.
    void SendToRoom(int32_t roomID, int16_t command, const Net::Payload& payload, bool ordered = true);

    /// The room's own state hashes, by logic frame, for comparing with what the clients computed.
    std::map<int64_t, int32_t> StateHashes(int32_t roomID) const;
    /// -1 until the room has decided; the winner's team.
    int32_t WinnerTeam(int32_t roomID) const;
    bool IsEnded(int32_t roomID) const;
    /// Whether the character of the place still stands in the room's battle.
    bool IsStanding(int32_t roomID, int32_t place) const;
    /// Snapshot requests the room has answered.
    int32_t SyncCount(int32_t roomID) const;
    /// Called on the rooms' thread, outside their lock, once for each team with humans, as soon as its place is fixed.
    void OnTeamsPlaced(std::function<void(const RoomOutcome&)> handler);
    /// Called on the rooms' thread, inside their lock, for each altered hash: the room and the frame.
    void OnFalseHash(std::function<void(int32_t, int64_t)> handler);

private:
    struct Room;

    void Loop();
    void Tick(Room& room);
    void StartBattle(Room& room);
    static void DecideByTimeLimit(ZQ::GameCore::Game& battle);
    void Advance(Room& room);
    /// Tells the places that this frame has fixed, of teams not yet placed.
    void PlaceSettledTeams(Room& room);
    void SendToAll(const Room& room, int16_t command, const Net::Payload& payload, bool ordered);
    /// Keeps an input or developer command the room has taken and relays it to every session that has started.
    void Relay(Room& room, const std::variant<ZQ::GameCore::InputEvent, ZQ::GameCore::PlayerSystemCommand>& relayed);
    /// Sends a session that has just heard the start everything relayed before it, in order.
    void CatchUp(const Room& room, uint32_t serial);
    void OnInputs(Room& room, int32_t place, uint32_t serial, const Net::Payload& payload);
    /// A player left the room: the others hear who, with the room's leave command, at once or, before the battle has
    /// begun, with its start. One who leaves a battle while the team still stands is placed as the team would be
    /// were it out then, and has no share in the team's later place.
    void PlayerLeft(Room& room, int32_t place, bool forsaken = false);
    /// The character of a place that nobody ever played leaves the battle by the room's leave command, relayed as a
    /// developer's command is, for `frame` (or the next free one) when no copy can have simulated it yet: the fight's
    /// first frame when told with the start, a lead ahead of the room's clock while it runs.
    void TakeOut(Room& room, int32_t place, int64_t frame);
    void EndForsaken();
    /// A player whose connection ended without the leave command and did not come back in time, as from a game that
    /// was closed or lost its network, has left as well; a reconnect after that is refused.
    void EndLostConnections(Room& room);
    void HandleRoomCommand(Room& room, int32_t place, uint32_t serial, int16_t command, const Net::Payload& payload);
    void Send(uint32_t serial, int16_t command, const Net::Payload& payload, bool ordered);
    void Deliver(uint32_t serial, int16_t command, const Net::Payload& payload, bool ordered);
    int64_t DueTicks(uint32_t serial, bool outbound);
    void ReleaseDue();

    struct Delayed {
        int64_t Due;
        uint32_t Serial;
        int16_t Command;
        Net::Payload Payload;
        bool Ordered;
        bool Outbound;
    };
    FaultPlan _latency;
    int32_t _uplinkStallMilliseconds = 0;
    std::mt19937_64 _latencyRandom{7};
    std::vector<Delayed> _delayed;
    std::map<std::pair<uint32_t, bool>, int64_t> _lastDue;
    void OnAuthenticate(Session& session, int16_t command, const Net::Payload& payload);
    void OnRoomCommand(Session& session, int16_t command, const Net::Payload& payload);
    Room* RoomOf(const Session& session, int32_t* place);

    RoomOptions _options;
    std::unique_ptr<StandinServer> _server;
    mutable std::mutex _mutex;
    std::map<int32_t, std::unique_ptr<Room>> _rooms;
    int32_t _nextRoomID = 1;
    std::function<void(Net::GameInitParameter&)> _editStart;
    bool _breakSnapshots = false;
    std::function<void(const RoomOutcome&)> _onTeamsPlaced;
    std::function<void(int32_t, int64_t)> _onFalseHash;
    std::mt19937_64 _falseHashRandom{std::random_device{}()};
    /// The tokens of players gone before loading, for the next pass.
    /// Tokens whose places are given up, and whether only if never taken.
    std::vector<std::pair<std::string, bool>> _forsaken;
    /// Places fixed in this pass, told once the rooms' lock is released.
    std::vector<RoomOutcome> _placed;
    std::mt19937 _seedRandom{std::random_device{}()};

    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Dravik::Standin
