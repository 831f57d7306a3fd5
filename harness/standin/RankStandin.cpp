/*
 * Turns finished battles into scores, keeps three period boards for both modes, and pays out
 * rewards when a period ends. Gateway commands enter through Handle and battle outcomes through
 * OnTeamsPlaced; both take the mutex and close finished boards first, so whatever follows reads
 * and writes the running period. AddScore feeds a player's lasting standing and the board lines
 * together, while Close turns a finished board into stored rewards that wait until they are
 * fetched. The private helpers take no lock themselves and rely on the caller holding it. Changes
 * are written out as one whole document, which the constructor reads back.
 */
#include "harness/standin/RankStandin.h"

#include "design/tables/TableFile.h"
#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "harness/standin/JsonFile.h"
#include "net/codec/SingleValuePayload.h"
#include "net/records/RankScoreRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Dravik::Standin {

using namespace Net::RankScore;

namespace {

constexpr auto kCategory = Net::SubsystemCategory::RankScoreSubsystem;
// Mode 1 is scored for teams of one and mode 2 for larger teams, as OnTeamsPlaced decides.
constexpr int32_t kModes[] = {1, 2};
// These board groups also index kPeriodSettings, and RewardGroupOf and the developers' reward
// command do arithmetic on them, so they must stay 0, 1 and 2.
constexpr int32_t kDaily = 0;
constexpr int32_t kWeekly = 1;
constexpr int32_t kMonthly = 2;
constexpr int32_t kGroups[] = {kDaily, kWeekly, kMonthly};
/// The setting rows of the three periods.
constexpr int32_t kPeriodSettings[] = {10110018, 10110019, 10110020};

/// The board's group of rewards: 1 to 3 for the Single mode's boards, 4 to 6 for the Multiple mode's.
int32_t RewardGroupOf(int32_t mode, int32_t group) {
    // Mode 2 with the weekly board gives 3 + 1 + 1 = 5. GiveRankingReward in Handle reverses this
    // sum, so the two must change together.
    return (mode == 2 ? 3 : 0) + group + 1;
}

// The mean placing with one decimal, or a dash when no battle has counted, which also avoids
// dividing by zero.
std::string Average(int32_t placeSum, int32_t battles) {
    if (battles <= 0)
        return "-";
    // Adding half the divisor rounds to the nearest tenth in whole numbers: places summing to 5
    // over 3 battles give (50 + 1) / 3 = 17, shown as "1.7".
    const int32_t tenths = (placeSum * 10 + battles / 2) / battles;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

RankStandin::RankStandin(PlayerSender send, std::function<std::string(int64_t)> nameOf,
                         const std::filesystem::path& content, std::filesystem::path dataDir, bool developer)
    : _send(std::move(send)), _nameOf(std::move(nameOf)), _developer(developer) {
    // Without a data folder _file stays empty, and Save then returns at once, so the state lives
    // in memory alone.
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        _file = dataDir / "rank.json";
    }
    Load(content);
    Restore();
}

void RankStandin::Load(const std::filesystem::path& content) {
    using namespace Gameplay::AttributeData;
    _levels = ReadTableFile<ZQ_RankLevelAttrData>(content);
    // LevelOf walks the rows and keeps the last one reached, which is the highest level only while
    // the rows ascend by points.
    std::stable_sort(_levels.begin(), _levels.end(),
                     [](const auto& a, const auto& b) { return a.RankPointQuantity < b.RankPointQuantity; });
    _battleRewards = ReadTableFile<ZQ_BattleRewardAttrData>(content);
    _rankRewards = ReadTableFile<ZQ_RankRewardAttrData>(content);
    const std::vector<ZQ_SystemSettingAttrData> settings = ReadTableFile<ZQ_SystemSettingAttrData>(content);
    const auto settingOf = [&](int32_t group) {
        const auto found = std::find_if(settings.begin(), settings.end(),
                                        [&](const auto& row) { return row.ID == kPeriodSettings[group]; });
        return found == settings.end() ? ZQ_SystemSettingAttrData{} : *found;
    };
    _periods[kDaily] = std::make_unique<ZQ::RankScore::DailyRankingPeriodCalculator>(settingOf(kDaily));
    _periods[kWeekly] = std::make_unique<ZQ::RankScore::WeeklyRankingPeriodCalculator>(settingOf(kWeekly));
    _periods[kMonthly] = std::make_unique<ZQ::RankScore::MonthlyRankingPeriodCalculator>(settingOf(kMonthly));
}

// Affects the sending alone: battles are still scored and saved while results are held back.
void RankStandin::WithholdResults(bool value) {
    const std::lock_guard lock(_mutex);
    _withhold = value;
}

// Creates the player on first use and fills in whichever modes are missing, which also completes a
// player restored with fewer modes. The reference stays valid while other players are added,
// because a std::map does not move its elements.
RankStandin::Player& RankStandin::PlayerOf(int64_t playerId) {
    Player& player = _players[playerId];
    for (const int32_t mode : kModes) {
        if (!player.Modes.contains(mode))
            player.Modes[mode].Group = LevelOf(0);
    }
    return player;
}

// With rows at 0, 100 and 300 points, a score of 150 passes the first two and yields the second
// row's level. A score below every row gets the lowest row's level, and an empty table gives level
// 1.
int32_t RankStandin::LevelOf(int32_t score) const {
    int32_t level = _levels.empty() ? 1 : _levels.front().RankLevel;
    for (const auto& row : _levels) {
        if (score >= row.RankPointQuantity)
            level = row.RankLevel;
    }
    return level;
}

// The start of the period that contains `now`. Its ticks serve as the period's identity: a board
// belongs to the running period exactly when its stored start equals this value.
int64_t RankStandin::PeriodStart(int32_t group, DateTime now) const {
    return _periods.at(group)->GetStartTime(now).Ticks;
}

RankStandin::Board& RankStandin::BoardOf(int32_t mode, int32_t group) {
    Board& board = _boards[{mode, group}];
    // Zero marks a board that was just created. It gets its start here, since a start left at zero
    // would look like a finished period to CloseFinishedBoards.
    if (board.StartTicks == 0)
        board.StartTicks = PeriodStart(group, TimeX::Now());
    return board;
}

// Boards are closed lazily, on the next command or battle after the period ends, not at the moment
// it ends. If several periods have passed, the old board is still closed once, under its own
// start, and the skipped periods leave no boards.
void RankStandin::CloseFinishedBoards() {
    const DateTime now = TimeX::Now();
    bool changed = false;
    for (auto& [key, board] : _boards) {
        const int64_t current = PeriodStart(key.second, now);
        if (board.StartTicks == current)
            continue;
        // The rewards must be granted before the next line replaces the board, as its lines are
        // gone afterwards.
        Close(key.first, key.second, board);
        board = Board{current, {}};
        changed = true;
    }
    if (changed)
        Save();
}

// Equal scores do not share a place: the lines come from the map in order of player ID and the
// sort is stable, so the lower ID ranks first. Scores of 50 for player 3, 50 for player 7 and 80
// for player 9 give the places 9, 3, 7.
void RankStandin::Close(int32_t mode, int32_t group, const Board& board) {
    std::vector<std::pair<int64_t, Line>> lines(board.Lines.begin(), board.Lines.end());
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.second.Score > b.second.Score; });
    for (size_t place = 0; place < lines.size(); ++place)
        Grant(lines[place].first, mode, RewardGroupOf(mode, group), board.StartTicks, static_cast<int32_t>(place + 1),
              lines[place].second);
}

