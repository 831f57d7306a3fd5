/*
 * Hosts game rooms in the process: a thread wakes every few milliseconds and takes each room from
 * waiting for its players, through a ready countdown, to a running battle and its end. A
 * connection that shows a token from OpenRoom takes that token's place, and its commands then
 * reach HandleRoomCommand, at once or after a simulated delay. The room simulates the battle
 * itself, some frames behind its clock, and relays each input it accepts, so that every client can
 * simulate the same. Rooms and queues are shared under _mutex: public methods and server handlers
 * lock it, while helpers such as Tick, Send and Relay expect it held.
 */
#include "harness/standin/RoomStandin.h"

#include "battle/data/CharacterData.h"
#include "battle/data/CriticalDataHash.h"
#include "battle/data/FrameCounter.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/Game.h"
#include "battle/game/GameStateHash.h"
#include "battle/state/ArrayHelper.h"
#include "battle/state/GameStateExtension.h"
#include "bots/agents/ZQAIManager.h"
#include "foundation/logging/Log.h"
#include "foundation/time/TimeSpan.h"
#include "foundation/time/TimeX.h"
#include "harness/standin/StandinGameData.h"
#include "net/agents/ZQRoomAgent.h"
#include "net/codec/Serializer.h"
#include "net/codec/SingleValuePayload.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <utility>
#include <variant>

namespace Dravik::Standin {

using namespace Net;
using namespace ZQ::GameCore;

namespace {

constexpr auto kRoom = SubsystemCategory::ZQRoomSystem;
constexpr int32_t kWindowFrames = 3000;
/// Relayed inputs that a late session hears in one command while it catches up.
constexpr size_t kCatchUpBatch = 256;
// The room's commands, by their codes in `ZQRoomCommand`, which the client's room agent speaks.
constexpr int16_t Code(ZQRoomCommand command) {
    return static_cast<int16_t>(command);
}
// This code goes both ways, as do those for leaving and for developer commands: a client sends it
// to the room, and the room sends the same code on with what it accepted.
constexpr int16_t kInput = Code(ZQRoomCommand::InputEvent);
constexpr int16_t kLeaveRoom = Code(ZQRoomCommand::LeaveRoom);
constexpr int16_t kSystemCommand = Code(ZQRoomCommand::PlayerSystemCommand);
/// A relayed developer command takes effect this many logic frames after the room's clock, beyond what any client
/// has simulated under the largest latency, because a system command rolls nothing back.
constexpr int64_t kSystemCommandLeadFrames = 20;
constexpr int16_t kPing = Code(ZQRoomCommand::Ping);
// A client asks with this code and is answered under kSyncNotify, whose payload is the room's
// whole game state.
constexpr int16_t kSync = Code(ZQRoomCommand::Sync);
constexpr int16_t kReadyToStart = Code(ZQRoomCommand::ReadyToStart);
constexpr int16_t kStartSync = Code(ZQRoomCommand::StartSync);
constexpr int16_t kPeriodicSignal = Code(ZQRoomCommand::PeriodicSignal);
constexpr int16_t kWinnerAnnounce = Code(ZQRoomCommand::WinnerAnnounce);
constexpr int16_t kEndGame = Code(ZQRoomCommand::EndGame);
// Once the battle exists, an input from a client is answered with either this code or kAckInput,
// and both carry the client's own serial number so that it can match the answer.
constexpr int16_t kDiscardInput = Code(ZQRoomCommand::DiscardInput);
constexpr int16_t kAckInput = Code(ZQRoomCommand::AckInput);
constexpr int16_t kSyncNotify = Code(ZQRoomCommand::SyncNotify);
constexpr int16_t kCheckState = Code(ZQRoomCommand::CheckState);

// Draws once from the generator for each digit. The remainder by 16 favours no digit, because the
// generator's range of 2^64 values divides evenly by 16. The draws change the generator, so
// callers that share one must take turns.
std::string MakeToken(std::mt19937_64& random) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += kDigits[random() % 16];
    return token;
}

} // namespace

// Battle, Inputs, Commands and Bots are null until StartBattle makes them, so code that a client
// can reach earlier checks Battle first. Callbacks of the battle and the bots hold a reference to
// the room, which therefore has to keep its address: _rooms owns it through a pointer and never
// moves the object itself.
struct RoomStandin::Room {
    // A room only moves forward through these phases. An exception during its pass takes it
    // straight to Ended, from where nothing leads back.
    enum class Phase { Waiting, Ready, Running, Ended };

    int32_t ID = 0;
    // A place is an index from 0 to PlayerCount - 1, and the humans take the first ones in the
    // order of Players. With 6 places and 2 players, places 0 and 1 are human and 2 to 5 are bots.
    RoomPlan Plan;
    // Entries stay when a session ends or is replaced, so that the same token can bring a player
    // back to the same place on a new session.
    std::map<std::string, int32_t> PlaceByToken;
    /// The session serial of each human place that has connected.
    std::map<int32_t, uint32_t> SessionByPlace;
    // Keyed by session serial and not by place, as StartSent is: a player who comes back on a new
    // session has to hear both notices again.
    std::set<uint32_t> ReadySent;
    std::set<uint32_t> StartSent;
    /// Every input and developer command relayed so far, in the order relayed. A session hears them all straight
    /// after its start, before anything newer, so that a player who connects late simulates what everyone else did.
    std::vector<std::variant<InputEvent, PlayerSystemCommand>> Relayed;
    Phase State = Phase::Waiting;
    int64_t OpenedTicks = 0;
    int64_t ReadyTicks = 0;
    GameInitParameter Start;
    // The order of these members matters, because they are destroyed from the last to the first.
    // Bots reads Battle, and Battle is given Inputs and Commands by reference, so each has to go
    // before what it uses.
    std::unique_ptr<InputEventManager<InputEvent>> Inputs;
    std::unique_ptr<InputEventManager<PlayerSystemCommand>> Commands;
    std::unique_ptr<Game> Battle;
    FrameCounter Clock = FrameCounter::Default();
    std::unique_ptr<ZQ::AI::ZQAIManager> Bots;
    // Starts at the lowest value so that the first pass of a running room sends a signal at once,
    // whatever negative frame the clock starts on.
    int64_t LastSignalFrame = std::numeric_limits<int64_t>::min();
    // The true hash of every hundredth frame from 0 on, also for a frame where the clients were
    // sent a false one.
    std::map<int64_t, int32_t> Hashes;
    bool WinnerSent = false;
    /// Teams whose place has been told.
    std::set<int32_t> PlacedTeams;
    /// Human places whose player has left, in the order they left; a player who left shares no later place of the
    /// team.
    std::vector<int32_t> Left;
    /// Of those, the places whose player left before the battle started, or was gone before loading it: they played
    /// no part, and no place or result is theirs.
    std::set<int32_t> NeverPlayed;
    int32_t Syncs = 0;

