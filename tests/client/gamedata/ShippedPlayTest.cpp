#include "battle/data/CharacterData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/Game.h"
#include "battle/state/GameStateUtility.h"
#include "battle/steps/obstacle/ObstacleSystem.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using namespace ::Dravik::ZQ::GameCore;

constexpr int32_t kBrawler = 1;
constexpr int32_t kRanger = 2;
constexpr int32_t kHeavy = 3;

/// A battle between shipped characters on the shipped arena, driven by scripted buttons.
class ShippedPlayTest : public Testing::HostTest {
protected:
    void Start(std::vector<int32_t> characters, int32_t teamSize = 1, uint32_t seed = 11) {
        ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        DefaultGameStateCreateParameter parameter{.RandomSeed = seed, .SettingID = 3, .MapID = 1, .TeamSize = teamSize};
        for (size_t player = 0; player < characters.size(); ++player)
            parameter.PlayerBattleEntryDatas.push_back(
                {.CharacterID = characters[player], .TeamID = static_cast<int32_t>(player) / teamSize});
        auto state = DefaultGameStateGenerator().Create(parameter);
        // Past the opening: everybody alive, with a full guard.
        for (size_t player = 0; player < characters.size(); ++player) {
            state->PlayerCharacterStates[player].LifePhase = LifePhase::Alive;
            state->PlayerGuardStates[player].GuardValue =
                StaticDataManagerHelper::TryGetCharacterData(characters[player])->MaxGuardValue;
        }
        const auto players = static_cast<int32_t>(characters.size());
        _inputs = std::make_unique<InputEventManager<InputEvent>>(players, 8);
        _commands = std::make_unique<InputEventManager<PlayerSystemCommand>>(players, 8);
        _next.assign(characters.size(), InputEvent{});
        _game = std::make_unique<Game>(std::move(state), [](const GameState&) { return std::optional<int32_t>(); });
        _game->SetInputManager(*_inputs);
        _game->SetPlayerSystemCommandManager(*_commands);
    }

    GameState& State() { return _game->GameState(); }
    int32_t HP(int32_t player) { return State().PlayerCharacterStates[player].HP; }
    int32_t Action(int32_t player) { return State().PlayerActionStates[player].ActionDataID; }

    /// On the road south of the arena's middle, `distance` apart, player 0 facing player 1.
    void FaceOff(float distance) {
        Place(0, {Fix16(0.7f), Fix16::Zero, Fix16(-4.4f)}, Fix16::Zero);
        Place(1, {Fix16(0.7f), Fix16::Zero, Fix16(-4.4f + distance)}, Fix16::Pi);
    }

    void Place(int32_t player, FixVec3 position, Fix16 heading) {
        const GroundPoint ground = GameStateUtility::TryGetClosestPointOnMesh(State(), position);
        State().PlayerTransforms[player] = {{position.X, ground.Projection.Y, position.Z}, heading};
        State().PlayerStandTriangleIndices[player] = ground.MeshIndex;
        State().PlayerRotationStates[player].FacingRotation = FixMatrix2(heading);
    }

    void Hold(int32_t player, CompositeButtonCode buttons) {
        _next[player].Type |= InputEventType::ButtonInput;
        _next[player].Buttons = buttons;
    }

    void Tap(int32_t player, CompositeButtonCode buttons) {
        Hold(player, buttons);
        Step();
        Hold(player, CompositeButtonCode::None);
    }

    /// Full tilt ahead of the camera.
    void PushStick(int32_t player) {
        _next[player].Type |= InputEventType::JoystickState;
        _next[player].JoystickState = {0, 120};
    }

    /// The ground that player 0 covers between the 10th and the 20th frame of a walk at full tilt from where he stands.
    float GroundOfAWalk() {
        for (int frame = 0; frame < 10; ++frame) {
            PushStick(0);
            Step();
        }
        const FixVec3 from = State().PlayerTransforms[0].Position;
        for (int frame = 0; frame < 10; ++frame) {
            PushStick(0);
            Step();
        }
        return static_cast<float>((State().PlayerTransforms[0].Position - from).XZ().Magnitude());
    }

    /// Picks up the treasure of that index.
    void Obtain(int32_t player, int32_t treasureIndex) {
        Hold(player, CompositeButtonCode::Treasure);
        _next[player].TreasureIndex = treasureIndex;
        _next[player].PlayerPos = State().PlayerTransforms[player].Position;
    }