// `group` is the reward group from 1 to 6 here, not the board group. The first row whose inclusive
// limits hold the ranking decides, so a place earns at most one reward, and a place outside the
// limits of every row earns none.
void RankStandin::Grant(int64_t playerId, int32_t mode, int32_t group, int64_t startTicks, int32_t ranking,
                        const Line& line) {
    for (const auto& row : _rankRewards) {
        if (row.Group != group || ranking < row.RankLowerLimit || ranking > row.RankUpperLimit)
            continue;
        PlayerOf(playerId).Rewards.push_back(
            {startTicks, mode, group, ranking, line, row.ItemID, row.ItemQuantity, false});
        return;
    }
}

// `counts` is false for points given by a developer, which must not add a battle and so shift the
// average placing. Callers close finished boards beforehand, or the points would land on a board
// of a past period.
void RankStandin::AddScore(int64_t playerId, int32_t mode, int32_t points, int32_t kills, int32_t place, bool counts) {
    Standing& standing = PlayerOf(playerId).Modes[mode];
    // The floor of zero applies to the standing and to each board line separately, so they can
    // drift apart: losing 10 points takes a standing of 30 to 20 but a daily line of 5 to 0.
    standing.Score = std::max(standing.Score + points, 0);
    standing.Group = LevelOf(standing.Score);
    if (counts) {
        ++standing.BattleCount;
        standing.KillCount += kills;
        standing.PlaceSum += place;
    }
    for (const int32_t group : kGroups) {
        Line& line = BoardOf(mode, group).Lines[playerId];
        line.Score = std::max(line.Score + points, 0);
        if (counts) {
            ++line.BattleCount;
            line.KillCount += kills;
            line.PlaceSum += place;
        }
    }
}

