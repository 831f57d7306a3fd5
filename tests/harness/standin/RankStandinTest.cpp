#include "harness/standin/RankStandin.h"
#include "net/codec/SingleValuePayload.h"
#include "net/records/RankScoreRecords.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>

namespace Dravik::Standin {
namespace {

using namespace Net::RankScore;
using Net::SubsystemCategory;

constexpr int64_t kAnn = 7;
constexpr int64_t kBob = 8;
// The same number stands in the reward table and in the expected log line below, so the three
// change together.
constexpr int32_t kCrate = 10720003;

/// Levels that begin at 0 and 50 points; at level 1 a first place pays 30 and each kill 5, a fourth place 6.
void WriteTables(const std::filesystem::path& content) {
    const auto folder = content / "tables" / "AttributeData";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "ZQ_RankLevelSoParser.json")
        << R"({"_data": [{"ID": 1, "RankLevel": 1, "RankPointQuantity": 0}, {"ID": 2, "RankLevel": 2, "RankPointQuantity": 50}]})";
    std::ofstream(folder / "ZQ_BattleRewardSoParser.json") << R"({"_data": [
        {"Group": 1, "Rank": 1, "RPQuantity": 30, "KillRPQuantity": 5, "AssistRPQuantity": 2},
        {"Group": 1, "Rank": 4, "RPQuantity": 6, "KillRPQuantity": 5, "AssistRPQuantity": 2}]})";
    std::ofstream(folder / "ZQ_RankRewardSoParser.json")
        << R"({"_data": [{"Group": 1, "RankLowerLimit": 1, "RankUpperLimit": 3, "ItemID": 10720003, "ItemQuantity": 2}]})";
    std::ofstream(folder / "ZQ_SystemSettingSoParser.json") << R"({"_data": []})";
}

class RankStandinTest : public testing::Test {
protected:
    void SetUp() override {
        WriteTables(content.Path());
        Start(false);
    }

    void Start(bool developer) {
        rank.reset();
        rank = std::make_unique<RankStandin>(
            [this](int64_t player, SubsystemCategory, int16_t command, const Net::Payload& payload) {
                sent.push_back({player, command, payload});
                log.push_back("send " + std::to_string(command));
            },
            [](int64_t player) { return player == kAnn ? "ann" : "bob"; }, content.Path(), data.Path(), developer);
        rank->SetBagCredit([this](int64_t, int32_t bag, int32_t count) {
            log.push_back("credit " + std::to_string(bag) + " x" + std::to_string(count));
        });
    }

    // Callers name N themselves, as it cannot be deduced from a braced list.
    template <size_t N>
    void Ask(int64_t player, int16_t command, std::array<int32_t, N> values) {
        rank->Handle(player, command, ByteArrayExtension::GetBytes(std::span<const int32_t>(values)));
    }

    // Asks as Ann and discards all sends captured before, so a test checks those first. The answer
    // stays in the list and adds a line to the log.
    std::vector<RankScoreData> Board(int32_t mode, int32_t group) {
        sent.clear();
        Ask<2>(kAnn, RankStandin::GroupRankScore, {mode, group});
        EXPECT_EQ(sent.size(), 1u);
        const auto list = RankScoreDataExtension::GetRankScoreDataList(sent.back().Payload);
        std::vector<RankScoreData> lines;
        for (const auto& line : list.value_or(std::vector<std::optional<RankScoreData>>{}))
            lines.push_back(*line);
        return lines;
    }

    struct Sent {
        int64_t Player;
        int16_t Command;
        Net::Payload Payload;
    };

    Testing::TempDir content;
    Testing::TempDir data;
    std::unique_ptr<RankStandin> rank;
    std::vector<Sent> sent;
    std::vector<std::string> log;
};

