/*
 * Drives the loot, treasure and currency steps one call at a time on a state built by Arena,
 * instead of running whole battle frames. A test queues commands or moves players by hand, calls a
 * step with a chosen frame, then compares the stores and the event, buff and log buffers with
 * exact expected lists. Draining a buffer empties it, so each comparison covers just what was
 * written since the last drain. No buff step runs in between: attach and detach commands are
 * checked as requests, and a buff that a test needs is put into the store by hand.
 */
#include "battle/steps/item/CurrencySystem.h"
#include "battle/steps/item/LootItemSystem.h"
#include "battle/steps/item/TreasurePointSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;

void SetFrame(GameState& state, int64_t frame) {
    state.CurrentFrameFraction = FrameFraction(frame, 0);
}

// Queues a command due at frame 0 and handles it at once. It returns the first entity in the
// store, so the store must be empty beforehand, and no command that is not yet due may be waiting
// ahead in the buffer. A spawnPoint of -1 means loot that belongs to no spawn point.
Entity DropLoot(GameState& state, FixVec3 position, int32_t spawnPoint = -1) {
    state.SpawnLootCommandBuffer.Enqueue({0, Ids::MightOrb, position, spawnPoint});
    LootItemSystem::HandleLootSpawnCommand(0, state);
    return *state.LootItemStore.begin();
}

TEST(Loot, IsTakenStrictlyInsideItsRadiusAndSharedWithLivingTeammatesInRange) {
    FixtureData data;
    data.Get<LootItemData>(Ids::MightOrb).CanShare = true;
    const auto state = Arena(data, {.Players = 4, .TeamSize = 3});
    const Entity loot = DropLoot(*state, FixVec3::Zero);
    ASSERT_EQ(Drain(state->LootItemEventBuffer),
              (std::vector<LootItemEvent>{{0, LootEventType::Spawn, 0, Ids::MightOrb, loot}}));

    // The radius is 0.5 and the comparison is strict, so loot at exactly that distance stays. At
    // 0.25 it is taken.
    Stand(*state, 0, OnFloor(0.5_fx, 0_fx));
    LootItemSystem::UpdateLoot(3, *state);
    ASSERT_EQ(state->LootItemStore.Count(), 1) << "at exactly the radius";

    Stand(*state, 0, OnFloor(0.25_fx, 0_fx));
    Stand(*state, 1, OnFloor(5.25_fx, 0_fx));
    Stand(*state, 2, OnFloor(1_fx, 0_fx));
    // Player 2 is a teammate only 0.75 from the taker, so nothing but the dead phase keeps him
    // from a share.
    state->PlayerCharacterStates[2].LifePhase = LifePhase::Dead;
    // With teams of three, player 3 is on the other side: he stands nearer than player 1 and still
    // gets nothing.
    Stand(*state, 3, OnFloor(0_fx, 2_fx));
    LootItemSystem::UpdateLoot(4, *state);

    EXPECT_EQ(state->LootItemStore.Count(), 0);
    // The loot's tree node must go together with its entity; a root of -1 means that the tree is
    // empty.
    EXPECT_EQ(state->LootItemAABBTree.RootIndex(), -1);
    EXPECT_EQ(Drain(state->BuffAttachCommandBuffer),
              (std::vector<BuffAttachCommand>{{Ids::Might, 1, 0, 0, -1, Entity::Null},
                                              {Ids::Might, 1, 1, 1, -1, Entity::Null}}));
    EXPECT_EQ(Drain(state->LootItemEventBuffer),
              (std::vector<LootItemEvent>{{4, LootEventType::Looted, 0, Ids::MightOrb, loot},
                                          {4, LootEventType::Shared, 1, Ids::MightOrb, loot}}));
    // Sharing hands out the buff and an event only. The OnGetLoot command and the battle log entry
    // are for the taker alone.
    EXPECT_EQ(Drain(state->BuffSpecialCommandBuffer),
              (std::vector<BuffSpecialCommand>{{0, 0, BuffSpecialCommand::SpecialCommandType::OnGetLoot}}));
    EXPECT_EQ(Drain(state->BattleLogEventBuffer),
              (std::vector<BattleLogEvent>{BattleLogEventFactory::CreateLootEvent(4, 0, Ids::MightOrb)}));
}