    /// Pushes the stick towards `heading` (0 along +Z, a quarter turn along +X) for the next frame: up to 94 walks,
    /// from 95 runs.
    void Stick(int32_t player, Fix16 heading, uint8_t level) {
        _next[player].Type |= InputEventType::JoystickState;
        _next[player].JoystickState = {JoystickState::GetDirectionIndexFromGameRadian(heading - Fix16::PiDiv4), level};
    }

    void UseItem(int32_t player, int32_t slot) {
        _next[player].Type |= InputEventType::UseItem;
        _next[player].ItemSlotIndex = slot;
    }

    void Step(int64_t frames = 1) {
        for (; frames > 0; --frames) {
            const int64_t frame = _game->LastUpdateFrame.Frame() + 1;
            for (size_t player = 0; player < _next.size(); ++player) {
                InputEvent input = std::exchange(_next[player], {});
                input.Frame = frame;
                input.PlayerIndex = static_cast<int32_t>(player);
                if (input.Type != InputEventType::None)
                    _inputs->TryAddInputEvent(static_cast<int32_t>(player), input);
            }
            _game->Update({frame, 0});
            _inputs->SetLowerBound(frame + 1);
            _commands->SetLowerBound(frame + 1);
        }
    }

    bool StepUntil(const std::function<bool()>& condition, int64_t limit = 60) {
        for (; limit > 0 && !condition(); --limit)
            Step();
        return condition();
    }

    /// A fighter that walks at its foe and presses buttons at random, holding guard now and then.
    void Scrap(int32_t player, XorshiftRandom& dice) { Scrap(player, 1 - player, dice); }

    /// The nearest living player of another team, or -1.
    int32_t NearestFoe(int32_t player) {
        int32_t nearest = -1;
        Fix16 best = Fix16::MaxValue;
        for (int32_t other = 0; other < State().PlayerCount(); ++other) {
            if (State().Players[other].TeamID == State().Players[player].TeamID ||
                State().PlayerCharacterStates[other].LifePhase != LifePhase::Alive)
                continue;
            const Fix16 distance =
                (State().PlayerTransforms[other].Position - State().PlayerTransforms[player].Position).XZ().Magnitude();
            if (distance < best) {
                best = distance;
                nearest = other;
            }
        }
        return nearest;
    }

    void Scrap(int32_t player, int32_t foe, XorshiftRandom& dice) {
        const FixVec3 offset = State().PlayerTransforms[foe].Position - State().PlayerTransforms[player].Position;
        const Fix16 heading = Fix16::Atan2(offset.X, offset.Z);
        const bool isClose = offset.XZ().SqrMagnitude() < Fix16(3.0f);
        Stick(player, heading, isClose ? 0 : 120);
        using enum CompositeButtonCode;
        constexpr std::array kButtons{None, None, Attack, Attack, Attack, Attack, Guard, Guard, Dodge, Skill, ULTSkill};
        Hold(player, kButtons[dice.NextInt(static_cast<int32_t>(kButtons.size()))]);
    }

    void Attach(int32_t player, int32_t buffID, int32_t stack = 1) {
        State().BuffAttachCommandBuffer.Enqueue({buffID, stack, player, player, -1, Entity::Null});
    }

    bool IsDead(int32_t player) { return State().PlayerCharacterStates[player].LifePhase == LifePhase::Dead; }

    bool HasBuff(int32_t player, int32_t buffID) {
        for (const Entity buff : State().BuffStore) {
            const BuffState data = State().BuffStore.UnsafeGetComponentData(buff);
            if (data.Target == player && data.BuffID == buffID)
                return true;
        }
        return false;
    }

private:
    std::unique_ptr<InputEventManager<InputEvent>> _inputs;
    std::unique_ptr<InputEventManager<PlayerSystemCommand>> _commands;
    std::vector<InputEvent> _next;
    std::unique_ptr<Game> _game;
};

TEST_F(ShippedPlayTest, TheBrawlersThreeHitChainConnectsAndLaunches) {
    Start({kBrawler, kHeavy});
    FaceOff(1.4f);
    Step(2);
    const int32_t full = HP(1);
    for (const int32_t attack : {1031, 1032, 1033}) {
        SCOPED_TRACE(attack);
        const int32_t before = HP(1);
        // Pressed again and again, as a player mashes; the chain takes the press in its cancel window.
        ASSERT_TRUE(StepUntil([&] {
            Tap(0, CompositeButtonCode::Attack);
            return Action(0) == attack;
        }));
        ASSERT_TRUE(StepUntil([&] { return HP(1) < before; }, 20));
    }
    EXPECT_LT(HP(1), full - 250);
    EXPECT_TRUE(StepUntil([&] { return Action(1) == 3015; }, 10)) << "the uppercut launches";
}