    int32_t PlayerCount() const { return Plan.PlayerCount; }
    int32_t HumanCount() const { return static_cast<int32_t>(Plan.Players.size()); }
    bool HasLeft(int32_t place) const { return std::ranges::find(Left, place) != Left.end(); }
    FrameFraction Now() const { return Clock.CurrentFrame(); }
    // The last frame the room has simulated, which lags behind Now() by the grace frames. It is
    // also 0 when there is no battle.
    int64_t ServerFrame() const { return Battle ? Battle->LastUpdateFrame.Frame() : 0; }
};

RoomStandin::RoomStandin(RoomOptions options)
    : _options(options), _server(std::make_unique<StandinServer>(std::random_device{}())) {
    _server->Register(SubsystemCategory::AuthSystem, [this](Session& session, int16_t command, const Payload& payload) {
        OnAuthenticate(session, command, payload);
    });
    _server->Register(kRoom, [this](Session& session, int16_t command, const Payload& payload) {
        OnRoomCommand(session, command, payload);
    });
    // Started last, because Loop uses _server at once and its first pass should find the handlers
    // registered.
    _thread = std::thread([this] { Loop(); });
}

RoomStandin::~RoomStandin() {
    {
        // Set under the lock, so that Loop sees the flag either when it tests it or when it wakes.
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // The thread has to be finished before the server goes, since its pass runs inside _server.
    // The server then goes ahead of the rooms and queues that its handlers use.
    _thread.join();
    _server.reset();
}

// Checks the plan before it changes anything: 12 players in teams of 4 pass, 10 in teams of 4
// throw. The ticket holds the tokens by player id, so the ids within one plan have to differ. The
// new room waits in its first phase until the loop's pass moves it on.
RoomTicket RoomStandin::OpenRoom(RoomPlan plan) {
    if (plan.TeamSize < 1 || plan.PlayerCount < 1 || plan.PlayerCount % plan.TeamSize != 0 ||
        static_cast<int32_t>(plan.Players.size()) > plan.PlayerCount)
        throw ArgumentError("A room needs a player count that is a multiple of its team size and holds its humans.");
    // The language makes the first construction of this static thread-safe. The draws from it need
    // _mutex, which is taken before the loop below.
    static std::mt19937_64 random(std::random_device{}());
    auto room = std::make_unique<Room>();
    RoomTicket ticket;
    const std::lock_guard lock(_mutex);
    room->ID = ticket.RoomID = _nextRoomID++;
    for (int32_t place = 0; place < static_cast<int32_t>(plan.Players.size()); ++place) {
        const std::string token = MakeToken(random);
        room->PlaceByToken[token] = place;
        ticket.Tokens[plan.Players[place].PlayerID] = token;
    }
    // Moved only now, because the loop above still reads the players out of the plan.
    room->Plan = std::move(plan);
    // A seed of 0 would leave the battle's generator drawing nothing but its lowest values.
    if (!room->Plan.RandomSeed)
        room->Plan.RandomSeed = std::uniform_int_distribution<uint32_t>(1)(_seedRandom);
    room->OpenedTicks = TimeX::Elapsed().Ticks;
    _rooms[room->ID] = std::move(room);
    _wake.notify_all();
    return ticket;
}

// Goes from the player to the token by searching the room's tokens for the place that holds this
// id. An unknown room and a player who is not in it both give nullopt.
std::optional<RoomConnectionInfo> RoomStandin::ConnectionInfo(int32_t roomID, int64_t playerID) const {
    const std::lock_guard lock(_mutex);
    const auto found = _rooms.find(roomID);
    if (found == _rooms.end())
        return std::nullopt;
    const Room& room = *found->second;
    for (const auto& [token, place] : room.PlaceByToken) {
        if (room.Plan.Players[place].PlayerID != playerID)
            continue;
        RoomConnectionInfo info;
        info.PlayerId = playerID;
        info.IPForClient = "127.0.0.1";
        info.ConnectionInfos = "{\"TCP\":" + std::to_string(_server->TcpPort()) + "}";
        info.Token = token;
        return info;
    }
    return std::nullopt;
}

// The edit is applied to a fresh copy of the start record whenever one is sent. The room's own
// record and battle stay unedited, so an edit makes the clients start from something else than the
// room does. It runs with _mutex held.
void RoomStandin::EditStartRecord(std::function<void(GameInitParameter&)> edit) {
    const std::lock_guard lock(_mutex);
    _editStart = std::move(edit);
}

void RoomStandin::BreakSnapshots(bool value) {
    const std::lock_guard lock(_mutex);
    _breakSnapshots = value;
}

// Enters the server first and locks _mutex inside, the order that Loop and the server's handlers
// also follow. Keep to it: taking the two the other way round could leave two threads waiting for
// each other. The lambda refers to the arguments, so it relies on Run being done with it on
// return. An unknown room is ignored.
void RoomStandin::SendToRoom(int32_t roomID, int16_t command, const Payload& payload, bool ordered) {
    _server->Run([&] {
        const std::lock_guard lock(_mutex);
        const auto found = _rooms.find(roomID);
        if (found != _rooms.end())
            SendToAll(*found->second, command, payload, ordered);
    });
}

std::map<int64_t, int32_t> RoomStandin::StateHashes(int32_t roomID) const {
    const std::lock_guard lock(_mutex);
    const auto found = _rooms.find(roomID);
    return found == _rooms.end() ? std::map<int64_t, int32_t>{} : found->second->Hashes;
}

// Gives -1 for an unknown room and until the winner has been announced, but also afterwards if the
// time limit found nobody alive. The value alone does not tell these apart.
int32_t RoomStandin::WinnerTeam(int32_t roomID) const {
    const std::lock_guard lock(_mutex);
    const auto found = _rooms.find(roomID);
    if (found == _rooms.end() || !found->second->Battle || !found->second->WinnerSent)
        return -1;
    return found->second->Battle->WinnerTeam;
}

// Answers from the room's own simulation, so a character who has just fallen on a client's screen
// may still stand here for the grace frames.
bool RoomStandin::IsStanding(int32_t roomID, int32_t place) const {
    const std::lock_guard lock(_mutex);
    const auto found = _rooms.find(roomID);
    if (found == _rooms.end() || !found->second->Battle)
        return false;
    const GameState& state = found->second->Battle->GameState();
    return state.PlayerCharacterStates.HasIndex(place) &&
           state.PlayerCharacterStates[place].LifePhase != LifePhase::Dead;
}

// An unknown room counts as not ended, so waiting on a wrong id would never finish.
bool RoomStandin::IsEnded(int32_t roomID) const {
    const std::lock_guard lock(_mutex);
    const auto found = _rooms.find(roomID);
    return found != _rooms.end() && found->second->State == Room::Phase::Ended;
}

int32_t RoomStandin::SyncCount(int32_t roomID) const {
    const std::lock_guard lock(_mutex);
    const auto found = _rooms.find(roomID);
    return found == _rooms.end() ? 0 : found->second->Syncs;
}

void RoomStandin::Loop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // A room's clock is the wall clock: each pass catches up with it, a few times per frame unit.
        _wake.wait_for(lock, std::chrono::milliseconds(5));
        if (_stopping)
            break;
        // Released before entering the server, because the work inside takes _mutex again and the
        // server's handlers need it too.
        lock.unlock();
        _server->Run([this] {
            std::vector<RoomOutcome> ended;
            std::function<void(const RoomOutcome&)> tell;
            {
                const std::lock_guard inner(_mutex);
                // Delayed commands go first, so that an input that has come due can still reach
                // its frame before Tick simulates it. Leavers follow, so that Tick counts the
                // places as they now are.
                ReleaseDue();
                EndForsaken();
                for (const auto& [id, room] : _rooms) {
                    // Caught for each room by itself: a failure ends that room, and the others
                    // still get their turn in the same pass.
                    try {
                        EndLostConnections(*room);
                        Tick(*room);
                    } catch (const std::exception& failure) {
                        FuncError("Room {0} stops: {1}", id, failure.what());
                        room->State = Room::Phase::Ended;
                    }
                }
                // Emptied while locked, so that each outcome is told once. The handler is copied
                // for the same reason, as it is called after the lock is gone. Without a handler
                // the outcomes are dropped, not kept for a later one.
                ended = std::exchange(_placed, {});
                tell = _onTeamsPlaced;
            }
            // Whoever hears of it may take other locks, such as the gateway's, which is held while rooms open.
            for (const RoomOutcome& outcome : ended) {
                if (tell)
                    tell(outcome);
            }
        });
        lock.lock();
    }
}

