/*
 * Lets the shipped training bots play whole offline sessions and checks that they take the right
 * player indices, fight, follow only their current session and survive a bad entry; a last test
 * maps placeholder names to texts. The bot host gets a session through Initialize before SetReady,
 * since the start of the game builds the agents again. After that a test alternates between
 * advancing the clock and updating the session, and the bots' inputs show up as movement and hits
 * in its state.
 */
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataController.h"
#include "client/session/AIManager.h"
#include "client/session/AINameUtility.h"
#include "client/session/LocalGameSession.h"
#include "client/session/SessionModule.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

/// The shipped game data and the shipped training bots, on the shipped arena.
class OfflineBotsTest : public Testing::HostTest {
protected:
    // The session's types are registered before the assets are loaded, and the clock is an
    // optional so that it can be created last, when loading is over.
    OfflineBotsTest() {
        RegisterSession(TypeRegistry::Instance());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        bots = Engine::Resources::Load<OfflineAIGameData>("gamedata/bots/TrainingBots");
        host = &SceneObject::Create("Bots").AddComponent<AIManager>();
        clock.emplace();
    }

    // Integer division makes this 16 ms, so 3600 steps are 57.6 s and 300 steps 4.8 s, or 96 logic
    // frames of 50 ms.
    void Advance() { clock->Advance(1000 / 60); }

    // The list's order decides the player indices: the first bot becomes player 1, behind the
    // local player at 0. The local player has a null input and so sends nothing of its own.
    std::unique_ptr<LocalGameSession> MakeTraining() {
        std::vector<LocalGameSession::GamePlayerData> others;
        for (const OfflineAIData& bot : bots->AIDatas)
            others.push_back(
                {OfflineAIData::IdOf(bot.CharacterID), bot.TeamID, bot.ColorIndex, bot.Name, std::nullopt});
        return std::make_unique<LocalGameSession>(kArena, 1, 11, nullptr, std::move(others));
    }

    static constexpr int32_t kArena = 1;

    /// Stopped once the data is in.
    std::optional<Dravik::ManualClock> clock;
    std::shared_ptr<OfflineAIGameData> bots;
    AIManager* host = nullptr;
};

TEST_F(OfflineBotsTest, BotsOfTheListPlayTheIndicesAfterThePlayerAndWalkToFight) {
    auto session = MakeTraining();
    host->Initialize(session.get(), *bots);
    session->SetReady();
    ASSERT_EQ(host->Agents().size(), 3u);
    for (int32_t index = 1; index <= 3; ++index)
        EXPECT_NE(host->Manager()->TryGetAI(index), nullptr) << index;
    EXPECT_EQ(host->Manager()->TryGetAI(0), nullptr) << "the player plays itself";

    const auto start = session->GameState().PlayerTransforms;
    int hits = 0;
    for (int i = 0; i < 60 * 60 && hits == 0; ++i) {
        Advance();
        session->Update();
        // Hits are counted before the buffer is cleared, as clearing first would lose them.
        // Clearing in every round also keeps a hit from being counted twice.
        hits += session->GameState().HitEventBuffer.Count();
        session->ClearOutputEventBuffer();
    }
    EXPECT_GT(hits, 0) << "the bots found each other and fought within a minute";
    for (int32_t bot = 1; bot <= 3; ++bot) {
        const FixVec3 from = start[bot].Position;
        const FixVec3 to = session->GameState().PlayerTransforms[bot].Position;
        // Distance over the ground only, without the height, so a bot that merely rises or drops
        // does not pass as walking.
        EXPECT_GT(std::hypot(static_cast<float>(to.X - from.X), static_cast<float>(to.Z - from.Z)), 1) << bot;
    }
}

