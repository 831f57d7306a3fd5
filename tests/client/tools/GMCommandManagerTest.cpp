/*
 * Tests both directions of the GM command text: GenerateCommand turns a typed line into a command,
 * and the manager turns received messages into lines of text. The fixture initializes the manager
 * and collects each line it announces. Tests broadcast commands, buff lists or player data through
 * MessageManager and compare the collected lines in order.
 */
#include "client/tools/GMCommandManager.h"

#include "foundation/messaging/MessageManager.h"

#include <gmock/gmock.h>

#include <array>

namespace Dravik::ZQ {
namespace {

using GameCore::PlayerSystemCommand;
using GameCore::PlayerSystemCommandType;
using testing::ElementsAre;
using testing::IsEmpty;

class GMCommandManagerTest : public testing::Test {
protected:
    void SetUp() override {
        manager.Initialize();
        manager.OnReceiveCommandNotify.Add([this](const std::string& line) { lines.push_back(line); });
    }
    // The last test has already called Dispose when this runs, so a second call must do no harm.
    void TearDown() override { manager.Dispose(); }

    GMCommandManager manager;
    std::vector<std::string> lines;
};

// Type and Params matter only for accepted lines; refused rows leave them empty.
struct LineCase {
    const char* Text;
    bool Accepted;
    PlayerSystemCommandType Type;
    std::array<int32_t, 4> Params;
};

TEST_F(GMCommandManagerTest, ParsesEachTypeAndRefusesMalformedLines) {
    // The first number picks the type, 1 to 4, and the rest are its parameters; unused slots
    // become -1. A space after a comma is accepted and a surplus number is dropped, so "3,2,100,9"
    // keeps 2 and 100. Zero stacks, zero damage, negative numbers, decimals and empty fields are
    // refused.
    const LineCase cases[] = {
        {"1,1001,3", true, PlayerSystemCommandType::GiveBuff, {1001, 3, -1, -1}},
        {"1, 5, 3", true, PlayerSystemCommandType::GiveBuff, {5, 3, -1, -1}},
        {"1,1001,0", false, {}, {}},
        {"1,-1,3", false, {}, {}},
        {"1,5.0,3", false, {}, {}},
        {"1,,3", false, {}, {}},
        {"1,5", false, {}, {}},
        {"2,7", true, PlayerSystemCommandType::RemoveBuff, {7, -1, -1, -1}},
        {"2", false, {}, {}},
        {"3,2,100,9", true, PlayerSystemCommandType::DirectDamage, {2, 100, -1, -1}},
        {"3,-2,100", false, {}, {}},
        {"4,1,50", true, PlayerSystemCommandType::DirectDamageReverse, {1, 50, -1, -1}},
        {"4,1,0", false, {}, {}},
        {"0,1,1", false, {}, {}},
        {"5,1,1", false, {}, {}},
        {"", false, {}, {}},
        {"x,1,1", false, {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The command starts full of 99s and 9s, so a field that the parser leaves untouched fails
        // the checks below.
        PlayerSystemCommand command{99, 99, PlayerSystemCommandType::GiveBuff, {9, 9, 9, 9}};
        ASSERT_EQ(GMCommandManager::GenerateCommand(c.Text, command), c.Accepted);
        // The battle stamps frame and player; a refusal leaves the all-zero command.
        EXPECT_EQ(command.Frame, 0);
        EXPECT_EQ(command.PlayerIndex, 0);
        EXPECT_EQ(command.Type, c.Accepted ? c.Type : PlayerSystemCommandType::None);
        // A refusal gives zeros here, unlike the -1 that marks an unused slot of an accepted
        // command.
        EXPECT_EQ(command.Params, (c.Accepted ? c.Params : std::array<int32_t, 4>{}));
    }
}

TEST_F(GMCommandManagerTest, ShowsEachReceivedCommandAsOneLine) {
    // Only the first two parameters vary, since no type shown here uses more.
    const auto receive = [](PlayerSystemCommandType type, int32_t player, int32_t a, int32_t b) {
        MessageManager::Broadcast(GMCommandManager::MessageKeyReceiveGMCommand,
                                  PlayerSystemCommand{40, player, type, {a, b, -1, -1}});
    };
    receive(PlayerSystemCommandType::GiveBuff, 1, 1001, 3);
    receive(PlayerSystemCommandType::RemoveBuff, 2, 7, -1);
    receive(PlayerSystemCommandType::DirectDamage, 0, 2, 100);
    receive(PlayerSystemCommandType::DirectDamageReverse, 0, 1, 50);
    // None and the unknown value 9 produce no line, which is why six broadcasts give four lines.
    receive(PlayerSystemCommandType::None, 0, 1, 50);
    receive(static_cast<PlayerSystemCommandType>(9), 0, 1, 50);
    EXPECT_THAT(lines, ElementsAre("PlayerIndex: 1 Give Buff: 1001, 3 Stack", "PlayerIndex: 2 Remove Buff: 7",
                                   "PlayerIndex: 0 Give PlayerIndex: 2 100 Damage",
                                   "PlayerIndex: 0 Give All Player 50 Damage. Exclude: 1"));
}

TEST_F(GMCommandManagerTest, SumsBuffStacksInOrderOfFirstAppearanceAndNamesPlayersByIndex) {
    // Buff 5 appears twice, with stacks 2 and 3. It is shown once with 5, ahead of buff 7 because
    // it was met first.
    std::vector<GameCore::BuffState> buffs(3);
    buffs[0].BuffID = 5, buffs[0].Stack = 2;
    buffs[1].BuffID = 7, buffs[1].Stack = 1;
    buffs[2].BuffID = 5, buffs[2].Stack = 3;
    MessageManager::Broadcast(GMCommandManager::MessageKeyGetPlayerBuffResp, buffs);
    // An empty buff list adds no line at all, whereas the unnamed player below still gets one.
    MessageManager::Broadcast(GMCommandManager::MessageKeyGetPlayerBuffResp, std::vector<GameCore::BuffState>{});

    std::vector<Net::PlayerCustomData> players(2);
    players[0].Name = "Ann";
    MessageManager::Broadcast(GMCommandManager::MessageKeyGetPlayerCustomDataResp, players);

    EXPECT_THAT(lines, ElementsAre("[Buff ID: 5, Stack: 5", "[Buff ID: 7, Stack: 1", "Index 0 = Ann", "Index 1 = "));
}

TEST_F(GMCommandManagerTest, StopsListeningWhenDisposedButStillParses) {
    manager.Dispose();
    MessageManager::Broadcast(GMCommandManager::MessageKeyReceiveGMCommand,
                              PlayerSystemCommand{1, 0, PlayerSystemCommandType::RemoveBuff, {7, -1, -1, -1}});
    EXPECT_THAT(lines, IsEmpty());
    // Parsing is a static call and needs no live manager.
    PlayerSystemCommand command{};
    EXPECT_TRUE(GMCommandManager::GenerateCommand("2,7", command));
}

} // namespace
} // namespace Dravik::ZQ