namespace {

// Describes the battle to the clients, place by place. The parameter must already have been
// through the state generator, as the items are read from it, and its entries have to stand in the
// order of the places.
GameInitParameter MakeStart(const RoomPlan& plan, DefaultGameStateCreateParameter& parameter) {
    GameInitParameter start;
    start.DataHash = CriticalDataHash::GetCriticalDataHash();
    start.RandomSeed = plan.RandomSeed.value_or(1);
    start.GameplaySettingID = plan.SettingID;
    start.MapID = plan.MapID;
    start.TeamSize = plan.TeamSize;
    std::vector<int64_t> players;
    std::vector<int32_t> teams;
    std::vector<PlayerCustomData> customs;
    for (int32_t place = 0; place < plan.PlayerCount; ++place) {
        const bool human = place < static_cast<int32_t>(plan.Players.size());
        const PlayerBattleEntryData& entry = parameter.PlayerBattleEntryDatas[place];
        // Bots get negative ids: place 0 becomes -1 and place 5 becomes -6. The added 1 keeps
        // place 0 from getting the id 0.
        players.push_back(human ? plan.Players[place].PlayerID : -(place + 1));
        teams.push_back(entry.TeamID);
        PlayerCustomData custom;
        custom.CharacterID = entry.CharacterID;
        // The position within the team, so that teammates differ: in teams of 3, place 7 gets 7 %
        // 3 = 1.
        custom.ColorIndex = place % plan.TeamSize;
        char botName[8];
        // The remainder keeps the number at two digits, which fits the buffer with its end mark.
        // Names can repeat in a large room: places 7 and 57 are both ZQ07.
        std::snprintf(botName, sizeof botName, "ZQ%02d", place % 50);
        custom.Name = human
                          ? (plan.Players[place].Name.empty() ? "Player" + std::to_string(plan.Players[place].PlayerID)
                                                              : plan.Players[place].Name)
                          : std::string(botName);
        custom.ItemIDs = std::vector<int32_t>(entry.ItemIDs.value_or(std::vector<int32_t>{}));
        std::vector<int32_t> outfits = human ? plan.Players[place].OutfitIDs : std::vector<int32_t>{};
        // Brings the list to exactly four entries: a shorter one is filled up with -1, a longer
        // one is cut.
        outfits.resize(4, -1);
        // A negative first entry means no choice was made there. The default belongs to the
        // character in the entry, which may be the replacement for one the data did not know, so
        // it fits the character that is really played.
        if (outfits[0] < 0)
            outfits[0] = DefaultOutfitOf(entry.CharacterID);
        custom.OutfitIDs = outfits;
        std::vector<int32_t> dyes = human ? plan.Players[place].DyeIDs : std::vector<int32_t>{};
        dyes.resize(3, -1);
        custom.DyeID = dyes;
        customs.push_back(std::move(custom));
    }
    start.Players = std::move(players);
    start.Teams = std::move(teams);
    start.CustomDatas = std::move(customs);
    start.SystemBuffDatas = std::vector<SystemBuffData>{};
    return start;
}

} // namespace

// Each case falls into the next once its condition is met, so a single call can take a room from
// Waiting to its first simulated frames, for example with ReadySeconds at 0.
void RoomStandin::Tick(Room& room) {
    const int64_t now = TimeX::Elapsed().Ticks;
    switch (room.State) {
    case Room::Phase::Waiting: {
        // Places given up early count as filled, since nobody will come for them: of 3 humans, 2
        // connected and 1 gone make 2 + 1 >= 3. A room without humans is full at its first pass.
        const bool full =
            static_cast<int32_t>(room.SessionByPlace.size() + room.NeverPlayed.size()) >= room.HumanCount();
        // A second has 10,000,000 ticks, so a wait of 2.5 seconds is 25,000,000. When it is over
        // the room goes on with whoever is there.
        const bool waited = now - room.OpenedTicks >= static_cast<int64_t>(_options.FillWaitSeconds * 1e7);
        if (!full && !waited)
            return;
        room.State = Room::Phase::Ready;
        room.ReadyTicks = now;
        [[fallthrough]];
    }
    case Room::Phase::Ready: {
        // Runs on every pass of the countdown, so a player who connects during it is told as well.
        // The set keeps each session to one notice.
        for (const auto& [place, serial] : room.SessionByPlace) {
            if (room.ReadySent.insert(serial).second)
                Send(serial, kReadyToStart, ZQRoomAgent::WriteReadyToStart(room.ID, _options.ReadySeconds), true);
        }
        // Counted from when the room became ready, so later arrivals do not prolong it. The
        // widening comes before the product, because 300 seconds already make 3,000,000,000 ticks,
        // more than 32 signed bits hold.
        if (now - room.ReadyTicks < static_cast<int64_t>(_options.ReadySeconds) * 10'000'000)
            return;
        StartBattle(room);
        room.State = Room::Phase::Running;
        [[fallthrough]];
    }
    case Room::Phase::Running: Advance(room); return;
    case Room::Phase::Ended: return;
    }
}