TEST(Loot, PointRefillsOnlyAfterAWholeCycleWithARandomItem) {
    FixtureData data;
    data.Get<MapData>(Ids::FullArena).LootItemRespawnCycle = Frames(19);
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    for (LootItemSpawnPoint& point : state->LootItemSpawnPoints)
        point = {false, point.Position, 100};
    // A point that still has loot is skipped, so the refill below queues commands for points 0, 1
    // and 3, and spawns[2] is the one for point 3.
    state->LootItemSpawnPoints[2].HasLoot = true;
    state->SpawnLootCommandBuffer.Clear();

    // All points were looted at frame 100. At 119 the wait is 19, equal to the cycle and not
    // enough; at 120 it is 20, the first value above it.
    LootItemSystem::HandleLootItemRespawn(119, *state);
    EXPECT_TRUE(state->SpawnLootCommandBuffer.empty());
    const uint32_t before = state->Random.InternalState();
    LootItemSystem::HandleLootItemRespawn(120, *state);
    const auto spawns = Drain(state->SpawnLootCommandBuffer);
    ASSERT_EQ(spawns.size(), 3U);
    EXPECT_EQ(spawns[2], (SpawnLootCommand{120, Ids::MightOrb, state->LootItemSpawnPoints[3].Position, 3}));
    EXPECT_NE(state->Random.InternalState(), before);
    // The point counts as full as soon as its command is queued, before any loot exists. Otherwise
    // the next call would queue a second item for it.
    EXPECT_TRUE(state->LootItemSpawnPoints[0].HasLoot);

    // Taking it empties the point again.
    const Entity loot = DropLoot(*state, state->LootItemSpawnPoints[0].Position, 0);
    Stand(*state, 0, state->LootItemSpawnPoints[0].Position);
    LootItemSystem::UpdateLoot(130, *state);
    EXPECT_FALSE(state->LootItemStore.IsEntityValid(loot));
    // The looted frame restarts the cycle: with 19 frames to exceed, this point is next due at
    // 150.
    EXPECT_EQ(state->LootItemSpawnPoints[0].LootedFrame, 130);
    EXPECT_FALSE(state->LootItemSpawnPoints[0].HasLoot);
}

TEST(Loot, SpawnCommandHoldsBackThoseBehindItUntilItsFrame) {
    FixtureData data;
    const auto state = Arena(data);
    // The buffer is handled strictly in order. At frame 45 the two commands for frame 40 are
    // overdue, but this one for frame 50 stands in front of them.
    state->SpawnLootCommandBuffer.Enqueue({50, Ids::MightOrb, FixVec3::Zero, -1});
    state->SpawnLootCommandBuffer.Enqueue({40, Ids::MightOrb, OnFloor(2_fx, 0_fx), -1});
    state->SpawnLootCommandBuffer.Enqueue({40, 999, OnFloor(4_fx, 0_fx), -1});
    SetFrame(*state, 45);
    LootItemSystem::HandleLootSpawnCommand(45, *state);
    EXPECT_EQ(state->LootItemStore.Count(), 0);
    SetFrame(*state, 50);
    LootItemSystem::HandleLootSpawnCommand(50, *state);
    EXPECT_EQ(state->LootItemStore.Count(), 2) << "an unknown loot id is dropped";
    EXPECT_TRUE(state->SpawnLootCommandBuffer.empty());
}

class Treasure : public testing::Test {
protected:
    void SetUp() override {
        state = Arena(data, {.Players = 3});
        for (const FixVec3 position : {OnFloor(1_fx, 1_fx), OnFloor(2_fx, 2_fx)})
            state->SpawnTreasureCommandBuffer.Enqueue({0, Ids::Crown, position});
        TreasurePointSystem::HandleTreasureSpawnCommand(0, *state);
        ASSERT_EQ(state->TreasureItemStore.Count(), 2);
    }

    // Needs both the button trigger and the command, and leaves the trigger set afterwards. The
    // attach commands are thrown away, so a test that checks them must write the press out itself.
    // The default position is where a treasure already carried is put down.
    void Press(int32_t player, int32_t treasure, FixVec3 at = OnFloor(5_fx, 5_fx)) {
        state->PlayerButtonTriggerState[player].TriggerTypes = CompositeButtonCode::Treasure;
        state->TreasureCommandBuffer.Enqueue({player, treasure, at, TreasureCommand::TreasureCommandType::Spawn});
        TreasurePointSystem::HandleTreasureObtainCommand(8, *state);
        Drain(state->BuffAttachCommandBuffer);
    }

