#include "client/hud/UIBattle.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/tools/UIGMCommand.h"
#include "engine/core/Scene.h"
#include "engine/platform/Controls.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class Tools : public Testing::AppTest {
protected:
    Tools() { options.IsTraining = true; }

    static IGameSession* Session() {
        const BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return battle ? battle->ActiveGameSession() : nullptr;
    }
    /// The stacks of a buff on a player.
    static int32_t Stacks(int32_t buffID, int32_t player) {
        const auto& store = Session()->GameState().BuffStore;
        int32_t stacks = 0;
        for (const GameCore::Entity entity : store) {
            if (const auto buff = store.TryGetComponentData(entity);
                buff && buff->BuffID == buffID && buff->Target == player)
                stacks += buff->Stack;
        }
        return stacks;
    }
};

// The developers' button shows only with the debug switch (F4); its panel gives the local player a buff by a typed
// line, ignores a malformed one, and lists the player's buffs on request.
TEST_F(Tools, TheBattlesGMPanelGivesTheLocalPlayerABuffByATypedLine) {
    constexpr int32_t kMight = 11;
    Boot();
    ASSERT_TRUE(RunUntil([] { return Session() != nullptr && Scenes::FindComponent<UIBattle>() != nullptr; }, 60));
    RunSeconds(1);
    const int32_t me = Session()->LocalPlayerIndex();
    EXPECT_FALSE(ui.IsShown("GMButton")) << "hidden from players";
    ui.PressKey(Engine::Key::F4);
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("GMButton"); }, 2));
    ui.Click("GMButton");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("GMInput"); }, 2));

    ui.Type("GMInput", "1," + std::to_string(kMight) + ",0");
    ui.Click("GMSend");
    RunSeconds(0.5);
    EXPECT_EQ(Stacks(kMight, me), 0) << "a malformed line sends nothing";

    ui.Type("GMInput", "1," + std::to_string(kMight) + ",2");
    ui.Click("GMSend");
    ASSERT_TRUE(RunUntil([&] { return Stacks(kMight, me) == 2; }, 5)) << "the battle gave the buff";

    ui.Type("GMInput", std::to_string(me));
    ui.Click("GMBuffs");
    const auto* panel = Scenes::FindComponent<UIGMCommand>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !panel->CommandLogs().empty(); }, 2));
    EXPECT_THAT(panel->CommandLogs(), testing::Contains("[Buff ID: " + std::to_string(kMight) + ", Stack: 2"));
    Photograph("tools-gm-panel");

    ui.Click("GMButton");
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("GMInput"); }, 2));
    ui.PressKey(Engine::Key::F4);
    EXPECT_TRUE(RunUntil([&] { return !ui.IsShown("GMButton"); }, 2));
}

} // namespace
} // namespace Dravik::ZQ
