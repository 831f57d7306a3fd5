/*
 * Follows a PlayerController from Initialize, through the loading of its avatar and accessories,
 * to the calls it passes on to its components. Loading takes several frames, so the tests step the
 * host until ComponentAvailable or let a fixed number of frames pass to show that nothing happens.
 * Two recording components write every call they get into one list, which makes the order of calls
 * testable. Other tests end the controller in the middle of a load, give it outfits that cannot be
 * found, or remove an accessory before it arrives.
 */
#include "client/view/PlayerController.h"
#include "client/meta/outfit/CharacterDye.h"

#include "client/assets/AssetsModule.h"
#include "client/effects/EffectsModule.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/sound/SoundModule.h"
#include "client/view/AccessoryController.h"
#include "client/view/AnimationTagReceiver.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/Renderer.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The skin row of the brawler's street outfit.
constexpr int32_t kBaoStreet = 11;

// Shared by all recording components, since AddComponent creates them here without arguments and
// they cannot be handed the list. The fixture points it at its own list before any component
// exists.
std::vector<std::string>* calls = nullptr;

// The letter makes each instance a type of its own, so that a lookup by type can tell A from B,
// and it starts each entry, as in "A.Rollback 7".
template <char Name>
class RecordingComponent final : public PlayerComponentBase {
public:
    void Initialize(int32_t playerIndex, const GameCore::GameState&) override {
        Record("Initialize " + std::to_string(playerIndex));
    }
    void UpdatePlayer(int32_t, const GameCore::GameState&) override { Record("UpdatePlayer"); }
    void UpdateSpectatingPlayerChange(int32_t spectating, int32_t, const GameCore::GameState&) override {
        Record("Spectating " + std::to_string(spectating));
    }
    void InitializeAvatar(Engine::SceneObject& avatar) override {
        // The avatar must already hang under the controller's object when a component first sees
        // it. Otherwise the entry reads differently and the order check fails.
        Record(avatar.Parent() == &Owner() ? "InitializeAvatar" : "InitializeAvatar unparented");
    }
    void Rollback(int64_t frame) override { Record("Rollback " + std::to_string(frame)); }

private:
    void Record(const std::string& call) { calls->push_back(std::string(1, Name) + "." + call); }
};

class PlayerControllerTest : public Testing::HostTest {
protected:
    PlayerControllerTest() {
        // This and the registrations below come before any load, because reading the avatar's
        // content needs the types it names.
        calls = &_calls;
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        RegisterAssets(Types());
        RegisterOutfit(Types());
        // The avatars carry the receiver of their clips' events, a receiver of effects' material changes and their
        // footsteps, which are events of the battle's bank.
        Types().Add<AnimationTagReceiver>();
        Engine::RegisterAudio(Types());
        RegisterEffects(Types());
        RegisterSound(Types());
        Engine::AudioSystem::Get().LoadBank("audio/Battle");
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        // Both tables are made ready at once, so that a controller can look up characters and
        // outfits in the first frame of a test.
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        Engine::Resources::Load<Gameplay::ZQ::GameData::DataTable>("gamedata/CosmeticTable")->InitializeTableNow();
    }
    ~PlayerControllerTest() override { calls = nullptr; }

    // The components are called in the order they are added, so A comes before B in each expected
    // list.
    PlayerController& MakeController() {
        auto& object = Engine::SceneObject::Create("Player");
        auto& controller = object.AddComponent<PlayerController>();
        object.AddComponent<RecordingComponent<'A'>>();
        object.AddComponent<RecordingComponent<'B'>>();
        return controller;
    }

    // The list holds the outfit first and then three accessories, with -1 for an empty place. No
    // value at all means that no list was received.
    static Net::PlayerCustomData Wearing(std::optional<std::vector<int32_t>> outfitIDs) {
        Net::PlayerCustomData data;
        data.CharacterID = 1;
        data.Name = "Bao";
        data.OutfitIDs = std::move(outfitIDs);
        return data;
    }

    Testing::TestBattle battle;
    std::vector<std::string> _calls;
};