void RoomStandin::SendToAll(const Room& room, int16_t command, const Payload& payload, bool ordered) {
    for (const auto& [place, serial] : room.SessionByPlace)
        Send(serial, command, payload, ordered);
}

// Stores first and sends second. A session in StartSent hears the input here, and any other gets
// it from CatchUp right after its start, so each hears it once and in order. That holds only while
// marking a session as started and catching it up happen under one lock. The player who sent the
// input hears it back too.
void RoomStandin::Relay(Room& room, const std::variant<InputEvent, PlayerSystemCommand>& relayed) {
    room.Relayed.push_back(relayed);
    const Payload payload = std::holds_alternative<InputEvent>(relayed)
                                ? ZQRoomAgent::WriteInputs(std::span(&std::get<InputEvent>(relayed), 1))
                                : ZQRoomAgent::WriteCommands(std::span(&std::get<PlayerSystemCommand>(relayed), 1));
    const int16_t command = std::holds_alternative<InputEvent>(relayed) ? kInput : kSystemCommand;
    // A session that has not heard the start yet would drop it: it hears it with the rest once it has started.
    for (const auto& [place, serial] : room.SessionByPlace) {
        if (room.StartSent.contains(serial))
            Send(serial, command, payload, true);
    }
}

// Has to follow the start message on the same session, because the inputs mean nothing to a client
// without a battle.
void RoomStandin::CatchUp(const Room& room, uint32_t serial) {
    // Consecutive inputs go out together; a developer command between them keeps its place.
    std::vector<InputEvent> inputs;
    const auto flush = [&] {
        if (!inputs.empty())
            Send(serial, kInput, ZQRoomAgent::WriteInputs(inputs), true);
        inputs.clear();
    };
    for (const auto& relayed : room.Relayed) {
        if (const auto* input = std::get_if<InputEvent>(&relayed)) {
            inputs.push_back(*input);
            // With batches of 256, 600 inputs in a row go out as 256, 256 and 88, the last by the
            // flush after the loop.
            if (inputs.size() >= kCatchUpBatch)
                flush();
            continue;
        }
        flush();
        Send(serial, kSystemCommand, ZQRoomAgent::WriteCommands(std::span(&std::get<PlayerSystemCommand>(relayed), 1)),
             true);
    }
    flush();
    // And who has left, also before the start: nobody waits on a body that nobody plays.
    for (const int32_t place : room.Left)
        Send(serial, kLeaveRoom, ByteArrayExtension::GetBytes(room.Plan.Players[place].PlayerID), true);
}

// Applies to what is sent or received from now on. Messages already queued keep the time they were
// given.
void RoomStandin::SetLatency(const FaultPlan& plan) {
    _server->Run([&] {
        const std::lock_guard lock(_mutex);
        _latency = plan;
    });
}

// Holds up only what the clients send, on top of the set latency. What the room sends is not
// affected, and 0 ends the stall for new commands.
void RoomStandin::StallUplinks(int32_t milliseconds) {
    _server->Run([&] {
        const std::lock_guard lock(_mutex);
        _uplinkStallMilliseconds = milliseconds;
    });
}

// Gives the time at which a message may pass, and remembers it as the latest of its connection and
// direction. Call it once for each message, since every call moves that mark.
int64_t RoomStandin::DueTicks(uint32_t serial, bool outbound) {
    const int64_t jitter = _latency.JitterMilliseconds > 0
                               ? std::uniform_int_distribution<int64_t>(0, _latency.JitterMilliseconds)(_latencyRandom)
                               : 0;
    const int64_t stall = outbound ? 0 : _uplinkStallMilliseconds;
    int64_t due =
        TimeX::Elapsed().Ticks + (_latency.DelayMilliseconds + jitter + stall) * TimeSpan::TicksPerMillisecond;
    // A connection keeps its order: nothing overtakes what went before it.
    int64_t& last = _lastDue[{serial, outbound}];
    // With a delay of 50 ms, a message at 0 ms that draws 30 ms of jitter is due at 80. One sent
    // at 10 ms that draws 5 would be due at 65, and is held until 80 as well.
    due = std::max(due, last);
    last = due;
    return due;
}

// With a latency set, the message is copied into the queue and goes out in a later pass through
// ReleaseDue. Otherwise it goes out at once.
void RoomStandin::Send(uint32_t serial, int16_t command, const Payload& payload, bool ordered) {
    if (_latency.DelayMilliseconds > 0 || _latency.JitterMilliseconds > 0) {
        _delayed.push_back({DueTicks(serial, true), serial, command, payload, ordered, true});
        return;
    }
    Deliver(serial, command, payload, ordered);
}

// The session may have ended while the message waited in the queue, in which case the message is
// dropped.
void RoomStandin::Deliver(uint32_t serial, int16_t command, const Payload& payload, bool ordered) {
    Session* session = _server->FindSession(serial);
    if (!session)
        return;
    if (ordered)
        session->SendCommand(kRoom, command, payload);
    else
        session->SendNoOrderCommand(kRoom, command, payload);
}

void RoomStandin::ReleaseDue() {
    const int64_t now = TimeX::Elapsed().Ticks;
    // Due in the order they were queued, which is each connection's own order.
    std::vector<Delayed> due;
    // Due entries move to a list of their own before any is handled. Handling a command can call
    // Send, which adds to _delayed and would disturb a walk over it.
    std::erase_if(_delayed, [&](Delayed& entry) {
        if (entry.Due > now)
            return false;
        due.push_back(std::move(entry));
        return true;
    });
    for (const Delayed& entry : due) {
        if (entry.Outbound) {
            Deliver(entry.Serial, entry.Command, entry.Payload, entry.Ordered);
            continue;
        }
        // Found first: a leave takes the session out of its room.
        Room* room = nullptr;
        int32_t place = -1;
        for (const auto& [id, candidate] : _rooms) {
            for (const auto& [own, serial] : candidate->SessionByPlace) {
                if (serial == entry.Serial) {
                    room = candidate.get();
                    place = own;
                }
            }
        }
        // The place is looked up now and not when the command was queued. If the session has left
        // its room or been replaced since, the command is dropped.
        if (room)
            HandleRoomCommand(*room, place, entry.Serial, entry.Command, entry.Payload);
    }
}

