/*
 * Takes player 0 through using items, one step at a time, and checks what a use costs and queues.
 * A request is refused, starts a charge, or puts a command into UseItemCommandBuffer; the use step
 * then takes that command, spends the item and applies its effect directly or through another
 * buffer. Request and Use wrap these steps, and ExpectSpent checks the cost that the item kinds
 * share. Later steps such as attaching buffs or spawning obstacles do not run, so their buffers
 * are read with Drain. Charging, throw distance and holding an item are tested through calls of
 * their own.
 */
#include "battle/steps/item/ItemSystem.h"
#include "tests/battle/steps/world/WorldFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using namespace Testing;
using Result = UseItemEvent::Result;

// A fighter carries two each of Potion, Tonic, TurretKit and TrapBomb in slots 0 to 3, at a price of 10 and a cooldown
// of 20 frames; he starts with 50 currency, standing idle.
enum Slot : int32_t { PotionSlot, TonicSlot, TurretKitSlot, TrapBombSlot };

// The steps receive the frame as an argument while the state carries its own. Setting both to the
// same number keeps the events at one frame, whichever of the two they are stamped from.
void SetFrame(GameState& state, int64_t frame) {
    state.CurrentFrameFraction = FrameFraction(frame, 0);
}

// Runs the request step alone, for player 0. Whether it went ahead shows in UseItemCommandBuffer
// or in a started charge.
void Request(GameState& state, int32_t slot, int64_t frame = 0) {
    state.UseItemRequestCommandBuffer.Enqueue({0, slot});
    ItemSystem::HandleUseItemRequestCommand(frame, state);
}

struct Refusal {
    const char* Name;
    int32_t Slot;
    std::function<void(GameState&)> Arrange;
    /// None when the request is dropped without a word.
    std::optional<Result> Answer;
    // The amount the answer reports as left in the slot. It is not compared when no answer is
    // expected.
    int32_t Count;
};

class UseRequest : public testing::TestWithParam<Refusal> {};

TEST_P(UseRequest, IsRefusedWithTheRightAnswerOrNone) {
    const Refusal& refusal = GetParam();
    FixtureData data;
    const auto state = Arena(data);
    refusal.Arrange(*state);

    Request(*state, refusal.Slot, 7);

    EXPECT_TRUE(state->UseItemCommandBuffer.empty());
    EXPECT_TRUE(state->ChargingEvent.empty());
    const auto answers = Drain(state->UseItemEventBuffer);
    if (!refusal.Answer) {
        EXPECT_TRUE(answers.empty());
        return;
    }
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], (UseItemEvent{*refusal.Answer, 7, 0, refusal.Slot, refusal.Count}));
}

// Leaves the state as Arena builds it, for requests that are refused for their slot or because the
// player stands idle without holding the item.
const auto kNothing = [](GameState&) {};

INSTANTIATE_TEST_SUITE_P(
    Item, UseRequest,
    testing::Values(
        Refusal{"SlotBelowZero", -1, kNothing, std::nullopt, 0},
        Refusal{"SlotBeyondTheLast", 4, kNothing, std::nullopt, 0},
        Refusal{"EmptyEvenWithoutMoney", PotionSlot,
                [](GameState& state) {
                    // Both Empty and NoEnergy would fit here; the expected Empty means that the
                    // amount takes precedence over the price.
                    state.PlayerItemSlotStates(0, PotionSlot).Amount = 0;
                    state.PlayerCurrencies[0] = 0;
                },
                Result::Empty, 0},
        Refusal{"TooPoor", PotionSlot, [](GameState& state) { state.PlayerCurrencies[0] = 9; }, Result::NoEnergy, 2},
        Refusal{"CoolingDown", TonicSlot, [](GameState& state) { state.PlayerItemCoolDowns[TonicSlot] = 1; },
                Result::CoolDown, 2},
        Refusal{"ThrowItemNotHeld", TrapBombSlot, kNothing, std::nullopt, 0},
        Refusal{"WhileCharging", PotionSlot,
                [](GameState& state) {
                    state.PlayerItemChargingStates[0] = {true, TonicSlot, 0, 5};
                },
                std::nullopt, 0},
        Refusal{"FromAnActionWithoutAUsableFlag", PotionSlot,
                [](GameState& state) { state.PlayerActionStates[0].ActionDataID = Ids::Punch; }, std::nullopt, 0},
        Refusal{"Dead", PotionSlot,
                [](GameState& state) { state.PlayerCharacterStates[0].LifePhase = LifePhase::Dead; }, std::nullopt, 0}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.Name; });

