/*
 * Dresses a brawler in accessories and checks two things: how firmly the back constraint holds as
 * the player's action changes, and when an accessory list reports that it is complete. Dressed
 * builds the player, Act writes character and action into the battle state, and UpdatePlayer
 * carries that state into the constraint's weight. The state, the player and the constraint
 * persist through a test, so each expectation depends on the steps before it. The fixture loads
 * types, sound bank and tables first, because dressing looks up real rows and assets.
 */
#include "client/view/AccessoryController.h"

#include "client/assets/AssetsModule.h"
#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectsModule.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/rendering/RenderingModule.h"
#include "client/sound/SoundModule.h"
#include "client/view/PlayerController.h"
#include "client/view/ViewModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/bones/RotationConstraint.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Type = AccessoryController::AccessoryType;

// Skin and accessory rows of the shipped cosmetics, and the brawler's actions.
constexpr int32_t kBaoStreet = 11;
constexpr int32_t kCrown = 502;
constexpr int32_t kWings = 503;
constexpr int32_t kRocket = 504;
constexpr int32_t kBrawler = 1;
constexpr int32_t kIdle = 1001;
constexpr int32_t kRun = 1006;

class AccessoryTest : public Testing::HostTest {
protected:
    AccessoryTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        Engine::RegisterAudio(Types());
        Engine::RegisterPhysics(Types());
        RegisterAssets(Types());
        RegisterOutfit(Types());
        RegisterEffects(Types());
        RegisterRendering(Types());
        RegisterSound(Types());
        RegisterView(Types());
        // The avatars' footsteps are events of the battle's bank.
        Engine::AudioSystem::Get().LoadBank("audio/Battle");
        // Game data types are registered before the two tables that use them are loaded. Both
        // tables are loaded here, before any test dresses a player.
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        Engine::Resources::Load<Gameplay::ZQ::GameData::DataTable>("gamedata/CosmeticTable")->InitializeTableNow();
    }

    /// A brawler in the street outfit wearing `accessories` (head, back, other), whose components have all started.
    /// Its back constraint weighs as the shipped player's does.
    PlayerController& Dressed(std::vector<int32_t> accessories) {
        // The weights are copied from the player template instead of being written here, so the
        // tests follow whatever values the game data carries. If the template or its component is
        // absent, the expectation fails but the null check below still lets the player be built.
        const Engine::SceneObject* player = Engine::Resources::FindTemplate("templates/battle/Player");
        const auto* shipped = player ? player->GetComponent<AccessoryRotationConstraintController>() : nullptr;
        EXPECT_NE(shipped, nullptr) << "The player template carries the back's weights.";
        EXPECT_NE(player ? player->GetComponent<AccessoryComponent>() : nullptr, nullptr);
        auto& object = Engine::SceneObject::Create("Player");
        auto& controller = object.AddComponent<PlayerController>();
        auto& weights = object.AddComponent<AccessoryRotationConstraintController>();
        if (shipped)
            Engine::CopyFields(*shipped, weights);
        object.AddComponent<AccessoryComponent>();
        Net::PlayerCustomData data;
        data.CharacterID = kBrawler;
        // The skin goes in front, so the outfit list reads skin, head, back, other. For example,
        // {-1, 503, -1} becomes {11, -1, 503, -1}, where -1 leaves a slot empty.
        accessories.insert(accessories.begin(), kBaoStreet);
        data.OutfitIDs = std::move(accessories);
        controller.Initialize(data, 0, battle.State());
        // Components become available over several frames, so the player is handed out only after
        // waiting for them. A test that used it earlier could find nothing worn yet.
        EXPECT_TRUE(RunUntil([&] { return controller.ComponentAvailable(); }, 60));
        return controller;
    }

    // Only the battle state changes here; nothing reaches the player until UpdatePlayer is called.
    // The character is written along with the action, so a later Act also repairs an unknown
    // character left by an earlier step.
    void Act(int32_t actionID) {
        battle.State().PlayerCharacterStates[0].CharacterDataID = kBrawler;
        battle.State().PlayerActionStates[0].ActionDataID = actionID;
    }

    Testing::TestBattle battle;
};

