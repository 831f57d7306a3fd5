#include "harness/standin/BattleItemStandin.h"
#include "harness/standin/BroadcastStandin.h"
#include "harness/standin/ChargeStandin.h"
#include "harness/standin/FriendStandin.h"
#include "harness/standin/GatewayStandin.h"
#include "harness/standin/LogCollector.h"
#include "harness/standin/LoginStandin.h"
#include "harness/standin/LuckyBagStandin.h"
#include "harness/standin/MatchStandin.h"
#include "harness/standin/NewTeamStandin.h"
#include "harness/standin/OutfitStandin.h"
#include "harness/standin/PartyStandin.h"
#include "harness/standin/RankStandin.h"
#include "harness/standin/RoomStandin.h"
#include "harness/standin/SalonStandin.h"
#include "harness/standin/ShopStandin.h"
#include "harness/standin/StandinCatalog.h"
#include "harness/standin/StandinGameData.h"
#include "harness/standin/StandinServer.h"
#include "harness/standin/StoreCatalog.h"
#include "harness/standin/WalletStandin.h"
#include "harness/standin/WebStandin.h"

#include "foundation/common/Shutdown.h"
#include "foundation/time/IClock.h"
#include "foundation/time/TimeX.h"
#include "net/records/BroadcastRecords.h"
#include "net/records/TeamRecords.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

// Serves on loopback until its standard input closes (kUsage lists its options and input lines). The first lines name
// the ports: "tcp <port>", "udp <port>" and "gateway <port>", and with "--web <folder>" also "http <port>" for the
// remote configuration and the bundles in that folder. It also stops on SIGTERM or SIGINT, ending every gateway link
// first. A room told to send false hashes says each as "false hash <room> <frame>". A port that another program holds,
// or a data folder that another stand-in holds, ends it with status 1 and the reason.
namespace {

using Dravik::Standin::LoginStandin;

constexpr const char* kUsage = R"(Usage: zq-standin [OPTIONS]
Serves every online service of the game on loopback until its standard input closes, and prints its ports.

  --data-dir DIR             keep the accounts, wallets and the rest here; without it they last as long as the process
  --content DIR              the game's content (by default the nearest folder "content" beside or above the program)
  --gateway-port PORT        the sign-in gateway's port (0, the default, lets the system choose)
  --web DIR                  serve this folder over HTTP, where "/log" also collects the game's events
  --http-port PORT           the port of that web side
  --developer                grant the developers' requests
  --room-time-limit FRAMES   end a battle still undecided at this logic frame
  --room-delay MS            hold every room command this long each way
  --room-jitter MS           and up to this much longer
  --room-drop P              the chance, from 0 to 1, that a room frame is lost,
  --room-duplicate P         sent twice
  --room-corrupt P           or has a byte flipped
  --room-false-hashes P      the share of the rooms' state hashes sent altered
  --room-break-snapshots     cut every snapshot short

Lines on its input: "cut" resets every connection; "broadcast TEXT" announces TEXT to every signed-in player; "rank
withhold" and "rank release" hold the battles' results back and let them go; "battleitems refuse" and "battleitems
accept" refuse and allow loadout changes; "store hold" makes orders and bag openings without answering them, and
"store hold opens" only the openings, until "store answer", or "store release", which also sends the answers held,
late; "clock SECONDS" steps the wall clock by SECONDS, either way, while every duration goes on.
)";

/// Holds the data folder for this stand-in alone while it runs, by a lock on a file in it, as the game holds its own:
/// two stand-ins on one folder would each hand out the same player ids and write over each other's accounts. The
/// system lets go of the lock with the process, so one that was killed leaves none behind. False while another holds
/// it.
bool HoldDataFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const std::string file = (std::filesystem::path(folder) / "zq-standin.lock").string();
    // Left open until the process ends.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        std::fprintf(stderr, "zq-standin cannot make %s: %s\n", file.c_str(), std::strerror(errno));
        return false;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    std::fprintf(stderr, "zq-standin: another stand-in keeps its data in %s\n",
                 std::filesystem::absolute(folder).string().c_str());
    ::close(descriptor);
    return false;
}

/// The whole of the text as a number; std::invalid_argument when it is not one or does not fit.
template <class T>
T Number(const char* text) {
    T value{};
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end)
        throw std::invalid_argument(text);
    return value;
}