// A slot that came empty into the battle holds item -1: pressing it, as any player may, does nothing and is no error.
TEST(Item, AnEmptySlotIsPressedWithoutAnError) {
    FixtureData data;
    const auto state = Arena(data);
    state->PlayerItemSlotStates(0, PotionSlot) = ItemSlotState{-1, 0};
    LogCapture log;

    Request(*state, PotionSlot, 7);
    // The request is dropped, so the command is queued by hand to show that the use step copes
    // with item -1 as well.
    state->UseItemCommandBuffer.Enqueue({0, PotionSlot});
    ItemSystem::HandleUseItemCommand(7, *state);

    EXPECT_TRUE(Drain(state->UseItemEventBuffer).empty());
    EXPECT_EQ(state->PlayerCurrencies[0], 50);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

/// Requests and uses the slot's item in one frame, as steps 20 and 22 do.
void Use(GameState& state, int32_t slot, int64_t frame = 10) {
    SetFrame(state, frame);
    Request(state, slot, frame);
    ASSERT_EQ(state.UseItemCommandBuffer.Count(), 1) << "the request should go ahead";
    ItemSystem::HandleUseItemCommand(frame, state);
}

// Holds after exactly one use in frame 10 by a player who began with 2 items, 50 currency and no
// cooldown: 2 - 1 = 1 item, 50 - 10 = 40 currency, and the full 20 frames of cooldown. The
// currency event carries the price as -10, the battle log as 10. The Drain calls empty these
// buffers, so a test that wants to read the same events itself must do so before.
void ExpectSpent(GameState& state, int32_t slot, int32_t itemID) {
    EXPECT_EQ(state.PlayerItemSlotStates(0, slot), (ItemSlotState{itemID, 1}));
    EXPECT_EQ(state.PlayerCurrencies[0], 40);
    EXPECT_EQ(state.PlayerItemCoolDowns[slot], 20);
    EXPECT_EQ(Drain(state.UseItemEventBuffer), (std::vector<UseItemEvent>{{Result::Success, 10, 0, slot, 1}}));
    EXPECT_EQ(Drain(state.CurrencyEventBuffer), (std::vector<CurrencyEvent>{{10, 0, MoneySource::UseItem, -10}}));
    EXPECT_EQ(Drain(state.BattleLogEventBuffer),
              (std::vector<BattleLogEvent>{BattleLogEventFactory::CreateCostCurrencyEvent(10, 0, 10),
                                           BattleLogEventFactory::CreateItemEvent(10, 0, itemID)}));
}

TEST(Item, HealingCapsAtMaximumAndAtFullHealthStillSpendsTheItem) {
    FixtureData data;
    const auto state = Arena(data);
    state->PlayerCharacterStates[0].HP = 900;

    Use(*state, PotionSlot);
    EXPECT_EQ(state->PlayerCharacterStates[0].HP, 1000);
    // Carries the 100 HP gained up to the maximum of 1000. Draining it here lets the empty buffer
    // after the second use prove that a heal of nothing raises no event.
    EXPECT_EQ(Drain(state->HealEventBuffer), (std::vector<HealEvent>{{10, -1, 0, 100}}));
    EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::UseItem);
    ExpectSpent(*state, PotionSlot, Ids::Potion);

    // No step counts the cooldown down or ends the action in this test, so both are reset by hand;
    // the cooldown alone would refuse the second request.
    state->PlayerItemCoolDowns[PotionSlot] = 0;
    state->PlayerActionStates[0].ActionDataID = Ids::Idle;
    Use(*state, PotionSlot);
    EXPECT_TRUE(state->HealEventBuffer.empty());
    EXPECT_EQ(state->PlayerItemSlotStates(0, PotionSlot).Amount, 0);
    EXPECT_EQ(state->PlayerCurrencies[0], 30);
}

TEST(Item, BuffItemQueuesItsBuffWithoutASource) {
    FixtureData data;
    const auto state = Arena(data);
    Use(*state, TonicSlot);
    EXPECT_EQ(Drain(state->BuffAttachCommandBuffer),
              (std::vector<BuffAttachCommand>{{Ids::Haste, 1, -1, 0, -1, Entity::Null}}));
    ExpectSpent(*state, TonicSlot, Ids::Tonic);
}