TEST_F(AccessoryTest, TheBackConstraintLoosensWhileThePlayerRunsAndFirmsAgainWhenItStands) {
    auto& player = Dressed({-1, kWings, -1});
    auto& accessories = *player.Owner().GetComponent<AccessoryController>();
    ASSERT_NE(accessories.Worn(Type::Back), nullptr);
    Engine::RotationConstraint* constraint = accessories.BackRotationConstraint();
    ASSERT_NE(constraint, nullptr) << "The avatars' backs hang on a constraint.";
    // The worn object hangs two levels below the constraint's owner: the wings, then an anchor,
    // then the object that the constraint turns.
    EXPECT_EQ(accessories.Worn(Type::Back)->Parent()->Parent(), &constraint->Owner());

    const auto& weights = *player.Owner().GetComponent<AccessoryRotationConstraintController>();
    ASSERT_NE(weights.NormalConstraintWeight(), weights.MoveConstraintWeight()) << "Nothing to tell apart.";
    const struct {
        int32_t Action;
        bool Moves;
    } steps[] = {{kRun, true}, {kIdle, false}, {kRun, true}, {424242, false}};
    // Runs alternate with standing actions, so each row has to change the weight left by the row
    // before. The last row uses an action id without data right after a run, and the constraint
    // must firm up as it does for idle.
    for (const auto& [action, moves] : steps) {
        SCOPED_TRACE(action);
        Act(action);
        player.UpdatePlayer(battle.State());
        EXPECT_EQ(constraint->Weight, moves ? weights.MoveConstraintWeight() : weights.NormalConstraintWeight());
    }

    // Without character data the player stands.
    Act(kRun);
    // This update loosens the constraint with valid data first. Without it the weight would
    // already be the normal one, and the check after the unknown character would prove nothing.
    player.UpdatePlayer(battle.State());
    battle.State().PlayerCharacterStates[0].CharacterDataID = 424242;
    player.UpdatePlayer(battle.State());
    EXPECT_EQ(constraint->Weight, weights.NormalConstraintWeight());

    // Taking the wings off leaves the constraint firm and no longer held, so a run changes nothing.
    Act(kRun);
    // The run is applied while the wings are still on, so the removal itself has to bring the
    // weight back from moving to normal. The update after the removal then shows that the released
    // constraint is no longer driven.
    player.UpdatePlayer(battle.State());
    accessories.RemoveAccessory(Type::Back);
    EXPECT_EQ(constraint->Weight, weights.NormalConstraintWeight());
    EXPECT_EQ(weights.BackConstraint(), nullptr);
    player.UpdatePlayer(battle.State());
    EXPECT_EQ(constraint->Weight, weights.NormalConstraintWeight());
}

TEST_F(AccessoryTest, AListCompletesOnceEveryAccessoryHasEndedWhetherOrNotItCouldBeWorn) {
    auto& player = Dressed({-1, -1, -1});
    auto& accessories = *player.Owner().GetComponent<AccessoryController>();
    const struct {
        const char* Why;
        std::vector<int32_t> Ids;
        const char* Error;
    } cases[] = {
        {"only negative ids", {-1, -1}, nullptr},
        {"an unknown attribute id", {kCrown, 424242}, "Invalid attrID in ScriptableAccessoryData. attrID: 424242"},
        {"a second of one type replaces the first while it loads", {kWings, kRocket}, nullptr},
    };
    for (const auto& [why, ids, error] : cases) {
        SCOPED_TRACE(why);
        // Each case starts with nothing worn, so an accessory from the row before cannot count as
        // already present or be the one replaced.
        accessories.RemoveALL();
        int calls = 0;
        AccessoryController::ApplyAccessoryByAttrID(
            player.Owner(), AccessoryController::AccessoryControllerType::GamePlay, -1, ids, [&] { ++calls; });
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 60));
        // The wait ends at the first callback, so two more frames are run to give a wrongly
        // repeated callback the chance to raise the count above 1.
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        if (error) {
            // Exactly one error is expected: the crown in the same list is valid and must add
            // none, and the unknown id must not keep the list from completing.
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
        }
    }
    // The rocket replaced the wings before they came: one thing hangs on the back.
    ASSERT_NE(accessories.Worn(Type::Back), nullptr);
    // Index 1 is the back, following the order head, back, other. This relies on the wings and
    // rocket row being the last case, since its result is still worn here. Had the wings arrived
    // late and stayed, the anchor would have two children.
    Engine::SceneObject* back = accessories.Anchor().A_Accessory(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ChildCount(), 1);
}

} // namespace
} // namespace Dravik::ZQ