/// Runs its work when it goes out of scope.
struct AtScopeEnd {
    std::function<void()> Work;
    ~AtScopeEnd() { Work(); }
};

/// Party and match-making on the global service.
struct PartyAndMatch {
    PartyAndMatch(LoginStandin& login, Dravik::Standin::RoomStandin& rooms, const std::filesystem::path& content)
        : Send([&login](int64_t playerId, Dravik::Net::SubsystemCategory category, int16_t command,
                        const Dravik::Net::Payload& payload) {
              login.SendToPlayer(playerId, LoginStandin::kGlobalServiceId, category, command, payload);
          }),
          // Parties that get ready within a moment of each other share a room.
          Match(Send, Dravik::Standin::OpenRoomsIn(rooms, &Dravik::Standin::GiveBots),
                Dravik::Standin::LoadMatchPresets(content), std::chrono::milliseconds(1500)),
          Party(
              Send, [&login](int64_t playerId) { return login.PlayerName(playerId); }, Match) {
        login.Register(
            LoginStandin::kGlobalServiceId, Dravik::Net::SubsystemCategory::TeamSubsystem,
            [this, &login](Dravik::Standin::GatewayLink& link, int16_t command, const Dravik::Net::Payload& payload) {
                if (Dravik::Standin::NewTeamStandin::Serves(command))
                    return NewTeam.Handle(link.PlayerId, command, payload);
                Party.Handle(link.PlayerId, command, payload);
                // A lobby that opens asks for its party: a game that took its account over from another one still
                // playing hears it there, where the lobby can tell its player.
                if (command == static_cast<int16_t>(Dravik::Net::Team::TeamCommands::CreateTeamReq) && TellTakeOver &&
                    login.TakeOverNoticeDue(link.PlayerId))
                    TellTakeOver(link.PlayerId);
            });
        // A player whose last link left the global service is out of their party at once.
        login.OnLeft(LoginStandin::kGlobalServiceId, [this, &login](Dravik::Standin::GatewayLink& link) {
            const auto online = login.Gateway().PlayersOn(LoginStandin::kGlobalServiceId);
            if (!std::ranges::binary_search(online, link.PlayerId))
                Party.OnSignedOut(link.PlayerId);
        });
        // While a member's link is lost the others see them away, and one lost before loading a match found for
        // the party never plays it.
        login.Gateway().OnConnection([this](const Dravik::Standin::GatewayLink& link, bool connected) {
            Party.SetAway(link.PlayerId, !connected);
        });
        Match.ForsakeRoom = [&rooms](const Dravik::Net::RoomConnectionInfo& place) {
            rooms.Forsake(place.Token.value_or(""));
        };
        Match.ForsakeUntakenPlace = [&rooms](const std::string& token) { rooms.ForsakeUntaken(token); };
        login.Register(LoginStandin::kGlobalServiceId, Dravik::Net::SubsystemCategory::ZQMatchManger,
                       [this](Dravik::Standin::GatewayLink& link, int16_t command,
                              const Dravik::Net::Payload& payload) { Match.Handle(link.PlayerId, command, payload); });
    }

    Dravik::Standin::PlayerSender Send;
    /// Tells a player that its sign-in took the account over from another game, which was signed out.
    std::function<void(int64_t playerId)> TellTakeOver;
    Dravik::Standin::MatchStandin Match;
    Dravik::Standin::PartyStandin Party;
    /// The same category's request-and-answer protocol.
    Dravik::Standin::NewTeamStandin NewTeam{Send};
};

/// Friends and announcements on the global service; the salon, outfits, battle items and unlocks on the lobby service.
struct LobbyFeatures {
    LobbyFeatures(LoginStandin& login, const std::string& contentDir, const std::string& dataDir)
        : Catalog(Dravik::Standin::StandinCatalog::Load(contentDir.empty()
                                                            ? Dravik::Standin::StandinCatalog::DefaultContentDir()
                                                            : std::filesystem::path(contentDir))),
          Friends(login, dataDir), Broadcasts(login), Salon(login), Outfits(login, Catalog, dataDir),
          BattleItems(login, Catalog, dataDir), Unlocks(login, Catalog, dataDir) {}