TEST(Item, PlacedObstacleStandsInFrontOfTheUserAndTurnsWithHim) {
    FixtureData data;
    const auto state = Arena(data);
    // A quarter turn faces +X. PiOver2 has no exact fixed point value, so the position worked out
    // from it is compared with a tolerance, while the rotation is handed on and compared exactly.
    state->PlayerTransforms[0] = {OnFloor(1_fx, 1_fx), Fix16::PiOver2};
    Use(*state, TurretKitSlot);
    const auto spawns = Drain(state->SpawnObstacleCommandBuffer);
    ASSERT_EQ(spawns.size(), 1U);
    EXPECT_EQ(spawns[0].OwnerIndex, 0);
    EXPECT_EQ(spawns[0].ObstacleDataID, Ids::Turret);
    EXPECT_EQ(spawns[0].GroupID, -1);
    EXPECT_EQ(spawns[0].ParentObstacleEntity, Entity::Null);
    EXPECT_EQ(spawns[0].Transform.Rotation, Fix16::PiOver2);
    // Two ahead along +X.
    EXPECT_NEAR(static_cast<double>(spawns[0].Transform.Position.X), 3.0, 0.01);
    EXPECT_NEAR(static_cast<double>(spawns[0].Transform.Position.Z), 1.0, 0.01);
    ExpectSpent(*state, TurretKitSlot, Ids::TurretKit);
}

TEST(Item, ThrownObstacleLandsAheadJoinsGroupZeroAndTakesTheFirstObstacleAsParent) {
    FixtureData data;
    // This map has groups and the default one has none, which decides between GroupID 0 here and
    // -1 at the end.
    const auto state = Arena(data, {.MapID = Ids::FullArena});
    state->PlayerTransforms[0].Position = OnFloor(0_fx, 1_fx);
    state->PlayerRotationStates[0].FacingRotation = FixMatrix2::Identity;
    // From Idle the request would be dropped, as the ThrowItemNotHeld case shows.
    state->PlayerActionStates[0].ActionDataID = Ids::HoldItem;

    Use(*state, TrapBombSlot);
    const auto spawns = Drain(state->SpawnObstacleCommandBuffer);
    ASSERT_EQ(spawns.size(), 1U);
    EXPECT_EQ(spawns[0].ObstacleDataID, Ids::Trap);
    EXPECT_EQ(spawns[0].Transform.Position, OnFloor(0_fx, 4_fx)) << "the least throw at a level camera";
    EXPECT_EQ(spawns[0].GroupID, 0);
    EXPECT_EQ(spawns[0].ParentObstacleEntity, (Entity{0, 0}));
    ExpectSpent(*state, TrapBombSlot, Ids::TrapBomb);

    // A map without groups has no group 0.
    FixtureData bare;
    const auto plain = Arena(bare);
    plain->PlayerActionStates[0].ActionDataID = Ids::HoldItem;
    Use(*plain, TrapBombSlot);
    EXPECT_EQ(Drain(plain->SpawnObstacleCommandBuffer).at(0).GroupID, -1);
}

TEST(Item, ActionItemPlaysTheActionOfTheUsersCharacter) {
    FixtureData data;
    const auto state = Arena(data);
    // No slot carries Whirl, so it takes the Potion's place, with an amount of 2 because
    // ExpectSpent counts on finding 1 afterwards.
    state->PlayerItemSlotStates(0, PotionSlot) = {Ids::Whirl, 2};
    Use(*state, PotionSlot);
    EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::Slam);
    ExpectSpent(*state, PotionSlot, Ids::Whirl);
}

TEST(Item, ThrowDistanceGrowsWithTheCameraTiltBetweenTheItemsLimits) {
    FixtureData data;
    const auto state = Arena(data);
    state->PlayerTransforms[0].Position = FixVec3::Zero;
    state->PlayerRotationStates[0].FacingRotation = FixMatrix2::Identity;
    // Tilts the camera and returns the call's result together with the landing point. The player
    // stands at the origin facing +Z, so Z is the distance of the throw: 3 when level, 5 at a tilt
    // of 0.25, and held at 6 for a tilt of 1.
    const auto landing = [&](Fix16 tilt, int32_t slot = TrapBombSlot) {
        state->PlayerTransformAugments[0].CameraTilt = tilt;
        FixVec3 position;
        const bool onGround = ItemSystem::CalculateSpawnPoint(0, slot, *state, position);
        return std::pair(onGround, position);
    };

    EXPECT_EQ(landing(0_fx), std::pair(true, OnFloor(0_fx, 3_fx)));
    EXPECT_EQ(landing(0.25_fx), std::pair(true, OnFloor(0_fx, 5_fx)));
    EXPECT_EQ(landing(1_fx), std::pair(true, OnFloor(0_fx, 6_fx)));
    // A slot out of range lands at the player's feet.
    EXPECT_EQ(landing(0_fx, 9), std::pair(false, FixVec3::Zero));
}

