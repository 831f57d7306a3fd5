/*
 * Checks how the buff effect manager counts stacks for each player and buff, first by single
 * changes and then by a comparison with the simulation's store.
 */
#include "client/view/BuffEffectManager.h"

#include "client/gamedata/DataController.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

// Shipped buffs with a looping effect: Haste and Burn.
constexpr int32_t kHaste = 12, kBurn = 15;

class BuffEffectManagerTest : public Testing::HostTest {
protected:
    // The manager needs the design data: a buff that the table does not hold gets no record.
    BuffEffectManagerTest() { Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow(); }

    static GameCore::BuffState Buff(int32_t buffID, int32_t source, int32_t target, int32_t stack) {
        GameCore::BuffState state{};
        state.BuffID = buffID;
        state.Source = source;
        state.Target = target;
        state.Stack = stack;
        return state;
    }

    /// Without views nothing plays; the stacks are what is shown.
    BuffEffectManager manager{[](int32_t) { return nullptr; }, [](int32_t player) { return player == 0; },
                              [](int32_t player) { return player <= 1; }};
};

TEST_F(BuffEffectManagerTest, CountsStacksByChangesAndByTheStoreSummingEverySource) {
    // Update takes changes, not totals: 2 and then -1 leave 1.
    manager.Update(1, kHaste, 2);
    manager.Update(1, kHaste, -1);
    ASSERT_NE(manager.Find(1, kHaste), nullptr);
    EXPECT_EQ(manager.Find(1, kHaste)->Stack, 1);
    EXPECT_FALSE(manager.Find(1, kHaste)->FXPack.empty());
    manager.Update(1, 4242, 1);
    EXPECT_EQ(manager.Find(1, 4242), nullptr) << "a buff without design data gets no record";

    GameCore::DynamicEntityStore<GameCore::BuffState> store;
    store.AddEntity(Buff(kBurn, 0, 2, 2));
    store.AddEntity(Buff(kBurn, 3, 2, 3));
    // Sync takes the store as the truth. Burn adds up to 2 + 3 = 5, while Haste falls to 0 but
    // keeps its record, so Find still returns it.
    manager.Sync(store);
    EXPECT_EQ(manager.Find(2, kBurn)->Stack, 5) << "one buff from two sources";
    EXPECT_EQ(manager.Find(1, kHaste)->Stack, 0) << "a buff that the store no longer holds";

    // Clearing also keeps the records and empties only their contents.
    manager.Clear();
    EXPECT_EQ(manager.Find(2, kBurn)->Stack, 0);
    EXPECT_TRUE(manager.Find(2, kBurn)->IsEmptyUID());
}

} // namespace
} // namespace Dravik::ZQ