// The steps build on each other: the generator completes the parameter, the start record is made
// from it, and the battle gets its managers before it is reset. The clients hear the start last,
// when the leavers are already among the relayed commands.
void RoomStandin::StartBattle(Room& room) {
    const RoomPlan& plan = room.Plan;
    DefaultGameStateCreateParameter parameter{};
    parameter.RandomSeed = plan.RandomSeed.value_or(1);
    parameter.SettingID = plan.SettingID;
    parameter.MapID = plan.MapID;
    parameter.TeamSize = plan.TeamSize;
    for (int32_t place = 0; place < plan.PlayerCount; ++place) {
        const bool human = place < room.HumanCount();
        PlayerBattleEntryData entry{};
        // Whole division fills the teams in the order of the places: in teams of 3, places 0 to 2
        // are team 0 and place 7 is team 2.
        entry.TeamID = place / plan.TeamSize;
        if (human) {
            entry.CharacterID = plan.Players[place].CharacterID;
            entry.ItemIDs = plan.Players[place].ItemIDs;
        }
        // A human without a character the data knows plays as a bot of that place would.
        if (!human || !StaticDataManager<CharacterData>::Instance().TryGetData(entry.CharacterID)) {
            if (human)
                FuncWarn("Player {0} brings the unknown character {1}", plan.Players[place].PlayerID,
                         entry.CharacterID);
            entry.CharacterID = plan.BotCharacter ? plan.BotCharacter(place) : 1 + place % 3;
        }
        // Added in the order of the places, so that a place is also the index of its entry, here
        // and in MakeStart.
        parameter.PlayerBattleEntryDatas.push_back(std::move(entry));
    }
    // The generator writes every player's items into the parameter, which the start record then names.
    auto state = DefaultGameStateGenerator().Create(parameter);
    room.Start = MakeStart(plan, parameter);
    room.Inputs = std::make_unique<InputEventManager<InputEvent>>(plan.PlayerCount, kWindowFrames);
    room.Commands = std::make_unique<InputEventManager<PlayerSystemCommand>>(plan.PlayerCount, kWindowFrames);
    room.Battle = std::make_unique<Game>(std::move(state), LastTeamStanding);
    room.Battle->SetInputManager(*room.Inputs);
    room.Battle->SetPlayerSystemCommandManager(*room.Commands);
    room.Battle->Reset();
    // Called as the battle updates, so with _mutex held. The clock starts below 0, and the frames
    // before the fight are left out of the check.
    room.Battle->OnUpdateFrameEnd.Add([&room, this](int64_t frame, const GameState& state) {
        if (frame % 100 != 0 || frame < 0)
            return;
        const int32_t hash = GameStateHashCodeGenerator::GetHashCode(state);
        room.Hashes[frame] = hash;
        int32_t sent = hash;
        if (_options.FalseHashChance > 0 && std::bernoulli_distribution(_options.FalseHashChance)(_falseHashRandom)) {
            // Flipping every bit always gives another value, so a client that simulated correctly
            // is sure to see a difference.
            sent = ~hash;
            if (_onFalseHash)
                _onFalseHash(room.ID, frame);
        }
        SendToAll(room, kCheckState, CheckStateNotifyPayloadHelper::GetBytes(CheckStateNotifyPayload{frame, sent}),
                  true);
    });

    std::vector<ZQ::AI::ZQAgentParameter> bots;
    for (int32_t place = room.HumanCount(); place < plan.PlayerCount; ++place) {
        if (!plan.BotBrain)
            break;
        // BotBrain may give nothing for a character. That place stays in the battle, with no agent
        // to move it.
        if (const auto brain = plan.BotBrain(parameter.PlayerBattleEntryDatas[place].CharacterID))
            bots.push_back({place, *brain});
    }
    if (!bots.empty()) {
        // The bots are given a function that asks the battle for its state each time, so they look
        // at the current state and not at the one from the start.
        Game* battle = room.Battle.get();
        room.Bots = ZQ::AI::ZQAIManagerGenerator::Generate([battle] { return &battle->GameState(); });
        room.Bots->AddAI(bots, true);
        room.Bots->OnSendInputEvent.Add([&room, this](const InputEvent& decided) {
            // A bot decides on the frame the room is about to simulate, which reaches the clients late, as a far
            // player's input does.
            InputEvent input = decided;
            input.Frame = room.ServerFrame() + 1;
            input.SerialNumber = 0;
            // Relayed only once the room's own manager has taken it. An input the room does not
            // simulate must not reach the clients, or their battles would part from its own.
            if (room.Inputs->TryAddInputEvent(input.PlayerIndex, input) == AddInputResult::Successful)
                Relay(room, input);
        });
    }

    GameInitParameter sent = room.Start;
    if (_editStart)
        _editStart(sent);
    const Bytes startBytes = StartGameNotifyPayloadHelper::GetBytes(sent);
    const int64_t offset = room.Battle->GameState().Setting->GameStartOffsetFrame.LogicFrame();
    // The clock opens at minus the start offset: with an offset of 180 frames it begins at -180
    // and reaches 0 when the fight begins.
    room.Clock = FrameCounter::Create({-offset, 0}, GameConstants::TicksPerFrameUnit, GameConstants::FrameUnitPerFrame);
    // Those gone before the start are out of the battle from the fight's first frame, in every copy of it.
    for (const int32_t place : room.NeverPlayed)
        TakeOut(room, place, 0);
    // StartSent was empty until here, so the leave commands just made by TakeOut were stored but
    // sent to nobody. CatchUp delivers them, after the start message that they need.
    for (const auto& [place, serial] : room.SessionByPlace) {
        room.StartSent.insert(serial);
        Send(serial, kStartSync, startBytes, true);
        CatchUp(room, serial);
    }
    FuncInfo("Room {0} starts with {1} players, {2} of them bots, on seed {3}", room.ID, plan.PlayerCount, bots.size(),
             parameter.RandomSeed);
}