// Each human of a finished battle hears what it did for their score; the boards of the mode hold it, in score order,
// also after the stand-in restarts.
TEST_F(RankStandinTest, ScoresABattleForEachHumanAndKeepsTheBoardsAcrossARestart) {
    rank->OnTeamsPlaced({1, 3, {{kAnn, 1, 4, 1}, {kBob, 4, 0, 0}}});
    ASSERT_EQ(sent.size(), 2u);
    const auto ann = BattleResultNotifyDataExtension::GetBattleResultNotifyData(sent[0].Payload);
    ASSERT_TRUE(ann);
    EXPECT_EQ(sent[0].Command, RankStandin::BattleResult);
    EXPECT_EQ(ann->AddScore, 30 + 4 * 5 + 2) << "placing, kills and assists";
    EXPECT_EQ(ann->BeforeRankGroup, 1);
    EXPECT_EQ(ann->AfterRankGroup, 2) << "52 points reach the second level";
    // Fourth place without kills or assists pays the table's 6 alone, which leaves Bob below the
    // second level's 50.
    EXPECT_EQ(BattleResultNotifyDataExtension::GetBattleResultNotifyData(sent[1].Payload)->AddScore, 6);

    Start(false);
    // Ann is at level 2 and Bob at level 1, yet each of these groups must list both.
    for (const int32_t group : {0, 1, 2}) {
        SCOPED_TRACE(group);
        const auto lines = Board(2, group);
        ASSERT_EQ(lines.size(), 2u) << "a team of three plays the Multiple mode";
        EXPECT_EQ(lines[0].PlayerName, "ann");
        EXPECT_EQ(lines[0].Ranking, 1);
        EXPECT_EQ(lines[0].Score, 52);
        EXPECT_EQ(lines[0].Group, 2);
        EXPECT_EQ(lines[0].BattleCount, 1);
        EXPECT_EQ(lines[1].Score, 6);
    }
    EXPECT_TRUE(Board(1, 0).empty());
}

TEST_F(RankStandinTest, HoldsBackResultsWhenToldTo) {
    rank->WithholdResults(true);
    rank->OnTeamsPlaced({1, 1, {{kAnn, 1, 0, 0}}});
    // Checked before the board is asked for, since that answer would itself land in the list.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Board(1, 2).front().Score, 30) << "the battle still counts";
}

// The developers' requests need the developers' rights; a granted reward is credited before the fetch is answered,
// and handed out once.
TEST_F(RankStandinTest, GrantsDevelopersRequestsOnlyWithTheirRightsAndCreditsRewardsBeforeAnswering) {
    Ask<2>(kAnn, RankStandin::GiveBattleScore, {1, 40});
    Ask<3>(kAnn, RankStandin::GiveRankingReward, {1, 1, 300});
    EXPECT_TRUE(Board(1, 0).empty());
    sent.clear();
    rank->Handle(kAnn, RankStandin::CheckReward, std::nullopt);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(RankingRewardExtension::GetRankingRewardList(sent.back().Payload)->empty());

    Start(true);
    Ask<2>(kAnn, RankStandin::GiveBattleScore, {1, 40});
    // Place 2 differs from the place 1 refused earlier, so the single reward fetched below can
    // only come from this request. It lies within the table's places 1 to 3, which pay two crates.
    Ask<3>(kAnn, RankStandin::GiveRankingReward, {1, 2, 300});
    EXPECT_EQ(Board(1, 0).front().Score, 40);
    // Drops the lines left by the board request, so that the log holds just the fetch.
    log.clear();
    rank->Handle(kAnn, RankStandin::GetReward, std::nullopt);
    EXPECT_EQ(log, (std::vector<std::string>{"credit 10720003 x2", "send 3"}));
    const auto rewards = RankingRewardExtension::GetRankingRewardList(sent.back().Payload);
    ASSERT_EQ(rewards->size(), 1u);
    EXPECT_EQ((*rewards)[0]->Group, RankingRewardGroup::SingleDaily);
    EXPECT_EQ((*rewards)[0]->Ranking, 2);
    EXPECT_EQ((*rewards)[0]->ItemID, kCrate);
    log.clear();
    rank->Handle(kAnn, RankStandin::GetReward, std::nullopt);
    // The second fetch is still answered, but without a credit line before it.
    EXPECT_EQ(log, (std::vector<std::string>{"send 3"})) << "handed out once";
}

} // namespace
} // namespace Dravik::Standin