// Sorts exactly as Close does, ties included, so the ranking shown is the place that would be
// rewarded. Keep the two orders the same.
std::vector<RankScoreData> RankStandin::BoardLines(int32_t mode, int32_t group) {
    const Board& board = BoardOf(mode, group);
    std::vector<std::pair<int64_t, Line>> lines(board.Lines.begin(), board.Lines.end());
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.second.Score > b.second.Score; });
    std::vector<RankScoreData> data;
    for (size_t place = 0; place < lines.size(); ++place) {
        const auto& [id, line] = lines[place];
        RankScoreData entry;
        entry.PlayerID = id;
        entry.PlayerName = _nameOf(id);
        entry.Mode = static_cast<RankScoreMode>(mode);
        // The level comes from the player's lasting standing, while the score and counts below
        // belong to this board's period.
        entry.Group = PlayerOf(id).Modes[mode].Group;
        entry.Ranking = static_cast<int32_t>(place + 1);
        entry.Score = line.Score;
        entry.BattleCount = line.BattleCount;
        entry.KillCount = line.KillCount;
        entry.AverageBattleRanking = Average(line.PlaceSum, line.BattleCount);
        data.push_back(std::move(entry));
    }
    return data;
}

// Received rewards stay in the player's list with their mark and are skipped here. Marking happens
// in the same pass that builds the records, so a later fetch cannot return them again; saving the
// marks is left to the caller.
std::vector<RankingReward> RankStandin::Unreceived(int64_t playerId, bool markReceived) {
    std::vector<RankingReward> rewards;
    for (Reward& reward : PlayerOf(playerId).Rewards) {
        if (reward.IsReceived)
            continue;
        RankingReward record;
        record.PlayerID = playerId;
        record.StartTime = DateTime{reward.StartTicks};
        record.Mode = static_cast<RankScoreMode>(reward.Mode);
        record.Group = static_cast<RankingRewardGroup>(reward.Group);
        record.Ranking = reward.Ranking;
        record.Score = reward.Final.Score;
        record.BattleCount = reward.Final.BattleCount;
        record.KillCount = reward.Final.KillCount;
        record.AverageBattleRanking = Average(reward.Final.PlaceSum, reward.Final.BattleCount);
        record.ItemID = reward.ItemID;
        record.ItemCount = reward.ItemCount;
        rewards.push_back(std::move(record));
        if (markReceived)
            reward.IsReceived = true;
    }
    return rewards;
}

void RankStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    // The lock is held through the whole command, including the calls to _send, _nameOf and
    // _creditBags. The mutex is recursive, so a callback that re-enters this object on the same
    // thread does not block itself.
    const std::lock_guard lock(_mutex);
    CloseFinishedBoards();
    switch (command) {
    case SelfRankScore: {
        std::vector<RankScoreData> own;
        for (const int32_t mode : kModes) {
            // The answer mixes two sources: the ranking is the place on this month's board, with 0
            // for a player who is not on it, while the score and counts come from the lasting
            // standing.
            const std::vector<RankScoreData> board = BoardLines(mode, kMonthly);
            const auto line = std::find_if(board.begin(), board.end(),
                                           [playerId](const auto& entry) { return entry.PlayerID == playerId; });
            const Standing& standing = PlayerOf(playerId).Modes[mode];
            RankScoreData entry;
            entry.PlayerID = playerId;
            entry.PlayerName = _nameOf(playerId);
            entry.Mode = static_cast<RankScoreMode>(mode);
            entry.Group = standing.Group;
            entry.Ranking = line == board.end() ? 0 : line->Ranking;
            entry.Score = standing.Score;
            entry.BattleCount = standing.BattleCount;
            entry.KillCount = standing.KillCount;
            entry.AverageBattleRanking = Average(standing.PlaceSum, standing.BattleCount);
            own.push_back(std::move(entry));
        }
        return Send(playerId, SelfRankScore, RankScoreDataExtension::GetBytes(own));
    }
    case GroupRankScore: {
        const auto values = ByteArrayExtension::GetInts(payload).value_or(std::vector<int32_t>{});
        // The size is tested first, so the values are not indexed when the payload is short or
        // could not be read. A bad request is still answered, with a single zero byte.
        if (values.size() != 2 || (values[0] != 1 && values[0] != 2) || values[1] < kDaily || values[1] > kMonthly)
            return Send(playerId, GroupRankScore, Net::Bytes{0});
        return Send(playerId, GroupRankScore, RankScoreDataExtension::GetBytes(BoardLines(values[0], values[1])));
    }
    case CheckReward: return Send(playerId, CheckReward, RankingRewardExtension::GetBytes(Unreceived(playerId, false)));
    case GetReward: {
        const std::vector<RankingReward> rewards = Unreceived(playerId, true);
        // The bags are the player's before the answer says so.
        for (const RankingReward& reward : rewards) {
            if (_creditBags)
                _creditBags(playerId, reward.ItemID, reward.ItemCount);
            else
                FuncWarn("No lucky-bag service takes {0} bags of {1} for player {2}", reward.ItemCount, reward.ItemID,
                         playerId);
        }
        // The received marks are written before the answer goes out, so a restart after the answer
        // restores them as already fetched.
        Save();
        return Send(playerId, GetReward, RankingRewardExtension::GetBytes(rewards));
    }
    case GiveBattleScore:
    case GiveRankingReward: {
        // Neither developer command sends an answer, whether it is refused, malformed or carried
        // out.
        if (!_developer) {
            FuncWarn("Player {0} may not use the developers' rank command {1}", playerId, command);
            return;
        }
        const auto values = ByteArrayExtension::GetInts(payload).value_or(std::vector<int32_t>{});
        if (command == GiveBattleScore && values.size() == 2 && (values[0] == 1 || values[0] == 2)) {
            // The points may be negative, and AddScore then stops at zero.
            AddScore(playerId, values[0], values[1], 0, 0, false);
        } else if (command == GiveRankingReward && values.size() == 3 && values[0] >= 1 && values[0] <= 6) {
            // The values are reward group, ranking and final score. Reward group 5 gives mode 2
            // and board group (5 - 1) % 3 = 1, the weekly board; the reward bears the start of the
            // period still running.
            const int32_t mode = values[0] <= 3 ? 1 : 2;
            const int32_t group = (values[0] - 1) % 3;
            Line line;
            line.Score = values[2];
            Grant(playerId, mode, values[0], BoardOf(mode, group).StartTicks, values[1], line);
        } else {
            return;
        }
        return Save();
    }
    default: return;
    }
}

// Results are collected under the lock and sent after it is released, so the pushes do not hold up
// the gateway's commands.
void RankStandin::OnTeamsPlaced(const RoomOutcome& outcome) {
    const int32_t mode = outcome.TeamSize > 1 ? 2 : 1;
    std::vector<std::pair<int64_t, BattleResultNotifyData>> results;
    {
        const std::lock_guard lock(_mutex);
        CloseFinishedBoards();
        for (const RoomOutcome::Player& played : outcome.Players) {
            // This must be a copy: AddScore changes the standing in place, and through a reference
            // the difference reported below would come out as zero.
            const Standing before = PlayerOf(played.PlayerID).Modes[mode];
            BattleResultNotifyData result;
            result.PlayerID = played.PlayerID;
            result.BeforeRankGroup = before.Group;
            result.OriginalScore = before.Score;
            result.Ranking = played.Ranking;
            result.KillCount = played.KillCount;
            result.AssistCount = played.AssistCount;
            int32_t points = 0;
            for (const auto& row : _battleRewards) {
                // The row is chosen by the level held before this battle. Without a matching row
                // the points stay 0, yet the battle, its kills and its place still count.
                if (row.Group != before.Group || row.Rank != played.Ranking)
                    continue;
                // The battle's money is not paid here, so none is reported.
                points =
                    row.RPQuantity + played.KillCount * row.KillRPQuantity + played.AssistCount * row.AssistRPQuantity;
                break;
            }
            AddScore(played.PlayerID, mode, points, played.KillCount, played.Ranking, true);
            const Standing& after = PlayerOf(played.PlayerID).Modes[mode];
            // Reports the change that took effect, not the points computed: a score of 5 that
            // loses 12 stops at 0, so this is -5.
            result.AddScore = after.Score - before.Score;
            result.AfterRankGroup = after.Group;
            results.emplace_back(played.PlayerID, result);
        }
        // Saved before the check for withheld results, which leaves the function early.
        Save();
        if (_withhold) {
            FuncInfo("The results of room {0} are held back", outcome.RoomID);
            return;
        }
    }
    for (const auto& [playerId, result] : results)
        Send(playerId, BattleResult, BattleResultNotifyDataExtension::GetBytes(result));
}

void RankStandin::Send(int64_t playerId, int16_t command, const Net::Payload& payload) {
    _send(playerId, kCategory, command, payload);
}