// One pass of a running room: serves sessions that are new since the start, sends the time, then
// simulates up to the target and reports what was settled on the way. It needs the battle that
// StartBattle makes.
void RoomStandin::Advance(Room& room) {
    // Whoever connects after the start hears the notice and the start at once, and the clock tells it the time.
    for (const auto& [place, serial] : room.SessionByPlace) {
        if (!room.StartSent.insert(serial).second)
            continue;
        if (room.ReadySent.insert(serial).second)
            Send(serial, kReadyToStart, ZQRoomAgent::WriteReadyToStart(room.ID, _options.ReadySeconds), true);
        GameInitParameter sent = room.Start;
        if (_editStart)
            _editStart(sent);
        Send(serial, kStartSync, StartGameNotifyPayloadHelper::GetBytes(sent), true);
        CatchUp(room, serial);
    }

    Game& battle = *room.Battle;
    const FrameFraction clock = room.Now();
    // Measured from the last signal and not on fixed frames, so after a long pause one signal goes
    // out instead of all that were due.
    if (clock.Frame() >= room.LastSignalFrame + _options.SignalFrames) {
        room.LastSignalFrame = clock.Frame();
        SendToAll(room, kPeriodicSignal,
                  PeriodicSignalPayloadHelper::GetBytes(PeriodicSignalPayload{clock.Frame(), clock.Fraction()}), false);
    }

    // Staying behind the clock leaves inputs time to arrive before their frame is simulated. At
    // clock 130.5 with 10 grace frames the target is 120.5, and a battle at 118 goes there by 119,
    // 120 and 120.5.
    const FrameFraction target = clock - FrameFraction(_options.GraceFrames, 0);
    while (battle.LastUpdateFrame < target) {
        // Frame by frame, so that the bots decide on what they see of each.
        const int64_t next = battle.LastUpdateFrame.Frame() + 1;
        const FrameFraction step = std::min(target, FrameFraction(next, 0));
        // The bots decide before the frame is simulated: with the battle at 120 they are asked for
        // 121, the frame their inputs are then stamped with. They are not asked before the fight
        // begins.
        if (room.Bots && next > 0)
            room.Bots->Update(next);
        battle.Update(step);
        battle.ClearOutputEventBuffer();
        // Closes the frames just simulated: an input for one of them would come too late to count.
        // The first open frame is the one that the bots' inputs are stamped with.
        room.Inputs->SetLowerBound(battle.LastUpdateFrame.Frame() + 1);
        room.Commands->SetLowerBound(battle.LastUpdateFrame.Frame() + 1);
        // Stands before the announcement below, so that a winner by time is announced in the same
        // step as any other.
        if (_options.TimeLimitFrames && !battle.WinnerDecided &&
            battle.LastUpdateFrame.Frame() >= *_options.TimeLimitFrames)
            DecideByTimeLimit(battle);
        if (battle.WinnerDecided && !room.WinnerSent) {
            room.WinnerSent = true;
            SendToAll(
                room, kWinnerAnnounce,
                WinnerAnnounceDataPayloadHelper::GetBytes(WinnerAnnounceData{battle.WinningFrame, battle.WinnerTeam}),
                true);
        }
        // Looked at after every step, so that a team's ranking and scores are those of the moment
        // it fell, even when one pass simulates many frames.
        PlaceSettledTeams(room);
        // This comes some time after the winner is known, because the battle lingers until
        // EndFrame. Any frames left before the target are not simulated.
        if (battle.LastUpdateFrame.Frame() >= battle.EndFrame) {
            SendToAll(room, kEndGame, ByteArrayExtension::GetBytes(battle.EndFrame), true);
            room.State = Room::Phase::Ended;
            FuncInfo("Room {0} ends at frame {1}, team {2} won", room.ID, battle.EndFrame, battle.WinnerTeam);
            return;
        }
    }
}

// The handler is called by the room thread's pass without _mutex, unlike the one for false hashes,
// which is called with it held.
void RoomStandin::OnTeamsPlaced(std::function<void(const RoomOutcome&)> handler) {
    const std::lock_guard lock(_mutex);
    _onTeamsPlaced = std::move(handler);
}

void RoomStandin::OnFalseHash(std::function<void(int32_t, int64_t)> handler) {
    const std::lock_guard lock(_mutex);
    _onFalseHash = std::move(handler);
}

// Collects all teams settled since the last call into one outcome, each team once. Teams of bots
// alone are marked as placed too, because PlayerLeft works out a place from the number of placed
// teams.
void RoomStandin::PlaceSettledTeams(Room& room) {
    const Game& battle = *room.Battle;
    const GameState& state = battle.GameState();
    RoomOutcome outcome{room.ID, room.Plan.TeamSize, {}};
    for (int32_t position = 0; position < state.TeamInfos.Length(); ++position) {
        const TeamInfo& team = state.TeamInfos[position];
        if (room.PlacedTeams.contains(team.TeamID))
            continue;
        // The battle's own rule: a team is out once none of its characters is standing, also one whose player left.
        bool stands = false;
        for (const int32_t member : team.MemberIDs)
            stands = stands || (state.PlayerCharacterStates.HasIndex(member) &&
                                state.PlayerCharacterStates[member].LifePhase != LifePhase::Dead);
        // The end of the battle fixes every place, also of a battle that ends without a winner.
        const bool over = battle.WinnerDecided || battle.LastUpdateFrame.Frame() >= battle.EndFrame;
        if (stands && !over)
            continue;
        room.PlacedTeams.insert(team.TeamID);
        // The ranks are looked up by the team's position in the list, not by its id. Where there
        // is no rank above 0, the team gets the last place, which is the number of teams.
        int32_t ranking = state.TeamRanks.HasIndex(position) && state.TeamRanks[position] > 0
                              ? state.TeamRanks[position]
                              : state.TeamInfos.Length();
        if (battle.WinnerDecided && team.TeamID == battle.WinnerTeam)
            ranking = 1;
        bool human = false;
        for (const int32_t member : team.MemberIDs) {
            // Results go to humans alone. One who left is skipped because PlayerLeft has already
            // dealt with that player, and a second result would count twice.
            if (member < 0 || member >= room.HumanCount() || !state.PlayerBattleScores.HasIndex(member) ||
                room.HasLeft(member))
                continue;
            const PlayerBattleScore& score = state.PlayerBattleScores[member];
            outcome.Players.push_back(
                {room.Plan.Players[member].PlayerID, ranking, score.KillCount, score.AssistCount});
            human = true;
        }
        if (human)
            FuncInfo("Room {0} places team {1} {2}", room.ID, team.TeamID, ranking);
    }
    if (!outcome.Players.empty())
        _placed.push_back(std::move(outcome));
}

// The team with the most living characters wins. This changes the room's battle only, and the
// clients learn of it from the winner announcement that follows.
void RoomStandin::DecideByTimeLimit(Game& battle) {
    const GameState& state = battle.GameState();
    std::map<int32_t, int32_t> living;
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        if (state.PlayerCharacterStates[player].LifePhase != LifePhase::Dead)
            ++living[state.Players[player].TeamID];
    }
    int32_t winner = -1;
    int32_t most = 0;
    for (const auto& [team, count] : living) {
        // The map runs through the team ids upwards and only a higher count replaces the leader,
        // so a tie goes to the lowest id: with 2 alive in both team 0 and team 2, team 0 wins.
        // With nobody alive the winner stays -1.
        if (count > most) {
            most = count;
            winner = team;
        }
    }
    const int64_t frame = battle.LastUpdateFrame.Frame();
    battle.WinnerDecided = true;
    battle.WinnerTeam = winner;
    battle.WinningFrame = frame;
    // The battle is not over yet: the room goes on simulating until this frame, as after a win by
    // fighting.
    battle.EndFrame = frame + state.Setting->GameEndLingeringFrame.LogicFrame();
    FuncInfo("The time limit decides for team {0} at frame {1}", winner, frame);
}