TEST_F(PlayerControllerTest, InitialisesEachComponentRightAfterItSeesTheAvatarAndCallsBackOnce) {
    auto& controller = MakeController();
    // Both callbacks are registered before Initialize, so they are kept and run when their stage
    // of the load is reached.
    controller.GetPlayerControllerOnAvatarAvailable([&](PlayerController&) { _calls.push_back("avatar available"); });
    controller.GetPlayerControllerOnComponentAvailable([&](auto&) { _calls.push_back("components available"); });
    controller.Initialize(Wearing({{kBaoStreet, -1, -1, -1}}), 3, battle.State(),
                          [&](PlayerController&) { _calls.push_back("initialized"); });
    // Before the avatar is in, components still hear about rollbacks.
    controller.Rollback(7);
    EXPECT_EQ(controller.Anchor(), nullptr) << "No anchors before the avatar.";
    ASSERT_TRUE(RunUntil([&] { return controller.ComponentAvailable(); }, 60));

    // A gets its avatar and is initialised before B sees the avatar at all, so a component can
    // rely on those added before it being ready. The callback given to Initialize runs last, after
    // the components are announced.
    EXPECT_THAT(_calls,
                ElementsAre("A.Rollback 7", "B.Rollback 7", "avatar available", "A.InitializeAvatar", "A.Initialize 3",
                            "B.InitializeAvatar", "B.Initialize 3", "components available", "initialized"));
    EXPECT_TRUE(controller.AvatarAvailable());
    EXPECT_EQ(controller.PlayerIndex(), 3);
    ASSERT_NE(controller.Avatar(), nullptr);
    EXPECT_EQ(controller.Avatar()->Parent(), &controller.Owner());
    ASSERT_NE(controller.Anchor(), nullptr);
    // Asking twice must give the same object, not a new set of anchors for each call.
    EXPECT_EQ(controller.Anchor(), controller.Anchor());

    _calls.clear();
    // The avatar is already in, so this callback runs at once, which is why "late" comes before
    // the update that follows.
    controller.GetPlayerControllerOnAvatarAvailable([&](auto&) { _calls.push_back("late"); });
    controller.UpdatePlayer(battle.State());
    controller.UpdateSpectatingPlayerChange(2, 3, battle.State());
    EXPECT_THAT(_calls, ElementsAre("late", "A.UpdatePlayer", "B.UpdatePlayer", "A.Spectating 2", "B.Spectating 2"));

    RecordingComponent<'B'>* b = nullptr;
    EXPECT_TRUE(controller.TryGetPlayerComponent(b));
    // Fetching by the base type lists the components in the order they were added, so index 1 is
    // B.
    EXPECT_EQ(b, controller.Owner().GetComponents<PlayerComponentBase>()[1]);
    PlayerComponentBase* base = nullptr;
    EXPECT_FALSE(controller.TryGetPlayerComponent(base)) << "Components are found by their own type only.";
    EXPECT_EQ(b->Controller(), &controller);
}

TEST_F(PlayerControllerTest, AMissingOutfitLeavesThePlayerWithoutAvatarAndNeverCallsBack) {
    // The three cases fail for different reasons but must end alike: the same two errors, no
    // avatar and no callback.
    const struct {
        const char* Why;
        std::optional<std::vector<int32_t>> OutfitIDs;
    } cases[] = {
        {"no outfit list from the room", std::nullopt},
        {"a list without the accessories", std::vector<int32_t>{kBaoStreet}},
        {"an outfit that the tables lack", std::vector<int32_t>{424242, -1, -1, -1}},
    };
    for (const auto& [why, outfitIDs] : cases) {
        SCOPED_TRACE(why);
        auto& controller = MakeController();
        bool calledBack = false;
        controller.Initialize(Wearing(outfitIDs), 0, battle.State(), [&](auto&) { calledBack = true; });
        // A few frames pass so that a late avatar or callback would also be caught.
        RunFrames(3);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can not get data by id : 1"),
                                              HasSubstr("OutfitPrefab Missing. CharacterID: 1")));
        EXPECT_FALSE(controller.AvatarAvailable());
        EXPECT_FALSE(controller.ComponentAvailable());
        EXPECT_EQ(controller.Avatar(), nullptr);
        EXPECT_FALSE(calledBack);
        // Each case gets a new controller, so the old one is removed before the next begins.
        controller.Owner().DestroyNow();
    }
    EXPECT_THAT(_calls, IsEmpty()) << "No component is initialised without an avatar.";
}

TEST_F(PlayerControllerTest, ALoadThatEndsAfterTheControllerIsGoneDoesNothing) {
    auto& controller = MakeController();
    bool calledBack = false;
    controller.Initialize(Wearing({{kBaoStreet, -1, -1, -1}}), 0, battle.State(), [&](auto&) { calledBack = true; });
    // The test has a point only while the load is still under way. Were the outfit there at once,
    // the destruction below would come too late to matter.
    ASSERT_FALSE(controller.AvatarAvailable()) << "The first load of an outfit is not served at once.";
    controller.Owner().DestroyNow();
    // Gives the pending load time to finish and reach a controller that no longer exists. The
    // callback and the recording components would both leave a trace.
    RunFrames(10);
    EXPECT_FALSE(calledBack);
    EXPECT_THAT(_calls, IsEmpty());
}