TEST_F(OfflineBotsTest, BotsFollowOnlyTheSessionTheyWereLastGiven) {
    auto first = MakeTraining();
    auto second = MakeTraining();
    host->Initialize(first.get(), *bots);
    // The second call takes the bots away from the first session, although both sessions are
    // started and updated on the same clock afterwards.
    host->Initialize(second.get(), *bots);
    first->SetReady();
    second->SetReady();
    const auto start = first->GameState().PlayerTransforms;
    for (int i = 0; i < 300; ++i) {
        Advance();
        first->Update();
        second->Update();
    }
    EXPECT_GT(host->Manager()->CurrentFrame(), 0);
    // The bots may be one frame ahead of their session, because an input is meant for the frame
    // after the last simulated one.
    EXPECT_LE(host->Manager()->CurrentFrame(), second->CurrentFrame() + 1);
    int moved = 0;
    for (int32_t bot = 1; bot <= 3; ++bot) {
        EXPECT_EQ(first->GameState().PlayerTransforms[bot].Position, start[bot].Position)
            << "no input of bot " << bot << " reaches the session it was taken from";
        moved += second->GameState().PlayerTransforms[bot].Position != start[bot].Position;
    }
    EXPECT_GT(moved, 0) << "the bots play in the session they were given";
}

// A bot whose brain is missing from the data is reported and left out, at the first building and at the start of the
// game; the other bots are built and play.
TEST_F(OfflineBotsTest, ABotWithoutAnAgentIsReportedAndTheOthersStillPlay) {
    const Testing::LogCapture log;
    auto session = MakeTraining();
    std::vector<AIManager::AIAgentData> datas;
    // The size is read before the entry is added, so the indices run 1, 2, 3.
    for (const OfflineAIData& bot : bots->AIDatas)
        datas.push_back({static_cast<int32_t>(datas.size()) + 1, bot.Name, OfflineAIData::IdOf(bot.CharacterID),
                         bot.TeamID, bot.ColorIndex, OfflineAIData::IdOf(bot.AIBrainDataID)});
    // Element 1 belongs to player index 2, which is why the log names 2 and only TryGetAI(2) is
    // null afterwards.
    datas[1].AIBrainDataID = 424242;

    host->Initialize(session.get(), datas);
    EXPECT_EQ(log.Count("Not Found 2"), 1u);
    session->SetReady();
    EXPECT_EQ(log.Count("Not Found 2"), 2u) << "the start of the game builds the bots again";
    ASSERT_EQ(host->Agents().size(), 2u);
    EXPECT_EQ(host->Manager()->TryGetAI(2), nullptr);
    EXPECT_NE(host->Manager()->TryGetAI(1), nullptr);
    EXPECT_NE(host->Manager()->TryGetAI(3), nullptr);

    const auto start = session->GameState().PlayerTransforms;
    for (int i = 0; i < 300; ++i) {
        Advance();
        session->Update();
    }
    const auto& now = session->GameState().PlayerTransforms;
    EXPECT_TRUE(now[1].Position != start[1].Position || now[3].Position != start[3].Position) << "the others play";
}

TEST(AINameUtility, MapsTheFiftyPlaceholdersToTheTextsThatExist) {
    // Only even offsets below 200 have a text, which leaves 100 names. The pool skips the gaps, so
    // "ZQ07" takes entry 7, the text at offset 14, and "ZQ49" takes the one at 98.
    LocalizeUtility::Install([](int id) -> std::optional<std::string> {
        const int index = id - AINameUtility::AINameBaseKey;
        if (index % 2 == 1 || index >= 200)
            return std::nullopt;
        return "Bot" + std::to_string(index);
    });
    // The pool keeps the texts it collected, so it is rebuilt after the source changes, here and
    // again at the end, where the names of this test must not stay behind.
    AINameUtility::ResetNamePool();
    EXPECT_EQ(AINameUtility::NamePool().size(), 100u);
    EXPECT_EQ(AINameUtility::GetNextName("ZQ07"), "Bot14") << "the eighth text that exists";
    EXPECT_EQ(AINameUtility::GetNextName("ZQ49"), "Bot98");
    EXPECT_EQ(AINameUtility::GetNextName("ZQ57"), "ZQ57") << "only fifty placeholders are mapped";
    EXPECT_EQ(AINameUtility::GetNextName("Mira"), "Mira");
    LocalizeUtility::Install({});
    AINameUtility::ResetNamePool();
}

} // namespace
} // namespace Dravik::ZQ
