/*
 * Drives the client's battle views with a simulated battle and checks what they show. A fixture
 * registers the types, loads the game data and builds one scene object that holds the battle
 * manager, the player controllers, the kill handler and a hit recorder. A test usually hands the
 * manager a session that reads the simulation, then steps or edits the simulated state and runs
 * host frames so that the views catch up. Simulation and frames advance separately, so a test can
 * show the same state in several frames. Avatars arrive some time after the game starts, so a test
 * either waits for them or checks what happens before they come.
 */
#include "battle/data/GameplaySetting.h"
#include "client/assets/AssetsModule.h"
#include "client/assets/pools/ReusePools.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/effects/EffectsModule.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/input/BattleInputManager.h"
#include "client/rendering/Outline.h"
#include "client/rendering/RenderingModule.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/settings/CustomLODManager.h"
#include "client/settings/SystemSettingManager.h"
#include "client/sound/SoundModule.h"
#include "client/view/CameraShaker.h"
#include "client/view/CameraSmoothRotator.h"
#include "client/view/CrateSpawnLoot.h"
#include "client/view/FellOutBase.h"
#include "client/view/GameEventHandlerBase.h"
#include "client/view/KillEventHandler.h"
#include "client/view/LockController.h"
#include "client/view/MovingAutoRecenterController.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerRendererAlphaController.h"
#include "client/view/PlayerShaderStack.h"
#include "client/view/PlayerTransformComponent.h"
#include "client/view/ViewModule.h"
#include "client/view/VirtualCameraController.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/render/RenderAssets.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

constexpr int32_t kBaoStreet = 11;

/// The battle as a session shows it: the test steps it.
class ScriptedSession final : public IGameSession {
public:
    // Builds one data entry per player, in index order, so that the list can be indexed by player.
    // This happens once, so the battle must already have its players when the session is made.
    explicit ScriptedSession(Testing::TestBattle& battle) : Battle(battle) {
        for (int32_t i = 0; i < battle.State().PlayerCount(); ++i) {
            Net::PlayerCustomData data;
            data.CharacterID = 1;
            // Only the first of the four outfit slots is filled; the others hold -1. The character
            // ID of 1 set above is the one that the camera rig test looks up in the data table.
            data.OutfitIDs = std::vector<int32_t>{kBaoStreet, -1, -1, -1};
            CustomDatas.push_back(data);
        }
    }

    const GameCore::GameState& GameState() const override { return Battle.State(); }
    // Player 0 is the local one in every test here. Player 1 is therefore the opponent, unless a
    // battle is set up with both in one team.
    int32_t LocalPlayerIndex() const override { return 0; }
    bool IsRunning() const override { return true; }
    std::vector<Net::PlayerCustomData>& PlayerCustomDatas() override { return CustomDatas; }
    int64_t CurrentFrame() const override { return Battle.Frame(); }
    float HostRTT() const override { return 0; }
    float HostDevRTT() const override { return 0; }
    // Input that the client submits is dropped. Players act only through the calls that a test
    // makes on the TestBattle, so the views cannot change the simulation by way of the session.
    void SubmitLocalInput(GameCore::InputEvent) override {}
    void SubmitInput(const GameCore::InputEvent&) override {}
    void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand) override {}
    // Being ready starts the game within the same call, as there is nobody else to wait for.
    void SetReady() override { OnStartGame(); }
    // Empty, so that the simulation moves only when a test steps it. This is what lets several
    // frames in a row show one and the same state.
    void Update() override {}
    /// The test clears, so that a frame can be shown twice as after a rollback.
    void ClearOutputEventBuffer() override {}

    // Not owned: the simulation has to outlive the session, and a test that swaps the simulation
    // must do so before it makes the session.
    Testing::TestBattle& Battle;
    std::vector<Net::PlayerCustomData> CustomDatas;
};

/// Remembers whom each shown hit struck.
class HitRecorder final : public GameEventHandlerBase<GameCore::HitEvent> {
public:
    std::vector<int32_t> Targets;

protected:
    // Hands over the whole buffer on each call, with no check for hits queued before. Dropping the
    // repeats is left to the base class, and the test that shows one hit in three frames relies on
    // that.
    void FetchEventFromGameState(const GameCore::GameState& gameState) override {
        for (const GameCore::HitEvent& hit : gameState.HitEventBuffer)
            EnqueueEvent(hit);
    }
    void Process(const GameCore::HitEvent& hit) override { Targets.push_back(hit.TargetPlayerIndex); }
};

/// Gathers what the kill feed, the kill banner and the local team's wipe tell while it lives.
class KillFeedWatch {
public:
    std::vector<KillLogInfo> logs;
    std::vector<KillAnnounceInfo> announcements;
    int wiped = 0;