    Dravik::Standin::StandinCatalog Catalog;
    Dravik::Standin::FriendStandin Friends;
    Dravik::Standin::BroadcastStandin Broadcasts;
    Dravik::Standin::SalonStandin Salon;
    Dravik::Standin::OutfitStandin Outfits;
    Dravik::Standin::BattleItemStandin BattleItems;
    Dravik::Standin::FeatureUnlockStandin Unlocks;
};

/// The wallet, the shop, lucky bags and charges on the lobby service. Outfits and accessories that are bought or
/// drawn go to the player's closet.
struct Store {
    Store(LoginStandin& login, LobbyFeatures& features, const std::filesystem::path& content,
          const std::string& dataDir)
        : Send([&login, this](int64_t playerId, Dravik::Net::SubsystemCategory category, int16_t command,
                              const Dravik::Net::Payload& payload) {
              if (HoldsAnswer(category, command)) {
                  const std::lock_guard lock(HeldMutex);
                  Held.push_back({playerId, category, command, payload});
                  return;
              }
              login.SendToPlayer(playerId, LoginStandin::kLobbyServiceId, category, command, payload);
          }),
          Login(login), Catalog(Dravik::Standin::StoreCatalog::Load(content)), Wallet(Send, dataDir),
          Shop(Send, Wallet, Catalog, dataDir), LuckyBags(Send, Wallet, Catalog, dataDir), Charge(Send, Wallet) {
        Wallet.AddKeeper({[this](int32_t item) { return OutfitOf(item).second != 0; },
                          [this, &features](int64_t playerId, int32_t item, int32_t count) {
                              const auto [type, outfit] = OutfitOf(item);
                              bool granted = true;
                              for (int32_t i = 0; i < count && granted; ++i)
                                  granted = features.Outfits.Grant(playerId, type, outfit);
                              if (granted)
                                  Shop.TellOutfitOwned(playerId, item);
                              return granted;
                          },
                          [this, &features](int64_t playerId, int32_t item) {
                              return features.Outfits.CountOf(playerId, OutfitOf(item).second);
                          }});
        // A character bought is opened to the player; one already open is refused, so the price goes back.
        Wallet.AddKeeper({[this](int32_t item) { return CharacterOf(item) != 0; },
                          [this, &features](int64_t playerId, int32_t item, int32_t count) {
                              return count == 1 && features.Unlocks.Unlock(playerId, CharacterOf(item));
                          },
                          [this, &features](int64_t playerId, int32_t item) {
                              return features.Unlocks.IsUnlocked(playerId, CharacterOf(item)) ? 1 : 0;
                          }});
        const auto route = [&login](Dravik::Net::SubsystemCategory category, auto& service) {
            login.Register(
                LoginStandin::kLobbyServiceId, category,
                [&service](Dravik::Standin::GatewayLink& link, int16_t command, const Dravik::Net::Payload& payload) {
                    service.Handle(link.PlayerId, command, payload);
                });
        };
        route(Dravik::Net::SubsystemCategory::BillingSubsystem, Shop);
        route(Dravik::Net::SubsystemCategory::LuckyBagSubsystem, LuckyBags);
        route(Dravik::Net::SubsystemCategory::ChargeSubsystem, Charge);
        for (const auto& accessory : features.Catalog.Accessories)
            AccessoryTypes[accessory.ID] = accessory.AccessoryType;
    }

    /// The closet slot and outfit of an outfit or accessory item; outfit 0 for any other item.
    std::pair<Dravik::Net::Outfit::OutfitType, int32_t> OutfitOf(int32_t itemID) const {
        constexpr int32_t kSkin = 4;
        constexpr int32_t kAccessory = 7;
        const auto* item = Catalog.FindItem(itemID);
        if (item && item->ItemType == kSkin)
            return {Dravik::Net::Outfit::OutfitType::Outfit, item->param01};
        const auto type = item ? AccessoryTypes.find(item->param01) : AccessoryTypes.end();
        if (item && item->ItemType == kAccessory && type != AccessoryTypes.end())
            return {static_cast<Dravik::Net::Outfit::OutfitType>(type->second), item->param01};
        return {Dravik::Net::Outfit::OutfitType::Outfit, 0};
    }

