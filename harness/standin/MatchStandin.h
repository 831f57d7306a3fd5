#pragma once

#include "harness/standin/RoomStandin.h"
#include "net/codec/Payload.h"
#include "net/records/MatchRecords.h"
#include "net/records/ServiceRecords.h"
#include "net/services/SubsystemCategory.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Dravik::Standin {

/// How a feature of the global service reaches a player: an ordered command on that player's link.
using PlayerSender =
    std::function<void(int64_t playerId, Net::SubsystemCategory category, int16_t command, const Net::Payload&)>;

/// What a game preset plays, as the content's presets say.
struct MatchPreset {
    int32_t TeamSize = 3;
    int32_t PlayerCount = 12;
    int32_t SettingID = 0;
    int32_t MapID = 0;
};

/// The presets of `content/gamedata/presets`, by preset id; a file that can't be read is logged and left out.
std::map<int32_t, MatchPreset> LoadMatchPresets(const std::filesystem::path& content);

/// The players of a match, each with the team they fight for: a party is one team, and the teams count from 0 in the
/// order the parties queued.
struct RoomRequest {
    int32_t PresetID = 0;
    MatchPreset Preset;
    std::vector<Net::Match::MatchInfo> Players;
};

/// Where each player of an opened room connects, by player id.
using RoomAddresses = std::map<int64_t, Net::RoomConnectionInfo>;

/// Opens a battle room for the players; nothing when no room could be opened.
using RoomOpener = std::function<std::optional<RoomAddresses>(const RoomRequest&)>;

/// Opens each match in the room stand-in: the players take the first places in match order, with the character,
/// outfits, dyes and items of their party loadout, and the room plays the request's preset. `fillPlan` may change the
/// plan further (the bots, for one).
RoomOpener OpenRoomsIn(RoomStandin& rooms, std::function<void(int32_t presetId, RoomPlan& plan)> fillPlan = {});

/// Match-making behind the global service. A party whose members are all ready joins the queue of its preset; the
/// queued parties of that preset are then gathered into one room, a team each, as many as the preset's player count
/// holds, which the room opener starts. A member hears from match-making only once it has reported its loading
/// complete, as the client listens from its battle scene on: then, and every second while its party waits, how many
/// players the preset's queue holds and for how many seconds the party has waited; once its room is open, the match's
/// success and the room's address, so that the battle scene is there to connect. It keeps a lock of its own and sends
/// only after releasing it, so that its gathering thread never waits for the gateway while holding it.
class MatchStandin {
public:
    static constexpr int32_t kMaxPlayersPerRoom = 12;
    static constexpr std::chrono::seconds kStatusInterval{1};

    /// A preset missing from `presets` plays the defaults of MatchPreset. With a gathering time a queue waits that
    /// long after its first party for more, unless it fills a room sooner, and a thread of its own opens the rooms
    /// whose time is up; without one every party is matched at once.
    MatchStandin(PlayerSender send, RoomOpener openRoom, std::map<int32_t, MatchPreset> presets = {},
                 std::chrono::milliseconds gatherTime = {});
    ~MatchStandin();
    MatchStandin(const MatchStandin&) = delete;
    MatchStandin& operator=(const MatchStandin&) = delete;

    MatchPreset PresetOf(int32_t presetId) const;