    // The listeners write through this, and members are initialised in the order of their
    // declaration. The lists and the counter are therefore declared before the handlers, so that
    // they exist by the time a message can arrive.
    KillFeedWatch()
        : _onLog(MessageManager::AddListener(BattleScreenKeys::KillLogInfoKey,
                                             [this](const KillLogInfo& info) { logs.push_back(info); })),
          _onAnnounce(
              MessageManager::AddListener(BattleScreenKeys::KillAnnounceInfoKey,
                                          [this](const KillAnnounceInfo& info) { announcements.push_back(info); })),
          _onWiped(MessageManager::AddListener(BattleScreenKeys::MsgKeyMyTeamWiped, [this] { ++wiped; })) {}
    // The message manager is reached by static calls and is not tied to one test. A listener left
    // in it would write into a watch that is gone.
    ~KillFeedWatch() {
        MessageManager::TryRemoveListener(BattleScreenKeys::KillLogInfoKey, _onLog);
        MessageManager::TryRemoveListener(BattleScreenKeys::KillAnnounceInfoKey, _onAnnounce);
        MessageManager::TryRemoveListener(BattleScreenKeys::MsgKeyMyTeamWiped, _onWiped);
    }
    // The lambdas hold the address of this object. A copy would gather nothing of its own, and its
    // destructor would remove the handlers of the source.
    KillFeedWatch(const KillFeedWatch&) = delete;
    KillFeedWatch& operator=(const KillFeedWatch&) = delete;

private:
    decltype(BattleScreenKeys::KillLogInfoKey)::Handler _onLog;
    decltype(BattleScreenKeys::KillAnnounceInfoKey)::Handler _onAnnounce;
    decltype(BattleScreenKeys::MsgKeyMyTeamWiped)::Handler _onWiped;
};

// The constructor brings the client up to the point where StartGame can be called. A test that
// wants another player template or another battle sets it before that call.
class BattleViewTest : public Testing::HostTest {
protected:
    BattleViewTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        Engine::RegisterAudio(Types());
        RegisterRendering(Types());
        RegisterAssets(Types());
        RegisterEffects(Types());
        RegisterSound(Types());
        RegisterView(Types());
        // The avatars' footsteps are events of the battle's bank.
        Engine::AudioSystem::Get().LoadBank("audio/Battle");
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        // The table is loaded before the battle is made. Tests later read characters and actions
        // from it through DataTable, so that they compare with the data instead of with fixed
        // numbers.
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        battle = std::make_unique<Testing::TestBattle>();
        auto& root = Engine::SceneObject::Create("Battle");
        manager = &root.AddComponent<BattleManager>();
        hits = &root.AddComponent<HitRecorder>();
        players = &root.AddComponent<PlayerControllerManager>();
        kills = &root.AddComponent<KillEventHandler>();
        // The template for the players. It is not a player itself, so it is switched off before it
        // is handed to the manager.
        auto& original = Engine::SceneObject::Create("PlayerBase");
        original.AddComponent<PlayerController>();
        original.AddComponent<PlayerTransformComponent>();
        original.SetActive(false);
        players->SetPlayerControllerBase(&original);
        // Initialisation is a routine that is not finished when the call returns, so frames are
        // run until it ends and each test body starts with a prepared manager. The check is an
        // EXPECT because GoogleTest's ASSERT macros return from the function, which a constructor
        // does not allow.
        const Engine::RoutineHandle prepare = manager->StartRoutine(manager->Initialize());
        EXPECT_TRUE(RunUntil([&] { return !prepare.IsRunning(); }));
        // The battle's screen needs the UI's types, which these tests do not register: the views play without it.
        for (const std::string& error : TakeErrors())
            EXPECT_NE(error.find("UI_Battle"), std::string::npos) << error;
    }

    /// Players that wear the look in which they rise over the opening.
    void UseRisingPlayers() {
        // Has to run before StartGame, since the players are there as soon as that call returns.
        // This base takes the place of the one that the constructor set.
        auto& base = Engine::SceneObject::Create("RisingPlayerBase");
        base.AddComponent<PlayerController>();
        base.AddComponent<PlayerTransformComponent>();
        base.AddComponent<ResurrectShaderController>();
        base.SetActive(false);
        players->SetPlayerControllerBase(&base);
    }

    // Only the simulation is owned here. The four pointers below borrow components that belong to
    // the scene object named Battle.
    std::unique_ptr<Testing::TestBattle> battle;
    BattleManager* manager = nullptr;
    HitRecorder* hits = nullptr;
    PlayerControllerManager* players = nullptr;
    KillEventHandler* kills = nullptr;
};