    /// The holder's buff, as the buff steps would have attached it.
    Entity GiveCrownBuff(int32_t player) {
        BuffState buff{};
        buff.BuffID = Ids::Might;
        buff.Stack = 1;
        buff.Target = player;
        return state->BuffStore.AddEntity(buff);
    }

    // Returns a copy, so call it again after a step to see the change. An index that is not in the
    // store throws instead of giving a default item.
    TreasureItem Item(int32_t index) {
        for (const Entity entity : state->TreasureItemStore) {
            if (state->TreasureItemStore.UnsafeGetComponentData(entity).TreasureIndex == index)
                return state->TreasureItemStore.UnsafeGetComponentData(entity);
        }
        throw KeyNotFoundError("no such treasure");
    }

    FixtureData data;
    std::unique_ptr<GameState> state;
};

TEST_F(Treasure, SpawnsOpenWithIndicesInOrderOfCreation) {
    // SetUp leaves its events undrained for this check. The commands were queued for (1, 1) and
    // then (2, 2), which gives the indices 0 and 1.
    EXPECT_EQ(Drain(state->TreasureEventBuffer),
              (std::vector<TreasureEvent>{{0, TreasureEventType::Dispose, 0, 0, OnFloor(1_fx, 1_fx)},
                                          {0, TreasureEventType::Dispose, 1, 0, OnFloor(2_fx, 2_fx)}}));
    EXPECT_EQ(Item(1).Status, TreasureStatus::Opened);
    EXPECT_EQ(Item(1).OccupiedPlayerIndex, -1);
}

TEST_F(Treasure, PressDropsWhatIsCarriedWhereReportedThenTakesTheNamedOne) {
    Press(0, 0);
    ASSERT_EQ(Item(0).OccupiedPlayerIndex, 0);
    const Entity crown = GiveCrownBuff(0);
    Drain(state->TreasureEventBuffer);

    // Written out instead of calling Press, which would drain the attach commands checked below.
    state->PlayerButtonTriggerState[0].TriggerTypes = CompositeButtonCode::Treasure;
    state->TreasureCommandBuffer.Enqueue({0, 1, OnFloor(5_fx, 5_fx), TreasureCommand::TreasureCommandType::Spawn});
    TreasurePointSystem::HandleTreasureObtainCommand(9, *state);

    EXPECT_EQ(Drain(state->TreasureEventBuffer),
              (std::vector<TreasureEvent>{{9, TreasureEventType::Dispose, 0, 0, OnFloor(5_fx, 5_fx)},
                                          {9, TreasureEventType::Obtain, 1, 0, FixVec3::Zero}}));
    // The drop takes one stack off the old crown buff and the pick-up asks for a new one, so
    // changing treasures leaves the player with a single stack.
    EXPECT_EQ(Drain(state->BuffDetachCommandBuffer), (std::vector<BuffDetachCommand>{{crown, 1}}));
    EXPECT_EQ(Drain(state->BuffAttachCommandBuffer),
              (std::vector<BuffAttachCommand>{{Ids::Might, 1, -1, 0, -1, Entity::Null}}));
    EXPECT_EQ(Item(0).Status, TreasureStatus::Opened);
    EXPECT_EQ(Item(0).Position, OnFloor(5_fx, 5_fx));
    EXPECT_EQ(Item(1).Status, TreasureStatus::Occupied);
}

TEST_F(Treasure, HeldButtonDoesNothingAndAnUnknownIndexStillDrops) {
    // This command comes before any Press, while the trigger is still unset, so the command alone
    // must not take the treasure.
    state->TreasureCommandBuffer.Enqueue({0, 0, FixVec3::Zero, TreasureCommand::TreasureCommandType::Spawn});
    TreasurePointSystem::HandleTreasureObtainCommand(8, *state);
    EXPECT_EQ(Item(0).Status, TreasureStatus::Opened);

    Press(0, 0);
    // No treasure has index 7. The drop comes before the lookup, so the player ends with empty
    // hands.
    Press(0, 7);
    EXPECT_EQ(Item(0).Status, TreasureStatus::Opened);
    EXPECT_EQ(Item(1).Status, TreasureStatus::Opened);
}