TEST_F(ShippedPlayTest, TheRangerHitsFromAfar) {
    Start({kRanger, kBrawler});
    FaceOff(6);
    Step(2);
    const int32_t before = HP(1);
    Tap(0, CompositeButtonCode::Attack);
    ASSERT_TRUE(StepUntil([&] { return State().ProjectileStore.Count() > 0; }, 10));
    EXPECT_TRUE(StepUntil([&] { return HP(1) < before; }, 30));
}

TEST_F(ShippedPlayTest, AGuardTakesTheSting) {
    Start({kBrawler, kHeavy});
    FaceOff(1.4f);
    Hold(1, CompositeButtonCode::Guard);
    Step(3);
    Hold(1, CompositeButtonCode::Guard);
    EXPECT_EQ(Action(1), 3021);
    const int32_t before = HP(1);
    for (int frame = 0; frame < 12; ++frame) {
        Hold(1, CompositeButtonCode::Guard);
        Tap(0, frame == 0 ? CompositeButtonCode::Attack : CompositeButtonCode::None);
    }
    EXPECT_EQ(Action(0), 1001) << "the jab has ended";
    EXPECT_GT(HP(1), before - 70);
}

TEST_F(ShippedPlayTest, TheHeavysWarCryFortifiesAndItemsWork) {
    Start({kHeavy, kBrawler});
    FaceOff(4);
    Step(2);
    Tap(0, CompositeButtonCode::Skill);
    EXPECT_EQ(Action(0), 3034);
    EXPECT_TRUE(StepUntil([&] { return HasBuff(0, 13); }, 20));

    // The brawler drinks a potion after taking a hit from the turret bolt of a test hit.
    Tap(1, CompositeButtonCode::Dodge);
    EXPECT_EQ(Action(1), 1030);
    Step(15);
    State().PlayerCharacterStates[1].HP -= 400;
    const int32_t hurt = HP(1);
    UseItem(1, 0);
    EXPECT_TRUE(StepUntil([&] { return HP(1) > hurt; }, 30));
}

// Each shipped buff that changes a fight's numbers changes them by what its text says, measured in a battle: the hit
// points that the brawler's jab takes from the heavy, the buff on either side, and the most hit points it gives.
TEST_F(ShippedPlayTest, EachBuffChangesTheFightByWhatItsTextSays) {
    constexpr int32_t kAttacker = 0;
    constexpr int32_t kTarget = 1;
    struct Case {
        const char* Text;
        int32_t BuffID;
        int32_t Wearer;
        /// In ten-thousandths of the jab's damage without the buff.
        int32_t Damage;
        /// In ten-thousandths of the most hit points without it, and then added.
        int32_t MaxHPScale;
        int32_t MaxHPAdded;
    };
    const Case cases[] = {
        {"none", 0, kTarget, 10000, 10000, 0},
        {"Might: hits harder", 11, kAttacker, 13000, 10000, 0},
        {"Fortify: takes less damage and gains a tenth more health", 13, kTarget, 8000, 11000, 0},
        {"Rally: hits harder", 18, kAttacker, 11500, 10000, 0},
        {"Crowned: stronger while it is held", 20, kAttacker, 12000, 10000, 200},
    };
    // A jab with nothing worn, to measure the cases against.
    const auto jab = [&](int32_t buffID, int32_t wearer, int32_t& maxHP) {
        Start({kBrawler, kHeavy});
        FaceOff(1.4f);
        const int32_t plainMaxHP = State().PlayerCharacterStates[wearer].MaxHP;
        if (buffID != 0) {
            State().BuffAttachCommandBuffer.Enqueue({buffID, 1, wearer, wearer, -1, Entity::Null});
            EXPECT_TRUE(StepUntil([&] { return HasBuff(wearer, buffID); }, 5));
        }
        Step(2);
        maxHP = State().PlayerCharacterStates[wearer].MaxHP - plainMaxHP;
        State().PlayerCharacterStates[kTarget].HP = State().PlayerCharacterStates[kTarget].MaxHP;
        const int32_t before = HP(kTarget);
        Tap(kAttacker, CompositeButtonCode::Attack);
        EXPECT_TRUE(StepUntil([&] { return HP(kTarget) < before; }, 20)) << "the jab lands";
        return std::pair{before - HP(kTarget), plainMaxHP};
    };
    int32_t unused = 0;
    const int32_t plainDamage = jab(0, kTarget, unused).first;
    ASSERT_GT(plainDamage, 20) << "a fight took place";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        int32_t addedMaxHP = 0;
        const auto [damage, plainMaxHP] = jab(c.BuffID, c.Wearer, addedMaxHP);
        EXPECT_NEAR(damage, plainDamage * c.Damage / 10000, 1);
        EXPECT_NEAR(addedMaxHP, plainMaxHP * (c.MaxHPScale - 10000) / 10000 + c.MaxHPAdded, 1);
    }
}