    /// While answers are held, an order or an opening of bags is made, with its pushes, but never answered, as when
    /// the link goes between the two.
    bool HoldsAnswer(Dravik::Net::SubsystemCategory category, int16_t command) const {
        return (HoldOrders && category == Dravik::Net::SubsystemCategory::BillingSubsystem &&
                command == Dravik::Standin::ShopStandin::Order) ||
               (HoldOpens && category == Dravik::Net::SubsystemCategory::LuckyBagSubsystem &&
                command == Dravik::Standin::LuckyBagStandin::OpenLuckyBag);
    }

    /// Answers from now on, and sends the answers held so far, late, to those still signed in.
    void ReleaseHeld() {
        HoldOrders = false;
        HoldOpens = false;
        std::vector<HeldAnswer> held;
        {
            const std::lock_guard lock(HeldMutex);
            held.swap(Held);
        }
        for (const HeldAnswer& answer : held)
            Login.SendToPlayer(answer.PlayerID, LoginStandin::kLobbyServiceId, answer.Category, answer.Command,
                               answer.Payload);
    }

    /// The character that a character item opens; 0 for any other item.
    int32_t CharacterOf(int32_t itemID) const {
        constexpr int32_t kCharacterUnlock = 8;
        const auto* item = Catalog.FindItem(itemID);
        return item && item->ItemType == kCharacterUnlock ? item->param01 : 0;
    }

    /// An answer made while answers are held.
    struct HeldAnswer {
        int64_t PlayerID = 0;
        Dravik::Net::SubsystemCategory Category{};
        int16_t Command = 0;
        Dravik::Net::Payload Payload;
    };

    Dravik::Standin::PlayerSender Send;
    LoginStandin& Login;
    Dravik::Standin::StoreCatalog Catalog;
    Dravik::Standin::WalletStandin Wallet;
    Dravik::Standin::ShopStandin Shop;
    Dravik::Standin::LuckyBagStandin LuckyBags;
    Dravik::Standin::ChargeStandin Charge;
    std::map<int32_t, int32_t> AccessoryTypes;
    std::atomic<bool> HoldOrders = false;
    std::atomic<bool> HoldOpens = false;
    std::mutex HeldMutex;
    std::vector<HeldAnswer> Held;
};

/// The system's clock with its wall time stepped by the "clock" lines, as a time server or a hand steps it; the
/// stopwatch, and so every duration of the stand-in, goes on untouched.
class SteppedClock final : public Dravik::IClock {
public:
    Dravik::TimeSpan Stopwatch() const override { return _system->Stopwatch(); }
    Dravik::DateTime UtcNow() const override { return _system->UtcNow() + Dravik::TimeSpan{_offset}; }