TEST_F(Treasure, IsTakenFromAnotherCarrierWhoKeepsTheBuffAndDropsWhereItsCarrierDies) {
    Press(0, 1);
    // Without this buff in the store, the empty detach buffer below would not show that the robbed
    // player keeps it.
    GiveCrownBuff(0);
    Press(2, 1);
    EXPECT_EQ(Item(1).OccupiedPlayerIndex, 2);
    EXPECT_TRUE(state->BuffDetachCommandBuffer.empty());

    Drain(state->TreasureEventBuffer);
    // A death has no reported position, so the drop uses the player's own transform.
    state->PlayerTransforms[2].Position = OnFloor(-3_fx, 4_fx);
    TreasurePointSystem::CheckDeadTreasureDrop(12, 2, *state);
    // The fourth value is 0 although player 2 carried the treasure, so a Dispose event does not
    // tell who dropped it.
    EXPECT_EQ(Drain(state->TreasureEventBuffer),
              (std::vector<TreasureEvent>{{12, TreasureEventType::Dispose, 1, 0, OnFloor(-3_fx, 4_fx)}}));
    EXPECT_EQ(Item(1).Status, TreasureStatus::Opened);
}

TEST(Currency, PaysOneEveryRecoveryPeriodBelowTheCap) {
    FixtureData data;
    const auto state = Arena(data);
    // The counter starts one period full, so the first payout comes at once.
    std::vector<int64_t> payouts;
    // The period is 20 frames. The counter starts at 20, so frame 1 brings it to 21, pays one and
    // leaves 1. It is back at 20 on frame 20, which pays and leaves 0, and the next payout falls
    // on frame 40. Three payouts raise the starting 50 to 53.
    for (int64_t frame = 1; frame <= 41; ++frame) {
        CurrencySystem::UpdateCurrencyDispense(frame, *state);
        for (const CurrencyEvent& event : Drain(state->CurrencyEventBuffer)) {
            EXPECT_EQ(event, (CurrencyEvent{frame, event.PlayerIndex, MoneySource::OverTime, 1}));
            if (event.PlayerIndex == 0)
                payouts.push_back(frame);
        }
    }
    EXPECT_THAT(payouts, testing::ElementsAre(1, 20, 40)) << "the first payout leaves 1 of 20 counted";
    EXPECT_EQ(state->PlayerCurrencies[0], 53);
    EXPECT_EQ(state->BattleLogEventBuffer.Count(), 6) << "three for each player";

    // At the cap the counter stands still.
    state->PlayerCurrencies[1] = 100;
    // A counter that ran on at the cap would pay too early once the player spent something.
    const int32_t counter = state->PlayerCurrencyStates[1].Frame;
    CurrencySystem::UpdateCurrencyDispense(42, *state);
    EXPECT_EQ(state->PlayerCurrencyStates[1].Frame, counter);
    EXPECT_EQ(state->PlayerCurrencies[1], 100);
}

TEST(Currency, ZeroRecoveryPeriodPaysNothing) {
    FixtureData data;
    // Zero switches recovery off. It needs its own case, because a counter compared with a period
    // of zero would pay on every frame.
    data.Get<GameplaySetting>(Ids::Setting).CurrencyRecoveryFrame = Frames(0);
    const auto state = Arena(data);
    CurrencySystem::UpdateCurrencyDispense(1, *state);
    EXPECT_TRUE(state->CurrencyEventBuffer.empty());
    EXPECT_EQ(state->PlayerCurrencies[0], 50);
}

TEST(Currency, BuffReportsTheChangeThatTheCapAndZeroAllow) {
    FixtureData data;
    const auto state = Arena(data);
    struct Case {
        int32_t Before;
        int32_t Amount;
        int32_t After;
        int32_t Reported;
    };
    // The balance is held between 0 and 100, and the event and the log carry the real change, not
    // the amount asked for: 90 + 50 stops at 100 and reports 10, 20 - 50 stops at 0 and reports
    // -20.
    for (const Case& grant : {Case{90, 50, 100, 10}, Case{20, -50, 0, -20}, Case{40, 5, 45, 5}}) {
        state->PlayerCurrencies[1] = grant.Before;
        CurrencySystem::UpdateCurrencyFromBuff(3, *state, 1, grant.Amount);
        EXPECT_EQ(state->PlayerCurrencies[1], grant.After);
        EXPECT_EQ(Drain(state->CurrencyEventBuffer),
                  (std::vector<CurrencyEvent>{{3, 1, MoneySource::PickUp, grant.Reported}}));
        EXPECT_EQ(Drain(state->BattleLogEventBuffer),
                  (std::vector<BattleLogEvent>{BattleLogEventFactory::CreateEarnCurrencyEvent(3, 1, grant.Reported)}));
    }
}

} // namespace
} // namespace Dravik::ZQ::GameCore