TEST_F(BattleViewTest, ShowsEachHitOnceAndFollowsThePlayers) {
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    EXPECT_EQ(players->PlayerCount(), 2);
    PlayerController* attacker = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(0, attacker));
    PlayerController* none = nullptr;
    // The two players have the indices 0 and 1. The indices just outside both ends, 2 and -1, must
    // be refused and not used for a lookup.
    EXPECT_FALSE(players->TryGetPlayerController(2, none));
    EXPECT_FALSE(players->TryGetPlayerController(-1, none));
    ASSERT_TRUE(RunUntil([&] { return attacker->ComponentAvailable(); }, 60));

    battle->FaceOff(0, 1);
    battle->Tap(0, GameCore::CompositeButtonCode::Attack);
    // Stepping stops as soon as the buffer holds a hit, and nothing steps or clears the battle
    // afterwards. The three frames below therefore all find that same hit, and the recorder must
    // still end with a single 1, the index of the struck player.
    ASSERT_TRUE(battle->StepUntil([&] { return battle->State().HitEventBuffer.Count() > 0; }, 40));
    RunFrames(3);
    EXPECT_THAT(hits->Targets, ElementsAre(1)) << "Seen in three frames, shown once.";

    manager->ResetClient();
    EXPECT_EQ(players->PlayerCount(), 0);
    // Index 0 was valid before the reset, so this shows that the lookup follows the emptied list.
    EXPECT_FALSE(players->TryGetPlayerController(0, none));
}

TEST_F(BattleViewTest, TracksEveryPlayerWithTheLevelOfDetailManagerUntilCleared) {
    // Made before StartGame, because the count is checked right after that call, with no frame run
    // in between.
    auto& lod = Engine::SceneObject::Create("LOD").AddComponent<CustomLODManager>();
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    EXPECT_EQ(lod.Count(), 2) << "a player is tracked while its avatar still loads";
    PlayerController* target = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(1, target));
    ASSERT_TRUE(RunUntil([&] { return target->ComponentAvailable(); }, 60));
    battle->Place(1, {Fix16(6), Fix16::Zero, Fix16(1)});
    RunFrames(60);
    // The sphere is compared with the position at which the player is shown, not with the one in
    // the battle. The test thus checks the tracking alone; the test after this one compares the
    // shown position with the battle.
    EXPECT_NEAR(glm::length(lod.SphereCenter(target->Index()) - target->Position()), 0, 0.01f);
    manager->ResetClient();
    EXPECT_EQ(lod.Count(), 0);
}

TEST_F(BattleViewTest, PlacesEachPlayerWhereTheBattleHasIt) {
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    PlayerController* target = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(1, target));
    ASSERT_TRUE(RunUntil([&] { return target->ComponentAvailable(); }, 60));
    battle->Place(1, {Fix16(3), Fix16::Zero, Fix16(2)});
    // The frames give the shown player time to reach its new place. Only x and z are compared, so
    // the height is left open.
    RunFrames(60);
    EXPECT_NEAR(target->Position().x, 3, 0.01f);
    EXPECT_NEAR(target->Position().z, 2, 0.01f);
}

TEST_F(BattleViewTest, TheBattleManagerRaisesEveryPlayerOverTheOpeningAndFadesThemOut) {
    UseRisingPlayers();
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    std::vector<ResurrectShaderController*> looks;
    for (int32_t index = 0; index < 2; ++index) {
        PlayerController* player = nullptr;
        ASSERT_TRUE(players->TryGetPlayerController(index, player));
        ASSERT_TRUE(RunUntil([&] { return player->ComponentAvailable(); }, 60));
        ResurrectShaderController* look = nullptr;
        ASSERT_TRUE(player->TryGetPlayerComponent(look));
        EXPECT_FALSE(look->ShaderEnabled()) << "a look does not start by itself";
        looks.push_back(look);
    }
    auto& state = battle->State();
    // The opening runs from minus this offset up to frame 0. The value is read from the settings
    // of the battle, so the test holds for whatever length they give.
    const int64_t offset = state.Setting->GameStartOffsetFrame.LogicFrame();

    state.CurrentFrameFraction = {0, 0};
    manager->PlayPlayerSpawnShader();
    EXPECT_FALSE(looks[0]->ShaderEnabled()) << "once the battle runs there is no opening to rise in";

    // Three frames before the start. The expected span is still the whole opening, from -offset to
    // 0, and not one that begins at the present frame -3.
    state.CurrentFrameFraction = {-3, 0};
    manager->PlayPlayerSpawnShader();
    for (ResurrectShaderController* look : looks) {
        EXPECT_TRUE(look->ShaderEnabled());
        EXPECT_EQ(look->StartFrame(), -offset);
        EXPECT_EQ(look->EndFrame(), 0);
    }
    // The players may act: the look ends as a success.
    MessageManager::Broadcast(BattleManager::PlayerResurrectLookEndKey, int64_t{0});
    for (ResurrectShaderController* look : looks)
        EXPECT_FALSE(look->ShaderEnabled());

    // 1.5 s at twenty frames a second, counting down from the present frame.
    state.CurrentFrameFraction = {40, 0};
    // 1.5 times 20 makes 30 frames, so a look that starts at frame 40 ends at frame 70.
    manager->PlayPlayerDespawnShader(1.5f);
    for (ResurrectShaderController* look : looks) {
        EXPECT_TRUE(look->ShaderEnabled());
        EXPECT_EQ(look->StartFrame(), 40);
        EXPECT_EQ(look->EndFrame(), 70);
    }
    // At frame 55, 15 of the 30 frames are over, which gives a progress of 0.5. The state is
    // edited directly, so one host frame is run for the look to take up the new number.
    state.CurrentFrameFraction = {55, 0};
    RunFrames(1);
    EXPECT_NEAR(looks[1]->CurrentProgress(), 0.5f, 1e-4f) << "half way down";
}