// A payload that cannot be read leaves info empty, and so ends in the same refusal as an unknown
// token or the token of an ended room.
void RoomStandin::OnAuthenticate(Session& session, int16_t, const Payload& payload) {
    std::optional<TokenAuthInfo> info;
    try {
        info = Serializer::Get<TokenAuthInfo>(payload);
    } catch (const std::exception&) {
    }
    const std::lock_guard lock(_mutex);
    for (const auto& [id, room] : _rooms) {
        if (!info || !info->Token)
            break;
        const auto found = room->PlaceByToken.find(*info->Token);
        if (found == room->PlaceByToken.end() || room->State == Room::Phase::Ended)
            continue;
        const int32_t place = found->second;
        // Replaces any older session of the place. Commands still coming from the old one then
        // match no place and are refused or dropped.
        room->SessionByPlace[place] = session.SerialNumber;
        const AuthResponse response{AuthResult::Success, room->Plan.Players[place].PlayerID,
                                    "room-" + std::to_string(session.SerialNumber)};
        session.SendCommand(SubsystemCategory::ServiceSystem, ServiceCommand::AuthFinished,
                            AuthResponseExtension::GetBytes(response));
        _wake.notify_all();
        return;
    }
    FuncWarn("A room connection shows an unknown token");
    const AuthResponse refused{AuthResult::IOKeyError, 0, std::string()};
    session.SendCommand(SubsystemCategory::ServiceSystem, ServiceCommand::AuthFinished,
                        AuthResponseExtension::GetBytes(refused));
}

// The caller holds _mutex and uses the result under that same lock. The place is written only when
// the session is found.
RoomStandin::Room* RoomStandin::RoomOf(const Session& session, int32_t* place) {
    for (const auto& [id, room] : _rooms) {
        for (const auto& [own, serial] : room->SessionByPlace) {
            if (serial == session.SerialNumber) {
                *place = own;
                return room.get();
            }
        }
    }
    return nullptr;
}

void RoomStandin::OnRoomCommand(Session& session, int16_t command, const Payload& payload) {
    const std::lock_guard lock(_mutex);
    int32_t place = -1;
    Room* room = RoomOf(session, &place);
    if (!room) {
        FuncWarn("Room command {0} from a session in no room", command);
        return;
    }
    // An uplink stall alone is enough to queue here, while Send looks at the latency only.
    // ReleaseDue later hands the command to the same HandleRoomCommand.
    if (_latency.DelayMilliseconds > 0 || _latency.JitterMilliseconds > 0 || _uplinkStallMilliseconds > 0) {
        _delayed.push_back(
            {DueTicks(session.SerialNumber, false), session.SerialNumber, command, payload, true, false});
        return;
    }
    HandleRoomCommand(*room, place, session.SerialNumber, command, payload);
}

void RoomStandin::HandleRoomCommand(Room& room, int32_t place, uint32_t serial, int16_t command,
                                    const Payload& payload) {
    switch (command) {
    case kPing:
        // The payload handed in still holds the zeroed trailer behind the record: the echo is the record alone.
        Send(serial, kPing, PingInfoExtension::GetBytes(PingInfoExtension::GetPingInfo(payload)), false);
        return;
    case kLeaveRoom: PlayerLeft(room, place); return;
    case kInput: OnInputs(room, place, serial, payload); return;
    case kSystemCommand: {
        if (!room.Battle || !_options.Developer)
            return;
        std::vector<PlayerSystemCommand> buffer;
        for (PlayerSystemCommand relayed : ArrayHelper::ReadBinary(Serializer::RequirePayload(payload), buffer)) {
            // Only the room says who has left.
            if (relayed.PlayerIndex != place || relayed.Type == PlayerSystemCommandType::Leave)
                continue;
            // A frame holds one command of each player: one that comes in the same frame as an earlier one, such as
            // a line sent for each teammate at once, takes the next frame that is free.
            relayed.Frame = room.Now().Frame() + kSystemCommandLeadFrames;
            // Two commands of one player that arrive at room frame 500 take effect at 520 and 521.
            // The clients get the frame set here, not the one that the sender wrote.
            while (room.Commands->TryGetInputEvent(relayed.Frame, place))
                ++relayed.Frame;
            if (room.Commands->TryAddInputEvent(place, relayed) != AddInputResult::Successful)
                continue;
            Relay(room, relayed);
        }
        return;
    }
    case kSync: {
        if (!room.Battle)
            return;
        BinaryWriter writer;
        // This is the state of the last simulated frame, so it lies behind the room's clock by the
        // grace frames.
        GameStateExtension::WriteBinary(room.Battle->GameState(), writer);
        Bytes snapshot = writer.TakeBytes();
        // Cut to half, for example 1000 bytes to 500, so that the client gets a snapshot that ends
        // too early. It is counted as a sync all the same.
        if (_breakSnapshots)
            snapshot.resize(snapshot.size() / 2);
        ++room.Syncs;
        Send(serial, kSyncNotify, std::move(snapshot), true);
        return;
    }
    default: FuncWarn("Room command {0} is not handled", command);
    }
}