// What each speed buff says: Haste "Speed up!" by three tenths, Slow by two fifths, the wings' "faster on your feet" by
// a quarter and the war cry's Rally by 15 %, measured as the ground that a walk covers.
TEST_F(ShippedPlayTest, EachSpeedBuffChangesHowFarAWalkGoes) {
    const struct {
        const char* Text;
        int32_t BuffID;
        /// In ten-thousandths of the walk without a buff.
        int32_t Distance;
    } cases[] = {
        {"Haste: speed up", 12, 13000},
        {"Slow: slower", 16, 6000},
        {"Rally: faster", 18, 11500},
        {"Winged: faster on your feet", 21, 12500},
    };
    // The ground covered between the 10th and the 20th frame of a walk at full tilt, which turns into a run later.
    // A step of a frame is a few thousandths of a metre in fixed point, so a measure is good to 3 % of the plain one.
    constexpr int32_t kBrawlerWalk = 1002;
    const auto walk = [&](int32_t buffID) {
        Start({kBrawler, kHeavy});
        FaceOff(12);
        if (buffID != 0) {
            Attach(0, buffID);
            EXPECT_TRUE(StepUntil([&] { return HasBuff(0, buffID); }, 5)) << "the buff is attached";
        }
        const float ground = GroundOfAWalk();
        EXPECT_EQ(Action(0), kBrawlerWalk);
        if (buffID != 0) {
            EXPECT_TRUE(HasBuff(0, buffID)) << "the buff lasts the walk";
        }
        return ground;
    };
    const float plain = walk(0);
    ASSERT_GT(plain, 1.0f) << "the brawler walked";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_NEAR(walk(c.BuffID), plain * static_cast<float>(c.Distance) / 10000, plain * 0.03f);
    }
}

// Regen heals and Burn hurts by their amount every half second (31 frame units, 10 logic frames), for as long as each
// lasts: Regen five seconds, Burn "for three seconds"; a stack more gives as much again.
TEST_F(ShippedPlayTest, RegenAndBurnChangeHitPointsEveryHalfSecondForTheirTime) {
    const struct {
        const char* Text;
        int32_t BuffID;
        int32_t Stack;
        int32_t PerTick;
        int64_t Frames;
    } cases[] = {
        {"Regen heals 15 every half second for five seconds", 14, 1, 15, 100},
        {"Regen's two stacks heal twice as much", 14, 2, 30, 100},
        {"Burn hurts 20 every half second for three seconds", 15, 1, -20, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Start({kBrawler, kHeavy});
        FaceOff(12);
        State().PlayerCharacterStates[0].HP -= 500;
        Attach(0, c.BuffID, c.Stack);
        ASSERT_TRUE(StepUntil([&] { return HasBuff(0, c.BuffID); }, 5)) << "the buff is attached";
        const int32_t start = HP(0);
        const int64_t attached = State().CurrentFrame();
        std::vector<int32_t> changes;
        int32_t last = start;
        const bool ended = StepUntil(
            [&] {
                if (HP(0) != last)
                    changes.push_back(HP(0) - std::exchange(last, HP(0)));
                return !HasBuff(0, c.BuffID);
            },
            c.Frames + 20);
        ASSERT_TRUE(ended);
        EXPECT_NEAR(State().CurrentFrame() - attached, c.Frames, 2) << "how long it lasts";
        EXPECT_EQ(changes, std::vector<int32_t>(c.Frames / 10, c.PerTick));
        EXPECT_EQ(HP(0), start + c.PerTick * static_cast<int32_t>(c.Frames / 10));
    }
}

// The smoke bomb's Veil: "Unseen until hit or for five seconds". Unseen, the arena's turrets do not aim at the player.
TEST_F(ShippedPlayTest, VeilHidesUntilAHitOrForFiveSeconds) {
    constexpr int32_t kVeil = 17;
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "hit" : "left alone");
        Start({kHeavy, kBrawler});
        FaceOff(1.4f);
        Attach(0, kVeil);
        ASSERT_TRUE(StepUntil([&] { return HasBuff(0, kVeil); }, 5)) << "the buff is attached";
        const int64_t attached = State().CurrentFrame();
        EXPECT_FALSE(State().PlayerCharacterStates[0].CanBeTarget) << "unseen";
        if (hit) {
            Step(10);
            const int32_t before = HP(0);
            Tap(1, CompositeButtonCode::Attack);
            ASSERT_TRUE(StepUntil([&] { return HP(0) < before; }, 20)) << "the jab lands";
            EXPECT_TRUE(StepUntil([&] { return !HasBuff(0, kVeil); }, 3)) << "a hit ends it";
            EXPECT_LT(State().CurrentFrame() - attached, 40);
        } else {
            ASSERT_TRUE(StepUntil([&] { return !HasBuff(0, kVeil); }, 120));
            EXPECT_NEAR(State().CurrentFrame() - attached, 100, 2) << "five seconds";
        }
        EXPECT_TRUE(State().PlayerCharacterStates[0].CanBeTarget) << "seen again";
    }
}

