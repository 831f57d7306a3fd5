#pragma once

#include "design/rank/RankingPeriodCalculators.h"
#include "design/tables/TableRows.h"
#include "harness/standin/MatchStandin.h"
#include "harness/standin/RoomStandin.h"
#include "net/records/RankScoreRecords.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Dravik::Standin {

/// The rank score service behind the global service, kept in `rank.json` of the data folder: each player's score,
/// rank level and counts per mode, the daily, weekly and monthly boards of each mode, and the rewards that finished
/// board periods left. A battle's points follow the battle-reward table by rank level and placing; a rank level is
/// the highest whose points the score has reached. When a board's period is over, its places earn the bags of the
/// rank-reward table, and a fresh board begins. Rewards are handed out by the reward fetch, whose bags are credited
/// before it is answered. The developers' requests (4 and 5) are refused unless the stand-in runs with developer
/// rights.
class RankStandin {
public:
    enum Command : int16_t {
        SelfRankScore = 0,
        GroupRankScore = 1,
        CheckReward = 2,
        GetReward = 3,
        GiveBattleScore = 4,
        GiveRankingReward = 5,
        BattleResult = 6,
    };

    /// Credits `count` bags of a kind to a player.
    using BagCredit = std::function<void(int64_t playerId, int32_t bagID, int32_t count)>;

    /// The service's answers and pushes go through `send`; `nameOf` gives a player's name for the boards.
    RankStandin(PlayerSender send, std::function<std::string(int64_t playerId)> nameOf,
                const std::filesystem::path& content, std::filesystem::path dataDir, bool developer);

    /// A command of the rank category from that player.
    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);

    void SetBagCredit(BagCredit credit) { _creditBags = std::move(credit); }
    /// Holds back every battle result from now on, as a server that has lost track of a battle would.
    void WithholdResults(bool value);
    /// Scores the battle for the humans of teams whose place is fixed, and tells each of them the outcome at once.
    void OnTeamsPlaced(const RoomOutcome& outcome);

private:
    struct Line {
        int32_t Score = 0;
        int32_t BattleCount = 0;
        int32_t KillCount = 0;
        int32_t PlaceSum = 0;
    };
    struct Standing : Line {
        int32_t Group = 1;
    };
    struct Reward {
        int64_t StartTicks = 0;
        int32_t Mode = 0;
        int32_t Group = 0;
        int32_t Ranking = 0;
        Line Final;
        int32_t ItemID = 0;
        int32_t ItemCount = 0;
        bool IsReceived = false;
    };
    struct Player {
        std::map<int32_t, Standing> Modes;
        std::vector<Reward> Rewards;
    };
    struct Board {
        int64_t StartTicks = 0;
        std::map<int64_t, Line> Lines;
    };
    void Send(int64_t playerId, int16_t command, const Net::Payload& payload);
    Player& PlayerOf(int64_t playerId);
    Board& BoardOf(int32_t mode, int32_t group);
    /// Closes every board whose period is over, rewarding its places.
    void CloseFinishedBoards();
    void Close(int32_t mode, int32_t group, const Board& board);
    void Grant(int64_t playerId, int32_t mode, int32_t group, int64_t startTicks, int32_t ranking, const Line& line);
    void AddScore(int64_t playerId, int32_t mode, int32_t points, int32_t kills, int32_t place, bool counts);
    std::vector<Net::RankScore::RankScoreData> BoardLines(int32_t mode, int32_t group);
    int32_t LevelOf(int32_t score) const;
    int64_t PeriodStart(int32_t group, DateTime now) const;
    std::vector<Net::RankScore::RankingReward> Unreceived(int64_t playerId, bool markReceived);
    void Load(const std::filesystem::path& content);
    void Restore();
    void Save() const;

    PlayerSender _send;
    std::function<std::string(int64_t)> _nameOf;
    std::filesystem::path _file;
    bool _developer = false;
    BagCredit _creditBags;
    /// By the points they need.
    std::vector<Gameplay::AttributeData::ZQ_RankLevelAttrData> _levels;
    std::vector<Gameplay::AttributeData::ZQ_BattleRewardAttrData> _battleRewards;
    std::vector<Gameplay::AttributeData::ZQ_RankRewardAttrData> _rankRewards;
    /// By board group; a group without its setting row keeps the period of an empty row.
    std::map<int32_t, std::unique_ptr<ZQ::RankScore::IRankingPeriodCalculator>> _periods;

    /// The state is reached from the gateway's handlers and from the rooms' thread.
    mutable std::recursive_mutex _mutex;
    bool _withhold = false;
    std::map<int64_t, Player> _players;
    /// By mode, then by board group.
    std::map<std::pair<int32_t, int32_t>, Board> _boards;
};

} // namespace Dravik::Standin
