/*
 * Drives the command panel from both sides: through its text field and buttons, and through the
 * message bus it talks to. The fixture spawns the panel from its template, opens it and listens to
 * the four messages its buttons can broadcast, collecting them in two lists. Commands relayed back
 * over the bus travel the other way and end up as lines in the panel's log.
 */
#include "client/tools/UIGMCommand.h"

#include "client/assets/AssetsModule.h"
#include "client/host/Host.h"
#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/widgets/WidgetTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using GameCore::PlayerSystemCommand;
using GameCore::PlayerSystemCommandType;
using testing::ElementsAre;
using testing::IsEmpty;

class UIGMCommandTest : public Testing::WidgetTest {
protected:
    UIGMCommandTest() {
        StartHost();
        // The types must be registered before the canvas is spawned, since the template is built
        // from them.
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterTools(Types());
        // The shipped panel, with room for twelve log lines.
        root = &SpawnCanvas(R"({"Template": "templates/ui/GMPanel"})");
        panel = &root->FindChild("GMPanel")->RequireComponent<UIGMCommand>();
        // The first toggle opens the panel, so a test starts with it open and a further toggle
        // closes it.
        panel->Toggle();
        RunFrames();
        sentHandler =
            MessageManager::AddListener(GMCommandManager::MessageKeySendGMCommand,
                                        [this](const PlayerSystemCommand& command) { sent.push_back(command); });
        buffsHandler =
            MessageManager::AddListener(GMCommandManager::MessageKeyGetPlayerBuffReq, [this](int32_t player) {
                heard.push_back("buffs of " + std::to_string(player));
            });
        playersHandler = MessageManager::AddListener(GMCommandManager::MessageKeyGetPlayerCustomDataReq,
                                                     [this] { heard.push_back("players"); });
        boxesHandler = MessageManager::AddListener(GMCommandManager::MessageKeySwitchJudgeBoxManager,
                                                   [this] { heard.push_back("boxes"); });
    }
    // The handlers capture this, and the message manager is reached statically and does not belong
    // to the fixture, so they have to go before the fixture does.
    ~UIGMCommandTest() override {
        MessageManager::TryRemoveListener(GMCommandManager::MessageKeySendGMCommand, sentHandler);
        MessageManager::TryRemoveListener(GMCommandManager::MessageKeyGetPlayerBuffReq, buffsHandler);
        MessageManager::TryRemoveListener(GMCommandManager::MessageKeyGetPlayerCustomDataReq, playersHandler);
        MessageManager::TryRemoveListener(GMCommandManager::MessageKeySwitchJudgeBoxManager, boxesHandler);
    }

    // The buttons share one text field, so the input is replaced before the click that reads it.
    void Press(const std::string& button, const std::string& input) {
        ui.Type("GMInput", input);
        ui.Click(button);
    }
    // Plays the part of the sender of a relayed command. RemoveBuff uses just the first parameter,
    // and -1 fills the unused ones.
    static void Relay(int32_t player, int32_t buff) {
        MessageManager::Broadcast(
            GMCommandManager::MessageKeyReceiveGMCommand,
            PlayerSystemCommand{9, player, PlayerSystemCommandType::RemoveBuff, {buff, -1, -1, -1}});
    }

    Engine::SceneObject* root = nullptr;
    UIGMCommand* panel = nullptr;
    std::vector<PlayerSystemCommand> sent;
    // The three requests other than commands go into one list, so their order relative to each
    // other is checked too.
    std::vector<std::string> heard;
    MessageKey<PlayerSystemCommand>::Handler sentHandler;
    MessageKey<int32_t>::Handler buffsHandler;
    MessageKey<>::Handler playersHandler;
    MessageKey<>::Handler boxesHandler;
};

TEST_F(UIGMCommandTest, ToggleShowsAndHidesThePanelAndEmptiesTheInput) {
    EXPECT_TRUE(panel->IsOpen()) << "opened by the first toggle";
    // Leaves text behind on purpose, so that the empty field after reopening proves it was
    // cleared.
    ui.Type("GMInput", "1,5,3");
    panel->Toggle();
    RunFrames();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(ui.IsShown("GMPanel"));
    panel->Toggle();
    RunFrames();
    EXPECT_TRUE(ui.IsShown("GMInput"));
    EXPECT_EQ(Get<Engine::TextField>("GMInput").Value(), "");
}

TEST_F(UIGMCommandTest, EachButtonReadsTheOneFieldInItsOwnWay) {
    Press("GMSend", "1,1001,3");
    // Has the same shape as the line before, but the last number is 0, which is refused.
    Press("GMSend", "1,1001,0");
    Press("GMBuffs", "2");
    // This button wants a single number, so the pair is refused and no second buffs entry appears
    // in the list.
    Press("GMBuffs", "2,3");
    // The last two buttons broadcast whatever the field holds, be it a word or nothing.
    Press("GMPlayers", "ignored");
    Press("GMBoxes", "");
    ASSERT_EQ(sent.size(), 1u) << "a malformed line sends nothing";
    EXPECT_EQ(sent[0].Type, PlayerSystemCommandType::GiveBuff);
    // The leading 1 of the line is not among the parameters; 1001 and 3 fill the first two, and
    // the rest stay at -1.
    EXPECT_EQ(sent[0].Params, (std::array<int32_t, 4>{1001, 3, -1, -1}));
    EXPECT_THAT(heard, ElementsAre("buffs of 2", "players", "boxes"));
}

TEST_F(UIGMCommandTest, SendsALineInTheFrameThePanelFirstOpens) {
    Engine::SceneObject& other = SpawnCanvas(R"({"Template": "templates/ui/GMPanel"})");
    // No frame runs between opening, filling in and clicking, so the panel must be ready to send
    // as soon as Toggle returns. The widgets are looked up under the new canvas because the
    // fixture's panel has widgets of the same names.
    other.FindDescendant("GMPanel")->RequireComponent<UIGMCommand>().Toggle();
    other.FindDescendant("GMInput")->RequireComponent<Engine::TextField>().SetValue("1,1001,3");
    other.FindDescendant("GMSend")->RequireComponent<Engine::Button>().Click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Params, (std::array<int32_t, 4>{1001, 3, -1, -1}));
}

TEST_F(UIGMCommandTest, LogsRelayedCommandsUpToThePoolAndClears) {
    // Thirteen commands meet twelve lines. The last one, player 12 with buff 112, is dropped and
    // the oldest line is kept, so the log runs from player 0 to player 11.
    for (int32_t player = 0; player < 13; ++player)
        Relay(player, 100 + player);
    RunFrames();
    Photograph("GMPanel");
    const std::vector<std::string> logs = panel->CommandLogs();
    ASSERT_EQ(logs.size(), 12u) << "the pool holds twelve lines";
    EXPECT_EQ(logs.front(), "PlayerIndex: 0 Remove Buff: 100");
    EXPECT_EQ(logs.back(), "PlayerIndex: 11 Remove Buff: 111");
    Press("GMClear", "");
    EXPECT_THAT(panel->CommandLogs(), IsEmpty());
    // The pool was full before clearing, so this line can appear only if clearing gave its lines
    // back.
    Relay(3, 10);
    EXPECT_THAT(panel->CommandLogs(), ElementsAre("PlayerIndex: 3 Remove Buff: 10")) << "cleared lines are reused";
}

} // namespace
} // namespace Dravik::ZQ