void RoomStandin::PlayerLeft(Room& room, int32_t place, bool forsaken) {
    // Only a player who was there leaves, unless match-making gave the place up.
    const bool connected = room.SessionByPlace.erase(place) > 0;
    // The session is already taken out above, so the one who leaves gets none of the messages that
    // follow. A second leave of the same place stops here, which keeps Left free of duplicates.
    if ((!connected && !forsaken) || place >= room.HumanCount() || room.HasLeft(place))
        return;
    const int64_t playerId = room.Plan.Players[place].PlayerID;
    room.Left.push_back(place);
    FuncInfo("Player {0} left room {1}", playerId, room.ID);
    if (room.State == Room::Phase::Ended) {
        // The places are settled: the others, still on the end screen, only hear that the player went.
        SendToAll(room, kLeaveRoom, ByteArrayExtension::GetBytes(playerId), true);
        return;
    }
    // Tick counts the place as filled from now on, and StartBattle takes the character out at
    // frame 0.
    if (room.State != Room::Phase::Running) {
        // Gone before the battle began: the others hear it with the start.
        room.NeverPlayed.insert(place);
        return;
    }
    // The others see them go, instead of a body that stands still.
    SendToAll(room, kLeaveRoom, ByteArrayExtension::GetBytes(playerId), true);
    if (room.NeverPlayed.contains(place)) {
        // Nobody ever played the character: it is out of the battle, and counts for its team no longer.
        TakeOut(room, place, room.Now().Frame() + kSystemCommandLeadFrames);
        return;
    }
    // One who leaves a team that still stands is out there and then, placed as the team would be were it out now,
    // and has no share in what the team does after.
    const GameState& state = room.Battle->GameState();
    const int32_t team = state.Players.HasIndex(place) ? state.Players[place].TeamID : -1;
    // No result when the team has already been placed, since PlaceSettledTeams has then dealt with
    // this player.
    if (team < 0 || room.PlacedTeams.contains(team) || !state.PlayerBattleScores.HasIndex(place))
        return;
    // The place is the number of teams not yet placed, the player's own among them: with 5 teams,
    // 2 of them placed, the player comes 3rd.
    const int32_t standing = state.TeamInfos.Length() - static_cast<int32_t>(room.PlacedTeams.size());
    const PlayerBattleScore& score = state.PlayerBattleScores[place];
    // Only the player is placed. The team stays open, and PlaceSettledTeams ranks the remaining
    // members when it falls.
    _placed.push_back({room.ID, room.Plan.TeamSize, {{playerId, standing, score.KillCount, score.AssistCount}}});
    FuncInfo("Room {0} places player {1}, who left, {2}", room.ID, playerId, standing);
}

// Ends a character by a command in the battle's own stream, so that the room and each client carry
// it out on the same frame. Sessions that join later get it through CatchUp. Once a winner is
// decided it does nothing.
void RoomStandin::TakeOut(Room& room, int32_t place, int64_t frame) {
    if (!room.Battle || room.Battle->WinnerDecided)
        return;
    // Never before the fight begins: the command window starts at its first frame.
    PlayerSystemCommand leave{std::max<int64_t>(0, frame), place, PlayerSystemCommandType::Leave, {}};
    // A player can have one command in a frame, so an earlier one moves the leave to the next free
    // frame.
    while (room.Commands->TryGetInputEvent(leave.Frame, place))
        ++leave.Frame;
    if (room.Commands->TryAddInputEvent(place, leave) != AddInputResult::Successful) {
        FuncWarn("Room {0} cannot take place {1} out of its battle at frame {2}", room.ID, place, leave.Frame);
        return;
    }
    FuncInfo("Room {0} takes place {1} out of its battle at frame {2}", room.ID, place, leave.Frame);
    Relay(room, leave);
}

void RoomStandin::Forsake(const std::string& token) {
    // Taken up by the rooms' next pass, which may talk to the players: the caller may hold the gateway's lock.
    const std::lock_guard lock(_mutex);
    // The flag tells whether the place is given up only if nobody holds it: false here, so a
    // connected player is sent away too.
    _forsaken.emplace_back(token, false);
    _wake.notify_all();
}

void RoomStandin::ForsakeUntaken(const std::string& token) {
    const std::lock_guard lock(_mutex);
    _forsaken.emplace_back(token, true);
    _wake.notify_all();
}

void RoomStandin::EndForsaken() {
    // The list is taken as a whole and each token is tried once. One that belongs to no room is
    // forgotten.
    for (const auto& [token, untakenOnly] : std::exchange(_forsaken, {})) {
        for (const auto& [id, room] : _rooms) {
            const auto found = room->PlaceByToken.find(token);
            if (found == room->PlaceByToken.end())
                continue;
            const int32_t place = found->second;
            // Stops the search and does not go on to other rooms, because a token belongs to one
            // room.
            if (room->HasLeft(place) || (untakenOnly && room->SessionByPlace.contains(place)))
                break;
            // One who never came has played nothing, also when the battle has begun without them.
            if (!room->SessionByPlace.contains(place))
                room->NeverPlayed.insert(place);
            // The session is ended before PlayerLeft, which erases the serial needed to find it.
            if (const auto session = room->SessionByPlace.find(place); session != room->SessionByPlace.end())
                _server->EndSession(session->second);
            PlayerLeft(*room, place, true);
            break;
        }
    }
}

// Treats a player whose connection has been gone for RejoinSeconds as one who left. A shorter
// break costs nothing, and an ended room is left alone.
void RoomStandin::EndLostConnections(Room& room) {
    if (room.State == Room::Phase::Ended)
        return;
    const auto rejoin = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(_options.RejoinSeconds));
    // Gathered first and handled afterwards, because PlayerLeft erases from SessionByPlace, which
    // must not happen during the walk over it.
    std::vector<std::pair<int32_t, uint32_t>> lost;
    for (const auto& [place, serial] : room.SessionByPlace) {
        if (_server->TimeWithoutConnection(serial) >= rejoin)
            lost.emplace_back(place, serial);
    }
    for (const auto& [place, serial] : lost) {
        if (place < room.HumanCount())
            FuncInfo("The room connection of player {0} ended without a word", room.Plan.Players[place].PlayerID);
        _server->EndSession(serial);
        PlayerLeft(room, place);
    }
}

// Judges each input in the payload by itself, so one refused input does not hold up those after
// it. Inputs that come before the battle exists get no answer.
void RoomStandin::OnInputs(Room& room, int32_t place, uint32_t serial, const Payload& payload) {
    if (!room.Battle)
        return;
    std::vector<InputEvent> buffer;
    for (const InputEvent& input : ArrayHelper::ReadBinary(Serializer::RequirePayload(payload), buffer)) {
        // The refusal names the room's simulated frame next to the input's own, so that the client
        // can see how far apart the two are.
        const auto reject = [&] {
            Send(serial, kDiscardInput,
                 InputDiscardInfoExtension::GetBytes(
                     InputDiscardInfo{input.SerialNumber, input.Frame, room.ServerFrame()}),
                 true);
        };
        // Nobody plays under another's index.
        if (input.PlayerIndex != place) {
            reject();
            continue;
        }
        // A resend of an input already taken is acknowledged under its new number and not relayed again.
        if (room.Inputs->TryGetInputEvent(input.Frame, place)) {
            Send(serial, kAckInput, ByteArrayExtension::GetBytes(input.SerialNumber), true);
            continue;
        }
        // The room takes the input before it acknowledges or relays it, so whatever the clients
        // simulate is also in the room's own battle. An input for a frame already simulated is
        // refused here.
        if (room.Inputs->TryAddInputEvent(place, input) != AddInputResult::Successful) {
            reject();
            continue;
        }
        Send(serial, kAckInput, ByteArrayExtension::GetBytes(input.SerialNumber), true);
        Relay(room, input);
    }
}

} // namespace Dravik::Standin