namespace {

// The one layout for standings, board lines and a reward's final line. The reader in Restore
// expects the same four keys.
nlohmann::json LineJson(int32_t score, int32_t battles, int32_t kills, int32_t places) {
    return {{"Score", score}, {"BattleCount", battles}, {"KillCount", kills}, {"PlaceSum", places}};
}

} // namespace

// Rewrites the complete state each time. JSON object keys must be strings, so player IDs and modes
// are written as text and parsed back in Restore; boards have a pair as their key and are
// therefore stored as an array.
void RankStandin::Save() const {
    if (_file.empty())
        return;
    nlohmann::json players = nlohmann::json::object();
    for (const auto& [id, player] : _players) {
        nlohmann::json modes = nlohmann::json::object();
        for (const auto& [mode, s] : player.Modes) {
            modes[std::to_string(mode)] = LineJson(s.Score, s.BattleCount, s.KillCount, s.PlaceSum);
            // A standing is a line plus its level, so the level is added to the object LineJson
            // made.
            modes[std::to_string(mode)]["Group"] = s.Group;
        }
        nlohmann::json rewards = nlohmann::json::array();
        for (const Reward& r : player.Rewards)
            rewards.push_back(
                {{"Start", r.StartTicks},
                 {"Mode", r.Mode},
                 {"Group", r.Group},
                 {"Ranking", r.Ranking},
                 {"Final", LineJson(r.Final.Score, r.Final.BattleCount, r.Final.KillCount, r.Final.PlaceSum)},
                 {"ItemID", r.ItemID},
                 {"ItemCount", r.ItemCount},
                 {"IsReceived", r.IsReceived}});
        players[std::to_string(id)] = {{"Modes", modes}, {"Rewards", rewards}};
    }
    nlohmann::json boards = nlohmann::json::array();
    for (const auto& [key, board] : _boards) {
        nlohmann::json lines = nlohmann::json::object();
        for (const auto& [id, l] : board.Lines)
            lines[std::to_string(id)] = LineJson(l.Score, l.BattleCount, l.KillCount, l.PlaceSum);
        boards.push_back({{"Mode", key.first}, {"Group", key.second}, {"Start", board.StartTicks}, {"Lines", lines}});
    }
    JsonFile::Save(_file, {{"Players", players}, {"Boards", boards}});
}

void RankStandin::Restore() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            // A missing field reads as 0, so an entry lacking some counts still loads.
            const auto line = [](const nlohmann::json& json) {
                return Line{json.value("Score", 0), json.value("BattleCount", 0), json.value("KillCount", 0),
                            json.value("PlaceSum", 0)};
            };
            // Each part is kept in a local: iterating the items of a temporary would read a destroyed document.
            const nlohmann::json players = document.value("Players", nlohmann::json::object());
            for (const auto& [id, json] : players.items()) {
                Player& player = _players[std::stoll(id)];
                const nlohmann::json modes = json.value("Modes", nlohmann::json::object());
                for (const auto& [mode, s] : modes.items()) {
                    Standing& standing = player.Modes[std::stoi(mode)];
                    // Assigns the Line part of the standing alone; the level is set separately on
                    // the next line.
                    static_cast<Line&>(standing) = line(s);
                    // The stored level is taken as it is and is worked out again from the score at
                    // the next AddScore.
                    standing.Group = s.value("Group", 1);
                }
                // No local is needed here, because the loop runs over the returned array itself
                // and keeps it alive.
                for (const auto& r : json.value("Rewards", nlohmann::json::array()))
                    player.Rewards.push_back({r.value("Start", int64_t{0}), r.value("Mode", 0), r.value("Group", 0),
                                              r.value("Ranking", 0), line(r.value("Final", nlohmann::json::object())),
                                              r.value("ItemID", 0), r.value("ItemCount", 0),
                                              r.value("IsReceived", false)});
            }
            for (const auto& b : document.value("Boards", nlohmann::json::array())) {
                Board& board = _boards[{b.value("Mode", 1), b.value("Group", 0)}];
                // Keeping the saved start lets a period that ended while the service was down be
                // closed and rewarded at the first command or battle afterwards.
                board.StartTicks = b.value("Start", int64_t{0});
                const nlohmann::json lines = b.value("Lines", nlohmann::json::object());
                for (const auto& [id, l] : lines.items())
                    board.Lines[std::stoll(id)] = line(l);
            }
        },
        [this] {
            // Drops whatever the first callback had already filled in, so that no partly read
            // state remains.
            _players.clear();
            _boards.clear();
        });
}

} // namespace Dravik::Standin