TEST_F(PlayerControllerTest, ALoadThatEndsAfterTheManagerClearedTheControllerDoesNothing) {
    // A cleared controller lives on to the end of its frame, but the state that it was given may be gone already.
    auto& controller = MakeController();
    bool calledBack = false;
    controller.Initialize(Wearing({{kBaoStreet, -1, -1, -1}}), 0, battle.State(), [&](auto&) { calledBack = true; });
    ASSERT_FALSE(controller.AvatarAvailable());
    controller.Abandon();
    // The object stays alive while the load ends, so it is Abandon alone that must stop the
    // controller from using the result. The checks below still read the controller, so the delay
    // has to outlast the ten frames.
    controller.Owner().DestroyAfter(1);
    RunFrames(10);
    EXPECT_FALSE(calledBack);
    EXPECT_FALSE(controller.AvatarAvailable());
    EXPECT_THAT(_calls, IsEmpty());
}

TEST_F(PlayerControllerTest, FollowsTheInvisibilityOfItsOwnPlayerOnly) {
    auto& controller = MakeController();
    controller.Initialize(Wearing({{kBaoStreet, -1, -1, -1}}), 2, battle.State());
    ASSERT_TRUE(RunUntil([&] { return controller.ComponentAvailable(); }, 60));
    // The player's index is the end of the key, so each controller hears only the messages for its
    // own player.
    const std::string mine = PlayerController::InvisibleChangeEventKey(2);
    const std::string other = PlayerController::InvisibleChangeEventKey(1);
    EXPECT_EQ(mine, "[InvisibleShaderController]OnInvisibleChangeEventKey2");

    MessageManager::Broadcast(MessageKey<bool>{other}, true);
    EXPECT_FALSE(controller.IsInvisible());
    MessageManager::Broadcast(MessageKey<bool>{mine}, true);
    EXPECT_TRUE(controller.IsInvisible());
    controller.Owner().DestroyNow();
    // Sent after the controller is gone: its listener must have been removed with it, or this
    // would call into a destroyed object.
    MessageManager::Broadcast(MessageKey<bool>{mine}, false);
}

TEST_F(PlayerControllerTest, WearsItsAccessoriesAndIsNotHeldBackByOneThatCannotBeWorn) {
    constexpr int32_t kCrown = 502;
    auto& controller = MakeController();
    // The second entry is the head accessory. The third is an ID without data, which must log one
    // error and still let the components become available.
    controller.Initialize(Wearing({{kBaoStreet, kCrown, 424242, -1}}), 0, battle.State());
    ASSERT_TRUE(RunUntil([&] { return controller.ComponentAvailable(); }, 60));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid attrID in ScriptableAccessoryData. attrID: 424242")));

    const auto* accessories = controller.Owner().GetComponent<AccessoryController>();
    ASSERT_NE(accessories, nullptr);
    const Engine::SceneObject* crown = accessories->Worn(AccessoryController::AccessoryType::Head);
    ASSERT_NE(crown, nullptr);
    EXPECT_NE(crown->Parent(), nullptr);
    // The crown may sit deep in the avatar, so the search goes up through its parents until it
    // meets this controller.
    EXPECT_TRUE(crown->FindInParents<PlayerController>() == &controller);
    // Checked first, because the loop below would pass without testing anything if the crown had
    // no renderers.
    EXPECT_FALSE(crown->FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include).empty());
    for (const auto* renderer : crown->FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include))
        EXPECT_EQ(renderer->Owner().Tag(), "Accessory");
}

TEST_F(PlayerControllerTest, AnAccessoryRemovedWhileItLoadsIsNeverAttached) {
    constexpr int32_t kCrown = 502;
    auto& controller = MakeController();
    controller.Initialize(Wearing({{kBaoStreet, kCrown, -1, -1}}), 0, battle.State());
    // Waits only until the accessory controller exists, not until the player is complete, to catch
    // the crown between its request and its arrival.
    ASSERT_TRUE(RunUntil([&] { return controller.Owner().GetComponent<AccessoryController>() != nullptr; }, 60));
    auto& accessories = *controller.Owner().GetComponent<AccessoryController>();
    ASSERT_TRUE(accessories.Holds(AccessoryController::AccessoryType::Head)) << "The crown is still loading.";
    accessories.RemoveAccessory(AccessoryController::AccessoryType::Head);
    // The controller waits for all accessory loads before it goes on, so a removed one must still
    // be counted as finished or the player would never become available.
    ASSERT_TRUE(RunUntil([&] { return controller.ComponentAvailable(); }, 60)) << "The removed load still counts.";
    EXPECT_EQ(accessories.Worn(AccessoryController::AccessoryType::Head), nullptr);
    EXPECT_FALSE(accessories.Holds(AccessoryController::AccessoryType::Head));
}

} // namespace
} // namespace Dravik::ZQ