// The crown and the wings give their buff to whoever holds them. A carrier who is killed drops the treasure on the
// ground and loses the buff, and the killer gains nothing until he picks the treasure up; the kill's Bounty pays out
// coins.
TEST_F(ShippedPlayTest, TheKillerOfATreasureCarrierGainsItsBuffOnlyByPickingItUp) {
    const struct {
        const char* Name;
        int32_t TreasureID;
        int32_t BuffID;
    } cases[] = {{"the crown", 1, 20}, {"the wings", 2, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Start({kBrawler, kHeavy});
        FaceOff(1.4f);
        State().SpawnTreasureCommandBuffer.Enqueue({0, c.TreasureID, State().PlayerTransforms[1].Position});
        Step();
        ASSERT_EQ(State().TreasureItemStore.Count(), 1);
        const auto treasure = [&] {
            const Entity only = *State().TreasureItemStore.begin();
            return State().TreasureItemStore.UnsafeGetComponentData(only);
        };
        Obtain(1, 0);
        ASSERT_TRUE(StepUntil([&] { return HasBuff(1, c.BuffID); }, 5)) << "the heavy carries it";
        EXPECT_EQ(treasure().OccupiedPlayerIndex, 1);

        State().PlayerCharacterStates[1].HP = 1;
        int32_t coins = 0;
        Tap(0, CompositeButtonCode::Attack);
        ASSERT_TRUE(StepUntil([&] { return IsDead(1); }, 20)) << "the brawler kills the carrier";
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            for (const CurrencyEvent& event : State().CurrencyEventBuffer) {
                if (event.Frame == State().CurrentFrame() && event.PlayerIndex == 0 &&
                    event.Source == MoneySource::PickUp)
                    coins += event.AddAmount;
            }
        }
        EXPECT_EQ(coins, 20) << "the kill's Bounty";
        EXPECT_EQ(treasure().OccupiedPlayerIndex, -1) << "dropped";
        EXPECT_FALSE(HasBuff(1, c.BuffID));
        EXPECT_FALSE(HasBuff(0, c.BuffID)) << "the killer has not picked it up";

        Obtain(0, 0);
        EXPECT_TRUE(StepUntil([&] { return HasBuff(0, c.BuffID); }, 5)) << "the killer picks it up";
    }
}