    void Step(Dravik::TimeSpan step) { _offset += step.Ticks; }

private:
    const std::shared_ptr<const Dravik::IClock> _system = Dravik::TimeX::SystemClock();
    std::atomic<int64_t> _offset = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Whoever reads the port lines may stop reading: the log must not kill the server then.
    std::signal(SIGPIPE, SIG_IGN);
    // Blocked in every thread, so that the main thread alone takes them, and in its own time.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::string webFolder;
    std::string dataDir;
    std::string contentDir;
    int gatewayPort = 0;
    int httpPort = 0;
    Dravik::Standin::RoomOptions roomOptions;
    Dravik::Standin::FaultPlan roomLatency;
    Dravik::Standin::FaultPlan roomFaults;
    bool breakSnapshots = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == "--developer") {
            // Developers' rights: commands that change a battle or an account.
            roomOptions.Developer = true;
            --i;
            continue;
        }
        if (option == "--room-break-snapshots") {
            breakSnapshots = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "option %s needs a value\n%s", option.c_str(), kUsage);
            return 2;
        }
        try {
            if (option == "--web")
                webFolder = argv[i + 1];
            else if (option == "--data-dir")
                dataDir = argv[i + 1];
            else if (option == "--content")
                contentDir = argv[i + 1];
            else if (option == "--room-delay")
                roomLatency.DelayMilliseconds = Number<int>(argv[i + 1]);
            else if (option == "--room-jitter")
                roomLatency.JitterMilliseconds = Number<int>(argv[i + 1]);
            else if (option == "--room-drop")
                roomFaults.Drop = Number<double>(argv[i + 1]);
            else if (option == "--room-duplicate")
                roomFaults.Duplicate = Number<double>(argv[i + 1]);
            else if (option == "--room-corrupt")
                roomFaults.Corrupt = Number<double>(argv[i + 1]);
            else if (option == "--room-false-hashes")
                roomOptions.FalseHashChance = Number<double>(argv[i + 1]);
            else if (option == "--room-time-limit")
                roomOptions.TimeLimitFrames = Number<int64_t>(argv[i + 1]);
            else if (option == "--gateway-port")
                gatewayPort = Number<int>(argv[i + 1]);
            else if (option == "--http-port")
                httpPort = Number<int>(argv[i + 1]);
            else {
                std::fprintf(stderr, "unknown option %s\n%s", option.c_str(), kUsage);
                return 2;
            }
        } catch (const std::invalid_argument&) {
            std::fprintf(stderr, "option %s takes a number, not \"%s\"\n", option.c_str(), argv[i + 1]);
            return 2;
        }
    }
    // A data folder that another stand-in holds ends this one with status 1 and the reason.
    if (!dataDir.empty() && !HoldDataFolder(dataDir))
        return 1;
    // A port that another program holds ends the stand-in with status 1 and the reason.
    try {
        Dravik::Standin::StandinServer server;
        Dravik::Standin::GatewayStandin gateway(static_cast<uint16_t>(gatewayPort));
        Dravik::Standin::LoginStandin login(gateway, dataDir);
        const std::filesystem::path content = contentDir.empty() ? Dravik::Standin::StandinCatalog::DefaultContentDir()
                                                                 : std::filesystem::path(contentDir);
        // The rooms play the battle on the same data as the clients.
        Dravik::Standin::InstallGameData(content);
        // Before the rooms, which tell it of their battles until they are gone.
        Dravik::Standin::RankStandin rank(
            [&login](int64_t playerId, Dravik::Net::SubsystemCategory category, int16_t command,
                     const Dravik::Net::Payload& payload) {
                login.SendToPlayer(playerId, LoginStandin::kGlobalServiceId, category, command, payload);
            },
            [&login](int64_t playerId) { return login.PlayerName(playerId); }, content, dataDir, roomOptions.Developer);
        login.Register(LoginStandin::kGlobalServiceId, Dravik::Net::SubsystemCategory::RankScoreSubsystem,
                       [&rank](Dravik::Standin::GatewayLink& link, int16_t command,
                               const Dravik::Net::Payload& payload) { rank.Handle(link.PlayerId, command, payload); });
        Dravik::Standin::RoomStandin rooms(roomOptions);
        rooms.SetLatency(roomLatency);
        rooms.Server().TcpFaults().SetPlan(roomFaults);
        rooms.BreakSnapshots(breakSnapshots);
        rooms.OnFalseHash([](int32_t room, int64_t frame) {
            std::printf("false hash %d %lld\n", static_cast<int>(room), static_cast<long long>(frame));
            std::fflush(stdout);
        });
        PartyAndMatch partyAndMatch(login, rooms, content);
        LobbyFeatures features(login, contentDir, dataDir);
        partyAndMatch.TellTakeOver = [&features](int64_t playerId) {
            features.Broadcasts.Tell(playerId, Dravik::Net::Broadcast::BroadcastType::TookOver,
                                     "Your account was in use in another game. That game has been signed out.");
        };
        Store store(login, features, content, dataDir);
        // Reward bags go into the wallet, which leaves them to the lucky-bag service.
        rank.SetBagCredit([&store](int64_t playerId, int32_t bagID, int32_t count) {
            const Dravik::Net::Charge::ItemIDCount bags[] = {{bagID, count}};
            store.Wallet.Credit(playerId, bags);
        });
        rooms.OnTeamsPlaced([&rank](const Dravik::Standin::RoomOutcome& outcome) { rank.OnTeamsPlaced(outcome); });
        features.Outfits.SetWallet(&store.Wallet);
        features.BattleItems.SetWallet(&store.Wallet);
        features.Friends.SetPartyOf([&partyAndMatch](int64_t playerId) {
            using View = Dravik::Standin::FriendStandin::PartyView;
            const auto* party = partyAndMatch.Party.PartyOf(playerId);
            if (!party)
                return View{};
            View view{party->TeamID, static_cast<int32_t>(party->Members.size())};
            if (partyAndMatch.Match.HasRoom(playerId))
                view.Activity = Dravik::Standin::FriendStandin::PartyActivity::InBattle;
            else if (partyAndMatch.Match.IsQueued(party->TeamID))
                view.Activity = Dravik::Standin::FriendStandin::PartyActivity::Matching;
            return view;
        });
        partyAndMatch.Party.SetOnChanged([&features](int64_t playerId) { features.Friends.OnPartyChanged(playerId); });
        // A room opens on match-making's own thread; the friend service is told under the gateway's lock, while it is
        // there.
        const auto friendsThere = std::make_shared<bool>(true);
        partyAndMatch.Match.OnPlaced = [&login, &features, friendsThere](const std::vector<int64_t>& players) {
            login.Gateway().RunLocked([&] {
                for (const int64_t player : players) {
                    if (*friendsThere)
                        features.Friends.OnPartyChanged(player);
                }
            });
        };
        const AtScopeEnd friendsGo{
            [&login, friendsThere] { login.Gateway().RunLocked([&] { *friendsThere = false; }); }};
        // A member shows what the player's character wears and the battle items of its loadout.
        partyAndMatch.Party.SetLoadoutOf([&features](int64_t playerId, int32_t characterId) {
            auto worn = features.Outfits.WornBy(playerId, characterId);
            Dravik::Net::PlayerCustomData loadout;
            loadout.OutfitIDs = std::move(worn.OutfitIDs);
            loadout.DyeID = std::move(worn.DyeIDs);
            std::vector<int32_t> items;
            for (const int32_t row : features.BattleItems.LoadoutOf(playerId, characterId))
                items.push_back(Dravik::Standin::ItemOfLevelRow(row));
            loadout.ItemIDs = std::move(items);
            return loadout;
        });
        std::printf("tcp %u\nudp %u\ngateway %u\n", static_cast<unsigned>(server.TcpPort()),
                    static_cast<unsigned>(server.UdpPort()), static_cast<unsigned>(gateway.Port()));
        Dravik::Standin::LogCollector collector(dataDir);
        std::unique_ptr<Dravik::Standin::WebStandin> web;
        if (!webFolder.empty()) {
            web = std::make_unique<Dravik::Standin::WebStandin>(webFolder, &collector, httpPort);
            std::printf("http %d\n", web->Port());
        }
        std::fflush(stdout);
        // "cut" resets every connection, as a lost network would; the end of the input stops the server.
        std::thread([&gateway, &server, &rooms, &features, &rank, &store] {
            std::string line;
            while (std::getline(std::cin, line)) {
                if (line == "cut") {
                    gateway.CutConnections();
                    server.CutConnections();
                    rooms.Server().CutConnections();
                } else if (line == "rank withhold" || line == "rank release") {
                    rank.WithholdResults(line == "rank withhold");
                } else if (line == "battleitems refuse" || line == "battleitems accept") {
                    features.BattleItems.RefuseSets(line == "battleitems refuse");
                } else if (line == "store hold" || line == "store hold opens" || line == "store answer") {
                    store.HoldOrders = line == "store hold";
                    store.HoldOpens = line != "store answer";
                } else if (line == "store release") {
                    store.ReleaseHeld();
                } else if (line.starts_with("broadcast ")) {
                    features.Broadcasts.Broadcast(line.substr(10));
                } else if (line.starts_with("clock ")) {
                    try {
                        const auto seconds = Number<int64_t>(line.c_str() + 6);
                        static const auto clock = [] {
                            auto stepped = std::make_shared<SteppedClock>();
                            Dravik::TimeX::SetClock(stepped);
                            return stepped;
                        }();
                        clock->Step(Dravik::TimeSpan::FromSeconds(static_cast<double>(seconds)));
                    } catch (const std::invalid_argument&) {
                        std::fprintf(stderr, "zq-standin: \"clock\" takes whole seconds, not %s\n", line.c_str() + 6);
                    }
                }
            }
            ::kill(::getpid(), SIGTERM);
        }).detach();
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Every link hears that the gateway goes before it does.
        gateway.Shutdown();
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "zq-standin cannot listen: %s\n", error.what());
        Dravik::Shutdown::Run();
        return 1;
    }
    Dravik::Shutdown::Run();
    return 0;
}