TEST_F(BattleViewTest, AHeroWhoseModelComesAfterTheOpeningIsSeenAndTheCamerasLookAtItsPlaceMeanwhile) {
    UseRisingPlayers();
    auto& cameras = manager->Owner().AddComponent<VirtualCameraController>();
    auto& freeLook = Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
    auto& lockCamera = Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
    // The first camera stays null in these tests; they look only at the free look camera and the
    // lock camera.
    cameras.SetCameras(nullptr, &freeLook, &lockCamera);
    // Away from the origin on both axes, so that a camera which merely stayed at a default place
    // would fail the checks below.
    battle->Place(0, {Fix16(5), Fix16::Zero, Fix16(-4)});
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    PlayerController* hero = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(0, hero));
    ASSERT_FALSE(hero->ComponentAvailable()) << "the hero's model is still loading";

    // Asked for while the hero has no model. Both cameras must at once get something to follow
    // that stands where the battle has the player, here at x 5 and z -4.
    cameras.UpdateSpectatingPlayerChange(0, battle->State());
    for (Engine::FreeLookCamera* camera : {&freeLook, &lockCamera}) {
        SCOPED_TRACE(camera->Owner().Name());
        ASSERT_NE(camera->Follow.Get(), nullptr) << "the cameras wait for the model elsewhere";
        EXPECT_NEAR(camera->Follow->Position().x, 5, 0.01f);
        EXPECT_NEAR(camera->Follow->Position().z, -4, 0.01f);
    }

    // The opening rises and the players may act, all before the model is there.
    battle->State().CurrentFrameFraction = {-3, 0};
    // The look is requested and ended while the hero cannot show it yet. A request that was only
    // kept until the model arrived would start the glow after the opening is over, with no further
    // end message to stop it.
    manager->PlayPlayerSpawnShader();
    battle->State().CurrentFrameFraction = {0, 0};
    MessageManager::Broadcast(BattleManager::PlayerResurrectLookEndKey, int64_t{0});
    ASSERT_TRUE(RunUntil([&] { return hero->ComponentAvailable(); }, 60));
    ResurrectShaderController* look = nullptr;
    ASSERT_TRUE(hero->TryGetPlayerComponent(look));
    EXPECT_FALSE(look->ShaderEnabled()) << "the hero stays in the glow of the opening";
    EXPECT_NEAR(freeLook.Follow->Position().x, 5, 0.5f) << "the cameras keep to the hero once its model is there";
}

TEST_F(BattleViewTest, TheCamerasStayOnTheWatchedPlayerWhenAnotherWatchedBeforeGetsItsModelLater) {
    // Watching moves on before either model is there: the model of the player watched before must not take the
    // cameras back when it comes.
    UseRisingPlayers();
    auto& cameras = manager->Owner().AddComponent<VirtualCameraController>();
    auto& freeLook = Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
    auto& lockCamera = Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
    cameras.SetCameras(nullptr, &freeLook, &lockCamera);
    battle->Place(0, {Fix16(5), Fix16::Zero, Fix16(-4)});
    // The two places lie 11 apart on x and on z, so the tolerance of 0.5 below cannot mistake one
    // player for the other.
    battle->Place(1, {Fix16(-6), Fix16::Zero, Fix16(7)});
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    // The names go by player index, not by the order of watching: player 1 is watched first and
    // player 0 after it, so the cameras belong to player 0 at the end.
    PlayerController* first = nullptr;
    PlayerController* second = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(0, first));
    ASSERT_TRUE(players->TryGetPlayerController(1, second));
    // The test needs both models to arrive after the watching has moved on. With one of them
    // already there it would prove nothing, so it stops here in that case.
    ASSERT_FALSE(first->AvatarAvailable() || second->AvatarAvailable()) << "the models are still loading";

    cameras.UpdateSpectatingPlayerChange(1, battle->State());
    cameras.UpdateSpectatingPlayerChange(0, battle->State());
    // Waits for both models, because it is the arrival of player 1's model that could pull the
    // cameras away. The order in which the two arrive does not matter.
    ASSERT_TRUE(RunUntil([&] { return first->AvatarAvailable() && second->AvatarAvailable(); }, 60));
    for (Engine::FreeLookCamera* camera : {&freeLook, &lockCamera}) {
        SCOPED_TRACE(camera->Owner().Name());
        ASSERT_NE(camera->Follow.Get(), nullptr);
        EXPECT_NEAR(camera->Follow->Position().x, 5, 0.5f) << "the cameras went to the player watched before";
        EXPECT_NEAR(camera->Follow->Position().z, -4, 0.5f) << "the cameras went to the player watched before";
    }
}