TEST(Item, ChargedItemIsUsedAfterItsChargeUnlessTheChargeIsInterrupted) {
    FixtureData data;
    data.Get<ItemData>(Ids::Tonic).ChargeFrame = Frames(3);
    const auto state = Arena(data);
    // Requests the Tonic in frame 10 and returns the frames in which a use command came out. The
    // loop runs one frame past the end to show that a charge yields a single command. The commands
    // are drained and not handled, so the use step spends nothing and the same slot can be charged
    // again.
    const auto charge = [&](int64_t interruptAt) {
        std::vector<int64_t> used;
        SetFrame(*state, 10);
        Request(*state, TonicSlot, 10);
        EXPECT_EQ(state->PlayerItemChargingStates[0], (ItemChargingState{true, TonicSlot, 0, 3}));
        EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::Charge);
        for (int64_t frame = 10; frame <= 14; ++frame) {
            if (frame == interruptAt)
                state->PlayerActionStates[0].ActionDataID = Ids::HurtUp;
            ItemSystem::UpdatePlayerItemCharging(frame, *state);
            if (!Drain(state->UseItemCommandBuffer).empty())
                used.push_back(frame);
        }
        EXPECT_EQ(state->PlayerItemChargingStates[0], ItemChargingState::Default);
        return used;
    };

    // -1 matches no frame, so the charge runs through: begun in frame 10 with a length of 3, it is
    // done in frame 13.
    EXPECT_THAT(charge(-1), testing::ElementsAre(13));
    EXPECT_EQ(Drain(state->ChargingEvent),
              (std::vector<ItemChargingEvent>{{10, 0, ItemChargingEvent::ChargingState::StartCharging},
                                              {13, 0, ItemChargingEvent::ChargingState::SuccessCharging}}));
    state->PlayerActionStates[0].ActionDataID = Ids::Idle;
    // The blow comes in the very frame in which the charge would have ended. The action is swapped
    // before the update, so the interruption wins.
    EXPECT_THAT(charge(13), testing::IsEmpty());
    EXPECT_EQ(Drain(state->ChargingEvent).back(),
              (ItemChargingEvent{13, 0, ItemChargingEvent::ChargingState::FailedCharging}));
}

TEST(Item, HoldingAThrowItemTogglesTheHoldActionAndOtherItemsStopTheQueue) {
    FixtureData data;
    const auto state = Arena(data, {.Players = 3});
    const auto hold = [&](int32_t player, int32_t slot) { state->HoldItemCommandBuffer.Enqueue({player, slot}); };

    hold(0, TrapBombSlot);
    ItemSystem::HandleHoldItemCommand(0, *state);
    EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::HoldItem);
    EXPECT_TRUE(state->PlayerTransformAugments[0].LockFacingToCamera);
    hold(0, TrapBombSlot);
    ItemSystem::HandleHoldItemCommand(1, *state);
    EXPECT_EQ(state->PlayerActionStates[0].ActionDataID, Ids::Idle);
    EXPECT_TRUE(state->PlayerTransformAugments[0].LockFacingToCamera) << "the lock stays";

    // A slot that a peer made up counts as holding nothing.
    for (const int32_t slot : {int32_t{PotionSlot}, 9}) {
        // The pass before turned the lock off, so it is set again, or the check below would hold
        // without the step doing anything.
        state->PlayerTransformAugments[1].LockFacingToCamera = true;
        hold(1, slot);
        hold(2, TrapBombSlot);
        ItemSystem::HandleHoldItemCommand(2, *state);
        EXPECT_FALSE(state->PlayerTransformAugments[1].LockFacingToCamera);
        EXPECT_EQ(state->HoldItemCommandBuffer.Count(), 1) << "player 2 waits for the next frame";
        // Player 2's command is still queued and would otherwise come ahead of player 1's in the
        // next pass.
        state->HoldItemCommandBuffer.Clear();
    }
}

} // namespace
} // namespace Dravik::ZQ::GameCore