// Each loot floats a text that says what the pick-up gives, and gives it: the coin "Coins +20" pays 20 through its
// Bounty, the energy gem "Speed +30%" makes a walk go three tenths further, the heart "Healing" heals 15 every half
// second for five seconds, and the power gem's jab hits three tenths harder.
TEST_F(ShippedPlayTest, EachLootGivesWhatItsFloatingTextSays) {
    constexpr int32_t kPowerGem = 1, kHeart = 2, kEnergyGem = 3, kCoin = 4;
    // Loot 0 is none: the measure without a pick-up.
    const auto pickUp = [&](int32_t lootID) {
        if (lootID == 0)
            return true;
        State().SpawnLootCommandBuffer.Enqueue({0, lootID, State().PlayerTransforms[0].Position, -1});
        return StepUntil(
            [&] {
                return std::ranges::any_of(State().LootItemEventBuffer, [&](const LootItemEvent& event) {
                    return event.Type == LootEventType::Looted && event.PlayerIndex == 0 &&
                           event.LootItemDataID == lootID;
                });
            },
            5);
    };
    // The coins paid for pick-ups, apart from the pay that comes with time.
    const auto coins = [&](int32_t lootID) {
        Start({kBrawler, kHeavy});
        FaceOff(12);
        int32_t paid = 0;
        const auto count = [&] {
            for (const CurrencyEvent& event : State().CurrencyEventBuffer)
                if (event.Frame == State().CurrentFrame() && event.PlayerIndex == 0 &&
                    event.Source == MoneySource::PickUp)
                    paid += event.AddAmount;
        };
        EXPECT_TRUE(pickUp(lootID)) << "picked up";
        count();
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            count();
        }
        return paid;
    };
    // The ground covered in ten frames of a walk at full tilt.
    const auto walk = [&](int32_t lootID) {
        Start({kBrawler, kHeavy});
        FaceOff(12);
        EXPECT_TRUE(pickUp(lootID)) << "picked up";
        return GroundOfAWalk();
    };
    const auto healed = [&](int32_t lootID) {
        Start({kBrawler, kHeavy});
        FaceOff(12);
        State().PlayerCharacterStates[0].HP -= 500;
        const int32_t before = HP(0);
        EXPECT_TRUE(pickUp(lootID)) << "picked up";
        Step(120);
        return HP(0) - before;
    };
    const auto jab = [&](int32_t lootID) {
        Start({kBrawler, kHeavy});
        FaceOff(1.4f);
        EXPECT_TRUE(pickUp(lootID)) << "picked up";
        const int32_t before = HP(1);
        Tap(0, CompositeButtonCode::Attack);
        EXPECT_TRUE(StepUntil([&] { return HP(1) < before; }, 20)) << "the jab lands";
        return before - HP(1);
    };

    const int32_t plainJab = jab(0);
    ASSERT_GT(plainJab, 20) << "a fight took place";
    const float plainWalk = walk(0);
    ASSERT_GT(plainWalk, 1.0f) << "the brawler walked";
    EXPECT_EQ(coins(0), 0);
    EXPECT_EQ(healed(0), 0);

    EXPECT_EQ(coins(kCoin), 20);
    EXPECT_NEAR(walk(kEnergyGem), plainWalk * 1.3f, plainWalk * 0.03f);
    EXPECT_EQ(healed(kHeart), 150);
    EXPECT_NEAR(jab(kPowerGem), plainJab * 13 / 10, 1);
    // Nothing else: the coin does not speed, the gems pay nothing.
    EXPECT_NEAR(walk(kCoin), plainWalk, plainWalk * 0.03f);
    EXPECT_EQ(coins(kEnergyGem), 0);
    EXPECT_EQ(coins(kPowerGem), 0);

    using ::Dravik::ZQ::UI::LocalizeUtility;
    LocalizeUtility::LoadTables();
    LocalizeUtility::SetLang(::Dravik::ZQ::UI::LocalizeLanguage::EN);
    const std::pair<int32_t, const char*> texts[] = {
        {kCoin, "Coins +20"}, {kEnergyGem, "Speed +30%"}, {kHeart, "Healing"}, {kPowerGem, "Power gem"}};
    for (const auto& [lootID, text] : texts) {
        ScriptableLootItemData* loot = nullptr;
        ASSERT_TRUE(DataTable::TryGetData(lootID, loot)) << lootID;
        EXPECT_TRUE(loot->EditorData.ShowFloatDamage) << text;
        EXPECT_EQ(LocalizeUtility::GetLocalize(loot->EditorData.FloatDamageLocalizeID), text);
    }
    LocalizeUtility::UnloadTables();
}