TEST_F(BattleViewTest, ShakesTheLiveCameraAndSetsBothLenses) {
    auto& cameras = manager->Owner().AddComponent<VirtualCameraController>();
    auto& freeLookObject = Engine::SceneObject::Create("FreeLook");
    auto& freeLook = freeLookObject.AddComponent<Engine::FreeLookCamera>();
    // The shaker sits on the same object as the free look camera. SetCameras gets only the
    // cameras, so the controller has to find the shaker from there.
    auto& shaker = freeLookObject.AddComponent<CameraShaker>();
    auto& lock = Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
    cameras.SetCameras(nullptr, &freeLook, &lock);

    EXPECT_EQ(cameras.Shaker(), &shaker);
    CameraNoiseGraviaty bump;
    bump.SetDuration(1);
    bump.TargetPoint = {0, 1, 0};
    cameras.AddNoise(&bump);
    // No frame is run after AddNoise, so a noise with a duration of 1 cannot have ended when it is
    // counted.
    EXPECT_EQ(shaker.RunningCount(), 1);

    cameras.SetCameraDistance(80);
    EXPECT_EQ(freeLook.Lens.FarClip, 80);
    EXPECT_EQ(lock.Lens.FarClip, 80);
    // The first value is taken over as the horizontal axis unchanged. The second is converted: 0
    // becomes 0.5 on the vertical axis.
    cameras.SetFreeLookRotation({45, 0});
    EXPECT_EQ(freeLook.HorizontalAxis, 45) << "Without a rotator the camera turns at once.";
    EXPECT_EQ(freeLook.VerticalAxis, 0.5f);
    cameras.UpdateVirtualCameraPriority(true);
    // Compared with the priority of the free look camera, so that only the lead of 5 is fixed and
    // the base value may change.
    EXPECT_EQ(lock.Priority, freeLook.Priority + 5);
}

TEST_F(BattleViewTest, TurnsTheFreeLookCameraWithTheLookOrTheLockAndHandsTheViewBackWhenTheLockEnds) {
    auto& cameras = manager->Owner().AddComponent<VirtualCameraController>();
    auto& lock = manager->Owner().AddComponent<LockController>();
    auto& freeLook = Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
    auto& lockCamera = Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
    cameras.SetCameras(nullptr, &freeLook, &lockCamera);
    BattleInputManager& input = *manager->InputManager();

    input.SetRotationValue({45, -30});
    // Called by hand, with no game started and no frames run. Each call is one step in which the
    // controller chooses between the look input and the lock.
    cameras.PostUpdateClient();
    EXPECT_FLOAT_EQ(freeLook.HorizontalAxis, 45);
    // The expected value comes from the rotator's own conversion, so this test checks which angle
    // is used and not how it is mapped to the axis.
    EXPECT_FLOAT_EQ(freeLook.VerticalAxis, CameraSmoothRotator::VerticalAxisOf(-30));

    // Without a target the lock-on view is (0, 1); while locked the look input no longer turns the camera.
    lock.IsLocking = true;
    cameras.PostUpdateClient();
    EXPECT_TRUE(cameras.IsLocking());
    EXPECT_FLOAT_EQ(freeLook.HorizontalAxis, 0);
    EXPECT_FLOAT_EQ(freeLook.VerticalAxis, CameraSmoothRotator::VerticalAxisOf(1));
    // The stored look keeps its old value for as long as the lock lasts. It is overwritten only in
    // the step that finds the lock ended.
    EXPECT_EQ(input.RotationValue(), Vec2(45, -30));

    lock.IsLocking = false;
    // This step must notice the change from locked to free and write the last view of the lock,
    // (0, 1), into the input. Otherwise the camera would jump back to the old look of (45, -30).
    cameras.PostUpdateClient();
    EXPECT_EQ(input.RotationValue(), Vec2(0, 1)) << "the look goes on from where the lock left the view";
    EXPECT_FLOAT_EQ(freeLook.HorizontalAxis, 0);
}