    /// The players of an all-ready party, in party order; a party already queued or placed is not queued again.
    void Enqueue(int64_t teamId, int32_t presetId, std::vector<Net::Match::MatchInfo> members);
    /// Takes a party out of the queue, for a leave or a cancelled ready, and forgets that its members loaded their
    /// waiting room; false when it was not queued.
    bool Withdraw(int64_t teamId);
    /// Takes one member out of a queued party, which waits on without them, and out of the queue once it is empty.
    void Drop(int64_t teamId, int64_t playerId);
    bool IsQueued(int64_t teamId) const;
    /// Ends the match-making of a party that lost a member before that member had loaded, while no member has its room
    /// yet: the party leaves the queue or gives up the room it was placed in, and each member is told, with the lost
    /// member's id, as soon as it has loaded its waiting room (at once if it has). False once a member has its room:
    /// that match goes on without the one lost, who is out of its room from the start (`ForsakeRoom`).
    bool CallOff(int64_t teamId, int64_t lostPlayerId);
    /// Whether the party is queued or has its room.
    bool IsMatched(int64_t teamId) const;
    /// Whether the player's party was placed in a room that the player has not yet left (`Forget`).
    bool HasRoom(int64_t playerId) const;
    /// Told, outside the lock, of the players of each room opened.
    std::function<void(const std::vector<int64_t>& players)> OnPlaced;
    /// Told, outside the lock, of the place in its room of a member lost before loading a match that goes on.
    std::function<void(const Net::RoomConnectionInfo& place)> ForsakeRoom;
    /// The player has gone for good, as a game killed once it had its room's address and started again: the place
    /// that its room keeps for it, if it has one, is given up unless the player has taken it (`ForsakeUntakenPlace`,
    /// with the place's token, told outside the lock). A place taken is the room's to keep or lose.
    void GiveUpUntakenPlace(int64_t playerId);
    std::function<void(const std::string& token)> ForsakeUntakenPlace;
    /// Pushes the room's address to the player once its room is open, now or when the room opens; until then the
    /// player hears how its party waits.
    void OnLoadComplete(int64_t playerId);
    /// The player is done with its room, as when it is back in the lobby; its party may be matched again once every
    /// member is done, or at once when the party is gone.
    void Forget(int64_t teamId, int64_t playerId);
    void Forget(int64_t teamId);

    /// Commands of the match-making category from a signed-in player.
    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);
    /// Told, on the thread of the cancel, when a player's cancel took its party out of the queue.
    std::function<void(int64_t teamId)> OnCancelled;

private:
    struct Queued {
        int64_t TeamID = 0;
        int32_t PresetID = 0;
        std::vector<Net::Match::MatchInfo> Members;
        std::chrono::steady_clock::time_point Since;
    };

    struct Outgoing {
        int64_t PlayerID = 0;
        Net::SubsystemCategory Category{};
        int16_t Command = 0;
        Net::Payload Payload;
    };

    /// Opens a room when the parties of the preset fill one, or, when `force`, for whoever waits.
    void Gather(int32_t presetId, bool force);
    void GatherLoop();
    void PushRoom(int64_t playerId);
    void SendCalledOff(int64_t playerId, int64_t lostPlayerId);
    void SendStatus(const Queued& party, int64_t playerId);
    std::optional<int64_t> QueuedTeamOf(int64_t playerId) const;
    void Send(int64_t playerId, Net::SubsystemCategory category, int16_t command, Net::Payload payload);
    /// Sends what was left to send, outside the lock.
    void Flush();

    PlayerSender _send;
    RoomOpener _openRoom;
    std::map<int32_t, MatchPreset> _presets;
    std::chrono::milliseconds _gatherTime;
    mutable std::recursive_mutex _mutex;
    std::vector<Outgoing> _outbox;
    std::vector<Queued> _queue;
    /// Teams that have a room, and the address of each of their players.
    std::set<int64_t> _placedTeams;
    /// The players of the rooms opened since the last flush, to tell `OnPlaced` of.
    std::vector<std::vector<int64_t>> _placedToTell;
    std::map<int64_t, int64_t> _teamOfPlayer;
    RoomAddresses _addresses;
    /// The token of the room place pushed to each player of a match.
    std::map<int64_t, std::string> _roomTokens;
    std::set<int64_t> _loaded;
    /// Members of a party whose match was called off before they had loaded, with the member it was lost for.
    std::map<int64_t, int64_t> _calledOff;

    std::condition_variable_any _wake;
    bool _stopping = false;
    std::thread _gatherer;
};

} // namespace Dravik::Standin