// The brawler's Twin: "his shadow double, which strikes beside Bao with every blow for six seconds". A foe out of Bao's
// reach but within the double's is hit by the double's jab while the buff lasts.
TEST_F(ShippedPlayTest, TwinStrikesBesideTheBrawlerForSixSeconds) {
    constexpr int32_t kTwin = 22;
    Start({kBrawler, kHeavy});
    FaceOff(12);
    Attach(0, kTwin);
    ASSERT_TRUE(StepUntil([&] { return HasBuff(0, kTwin); }, 5)) << "the buff is attached";
    const int64_t attached = State().CurrentFrame();
    ASSERT_EQ(State().ShadowCloneStore.Count(), 1);
    const ShadowClone clone = State().ShadowCloneStore.UnsafeGetComponentData(*State().ShadowCloneStore.begin());
    const FixVec3 twin =
        clone.GetWorldPosition(State().PlayerTransforms[0].Position, State().PlayerRotationStates[0].FacingRotation);
    // Beside the double's jab and out of the reach of Bao's.
    const Fix16 aside = twin.X < State().PlayerTransforms[0].Position.X ? Fix16(-0.6f) : Fix16(0.6f);
    Place(1, twin + FixVec3{aside, Fix16::Zero, Fix16(1.1f)}, Fix16::Pi);
    int32_t byTwin = 0;
    int32_t byBao = 0;
    const int32_t before = HP(1);
    Tap(0, CompositeButtonCode::Attack);
    for (int frame = 0; frame < 20; ++frame) {
        for (const HitResult& hit : State().HitResults) {
            if (hit.TargetPlayerIndex == 1)
                ++(hit.SourceType == HitHurtNodeData::OwnerType::ShadowClone ? byTwin : byBao);
        }
        Step();
    }
    EXPECT_EQ(byTwin, 1) << "the double's jab";
    EXPECT_EQ(byBao, 0) << "out of Bao's reach";
    EXPECT_GT(before - HP(1), 20);

    ASSERT_TRUE(StepUntil([&] { return !HasBuff(0, kTwin); }, 200));
    EXPECT_NEAR(State().CurrentFrame() - attached, 120, 2) << "six seconds";
}

TEST_F(ShippedPlayTest, DuelsBetweenScrappersAreWonByEachSide) {
    const std::pair<int32_t, int32_t> pairings[] = {{kBrawler, kRanger}, {kBrawler, kHeavy}, {kRanger, kHeavy}};
    for (const auto& [first, second] : pairings) {
        int wins[2] = {};
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            Start({first, second});
            FaceOff(2);
            XorshiftRandom dice(seed);
            for (int frame = 0; frame < 2400; ++frame) {
                Scrap(0, dice);
                Scrap(1, dice);
                Step();
                if (HP(0) <= 0 || HP(1) <= 0)
                    break;
            }
            if (HP(0) > 0 && HP(1) <= 0)
                ++wins[0];
            else if (HP(1) > 0 && HP(0) <= 0)
                ++wins[1];
        }
        // No character always wins, and scraps end in a knock-out rather than a stand-off.
        SCOPED_TRACE(testing::Message() << first << " against " << second);
        EXPECT_GE(wins[0], 6);
        EXPECT_GE(wins[1], 6);
        EXPECT_GE(wins[0] + wins[1], 20);
    }
}

// The arena's turret at (-19.5, 0, 10.5) waits for the obstacles to wake, turns to the one enemy in its reach and hits
// it with its bolt, once per loop of its trigger; the player out of reach is left alone. Both turrets stand for the
// whole battle.
TEST_F(ShippedPlayTest, TheArenaTurretsShootAtAnEnemyInReachAndStandThroughTheBattle) {
    constexpr int32_t kTurret = 3;
    constexpr int32_t kBolt = 901;
    Start({kBrawler, kRanger});
    FaceOff(4);
    Place(0, {Fix16(-19.5f), Fix16::Zero, Fix16(14.0f)}, Fix16::Zero);
    Step();
    const auto turrets = [&] {
        int32_t count = 0;
        for (const Entity entity : State().ObstacleStore)
            count += State().ObstacleStore.UnsafeGetComponentData(entity).ObstacleID == kTurret;
        return count;
    };
    const auto bolts = [&] {
        return std::ranges::count_if(State().ProjectileEventBuffer, [](const ProjectileEvent& event) {
            return event.Type == ProjectileEventType::Spawn && event.ProjectileID == kBolt;
        });
    };
    ASSERT_EQ(turrets(), 2);

    const int32_t full = HP(0);
    ASSERT_TRUE(StepUntil([&] { return bolts() > 0; }, 200)) << "the turret fires";
    EXPECT_TRUE(StepUntil([&] { return HP(0) < full; }, 60)) << "its bolt hits the player in reach";
    EXPECT_EQ(HP(1), State().PlayerCharacterStates[1].MaxHP);
    Step(600);
    EXPECT_GT(bolts(), 3) << "it goes on firing";
    EXPECT_EQ(HP(1), State().PlayerCharacterStates[1].MaxHP);
    EXPECT_EQ(turrets(), 2);
}