TEST_F(BattleViewTest, TheLookMaySwingBackOnlyAfterItRestedAndOnlyWhileTheWatchedPlayerRunsSideways) {
    auto& recenter = manager->Owner().AddComponent<MovingAutoRecenterController>();
    auto& lock = manager->Owner().AddComponent<LockController>();
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    BattleInputManager& input = *manager->InputManager();
    const Vec2 look = input.RotationValue();
    // The watched player stands in a neutral action and pushes the stick to the right.
    const auto actions =
        Gameplay::ZQ::GameData::DataTable::GetDataArray<Gameplay::ZQ::GameData::ScriptableActionData>();
    // Any action with the neutral flag will do. It is searched for by flag, so the test does not
    // depend on the ID that the data gives it.
    const auto neutral = std::find_if(actions.begin(), actions.end(), [](const auto* action) {
        return HasAny(action->EditorData.Flags, GameCore::ActionFlags::Neutral);
    });
    ASSERT_NE(neutral, actions.end());
    battle->State().PlayerActionStates[manager->SpectatingPlayerIndex()].ActionDataID = (*neutral)->ID();
    battle->State().PlayerJoystickStates[manager->SpectatingPlayerIndex()] = {64, 100};

    input.SetIsDragging(true);
    EXPECT_FALSE(recenter.Tick(0.1f));
    EXPECT_FLOAT_EQ(recenter.AutoRecenterDelayTimer(), 1) << "turning by hand starts the delay again";
    input.SetIsDragging(false);
    // The delay stands at 1. The first 0.6 leaves 0.4, so the tick still refuses; the second 0.6
    // uses up the rest and the swing may begin.
    EXPECT_FALSE(recenter.Tick(0.6f));
    EXPECT_TRUE(recenter.Tick(0.6f)) << "a neutral player running sideways after the delay";
    EXPECT_EQ(input.RotationValue(), look) << "the swing has no strength";

    // The first two cases push the stick fully but not to a side. The third points to the right
    // like the accepted input above, but with a level of 0 it is no push at all.
    const struct {
        uint8_t Direction;
        uint8_t Level;
    } notSideways[] = {{0, 100}, {128, 100}, {64, 0}};
    for (const auto& [direction, level] : notSideways) {
        battle->State().PlayerJoystickStates[manager->SpectatingPlayerIndex()] = {direction, level};
        EXPECT_FALSE(recenter.Tick(0.1f)) << int(direction) << " " << int(level);
    }
    // 192 lies opposite 64, so the stick points sideways again and is no longer a reason to
    // refuse. What is left to the check is the lock.
    battle->State().PlayerJoystickStates[manager->SpectatingPlayerIndex()] = {192, 100};
    lock.IsLocking = true;
    EXPECT_FALSE(recenter.Tick(0.1f)) << "never while locked on";
}

TEST_F(BattleViewTest, BothCamerasFollowTheWatchedPlayerWithTheRigOfItsCharacter) {
    auto& cameras = manager->Owner().AddComponent<VirtualCameraController>();
    auto& freeLook = Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
    auto& lockCamera = Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
    cameras.SetCameras(nullptr, &freeLook, &lockCamera);
    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    PlayerController* watched = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(0, watched));
    ASSERT_TRUE(RunUntil([&] { return watched->AvatarAvailable(); }, 60));
    cameras.UpdateSpectatingPlayerChange(0, battle->State());

    Gameplay::ZQ::GameData::ScriptableCharacterData* character = nullptr;
    // The ID must be the CharacterID that the scripted session gives its players; otherwise the
    // cameras would be compared with the rig of another character.
    ASSERT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(1, character));
    const auto& data = character->EditorData;
    for (Engine::FreeLookCamera* camera : {&freeLook, &lockCamera}) {
        SCOPED_TRACE(camera->Owner().Name());
        EXPECT_NE(camera->Follow.Get(), nullptr);
        EXPECT_FLOAT_EQ(camera->SplineCurvature, data.CameraSplineCurvature);
        const auto& middle = camera->Orbits[Engine::FreeLookCamera::Middle];
        EXPECT_FLOAT_EQ(middle.Height, data.CameraMiddleRigHeight);
        EXPECT_FLOAT_EQ(middle.Radius, data.CameraMiddleRigRadius);
        EXPECT_FLOAT_EQ(middle.AimHeight, data.CameraMiddleRigOffset);
    }
}

TEST_F(BattleViewTest, PlayersAreOutlinedOnlyWhereTheQualityLevelAllowsIt) {
    SystemSettingConfig config;
    // All sets keep their defaults, so outlines are off whichever quality level is in use.
    config.SetQualitySettingSets(std::vector<QualitySettingSet>(8));
    SystemSettingUtility::SetSystemSettingConfig(&config);
    // The result is dropped: the call is made for the manager itself, and only once the config is
    // in place.
    SystemSettingManager::Instance();
    auto& original = Engine::SceneObject::Create("OutlinedPlayer");
    original.AddComponent<PlayerController>();
    original.AddComponent<OutlineCtrl>();
    original.AddComponent<PlayerOutlineCtrlComponent>();
    original.SetActive(false);
    players->SetPlayerControllerBase(&original);

    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    PlayerController* player = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(1, player));
    auto* outline = player->Owner().GetComponent<OutlineCtrl>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->IsEnabled()) << "no level here allows outlines";
    // Switches the outlines on through the players' manager, without a change to the config, and
    // must reach a player that already exists.
    players->UpdateQualityOutLineCtrlEnable(true);
    EXPECT_TRUE(outline->IsEnabled());
    SystemSettingUtility::ResetConfig();
}