// The turret turns to its target by up to 0.3 rad a frame. When the target gets round it at once, as a dodge or a rail
// takes him, a corner of the turning box sweeps into a teammate standing at its side, deeper than a frame's walk can
// take him back out. He must still get away whichever way he goes but into the turret, and never get deeper in.
TEST_F(ShippedPlayTest, AHeroThatATurningTurretSweepsIntoGetsOutEveryWayButFurtherIn) {
    constexpr int32_t kTurret = 3;
    constexpr uint8_t kWalk = 40;
    constexpr uint8_t kRun = 255;
    struct Case {
        const char* Way;
        float Heading;
        uint8_t Level;
        bool GetsOut;
    };
    const Case cases[] = {
        {"walking away", 1.5708f, kWalk, true},           {"walking along the turret's side", 0, kWalk, true},
        {"walking off at a slant", 0.7854f, kWalk, true}, {"running along", 0, kRun, true},
        {"running off at a slant", 0.7854f, kRun, true},  {"walking into the turret", -1.5708f, kWalk, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Way);
        Start({kBrawler, kBrawler, kRanger}, 2);
        const FixBox3D box = StaticDataManagerHelper::TryGetObstacleData(kTurret)->CollisionData.Boxes[0];
        Place(2, {20_fx, Fix16::Zero, -20_fx}, Fix16::Zero);
        // The turret aims north at player 0, then his teammate comes to stand a little clear of its east side.
        Place(0, {-19.5_fx, Fix16::Zero, 13.6_fx}, Fix16::Zero);
        Place(1, {-8.2_fx, Fix16::Zero, 10.5_fx}, Fix16::Zero);
        Step(150);
        Entity turret = Entity::Null;
        for (const Entity entity : State().ObstacleStore) {
            if (State().ObstacleStore.UnsafeGetComponentData(entity).ObstacleID == kTurret &&
                State().ObstacleStore.UnsafeGetComponentData<Transform>(entity).Position.X < Fix16::Zero)
                turret = entity;
        }
        ASSERT_NE(turret, Entity::Null);
        const auto gap = [&] {
            const Transform transform = State().ObstacleStore.UnsafeGetComponentData<Transform>(turret);
            const FixVec3 at = State().PlayerTransforms[1].Position;
            return static_cast<float>((ObstacleSystem::GetClosestPoint(at, transform, box) - at).XZ().Magnitude());
        };
        const auto radius = static_cast<float>(State().Setting->PlayerRadius);
        Place(1, {-18.2_fx, Fix16::Zero, 10.5_fx}, Fix16::Zero);
        Step(2);
        ASSERT_GT(gap(), radius);
        const Fix16 aimed = State().ObstacleStore.UnsafeGetComponentData<Transform>(turret).Rotation;

        Place(0, {-17_fx, Fix16::Zero, 8.5_fx}, Fix16::Zero);
        Step(16);
        ASSERT_GT(State().ObstacleStore.UnsafeGetComponentData<Transform>(turret).Rotation - aimed, 2_fx)
            << "the turret turned round";
        const float swept = gap();
        ASSERT_LT(swept, radius - 0.2f) << "its corner reaches into the teammate";

        float nearest = swept;
        for (int32_t frame = 0; frame < 30; ++frame) {
            Stick(1, Fix16(test.Heading), test.Level);
            Step();
            nearest = std::min(nearest, gap());
        }
        EXPECT_GE(nearest, swept) << "never deeper in";
        if (test.GetsOut)
            EXPECT_GE(gap(), radius) << "out of the turret";
        else
            EXPECT_LT(gap(), radius);
    }
}

TEST_F(ShippedPlayTest, TwelveScrappersPlayTheArenaToItsEnd) {
    std::vector<int32_t> characters;
    for (int32_t player = 0; player < 12; ++player)
        characters.push_back(1 + player % 3);
    Start(characters, 3, 5);
    XorshiftRandom dice(5);
    const auto teamsAlive = [&] {
        std::set<int32_t> teams;
        for (int32_t player = 0; player < 12; ++player) {
            if (State().PlayerCharacterStates[player].LifePhase != LifePhase::Dead)
                teams.insert(State().Players[player].TeamID);
        }
        return teams.size();
    };
    int64_t frame = 0;
    for (; frame < 6000 && teamsAlive() > 1; ++frame) {
        for (int32_t player = 0; player < 12; ++player) {
            if (const int32_t foe = NearestFoe(player); foe >= 0)
                Scrap(player, foe, dice);
        }
        Step();
    }
    EXPECT_LE(teamsAlive(), 1u) << "the ring ends the battle within five minutes";
    EXPECT_LT(frame, 6000);
    EXPECT_GT(State().ObstacleStore.Count(), 0);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