TEST_F(BattleViewTest, TheLensesSeeAsFarAsTheQualityLevelSays) {
    SystemSettingConfig config;
    QualitySettingSet set;
    set.CameraDistance = 42;
    // Every set gets the same distance, so the test does not depend on which level is chosen.
    config.SetQualitySettingSets(std::vector<QualitySettingSet>(8, set));
    SystemSettingUtility::SetSystemSettingConfig(&config);
    auto settings = SystemSettingManager::Instance();
    auto& cameras = manager->Owner().AddComponent<VirtualCameraController>();
    auto& freeLook = Engine::SceneObject::Create("FreeLook").AddComponent<Engine::FreeLookCamera>();
    auto& lockCamera = Engine::SceneObject::Create("Lock").AddComponent<Engine::FreeLookCamera>();
    cameras.SetCameras(nullptr, &freeLook, &lockCamera);

    cameras.GameStartInitialize();
    EXPECT_EQ(freeLook.Lens.FarClip, 42);
    EXPECT_EQ(lockCamera.Lens.FarClip, 42);
    // The change is made in the settings, and both lenses must follow without another call to the
    // camera controller.
    settings->OnChangeCameraDistance(70);
    EXPECT_EQ(freeLook.Lens.FarClip, 70);
    EXPECT_EQ(lockCamera.Lens.FarClip, 70);
    SystemSettingUtility::ResetConfig();
}

TEST(KillEventHandler, RobsOneFlightForEveryTenStacksBegun) {
    // The result is the number of stacks divided by ten and rounded up: 10 gives 1, 11 gives 2,
    // and 0 gives none. The pairs lie close around 10 and 20, where a rounding mistake would show.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {15, 2}, {20, 2}, {21, 3}};
    for (const auto& [stacks, flights] : cases)
        EXPECT_EQ(KillEventHandler::FellOutCount(stacks), flights) << stacks;
}

TEST_F(BattleViewTest, ShowsEachDeathOnceAndChecksTheTeamOfADeathOnlyAResyncShowed) {
    // Starts listening before the game does, so that no message is missed.
    KillFeedWatch feed;
    const auto& logs = feed.logs;
    const auto& announcements = feed.announcements;
    const int& wiped = feed.wiped;

    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    PlayerController* victim = nullptr;
    ASSERT_TRUE(players->TryGetPlayerController(1, victim));
    ASSERT_TRUE(RunUntil([&] { return victim->ComponentAvailable(); }, 60));
    // With one hit point left, a single attack is enough to kill.
    battle->State().PlayerCharacterStates[1].HP = 1;
    battle->FaceOff(0, 1);
    battle->Tap(0, GameCore::CompositeButtonCode::Attack);
    ASSERT_TRUE(battle->StepUntil([&] { return battle->State().KillEventBuffer.Count() > 0; }, 40));
    RunFrames(3);
    ASSERT_EQ(logs.size(), 1u) << "seen in three frames, logged once";
    EXPECT_EQ(logs[0].KillerName, manager->GetPlayerName(0));
    EXPECT_EQ(logs[0].VictimName, manager->GetPlayerName(1));
    ASSERT_EQ(announcements.size(), 1u);
    EXPECT_EQ(announcements[0].KillerIndex, 0);
    EXPECT_EQ(announcements[0].VictimIndex, 1);
    EXPECT_EQ(wiped, 0) << "the dead player is not of the local team";

    // The local player dies in a state that a resync brings, with no kill event to show.
    battle->ClearEvents();
    battle->State().PlayerCharacterStates[0].LifePhase = GameCore::LifePhase::Dead;
    // Sync has no event to go by here. It must see from the dead local player, who is alone in the
    // team, that the team is out.
    kills->Sync();
    EXPECT_EQ(wiped, 1) << "the local team is out";
    kills->Sync();
    EXPECT_EQ(logs.size(), 1u);
}

// Ana (0, local) and Bo (1) are one team. Ana falls first and Bo stands for the team; when the room takes Bo out, as
// one who never played, the kill feed and the banner say nothing of it, but Ana's team is out.
TEST_F(BattleViewTest, APlayerWhoLeftIsNotShownKilledButCanPutTheLocalTeamOut) {
    // Replaces the battle of the fixture before a session is made, since the session keeps a
    // reference to it.
    battle = std::make_unique<Testing::TestBattle>(Testing::BattleSetup{.Players = 2, .TeamSize = 2});
    KillFeedWatch feed;
    const auto& logs = feed.logs;
    const auto& announcements = feed.announcements;
    const int& wiped = feed.wiped;

    manager->StartGame(std::make_shared<ScriptedSession>(*battle));
    battle->Command(0, GameCore::PlayerSystemCommandType::DirectDamage, {0, 100000, 0, 0});
    battle->Step();
    RunFrames(3);
    ASSERT_EQ(logs.size(), 1u) << "Ana's fall is shown";
    EXPECT_EQ(wiped, 0) << "Bo stands for the team";
    // Without this, Ana's kill event could be counted along with Bo's in the check for exactly one
    // below.
    battle->ClearEvents();
    battle->Command(1, GameCore::PlayerSystemCommandType::Leave, {});
    battle->Step();
    // Leaving does put a kill event into the buffer. The views therefore see one and must sort it
    // out themselves: the feed and the banner stay at one entry each, while the wipe is still
    // reported.
    ASSERT_EQ(battle->State().KillEventBuffer.Count(), 1);
    RunFrames(3);
    EXPECT_EQ(logs.size(), 1u) << "nobody killed Bo";
    EXPECT_EQ(announcements.size(), 1u);
    EXPECT_EQ(wiped, 1) << "with Bo gone, Ana's team is out";
}

TEST_F(BattleViewTest, AFellOutFlightFollowsItsTargetAndComesBackToThePool) {
    auto& template_ = Engine::SceneObject::Create("Star");
    template_.AddComponent<KillFellOutObj>();
    template_.SetActive(false);
    auto& poolObject = Engine::SceneObject::Create("FellOut");
    auto& pool = poolObject.AddComponent<ObjectReusePool>();
    // The pool's own object is given along with the template, and the flights are later found
    // among its children.
    pool.SetBase(&template_, &poolObject);
    auto& controller = poolObject.AddComponent<KillFellOutController>();
    controller.SetPool(&pool);
    RunFrames();

    auto& victim = Engine::SceneObject::Create("Victim");
    auto& killer = Engine::SceneObject::Create("Killer");
    killer.SetPosition({4, 1, 0});
    KillFellOutController::Play(&victim, &killer, 3);
    // Counts the active children of the pool's object as flights in the air, so a flight that has
    // come back and is switched off no longer counts.
    const auto flying = [&] {
        int count = 0;
        for (const Engine::SceneObject* child : poolObject.Children())
            count += child->IsActive() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(flying(), 3);
    RunSeconds(0.6);
    EXPECT_EQ(flying(), 3);
    // Moves the target while all three are in the air. A flight that had fixed its end when it
    // started would arrive at (4, 1, 0) and miss.
    killer.SetPosition({-3, 2, 5});
    // The distance is checked inside a callback. This flag proves that the callback ran at all,
    // since a check that is never reached cannot fail.
    bool arrived = false;
    for (Engine::SceneObject* child : poolObject.Children())
        child->GetComponent<KillFellOutObj>()->OnMagneticEndEvent.Add([&](FellOutBase& star) {
            arrived = true;
            EXPECT_LT(glm::length(star.Position() - killer.Position()), 1e-4f) << "it ends where the killer is now";
        });
    ASSERT_TRUE(RunUntil([&] { return flying() == 0; }, 300));
    EXPECT_TRUE(arrived);
    KillFellOutController::Play(&victim, &killer, 0);
    EXPECT_EQ(flying(), 0);
}

TEST_F(BattleViewTest, CrateLootFliesStraightToWhereItLandsInItsFramesAndThenCallsBack) {
    // HalfwayCheck is the time in seconds after which the flight should be half way; 0 leaves that
    // check out, as a flight of no frames has no middle.
    struct Case {
        int64_t Frames;
        double HalfwayCheck;
    };
    // 30 logic frames last a second and a half; a flight of none lands at once.
    for (const Case& c : {Case{30, 0.75}, Case{0, 0.0}}) {
        SCOPED_TRACE(c.Frames);
        auto& flight = Engine::SceneObject::Create("Loot").AddComponent<CrateSpawnLootEffectObj>();
        const FixVec3 start{Fix16(2), Fix16::Zero, Fix16(0)};
        const FixVec3 end{Fix16(8), Fix16(2), Fix16(0)};
        flight.SetData(start, end, c.Frames, nullptr);
        int landed = 0;
        flight.StartPlaying([&] { ++landed; });
        if (c.HalfwayCheck > 0) {
            RunSeconds(c.HalfwayCheck);
            // Half way from x 2 to x 8 is 5. The flight covers 6 units in 1.5 seconds, or 4 a
            // second, so the tolerance of 0.2 allows for a twentieth of a second.
            EXPECT_NEAR(flight.Owner().Position().x, 5, 0.2f);
            EXPECT_EQ(landed, 0);
        }
        // Together with the 0.75 seconds before, this passes the landing at 1.5 by a quarter of a
        // second, so a callback that was repeated after landing would be counted too.
        RunSeconds(1);
        EXPECT_EQ(flight.Owner().Position(), Vec3(8, 2, 0));
        EXPECT_EQ(landed, 1);
        EXPECT_FALSE(flight.Playing());
    }
}

} // namespace
} // namespace Dravik::ZQ
