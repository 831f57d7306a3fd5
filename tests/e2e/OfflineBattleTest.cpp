/*
 * Plays the offline training from the command line and checks that views, cameras, sounds and
 * messages follow the simulated battle. Start boots the app and has to come first, since the
 * accessors for the session and its state need a running fight. A test then posts keys, writes
 * into the simulated state or queues an event in one of its buffers, runs frames, and reads the
 * effect from the views or from listeners on the message bus. Some tests write a changed map or
 * action record before the boot, and two replace the session by one that keeps a shown and a late
 * copy of the battle, so that rollbacks can be forced. Listeners capture locals by reference, so
 * they are taken off the bus before a test ends.
 */
#include "battle/data/HitData.h"
#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/game/Game.h"
#include "battle/state/GameStateExtension.h"
#include "battle/state/GameStateUtility.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/battlescreen/FloatDamageInfo.h"
#include "client/battlescreen/HudKeys.h"
#include "client/battlescreen/MarkKeys.h"
#include "client/battlescreen/ShopKeys.h"
#include "client/battlescreen/StunTimeKeys.h"
#include "client/devsettings/DebugSettings.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/effects/EffectPlayer.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/hud/PlayerHUD.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UIBuffStateGroup.h"
#include "client/input/BattleInputManager.h"
#include "client/meta/outfit/SkinDataHelper.h"
#include "client/rendering/FakeShadow.h"
#include "client/rendering/Outline.h"
#include "client/rendering/ShaderProfile.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/session/LocalGameSession.h"
#include "client/settings/LODManager.h"
#include "client/sound/RingSound.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/sound/StepSoundInstance.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/view/ActionAnimationComponent.h"
#include "client/view/ActionEffectComponent.h"
#include "client/view/AnimationTagReceiver.h"
#include "client/view/BuffEventHandler.h"
#include "client/view/CameraPositionBoundary.h"
#include "client/view/CameraShaker.h"
#include "client/view/CameraSmoothRotator.h"
#include "client/view/CustomActionSubsystems.h"
#include "client/view/ForceFieldViews.h"
#include "client/view/GhostEffect.h"
#include "client/view/HitEventHandler.h"
#include "client/view/InteractViews.h"
#include "client/view/LockController.h"
#include "client/view/LootItemViews.h"
#include "client/view/MapAreaViews.h"
#include "client/view/ObstacleViews.h"
#include "client/view/PersistentEffectComponents.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerFadeEffects.h"
#include "client/view/PlayerRendererAlphaController.h"
#include "client/view/PlayerShaderStack.h"
#include "client/view/ProjectileViews.h"
#include "client/view/RingViews.h"
#include "client/view/ShadowClone.h"
#include "client/view/SoulViews.h"
#include "client/view/VirtualCameraController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Devices.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/bytes/BinaryWriter.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/e2e/TwoCopySession.h"
#include "tests/support/e2e/AppTest.h"

#include <SDL.h>
#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <set>

namespace Dravik::ZQ {
namespace {

using namespace Engine;
using Gameplay::ZQ::ZQMarkType;
using TestSessions::kArena;
using TestSessions::kBrawler;
using TestSessions::kRanger;
using TestSessions::TwoCopySession;

// Reads the whole map record as text. A file that cannot be opened gives an empty string.
std::string ArenaJson() {
    std::ifstream file(Testing::ContentDir() / "gamedata/maps/Arena.json");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The arena with every spawn on a patch of open ground, with no crate, house or wall within a short walk.
std::string ArenaSpawningInTheOpen() {
    // Replaces each match in the text: the key, one space, and everything up to the first closing
    // bracket. So "Point": [-4, 0, 7] becomes "Point": [10, 0, 2], whatever numbers stood there.
    return std::regex_replace(ArenaJson(), std::regex(R"("Point": \[[^\]]*\])"), R"("Point": [10, 0, 2])");
}

/// The training from the command line: the player against three bots, seen through the battle's cameras.
class OfflineBattle : public Testing::AppTest {
protected:
    // Set in the constructor, so that the option is in place before a test calls Boot.
    OfflineBattle() { options.IsTraining = true; }

    // Waits in two steps, first for a session and then for the player's view with its components,
    // because the view is made some time after the session. The second wait tests the pointer
    // before it asks about components.
    void Start() {
        Boot();
        ASSERT_TRUE(RunUntil([this] { return Session() != nullptr; }, 60)) << "the training did not start";
        ASSERT_TRUE(RunUntil([this] { return Self() && Self()->ComponentAvailable(); }, 10)) << "no avatar";
    }

    static BattleManager* Battle() { return Scenes::FindComponent<BattleManager>(); }
    static IGameSession* Session() { return Battle() ? Battle()->ActiveGameSession() : nullptr; }
    // Goes straight through Session(), so it may be called only once a session runs. The state is
    // fetched anew on each call, which keeps it right after a test has started another session.
    static const GameCore::GameState& State() { return Session()->GameState(); }
    // Null while the manager or this player's controller is not there yet, which lets the wait
    // conditions poll it.
    static PlayerController* View(int32_t player) {
        PlayerController* controller = nullptr;
        const auto* players = Scenes::FindComponent<PlayerControllerManager>();
        return players && players->TryGetPlayerController(player, controller) ? controller : nullptr;
    }
    static PlayerController* Self() { return View(0); }
    // Where the simulation has the player, turned into floats. The view's own position is a
    // separate value that follows it, and tests compare the two.
    static Vec3 StatePosition(int32_t player) {
        const FixVec3& position = State().PlayerTransforms[player].Position;
        return {static_cast<float>(position.X), static_cast<float>(position.Y), static_cast<float>(position.Z)};
    }
    static SceneObject& MainCamera() { return *Scenes::FindObject("Camera"); }

    /// The loudness of what was mixed since the last call.
    static float Loudness() {
        const std::vector<Vec2> mix = AudioSystem::Get().Output().TakeMix();
        // The result is the root of the mean energy per stereo frame: 100 frames of (0.3, 0.4) sum
        // up to 25, the mean is 0.25 and the loudness 0.5. An empty mix gives 0 instead of a
        // division by zero.
        double energy = 0;
        for (const Vec2& frame : mix)
            energy += frame.x * frame.x + frame.y * frame.y;
        return mix.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(mix.size())));
    }

    // Gives the simulated state itself, so a write here is what the next logic frame goes on from.
    // The cast is to a reference: with a session of another type it throws std::bad_cast instead
    // of giving null.
    static GameCore::GameState& WritableState() {
        return dynamic_cast<LocalGameSession&>(*Session()).GameInstance()->GameState();
    }

    /// Puts every bot a long way off, behind the player's start, so that none gets in the way for a while.
    static void SendBotsAway() {
        // The offset of (-40, -40) is about 56.6 units over the ground. It is measured from where
        // the player stands at the call, and bots walk on by themselves, so longer tests call this
        // again.
        GameCore::GameState& state = WritableState();
        for (int32_t bot = 1; bot < state.PlayerTransforms.Length(); ++bot)
            state.PlayerTransforms[bot].Position =
                state.PlayerTransforms[0].Position + FixVec3{Fix16(-40), Fix16::Zero, Fix16(-40)};
    }

    /// The bots seek each other first: brings one in front of the player, within a jab's reach.
    void BringABotInFront() {
        // A rotation of r radians faces (sin r, cos r) in x and z: at 0 the bot is put 1.3 units
        // along z, at a quarter turn 1.3 units along x. Bot 1 alone is moved, and two frames let
        // the views catch up.
        GameCore::GameState& state = WritableState();
        const float radians = static_cast<float>(state.PlayerTransforms[0].Rotation);
        state.PlayerTransforms[1].Position =
            state.PlayerTransforms[0].Position +
            FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
        RunFrames(2);
    }

    // The distance over the ground; height is left out. Without bots it stays infinite, so a check
    // for a near bot fails.
    static float NearestBot() {
        float nearest = INFINITY;
        for (int32_t bot = 1; bot < State().PlayerTransforms.Length(); ++bot) {
            const Vec3 offset = StatePosition(bot) - StatePosition(0);
            nearest = std::min(nearest, std::hypot(offset.x, offset.z));
        }
        return nearest;
    }
};

TEST_F(OfflineBattle, EveryPlayerIsDrawnInItsOutfitAndTheCameraFollowsThePlayer) {
    Start();
    const int32_t count = State().PlayerTransforms.Length();
    ASSERT_EQ(count, 4);
    // The views are made one by one, so the wait goes on until each of the four has its
    // components. The checks below then use the pointers directly.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int32_t player = 0; player < count; ++player) {
                if (!View(player) || !View(player)->ComponentAvailable())
                    return false;
            }
            return true;
        },
        10));
    for (int32_t player = 0; player < count; ++player) {
        SCOPED_TRACE(player);
        ASSERT_NE(View(player)->Avatar(), nullptr);
        EXPECT_NE(View(player)->Avatar()->FindInChildren<AnimStateMachine>(), nullptr);
    }
    RunSeconds(1);
    Photograph("battle-opening");
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "a fight keeps the screen awake";
    // The cottage's props show while the watched player is inside; there they are measured from the battle's camera.
    SceneObject* cottage = Scenes::FindObject("ArenaStage/Cottage");
    SceneObject* inside = cottage ? cottage->FindDescendant("Inside") : nullptr;
    ASSERT_NE(inside, nullptr);
    // The object's own flag is kept and put back after the look, so that forcing the props into
    // view does not change what later frames show.
    const bool shown = inside->IsActiveSelf();
    inside->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(inside->FindDescendant("Keg")->GetComponent<LODGroupEX>()->Level(), 0);
    inside->SetActive(shown);

    const auto* cameras = Scenes::FindComponent<VirtualCameraController>();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->FreeLookCamera()->Follow.Get(), nullptr) << "the camera follows the player";
    // The camera follows some object below the player's view, at a depth that the test does not
    // fix. The climb ends at the player's own object or, with a foreign target, at null, which
    // fails the comparison.
    const SceneObject* above = cameras->FreeLookCamera()->Follow.Get();
    while (above && above != &Self()->Owner())
        above = above->Parent();
    EXPECT_EQ(above, &Self()->Owner()) << "it follows the player's own view";
}

// The developer page's rig fields: the battle tells both cameras' orbits, changes one on both cameras and gives it
// back to the spectated character's own.
TEST_F(OfflineBattle, EveryDrawnPlayerLaysABlobShadowOnTheGroundUnderItAndKeepsItThereInTheAir) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(3) && View(3)->ComponentAvailable(); }, 10));
    RunFrames(2);
    // One drawer serves the anchors together, so the quads of different players are found in the
    // same vertex list.
    const FakeShadowDrawer* drawer = FakeShadowAnchor::Drawer;
    ASSERT_TRUE(drawer && drawer->Pool());
    // A shadow is a quad of four vertices in a row: id 3 starts at vertex 12, and the mean of the
    // four corners is its centre. A missing anchor or the id -1 is reported and then read as quad
    // 0, since the lambda still has to return a position.
    const auto shadowOf = [&](int32_t player) {
        const auto* anchor = View(player)->Owner().GetComponent<FakeShadowAnchor>();
        EXPECT_TRUE(anchor && anchor->ShadowId() >= 0) << "player " << player << " holds a shadow";
        const auto& corners = drawer->Pool()->Vertices();
        const size_t first = static_cast<size_t>(anchor ? std::max(anchor->ShadowId(), 0) : 0) * 4;
        return (corners[first] + corners[first + 1] + corners[first + 2] + corners[first + 3]) / 4.0f;
    };
    // The ray starts 10 units above the point and is 20 long, so it finds ground from 10 above to
    // 10 below, on the ground layer alone. A miss gives minus infinity, which no tolerance
    // accepts.
    const auto groundUnder = [](const Vec3& at) {
        const auto hit = Physics::Raycast({at + Vec3(0, 10, 0), {0, -1, 0}}, 20, LayerMask::Of({"Ground"}));
        return hit ? hit->Point.y : -INFINITY;
    };
    for (int32_t player = 0; player < 4; ++player) {
        SCOPED_TRACE(player);
        const Vec3 feet = View(player)->Owner().Position();
        const Vec3 shadow = shadowOf(player);
        EXPECT_NEAR(shadow.x, feet.x, 0.05f);
        EXPECT_NEAR(shadow.z, feet.z, 0.05f);
        EXPECT_NEAR(shadow.y, groundUnder(feet) + 0.03f, 0.05f) << "just above the arena's ground";
    }

    // Lifted off the ground, the player leaves its shadow on the ground below.
    const float ground = groundUnder(Self()->Owner().Position());
    // The target height is worked out once. The loop writes it again before each frame, since the
    // simulation would pull the player down, and ends when the view has risen by a unit or after
    // 60 frames.
    const Fix16 lifted = WritableState().PlayerTransforms[0].Position.Y + Fix16(2);
    for (int frame = 0; frame < 60 && Self()->Owner().Position().y < ground + 1; ++frame) {
        WritableState().PlayerTransforms[0].Position.Y = lifted;
        RunFrames();
    }
    ASSERT_GT(Self()->Owner().Position().y, ground + 1) << "the player was not lifted";
    EXPECT_NEAR(shadowOf(0).y, groundUnder(Self()->Owner().Position()) + 0.03f, 0.05f);
    Photograph("battle-blob-shadow-in-the-air");

    // Nothing gives an invisible player away, and a body faded off the screen leaves no shadow behind.
    const auto* anchor = Self()->Owner().GetComponent<FakeShadowAnchor>();
    InvisibleShaderController* invisibility = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(invisibility));
    // The shadow is given back while the player is invisible, shown by the id -1, and taken anew
    // afterwards. The new id need not be the old one, so only its sign is checked.
    invisibility->SetPlayerInvisible(0, true, State().CurrentFrame());
    RunFrames(2);
    EXPECT_EQ(anchor->ShadowId(), -1) << "invisible";
    invisibility->SetPlayerInvisible(0, false, State().CurrentFrame());
    RunFrames(2);
    EXPECT_GE(anchor->ShadowId(), 0) << "seen again";
    // Gathered once, inactive objects included, so that the loop that switches the renderers on
    // again reaches the same ones that were switched off.
    const auto renderers = Self()->Avatar()->FindAllInChildren<Engine::Renderer>(Inactive::Include);
    for (Engine::Renderer* renderer : renderers)
        renderer->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(anchor->ShadowId(), -1) << "faded out";
    for (Engine::Renderer* renderer : renderers)
        renderer->SetEnabled(true);
    RunFrames(2);
    EXPECT_GE(anchor->ShadowId(), 0) << "back";
}

TEST_F(OfflineBattle, ATreasuresAuraOnAFarCarrierHidesWithItsBodyUntilTheCarrierComesNear) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    // The bot is held some 56 units off, beyond the second distance band, however it would run.
    const FixVec3 far = State().PlayerTransforms[0].Position + FixVec3{Fix16(-40), Fix16::Zero, Fix16(-40)};
    // The position is written before each single frame. Written once, it would leave the bot free
    // to run back into a nearer band during the wait.
    const auto farFrames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            WritableState().PlayerTransforms[1].Position = far;
            RunFrames();
        }
    };
    farFrames(30);
    ASSERT_GE(View(1)->LODDistanceBand(), 2) << "the bot is not far";
    // The crown's buff puts its aura on the carrier as its effect pack says.
    const int effect = EffectHelper::PlayEffect(View(1)->Owner(), Resources::Load<EffectPack>("effects/buffs/Crowned"));
    PlayerEffectAlphaController* aura = nullptr;
    // The pack may take a while to load, so the aura is polled for up to 300 frames with the bot
    // held away. Inactive objects are searched too, because a hidden aura is just what is
    // expected.
    for (int frame = 0; frame < 300 && !aura; ++frame) {
        farFrames(1);
        aura = View(1)->Owner().FindInChildren<PlayerEffectAlphaController>(Inactive::Include);
    }
    ASSERT_NE(aura, nullptr) << "the aura never came";
    farFrames(2);
    EXPECT_FALSE(aura->Owner().IsActiveSelf()) << "taken up far away, it is hidden with its carrier";

    // Two units from the player, well within the near band. Nothing holds the bot now, and the
    // aura has to show by itself.
    WritableState().PlayerTransforms[1].Position =
        State().PlayerTransforms[0].Position + FixVec3{Fix16(2), Fix16::Zero, Fix16::Zero};
    ASSERT_TRUE(RunUntil([&] { return aura->Owner().IsActiveSelf(); }, 5)) << "near again, it shows";
    EffectHelper::StopEffect(effect);
}

TEST_F(OfflineBattle, LootOnTheGroundLaysBlobShadowsUnderItsModels) {
    Start();
    // The middle of the arena, where the first loot lies about.
    WritableState().PlayerTransforms[0].Position = {Fix16(0.5f), Fix16::Zero, Fix16(-0.5f)};
    // A prop's shadow comes with its model, which plays while the prop is in sight.
    const auto propShadows = [] {
        // Collects the anchors that hold a shadow and do not belong to a player. The id is -1
        // while an anchor has none.
        std::vector<const FakeShadowAnchor*> shadows;
        for (const auto* anchor : Scenes::FindComponents<FakeShadowAnchor>()) {
            if (!anchor->Owner().GetComponent<PlayerController>() && anchor->ShadowId() >= 0)
                shadows.push_back(anchor);
        }
        return shadows;
    };
    ASSERT_TRUE(RunUntil([&] { return !propShadows().empty(); }, 10)) << "no loot in sight casts a shadow";
    RunFrames(2);
    std::vector<Vec3> loot;
    for (const auto* view : Scenes::FindComponents<LootItemObj>())
        loot.push_back(view->Owner().Position());
    const auto& corners = FakeShadowAnchor::Drawer->Pool()->Vertices();
    for (const FakeShadowAnchor* shadow : propShadows()) {
        // Four corners per shadow, as in the players' case: the id times four is the first vertex,
        // and the mean of the corners is the spot under the model.
        const size_t first = static_cast<size_t>(shadow->ShadowId()) * 4;
        const Vec3 centre = (corners[first] + corners[first + 1] + corners[first + 2] + corners[first + 3]) / 4.0f;
        // A shadow is matched with an item by distance over the ground, because the model hangs
        // above its shadow. Within 0.05 units it can hardly belong to a neighbour.
        EXPECT_TRUE(std::ranges::any_of(loot, [&](const Vec3& item) {
            return std::hypot(item.x - centre.x, item.z - centre.z) < 0.05f;
        })) << "a shadow lies under a loot item";
        // The ray begins 2 units above the shadow and reaches 2 below it. The check for a hit
        // comes first, as the point is read from the optional.
        const auto ground = Physics::Raycast({centre + Vec3(0, 2, 0), {0, -1, 0}}, 4, LayerMask::Of({"Ground"}));
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(centre.y, ground->Point.y + 0.03f, 0.02f) << "on the ground";
    }
    Photograph("battle-loot-shadows");
}

TEST_F(OfflineBattle, TheCameraSwingsSmoothlyToANewLookAndTakesTheShortWayRound) {
    Start();
    auto* cameras = Scenes::FindComponent<VirtualCameraController>();
    ASSERT_TRUE(cameras && cameras->FreeLookCameraRotator()) << "the player's camera turns through its rotator";
    BattleInputManager& input = *Battle()->InputManager();
    const Vec2 start = input.RotationValue();
    RunSeconds(0.5);
    Engine::FreeLookCamera& camera = *cameras->FreeLookCamera();
    // Adding 360 before the remainder turns a negative start into the camera's range: -30 becomes
    // 330.
    EXPECT_NEAR(camera.HorizontalAxis, std::fmod(start.x + 360, 360.0f), 0.1f);

    // A turn of 300 degrees one way is 60 the other: the camera swings through the smaller angle, not at once.
    const float target = std::fmod(start.x + 300, 360.0f);
    // The turn is handed over unwrapped, so the number given may lie beyond 360. Finding the
    // shorter way is left to the rotator.
    input.SetRotationValue({start.x + 300, start.y});
    RunFrames(2);
    // The way gone so far, counted forwards in a full circle. Twenty degrees backwards read as
    // 340. A jump straight to the goal would read 300 and fail the first check, and a camera that
    // has not set off reads about 0.
    const float moved = std::fmod(camera.HorizontalAxis - start.x + 720, 360.0f);
    EXPECT_GT(moved, 300) << "it went backwards by less than 60 degrees so far";
    EXPECT_LT(moved, 359.9f) << "and has not jumped";
    RunSeconds(0.5);
    EXPECT_NEAR(camera.HorizontalAxis, target, 0.1f);
}

TEST_F(OfflineBattle, TheDeveloperPageReadsChangesAndResetsTheCamerasRigs) {
    Start();
    auto& cameras = *Scenes::FindComponent<VirtualCameraController>();
    ASSERT_TRUE(RunUntil([&] { return cameras.FreeLookCamera()->Follow.Get() != nullptr; }, 10));
    const FreeLookCamera& free = *cameras.FreeLookCamera();
    const FreeLookCamera& lock = *cameras.LockCamera();
    // Turns an orbit into an array, which can be compared as a whole with one ==. The order of
    // height, radius and aim height is also the order of the arguments in the messages.
    const auto asTriple = [](const CameraOrbit& orbit) {
        return std::array{orbit.Height, orbit.Radius, orbit.AimHeight};
    };
    // A copy of the numbers, taken before a message changes the orbit. The references to the
    // cameras, by contrast, show the live values throughout.
    const auto shipped = asTriple(free.Orbits[FreeLookCamera::Top]);
    ASSERT_GT(shipped[1], 0) << "the character's rig";

    std::array<std::array<float, 3>, 3> told{};
    // Makes the callback that writes an answer into one slot. The slot's number is copied, since
    // the parameter ends with the call, while the table of answers is shared by reference.
    const auto into = [&](size_t orbit) {
        return CameraRigCallback([&told, orbit](float height, float radius, float offset) {
            told[orbit] = {height, radius, offset};
        });
    };
    // The answers are read right after the broadcast with no frame between, so the listener has to
    // call back before Broadcast returns. The three callbacks stand in the order of the camera's
    // orbits.
    MessageManager::Broadcast(DebugSettingKeys::GetCameraRigSettings, into(0), into(1), into(2));
    for (size_t orbit = 0; orbit < 3; ++orbit)
        EXPECT_EQ(told[orbit], asTriple(free.Orbits[orbit])) << orbit;

    MessageManager::Broadcast(DebugSettingKeys::ChangeCameraBottomRig, 0.5f, 2.5f, 0.25f);
    for (const FreeLookCamera* camera : {&free, &lock})
        EXPECT_EQ(asTriple(camera->Orbits[FreeLookCamera::Bottom]), (std::array{0.5f, 2.5f, 0.25f}));
    MessageManager::Broadcast(DebugSettingKeys::ChangeCameraTopRig, 9.0f, 9.0f, 9.0f);
    // Emptied first, so that an answer left over from the earlier question cannot pass for the new
    // one.
    told = {};
    MessageManager::Broadcast(DebugSettingKeys::ResetCameraTopRig, into(0));
    EXPECT_EQ(told[0], shipped) << "the restored values are told back";
    for (const FreeLookCamera* camera : {&free, &lock})
        EXPECT_EQ(asTriple(camera->Orbits[FreeLookCamera::Top]), shipped);
}

// Escape in a fight opens the settings window beside it, on the overview of the character it fights with; Escape
// again closes it. A training started on its own hands over no items, and the overview shows none.
TEST_F(OfflineBattle, EscapeOpensTheSettingsOnTheFightersOverviewAndClosesThem) {
    Start();
    RunSeconds(1);
    // Press and release are posted together, before the next frame. A key left down would stay
    // down for the rest of the test.
    Devices::Get().Post(KeyEvent{Key::Escape});
    Devices::Get().Post(KeyEvent{Key::Escape, false});
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
    RunSeconds(0.5);
    constexpr int32_t kBaosName = 100001001;
    EXPECT_EQ(ui.TextOf("CharacterName"), UI::LocalizeUtility::GetLocalize(kBaosName)) << "in the player's language";
    // The condition for the check that follows: with no item data handed over, the first item slot
    // has to stay hidden.
    ASSERT_FALSE(DataExchangeCenter::TryGetData<std::vector<int32_t>>("PlayerItemData"));
    EXPECT_FALSE(ui.IsShown("Item1"));
    Photograph("battle-settings");
    // The developer page, there while the debug switch is on, reads the fight's camera rigs, and one typed and applied
    // turns the camera's orbit.
    ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
    // The tab can be clicked only while the debug switch is on, so the switch has to come first.
    ui.Click("DebugTab");
    RunFrames(2);
    const FreeLookCamera& camera = *Scenes::FindComponent<VirtualCameraController>()->FreeLookCamera();
    // The field is compared as text in the shortest form of the float, so a radius of 2.5 has to
    // read "2.5" and not "2.50".
    EXPECT_EQ(ui.TextOf("TopRigRadius"), fmt::format("{}", camera.Orbits[FreeLookCamera::Top].Radius));
    // Typing changes the field alone; the orbit follows with the click on Apply, and it is read
    // without a frame in between.
    ui.Type("TopRigHeight", "7");
    ui.Click("TopRigApply");
    EXPECT_EQ(camera.Orbits[FreeLookCamera::Top].Height, 7);
    Photograph("battle-settings-debug");
    Devices::Get().Post(KeyEvent{Key::Escape});
    Devices::Get().Post(KeyEvent{Key::Escape, false});
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("OverviewPanel"); }, 10));
}

TEST_F(OfflineBattle, KeysMoveTheAvatarTheWayTheyPointOnScreenAndTheCameraFollows) {
    // The training draws its spawn at random, and some spawns stand by a wall, where the camera stops at the arena's
    // edge: here every spawn is on open ground in the middle, so that every walk is free and the camera can follow.
    WriteContent("gamedata/maps/Arena.json", ArenaSpawningInTheOpen());
    Start();
    SendBotsAway();
    RunSeconds(0.5);
    // Up on the screen is where the camera looks, along the ground.
    Vec3 screenUp = MainCamera().Forward();
    // The camera looks down at an angle. With the height removed and the length brought back to 1,
    // the vector is a direction along the ground that a walk can be compared with.
    screenUp.y = 0;
    screenUp = glm::normalize(screenUp);
    // In these axes up crossed with forward points right: (0, 1, 0) with (0, 0, 1) gives (1, 0,
    // 0).
    const Vec3 screenRight = glm::cross(kUp, screenUp);

    struct Case {
        Key Pressed;
        Vec3 OnScreen;
        const char* Why;
    };
    // Short walks, which end near the start.
    const Case cases[] = {
        {Key::S, -screenUp, "S walks down the screen"},
        {Key::D, screenRight, "D walks right"},
        {Key::W, screenUp, "W walks up"},
        {Key::A, -screenRight, "A walks left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        // Sent off again in each round, since the bots have walked during the last one and the
        // player stands somewhere else by now.
        SendBotsAway();
        // The player turns toward the stick before it runs straight; the second half of the walk is straight.
        Devices::Get().Post(KeyEvent{c.Pressed});
        RunSeconds(0.4);
        // The starting points are taken in mid walk, after 0.4 seconds, so that the turn at the
        // beginning does not bend the measured direction.
        const Vec3 startView = Self()->Position();
        const Vec3 startCamera = MainCamera().Position();
        RunSeconds(0.4);
        Devices::Get().Post(KeyEvent{c.Pressed, false});
        // After the release the view and the camera still glide to their places; the comparisons
        // wait for that.
        RunSeconds(0.6);
        // The avatar faces where the stick points.
        EXPECT_GT(glm::dot(Self()->Owner().Forward(), c.OnScreen), 0.9f);
        EXPECT_LT(glm::length(Self()->Position() - StatePosition(0)), 0.3f)
            << "the view stands where the battle has it";
        // The length is checked before the vector is normalized, which a player that has not moved
        // would not allow. A dot product above 0.9 means less than about 26 degrees off the
        // expected direction.
        const Vec3 moved = Self()->Position() - startView;
        ASSERT_GT(glm::length(moved), 1.0f) << "nothing stands in the way on open ground";
        EXPECT_GT(glm::dot(glm::normalize(moved), c.OnScreen), 0.9f);
        // Projected on the player's way, the camera's way gives the share that it has followed.
        // For a walk of 2 units and a camera that came 1.9 along it, the share is 0.95.
        const Vec3 cameraMoved = MainCamera().Position() - startCamera;
        EXPECT_GT(glm::dot(cameraMoved, moved) / glm::dot(moved, moved), 0.9f) << "the camera came along";
    }
}

TEST_F(OfflineBattle, TheRunningAvatarsFeetSoundUnlessItIsInvisible) {
    Start();
    SendBotsAway();
    RunSeconds(0.5);
    const auto* steps = Self()->Avatar()->GetComponent<StepSoundInstance>();
    ASSERT_NE(steps, nullptr);
    InvisibleShaderController* invisibility = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(invisibility));

    // Each footfall of the run's clip starts the step sound again; a muted step has no layer to sound and stops.
    const auto footfallsHeard = [&](Key key) {
        // Counts the frames in which the sound plays and did not play in the frame before. The run
        // stopped, playing, playing, stopped, playing counts 2, so a long sound is not taken for
        // several.
        int heard = 0;
        bool wasPlaying = false;
        Devices::Get().Post(KeyEvent{key});
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            const bool playing = steps->Instance().State() == SoundState::Playing;
            heard += playing && !wasPlaying;
            wasPlaying = playing;
        }
        Devices::Get().Post(KeyEvent{key, false});
        // Half a second for the player to stop and the last step to die away, so that the next
        // call starts from silence.
        RunSeconds(0.5);
        return heard;
    };
    EXPECT_GE(footfallsHeard(Key::W), 3) << "two steps in each round of the run";
    EXPECT_EQ(steps->Instance().Parameter("Floor"), 0) << "the arena has no floor of another kind";

    // The sound learns of the invisibility through its State parameter, which is checked first.
    // The count of zero below then comes from the muting and not from a player that stood still.
    invisibility->SetPlayerInvisible(0, true, State().CurrentFrame());
    RunFrames(2);
    EXPECT_EQ(steps->Instance().Parameter("State"), 1);
    EXPECT_EQ(footfallsHeard(Key::S), 0) << "an invisible player's steps are not heard";
}

TEST_F(OfflineBattle, AnAttackLandsWithItsClipEffectShakeAndSound) {
    Start();
    BringABotInFront();
    ASSERT_LT(NearestBot(), 2.2f);
    // Counted by a listener on the game's update, which looks at the buffer as each update is
    // told. Hits dealt by others are left out.
    int32_t hits = 0;
    Session()->OnUpdateGame.Add([&] {
        for (const GameCore::HitEvent& hit : State().HitEventBuffer)
            hits += hit.SourcePlayerIndex == 0 ? 1 : 0;
    });
    auto* shaker = Scenes::FindComponent<VirtualCameraController>()->Shaker();
    ASSERT_NE(shaker, nullptr);
    ActionAnimationComponent* animation = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(animation));

    bool swung = false, shook = false, sparked = false, whooshed = false;
    float loudest = 0;
    // The result is thrown away on purpose: the call empties the mix, so that sounds from before
    // the first blow are not measured.
    Loudness();
    // The opening does not let a blow count at once, so up to 20 presses are tried, and the loop
    // ends with the first hit.
    for (int tries = 0; tries < 20 && hits == 0; ++tries) {
        Devices::Get().Post(KeyEvent{Key::U});
        RunFrames(2);
        Devices::Get().Post(KeyEvent{Key::U, false});
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames();
            // These signs last a few frames only, so they are sampled in each frame and kept once
            // seen.
            swung |= animation->CurrentActionState().ActionDataID == 1031;
            const SoundInstance* body = Self()->GetSoundInstance();
            whooshed |= body && body->Instance().State() == Engine::SoundState::Playing &&
                        body->Instance().Parameter("State") == 2;
            shook |= shaker->RunningCount() > 0;
            // An effect counts only after a hit. Others may be registered before that and would
            // pass for the spark.
            sparked |= hits > 0 && EffectHelper::RegisteredCount() > 0;
        }
        // Measured once per try over the frames since the last call, so one loud moment is
        // averaged with the quiet around it. The threshold of 0.01 is low for that reason.
        loudest = std::max(loudest, Loudness());
    }
    ASSERT_GT(hits, 0) << "the jab never landed";
    EXPECT_TRUE(swung) << "the jab's clip played";
    EXPECT_TRUE(whooshed) << "the body sound swung with it";
    EXPECT_TRUE(shook) << "the camera shook";
    EXPECT_GT(loudest, 0.01f) << "the hit sounded";
    EXPECT_TRUE(sparked) << "the spark showed";
    Photograph("battle-fight");
}

// A click shorter than a logic frame: the key goes down and up within one rendered frame.
TEST_F(OfflineBattle, ATapWithinOneFrameLandsExactlyOneJab) {
    Start();
    BringABotInFront();
    ASSERT_LT(NearestBot(), 2.2f);
    int32_t hits = 0;
    // A jab is told by the frame in which it began. It is seen in many updates with the same
    // start, so a jab begun at frame 120 enters the set once, and a second one would add a new
    // number.
    std::set<int64_t> jabs;
    Session()->OnUpdateGame.Add([&] {
        for (const GameCore::HitEvent& hit : State().HitEventBuffer)
            hits += hit.SourcePlayerIndex == 0 ? 1 : 0;
        const GameCore::ActionState& action = State().PlayerActionStates[0];
        if (action.ActionDataID == 1031)
            jabs.insert(action.ActionStartFrame);
    });
    // The opening's shelter takes no buttons: tap until one counts, then that tap alone is watched.
    for (int tries = 0; tries < 20 && jabs.empty(); ++tries) {
        // Both events are posted before a frame runs, which is the tap in question. The 30 frames
        // after it leave time for the jab to play and land.
        Devices::Get().Post(KeyEvent{Key::U});
        Devices::Get().Post(KeyEvent{Key::U, false});
        RunFrames(30);
    }
    ASSERT_FALSE(jabs.empty()) << "no tap ever started a jab";
    ASSERT_GT(hits, 0) << "the jab never landed";
    EXPECT_EQ(jabs.size(), 1u) << "one tap, one jab";
    // A tap that is kept until the next logic frame must also be released there. Otherwise the
    // button would count as held and the player would go on attacking.
    EXPECT_FALSE(State().PlayerButtonState[0].IsButtonsHolding(GameCore::CompositeButtonCode::Attack))
        << "the tap was let go";
}

// The indexes as a set, so that the store's order plays no part when they are compared with the
// views.
template <typename Store>
std::set<int32_t> IndicesOf(const Store& store) {
    std::set<int32_t> indices;
    for (const GameCore::Entity entity : store)
        indices.insert(entity.Index);
    return indices;
}

// Some managers key their views by a plain index and others by an entity. The branch is chosen
// while compiling, because an int32_t has no Index member; decay strips the const and the
// reference from the key's type first. Only the index enters the set.
template <typename Views>
std::set<int32_t> ViewIndices(const Views& views) {
    std::set<int32_t> indices;
    for (const auto& [key, view] : views) {
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, int32_t>)
            indices.insert(key);
        else
            indices.insert(key.Index);
    }
    return indices;
}

/// The views of the world objects that a rollback and a resync must rebuild.
struct WorldViews {
    // The managers are looked up when the struct is made, so it has to be created with the
    // battle's scene in place. The user checks the four pointers before the first comparison.
    ProjectileManager* Projectiles = Scenes::FindComponent<ProjectileManager>();
    ObstacleManager* Obstacles = Scenes::FindComponent<ObstacleManager>();
    LootItemManager* Loot = Scenes::FindComponent<LootItemManager>();
    ForceFieldManager* ForceFields = Scenes::FindComponent<ForceFieldManager>();

    /// Every world object of the shown state has its view and nothing else has one.
    void ExpectToMatch(const GameCore::GameState& state, const std::string& when) const {
        SCOPED_TRACE(when);
        EXPECT_EQ(ViewIndices(Projectiles->Views()), IndicesOf(state.ProjectileStore));
        EXPECT_EQ(ViewIndices(Obstacles->Views()), IndicesOf(state.ObstacleStore));
        EXPECT_EQ(ViewIndices(Loot->Views()), IndicesOf(state.LootItemStore));
        EXPECT_EQ(ViewIndices(ForceFields->Views()), IndicesOf(state.ForceFieldStore));
        // Equal sets of indexes are not enough. After a rollback an index may belong to another
        // kind of object, and a view kept from before would still be found under it, so the data
        // ids are compared as well.
        for (const GameCore::Entity entity : state.ObstacleStore) {
            const ObstacleObj* view = Obstacles->GetObstacleObj(entity.Index);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->ObstacleID(), state.ObstacleStore.GetComponentDataOrZero(entity).ObstacleID);
        }
        for (const auto& [entity, view] : Loot->Views())
            EXPECT_EQ(view->LootItemDataID(), state.LootItemStore.GetComponentDataOrZero(entity).LootItemDataID);
        for (const GameCore::Entity entity : state.ForceFieldStore) {
            const ForceFieldObj* view = ForceFields->Find(entity.Index);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->DataID(), state.ForceFieldStore.GetComponentDataOrZero(entity).ForceFieldID);
        }
    }
};

TEST_F(OfflineBattle, ABotThatFallsAloneIsLoggedOnceAndLeavesNoSoul) {
    Start();
    // Training spares everybody; this fight does not, and the bot in front of the player has one hit point left.
    GameCore::GameState& state = WritableState();
    // Without this the blow would leave the bot alive, whatever hit points it has.
    state.NonFatalMode = false;
    const float radians = static_cast<float>(state.PlayerTransforms[0].Rotation);
    state.PlayerTransforms[1].Position =
        state.PlayerTransforms[0].Position +
        FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
    state.PlayerCharacterStates[1].HP = 1;
    std::vector<KillLogInfo> logs;
    // Kept under a name, because the same object is needed to take the listener off again. It
    // writes into a local list, so it must not stay on the bus after the test.
    const auto onLog = [&](const KillLogInfo& info) { logs.push_back(info); };
    MessageManager::AddListener(BattleScreenKeys::KillLogInfoKey, onLog);
    int32_t kills = 0;
    // Kills are counted on each update from the battle's own buffer, independently of the line
    // that the screen is told.
    Session()->OnUpdateGame.Add([&] { kills += State().KillEventBuffer.Count(); });

    for (int tries = 0; tries < 20 && kills == 0; ++tries) {
        Devices::Get().Post(KeyEvent{Key::U});
        RunFrames(2);
        Devices::Get().Post(KeyEvent{Key::U, false});
        RunFrames(20);
    }
    ASSERT_GT(kills, 0) << "the bot never fell";
    // Time for a second line to turn up, if one were sent. The check for exactly one line would
    // mean little right after the kill.
    RunSeconds(1);
    EXPECT_EQ(State().PlayerCharacterStates[1].LifePhase, GameCore::LifePhase::Dead);
    ASSERT_EQ(logs.size(), 1u) << "one death, one line";
    EXPECT_EQ(logs[0].VictimName, Scenes::FindComponent<BattleManager>()->GetPlayerName(1));
    auto* souls = Scenes::FindComponent<SoulEventHandler>();
    ASSERT_NE(souls, nullptr);
    SoulObj* soul = nullptr;
    // A team of one is out with its player, and its soul with it.
    EXPECT_FALSE(souls->Manager() && souls->Manager()->TryGetSoulObj(1, soul));
    EXPECT_FALSE(State().PlayerSoulStates[1].Available);
    Photograph("battle-death");
    MessageManager::TryRemoveListener(BattleScreenKeys::KillLogInfoKey, onLog);
}

TEST_F(OfflineBattle, AnInvisiblePlayerIsSeeThroughToItsSideAndComesBackInItsOwnColours) {
    Start();
    InvisibleShaderController* invisibility = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(invisibility));
    auto* body = Self()->Avatar()->FindInChildren<Engine::Renderer>();
    ASSERT_NE(body, nullptr);
    // The handle is kept so that the end of the test can ask for this very material and not just
    // for similar colours.
    const auto own = body->SharedMaterial();
    const auto ally = Engine::Resources::Load<Engine::Material>("materials/characters/InvisibleAlly");

    // The same call with another player's index comes first: it must leave this player's
    // controller as it was.
    invisibility->SetPlayerInvisible(1, true, State().CurrentFrame());
    EXPECT_FALSE(Self()->IsInvisible()) << "another player's invisibility";
    invisibility->SetPlayerInvisible(0, true, State().CurrentFrame());
    RunFrames(2);
    EXPECT_TRUE(Self()->IsInvisible()) << "the controller heard it on the bus";
    // The shader is compared and not the material, since the material worn carries a colour of its
    // own, which the next line looks at.
    EXPECT_EQ(body->SharedMaterial()->GetShader(), ally->GetShader());
    EXPECT_LT(body->SharedMaterial()->GetColor("_Color").A, 0.5f) << "the player's own side sees it faintly";
    Photograph("battle-invisible");

    invisibility->SetPlayerInvisible(0, false, State().CurrentFrame());
    RunFrames(2);
    EXPECT_FALSE(Self()->IsInvisible());
    EXPECT_EQ(body->SharedMaterial(), own) << "the dyed material is back";
}

TEST_F(OfflineBattle, AFarPlayerFadesOutAndBackInAndOnlyNearOnesWearTheirSidesOutline) {
    Start();
    // Looked up on each call and null for a view without the component, which the first check
    // relies on.
    const auto alphaOf = [](int32_t player) {
        return View(player)->Owner().GetComponent<PlayerRendererAlphaController>();
    };
    ASSERT_TRUE(alphaOf(0) && alphaOf(1)) << "every player fades through its own alpha controller";
    SendBotsAway();
    // Longer than the fade, so that the alphas can be compared with exactly 1 and 0 instead of a
    // value on the way.
    RunSeconds(1.5);
    EXPECT_EQ(alphaOf(0)->CurrentAlpha(), 1) << "the watched player is always near the camera";
    EXPECT_EQ(alphaOf(1)->CurrentAlpha(), 0) << "a bot far beyond the second band has faded away";
    // The body, not the dust that a running bot kicks up: effects fade by their own distance rules.
    Engine::Renderer* botBody = nullptr;
    for (Engine::Renderer* renderer : View(1)->Avatar()->FindAllInChildren<Engine::Renderer>(Engine::Inactive::Include))
        if (renderer->Owner().Name() == "Body")
            botBody = renderer;
    ASSERT_NE(botBody, nullptr);
    EXPECT_FALSE(botBody->IsEnabled()) << "a fully faded player is not drawn at all";
    auto* botOutline = View(1)->Owner().GetComponent<OutlineCtrl>();
    ASSERT_NE(botOutline, nullptr);
    EXPECT_FALSE(botOutline->IsEnabled()) << "no outline on a faded player";

    // Back beside the player, out of nowhere and into view, the bot shows at once, with the enemy's red rim.
    WritableState().PlayerTransforms[1].Position =
        WritableState().PlayerTransforms[0].Position + FixVec3{Fix16(3), Fix16::Zero, Fix16(3)};
    // Half a second is less than the 1.5 that the fade out was given: a bot that appears beside
    // the player is not faded in from afar.
    RunSeconds(0.5);
    EXPECT_EQ(alphaOf(1)->CurrentAlpha(), 1);
    EXPECT_TRUE(botBody->IsEnabled());
    EXPECT_TRUE(botOutline->IsEnabled());
    ASSERT_TRUE(botOutline->RenderMaterial);
    EXPECT_EQ(botOutline->RenderMaterial->GetColor("_OutlineColor"),
              Engine::Resources::Load<Engine::Material>("materials/OutlineRed")->GetColor("_OutlineColor"));
    auto* selfOutline = Self()->Owner().GetComponent<OutlineCtrl>();
    ASSERT_TRUE(selfOutline && selfOutline->RenderMaterial);
    EXPECT_EQ(selfOutline->RenderMaterial->GetColor("_OutlineColor"),
              Engine::Resources::Load<Engine::Material>("materials/OutlineBlue")->GetColor("_OutlineColor"))
        << "a player without teammates is outlined as itself";
    // A foe reads as a foe at a glance: its rim is of another hue and bolder than a friend's.
    const Engine::Color foe = botOutline->RenderMaterial->GetColor("_OutlineColor");
    const Engine::Color friendly =
        Engine::Resources::Load<Engine::Material>("materials/OutlineBlue")->GetColor("_OutlineColor");
    // The hue is judged by the gap between the channels: red has to lead blue by more than 0.5 for
    // the foe, and blue to lead red by as much for a friend. Two similar tints would fail.
    EXPECT_GT(foe.R, foe.B + 0.5f);
    EXPECT_GT(friendly.B, friendly.R + 0.5f);
    EXPECT_GT(botOutline->RenderMaterial->GetFloat("_OutlineWidth"),
              Engine::Resources::Load<Engine::Material>("materials/OutlineBlue")->GetFloat("_OutlineWidth"));
    Photograph("battle-outlined-bot");
}

/// The pixels of two pictures of the same size that differ clearly, as one flag a pixel.
std::vector<bool> Changed(const Texture& before, const Texture& after, float by) {
    std::vector<bool> changed(static_cast<size_t>(before.Width() * before.Height()));
    for (int y = 0; y < before.Height(); ++y) {
        for (int x = 0; x < before.Width(); ++x) {
            // A pixel counts when one of its three colour channels has moved by more than the
            // limit; alpha is left out. With a limit of 0.1, green going from 0.5 to 0.65 is
            // enough. The flags lie row by row, so pixel (x, y) is at y times width plus x.
            const Color a = before.PixelAt(x, y), b = after.PixelAt(x, y);
            changed[static_cast<size_t>(y * before.Width() + x)] =
                std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}) > by;
        }
    }
    return changed;
}

TEST_F(OfflineBattle, AnOutlineIsAThinRimAroundThePlayerUnderEveryDepthTestOfItsSides) {
    // Out in the open, where nothing hides either player: the tests that show what is hidden have nothing to show.
    WriteContent("gamedata/maps/Arena.json", ArenaSpawningInTheOpen());
    Start();
    SendBotsAway();
    WritableState().PlayerTransforms[1].Position =
        WritableState().PlayerTransforms[0].Position + FixVec3{Fix16(3), Fix16::Zero, Fix16(3)};
    RunSeconds(0.5);
    RenderSystem::Screenshot(); // the first picture still differs from the next in places

    // The depth tests and widths of the sides' outlines: less or equal for an enemy and a player without teammates,
    // always for a teammate, and greater, wider, for the watched player in a team, which shows only what something
    // hides, so next to nothing out in the open.
    struct Case {
        float zTest;
        float width;
        bool showsInTheOpen;
    };
    // Each row gives the depth test, the rim's width and whether a rim is due in the open. The
    // last row has no lower bound for its rim, as nothing stands in front of the player.
    const Case cases[] = {{4, 2, true}, {8, 2, true}, {5, 5, false}};
    for (const int32_t player : {0, 1}) {
        auto* outline = View(player)->Owner().GetComponent<OutlineCtrl>();
        ASSERT_TRUE(outline && outline->IsEnabled() && outline->RenderMaterial);
        Engine::Material& rim = *outline->RenderMaterial;
        // The rim's own values are kept and written back after the cases, so that the closing
        // photograph shows the shipped look.
        const Engine::Color ownColor = rim.GetColor("_OutlineColor");
        const float ownZTest = rim.GetFloat("_ZtestType"), ownWidth = rim.GetFloat("_OutlineWidth");
        Engine::Renderer* body = nullptr;
        for (Engine::Renderer* renderer : View(player)->Avatar()->FindAllInChildren<Engine::Renderer>())
            body = renderer->Owner().Name() == "Body" ? renderer : body;
        ASSERT_NE(body, nullptr);
        Engine::Material& skin = *body->OwnMaterial();
        const Engine::Color skinColor = skin.GetColor("_Color");
        for (const Case& test : cases) {
            SCOPED_TRACE(fmt::format("player {}, depth test {}", player, test.zTest));
            rim.SetFloat("_ZtestType", test.zTest);
            rim.SetFloat("_OutlineWidth", test.width);
            // The rim is what changes with the outline's colour, the player's own pixels what changes with its skin's.
            rim.SetColor("_OutlineColor", Engine::Color(1, 0, 1, 1));
            // Three pictures in a row that differ by one colour at a time. Between the first two
            // only the rim's colour changes and between the last two only the skin's, so the
            // differences mark the rim and the body without any knowledge of the scene.
            const auto magenta = RenderSystem::Screenshot();
            rim.SetColor("_OutlineColor", Engine::Color(0, 1, 0, 1));
            const auto green = RenderSystem::Screenshot();
            // The alpha is kept, so that the body is darkened but covers exactly the pixels it
            // covered before.
            skin.SetColor("_Color", Engine::Color(0, 0, 0, skinColor.A));
            const auto dark = RenderSystem::Screenshot();
            skin.SetColor("_Color", skinColor);
            // The body's limit is the lower one: skin in the shade turns black by a small step,
            // while magenta and green are far apart.
            const std::vector<bool> rimPixels = Changed(*magenta, *green, 0.1f),
                                    bodyPixels = Changed(*green, *dark, 0.03f);

            const int width = magenta->Width(), height = magenta->Height();
            // The width is meant for a picture 720 rows high and scales with it; three pixels are
            // added as a margin. A width of 2 in 1080 rows gives 3 + 3 = 6 pixels.
            const int reach = static_cast<int>(std::ceil(test.width * static_cast<float>(height) / 720)) + 3;
            // Looks for a body pixel in a square around the point. The bounds are cut at the
            // picture's edges, so a rim at the border does not read outside the flags.
            const auto nearBody = [&](int x, int y) {
                for (int v = std::max(y - reach, 0); v <= std::min(y + reach, height - 1); ++v) {
                    for (int u = std::max(x - reach, 0); u <= std::min(x + reach, width - 1); ++u) {
                        if (bodyPixels[static_cast<size_t>(v * width + u)])
                            return true;
                    }
                }
                return false;
            };
            int rimCount = 0, stray = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (!rimPixels[static_cast<size_t>(y * width + x)])
                        continue;
                    ++rimCount;
                    // Adds 1 for a rim pixel with no body near it. One in twenty may be such: 400
                    // rim pixels allow 20.
                    stray += !nearBody(x, y);
                }
            }
            const auto bodyCount = static_cast<int>(std::ranges::count(bodyPixels, true));
            EXPECT_GT(bodyCount, 1000) << "the outline leaves the player's own colours showing";
            // A spike's tip may be too thin to cover a pixel of its own, while its rim does, and what moves between
            // the three pictures (an effect, a swaying blade of grass) leaves a few more: a blot would be most of the
            // rim.
            EXPECT_LE(stray, rimCount / 20) << "no outline farther from the player than its width";
            // A rim of more than half the body's pixels would mean that the outline is painted
            // over the player and not around it.
            EXPECT_LT(rimCount, bodyCount / 2) << "a band, not a coat";
            if (test.showsInTheOpen) {
                EXPECT_GT(rimCount, 100) << "a rim all around";
            }
        }
        rim.SetColor("_OutlineColor", ownColor);
        rim.SetFloat("_ZtestType", ownZTest);
        rim.SetFloat("_OutlineWidth", ownWidth);
    }
    Photograph("battle-outline-rims");
}

TEST_F(OfflineBattle, AHitOnAnObjectSparksOnlyWhereTheCameraSeesIt) {
    Start();
    SendBotsAway();
    RunSeconds(0.5);
    constexpr int32_t kJab = 1501;
    // Puts a hit effect event into the state, stamped with the current frame, and tells whether
    // more effects are registered three frames later. The count is compared with the one just
    // before, since other effects may be running.
    const auto spark = [&](const FixVec3& contact) {
        RunFrames();
        const int before = EffectHelper::RegisteredCount();
        GameCore::GameState& state = WritableState();
        state.HitEffectEventBuffer.Enqueue(
            {state.CurrentFrame(), kJab, contact, FixVec3{Fix16::One, Fix16::Zero, Fix16::Zero}});
        RunFrames(3);
        return EffectHelper::RegisteredCount() > before;
    };
    const FixVec3 here = WritableState().PlayerTransforms[0].Position;
    EXPECT_TRUE(spark(here + FixVec3{Fix16::Zero, Fix16::One, Fix16::Zero})) << "beside the player, in view";
    // The first spark has to run out. If it were still registered, the second count would not
    // start from the same ground.
    RunSeconds(2);
    EXPECT_FALSE(spark(here + FixVec3{Fix16(-60), Fix16::One, Fix16(-60)})) << "far behind the camera";
}

// The arena's walls hide while they stand between the battle's camera and the watched player, and come back once the
// line is clear.
TEST_F(OfflineBattle, AWallBetweenTheCameraAndThePlayerIsHiddenWhileItStandsInTheWay) {
    Start();
    SendBotsAway();
    // Just inside the south wall, with the camera turned to look north: the camera stands outside the arena.
    WritableState().PlayerTransforms[0].Position = {Fix16::Zero, Fix16::Zero, Fix16(-29)};
    Battle()->InputManager()->SetRotationValue({0, 0});
    // Finds a wall by the z of its collider, which is the object's position plus the box's own
    // centre. It returns the child that is hidden and shown, or null when no wall is within 0.1.
    // The return type is spelled out because the two returns differ in type.
    const auto wallAt = [](float z) -> SceneObject* {
        for (WallObj* wall : Scenes::FindComponents<WallObj>()) {
            const auto* box = wall->Owner().GetComponent<BoxCollider>();
            if (box && std::abs(wall->Owner().Position().z + box->Center().z - z) < 0.1f)
                return wall->Owner().FindChild("Shape");
        }
        return nullptr;
    };
    SceneObject* south = wallAt(-30.5f);
    SceneObject* north = wallAt(30.5f);
    ASSERT_TRUE(south && north) << "the arena's walls have their views";
    EXPECT_EQ(Scenes::FindComponent<WallManager>()->Count(), State().WallEntities.Length()) << "one for each wall";
    auto* detect = MainCamera().GetComponent<CameraBlockingDetect>();
    ASSERT_NE(detect, nullptr);
    EXPECT_TRUE(detect->IsInit()) << "armed when the camera took the player";

    // Switched off at first, to show that the camera really stands behind the wall and that the
    // wall is drawn there. Without this the hidden wall below would prove little.
    detect->SetEnabled(false);
    RunSeconds(1.5);
    ASSERT_LT(MainCamera().Position().z, -31) << "the camera looks over the wall";
    EXPECT_TRUE(south->IsActiveSelf());
    Photograph("battle-wall-in-the-way");
    detect->SetEnabled(true);
    RunFrames(2);
    EXPECT_FALSE(south->IsActiveSelf()) << "the wall in the way is hidden";
    EXPECT_TRUE(north->IsActiveSelf()) << "one across the arena is not";
    // A wall that is hidden could drop out of the test that hid it and come back in the next
    // frame. Counting the shown frames over 60 catches such flicker, which a single look would
    // miss.
    int shownFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        shownFrames += south->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shownFrames, 0) << "it stays hidden, without a flicker, while it is in the way";
    Photograph("battle-wall-see-through");

    // The player goes 17 units further inside, and the camera comes along over the wall, so the
    // line between them no longer crosses it.
    WritableState().PlayerTransforms[0].Position = {Fix16::Zero, Fix16::Zero, Fix16(-12)};
    RunSeconds(1.5);
    EXPECT_TRUE(south->IsActiveSelf()) << "back once the line to the player is clear";
}

// A wall's glass is as big as the house wall that the map's art draws for it: where the two faces meet, the art shows a
// clean face, with no stripes of the two taking the same depth by turns.
TEST_F(OfflineBattle, TheHousesWallsShowCleanFacesUnderTheirGlass) {
    Start();
    SendBotsAway();
    // In the cottage's west half, facing its north wall, whose face towards the camera the sun lights.
    GameCore::GameState& state = WritableState();
    // Looks down from a height of 10 for the ground at that spot and gives the point together with
    // the triangle it lies on.
    const GameCore::GroundPoint ground =
        GameCore::GameStateUtility::TryGetProjectionOnMesh(state, {Fix16(-10.5f), Fix16(10), Fix16(16.5f)});
    ASSERT_TRUE(ground);
    // Position and triangle are written together. The simulation keeps both, and a new place with
    // the old triangle would not fit.
    state.PlayerTransforms[0].Position = ground.Projection;
    state.PlayerStandTriangleIndices[0] = ground.MeshIndex;
    Battle()->InputManager()->SetRotationValue({0, 0});
    // Every wall's glass shows, the ones between the camera and the player too.
    MainCamera().GetComponent<CameraBlockingDetect>()->SetEnabled(false);
    // Long enough for the texts of the start's loot to have floated away.
    RunSeconds(3);
    ASSERT_FALSE(Scenes::FindComponents<WallObj>().empty()) << "the walls have their glass";
    const auto photo = Photograph("battle-house-walls");

    // Up the north wall's face, from its foot to its top, on either side of the door.
    const auto row = [&](const Vec3& point) {
        return static_cast<int>(Engine::Camera::Main()->WorldToScreen(point).y);
    };
    // Two columns, each 1.2 units from the door's middle at x = -10.5, so that both run over plain
    // wall.
    for (const float x : {-11.7f, -9.3f}) {
        const int column = static_cast<int>(Engine::Camera::Main()->WorldToScreen({x, 0.75f, 20.98f}).x);
        const int foot = row({x, 0.1f, 20.98f});
        const int top = row({x, 1.4f, 20.98f});
        SCOPED_TRACE(fmt::format("at {}, from {} to {}", column, foot, top));
        // Rows grow upwards here, so the top has the larger number. The check also ensures enough
        // pixels: with a face of a few rows, finding no stripes would say nothing.
        ASSERT_GT(top - foot, 20) << "the face is in view";
        // A face's light changes smoothly from one pixel to the next; stripes jump.
        int jumps = 0;
        // Neighbours are compared by the sum of their channels, with a limit of 0.06, or 0.02 for
        // each on average. The loop stops before top, as each step also reads the row above.
        for (int y = foot; y < top; ++y) {
            const Color a = photo->PixelAt(column, y);
            const Color b = photo->PixelAt(column, y + 1);
            jumps += std::abs(a.R + a.G + a.B - b.R - b.G - b.B) > 0.06f;
        }
        EXPECT_EQ(jumps, 0);
    }
}

// The top orbit over the highest ground of the arena is the camera's ceiling: a player lifted higher, on the rail or
// thrown, is looked at from no higher.
TEST_F(OfflineBattle, TheCameraStaysUnderItsCeilingWhenThePlayerIsLiftedAboveTheGround) {
    Start();
    SendBotsAway();
    const auto* cameras = Scenes::FindComponent<VirtualCameraController>();
    const auto* ceiling = cameras->FreeLookCamera()->Owner().GetComponent<CameraPositionBoundary>();
    ASSERT_NE(ceiling, nullptr);
    EXPECT_NE(cameras->LockCamera()->Owner().GetComponent<CameraPositionBoundary>(), nullptr);
    // The height of the top orbit over whatever the camera follows. It serves twice: as the base
    // of the ceiling and for the free orbit on the ground.
    const float top = cameras->FreeLookCamera()->Orbits[FreeLookCamera::Top].Height;
    EXPECT_EQ(ceiling->PositionYMax(), top + 1.5f) << "the top orbit over the arena's highest ramp";

    // The camera on its top orbit, round a stand-in for the player's anchor, first on the ground, then lifted.
    Battle()->InputManager()->SetRotationValue({0, -90});
    // The lift is done on this object and not in the simulation, which would let the player fall
    // back while the camera is still settling.
    SceneObject& anchor = SceneObject::Create("Anchor");
    anchor.SetPosition(StatePosition(0));
    for (FreeLookCamera* camera : {cameras->FreeLookCamera(), cameras->LockCamera()})
        camera->Follow = camera->LookAt = &anchor;
    RunSeconds(1.5);
    EXPECT_NEAR(MainCamera().Position().y, anchor.Position().y + top, 0.2f) << "on the ground the orbit is free";
    // Four units are more than the 1.5 that the ceiling leaves above the top orbit. From ground at
    // height 0 the orbit alone would go to top + 4, and the ceiling stops it at top + 1.5.
    anchor.SetPosition(anchor.Position() + Vec3{0, 4, 0});
    RunSeconds(1.5);
    EXPECT_NEAR(MainCamera().Position().y, ceiling->PositionYMax(), 0.05f) << "lifted, the camera stops at its ceiling";
}

TEST_F(OfflineBattle, ACrateShowsItsWearAsItsDurabilityDrops) {
    Start();
    SendBotsAway();
    constexpr int32_t kCrate = 1;
    GameCore::GameState& state = WritableState();
    std::optional<GameCore::Entity> crate;
    // Keeps the first crate it meets and passes over later ones, so that the entity stays the same
    // for the rest of the test.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const GameCore::Entity entity : state.ObstacleStore)
                if (!crate && state.ObstacleStore.GetComponentDataOrZero(entity).ObstacleID == kCrate)
                    crate = entity;
            return crate.has_value();
        },
        60))
        << "the arena has crates";
    // The player stands in front of the crate, facing it.
    const FixVec3 at = state.ObstacleStore.GetComponentDataOrZero<GameCore::Transform>(*crate).Position;
    // The crate stays where it is and the player is set back from it by 1.4 units against its own
    // heading. That way it faces the crate without having to turn.
    const float yaw = static_cast<float>(state.PlayerTransforms[0].Rotation);
    state.PlayerTransforms[0].Position =
        at - FixVec3{Fix16(1.4f * std::sin(yaw)), Fix16::Zero, Fix16(1.4f * std::cos(yaw))};
    ObstacleObj* view = Scenes::FindComponent<ObstacleManager>()->GetObstacleObj(crate->Index);
    ASSERT_NE(view, nullptr);
    // Null while the model is still loading or after the view has lost it. It is asked again on
    // each use, because the crate changes its mesh as it wears.
    const auto shownMesh = [&] {
        const auto* renderer = view->ModelMeshRenderer();
        return renderer ? renderer->SharedMesh : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return shownMesh() != nullptr; }, 10)) << "the crate's model never came";
    EXPECT_EQ(shownMesh(), Resources::Find<Mesh>("models/props/Crate#Body")) << "a whole crate looks whole";

    const auto cracked = Resources::Find<Mesh>("models/props/CrateCracked#Body");
    // Up to 40 punches in rounds of 16 frames: the key goes down at the start of a round and up
    // four frames later. The loop stops as soon as the mesh changes, so that the next blow cannot
    // break the crate.
    for (int frame = 0; frame < 40 * 16 && shownMesh() != cracked; ++frame) {
        if (frame % 16 == 0)
            Devices::Get().Post(KeyEvent{Key::U});
        if (frame % 16 == 4)
            Devices::Get().Post(KeyEvent{Key::U, false});
        RunFrames();
    }
    // The loop may have ended between press and release, so the key is let go once more.
    Devices::Get().Post(KeyEvent{Key::U, false});
    ASSERT_EQ(shownMesh(), cracked) << "the punched crate never cracked";
    const int32_t left = state.ObstacleStore.GetComponentDataOrZero(*crate).Durability;
    EXPECT_GT(left, 0);
    // Two thirds of 150 without a division: the sum holds for a durability below 100.
    EXPECT_LT(left * 3, 150 * 2) << "cracked below two thirds";
    EXPECT_EQ(view->Durability(), left);
    RunFrames(10);
    Photograph("battle-crate-cracked");

    // A blow that leaves it under a third: the hit event's path, without the combo's second blow that breaks it.
    view->Hit(left - 10);
    // A blow of all but 10 points leaves the crate well under 50, a third of its 150. The mesh is
    // compared without a frame in between, so the view changes it within the call.
    EXPECT_EQ(shownMesh(), Resources::Find<Mesh>("models/props/CrateSmashed#Body"));
    RunFrames(2);
    Photograph("battle-crate-smashed");
}

TEST_F(OfflineBattle, ADodgeAndADashLeaveAfterimagesAndTheUltimateCallsAShadowDouble) {
    Start();
    SendBotsAway();
    RunSeconds(0.5);
    auto* afterimages = Self()->Owner().GetComponent<GhostEffect>();
    ASSERT_NE(afterimages, nullptr);
    // Held across a logic frame, so that the battle sees it.
    const auto press = [this](Key key) {
        Devices::Get().Post(KeyEvent{key});
        RunFrames(4);
        Devices::Get().Post(KeyEvent{key, false});
    };

    press(Key::Space);
    ASSERT_TRUE(RunUntil([&] { return State().PlayerActionStates[0].ActionDataID == 1030; }, 20)) << "no dodge";
    EXPECT_TRUE(RunUntil([&] { return afterimages->GhostShadowList().size() >= 2; }, 20)) << "the dodge left none";
    // The dodge's images have to be gone before the dash begins. The count of four below is then
    // the dash's own trail.
    RunSeconds(1);
    EXPECT_TRUE(afterimages->GhostShadowList().empty()) << "they fade out";

    press(Key::O);
    ASSERT_TRUE(RunUntil([&] { return State().PlayerActionStates[0].ActionDataID == 1034; }, 20)) << "no dash";
    EXPECT_TRUE(RunUntil([&] { return afterimages->GhostShadowList().size() >= 4; }, 40)) << "the dash left a trail";
    Photograph("battle-afterimages");
    RunSeconds(1.5);

    auto* clones = Scenes::FindComponent<ShadowCloneManager>();
    ASSERT_NE(clones, nullptr);
    // The ultimate costs energy that a fresh fight has not gathered, so the gauge is filled first.
    WritableState().PlayerCharacterStates[0].EN = State().PlayerCharacterStates[0].MaxEN;
    press(Key::P);
    ASSERT_TRUE(RunUntil([&] { return clones->CloneCount() == 1; }, 30))
        << "the ultimate called no double; action " << State().PlayerActionStates[0].ActionDataID << ", energy "
        << static_cast<float>(State().PlayerCharacterStates[0].EN);
    constexpr int32_t kTwin = 22;
    // A double is found by its player and the buff that called it, here player 0 and the twin.
    const ShadowCloneObject* twin = clones->Find({0, kTwin});
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Owner().Parent(), &Self()->Owner()) << "the double stands beside its player";
    EXPECT_EQ(Self()->Owner().GetComponent<ShadowCloneController>()->CloneDict().count(kTwin), 1u);
    // The whirl's clip calls for its outfit's own effect.
    const auto* receiver = Self()->Avatar()->GetComponent<AnimationTagReceiver>();
    ASSERT_NE(receiver, nullptr);
    // Skin 12 has an effect of its own and other skins use the second one. The check reads the
    // skin in use, so it holds for both.
    const auto whirl =
        Resources::Find<EffectPack>(receiver->SkinID == 12 ? "effects/skins/WhirlGold" : "effects/skins/WhirlSky");
    // Searches the player's model for an effect that plays this pack. The handles are compared,
    // and an object that plays something else does not count.
    const auto whirling = [&] {
        for (const EffectPlayer* player : Self()->Avatar()->FindAllInChildren<EffectPlayer>())
            if (player->FXPack() == whirl)
                return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(whirling, 30)) << "the outfit's whirl never played";
    RunSeconds(1);
    Photograph("battle-shadow-clone");
    EXPECT_TRUE(RunUntil([&] { return clones->CloneCount() == 0; }, 60 * 8)) << "the double outlived its buff";
}

TEST_F(OfflineBattle, WhenThePlayersTeamIsWipedThePictureGreysOutUntilTheWipeScreen) {
    Start();
    // Training spares everybody; this fight does not, and the player has one hit point left beside a bot.
    GameCore::GameState& state = WritableState();
    state.NonFatalMode = false;
    state.PlayerCharacterStates[0].HP = 1;
    const auto* look = Scenes::FindObject("ScreenLook")->GetComponent<PostVolume>();
    ASSERT_NE(look, nullptr);
    const auto* grading = look->FindEffect<ColorGrading>();
    ASSERT_NE(grading, nullptr);
    // Asks for the final phase. A player whose hit points are gone may pass through another phase
    // first, and the loop below has to wait that out.
    const auto dead = [] { return State().PlayerCharacterStates[0].LifePhase == GameCore::LifePhase::Dead; };
    // The player is put on the trap again each quarter second while it lives, as a blow may push
    // it off. Once it is no longer alive it is left in place.
    for (int tries = 0; tries < 40 && !dead(); ++tries) {
        if (State().PlayerCharacterStates[0].LifePhase == GameCore::LifePhase::Alive)
            WritableState().PlayerTransforms[0].Position = {Fix16(1.5f), Fix16::Zero, Fix16(-13.5f)};
        RunFrames(15);
    }
    ASSERT_TRUE(dead()) << "the trap never felled the player";
    // Three looks at the same value in time: no loss of colour right after the fall, below -50 two
    // seconds later, and exactly 0 again once the wipe screen has taken over.
    EXPECT_GE(grading->Saturation.Value(), 0) << "the colours hold for a moment";
    RunSeconds(2);
    EXPECT_LT(grading->Saturation.Value(), -50) << "then grey out";
    Photograph("battle-wiped");
    RunSeconds(1.5);
    EXPECT_EQ(grading->Saturation.Value(), 0) << "the wipe screen brings them back";
}

TEST_F(OfflineBattle, AGuardWearsAShieldThatThinsWithTheGaugeAndARailRideThrowsSparks) {
    Start();
    SendBotsAway();
    RunSeconds(0.5);
    GuardEffectComponent* guard = nullptr;
    GrindEffectComponent* grind = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(guard) && Self()->TryGetPlayerComponent(grind));
    // Each component gets its effect when its pack has loaded. The wait for exactly one in both
    // makes it possible to take the first by index.
    ASSERT_TRUE(RunUntil([&] { return guard->EffectPlayers().size() == 1 && grind->EffectPlayers().size() == 1; }, 60))
        << "the packs never came";
    EffectPlayer* shield = guard->EffectPlayers()[0].Get();
    EffectPlayer* sparks = grind->EffectPlayers()[0].Get();
    EXPECT_FALSE(shield->IsEnabled());
    EXPECT_FALSE(sparks->IsEnabled());

    constexpr int32_t kGuard = 1021;
    // The key stays down until the shield has been examined, because the guard lasts as long as it
    // is held.
    Devices::Get().Post(KeyEvent{Key::Q});
    ASSERT_TRUE(RunUntil([&] { return State().PlayerActionStates[0].ActionDataID == kGuard; }, 30)) << "no guard";
    RunFrames(10);
    EXPECT_TRUE(shield->IsEnabled()) << "the shield is up while guarding";
    // Follows the running effect down to its mesh and reads the strength from the material. It is
    // read anew each time, as the gauge changes it.
    const auto inAlpha = [&] {
        auto* renderer = shield->CurrentList()->Effects[0]->EffectObject()->FindInChildren<MeshRenderer>();
        return renderer->OwnMaterial()->GetFloat("_InAlpha");
    };
    EXPECT_NEAR(inAlpha(), guard->GuardStrength(static_cast<float>(State().PlayerGuardStates[0].GuardValue)), 1e-4f);
    // Written straight into the state. The shield has to follow in two frames: with 20 the value
    // falls below -0.05, and with the full 100 it returns to about 0.15.
    WritableState().PlayerGuardStates[0].GuardValue = Fix16(20);
    RunFrames(2);
    EXPECT_LT(inAlpha(), -0.05f) << "a low gauge thins the shield";
    WritableState().PlayerGuardStates[0].GuardValue = Fix16(100);
    RunFrames(2);
    EXPECT_NEAR(inAlpha(), 0.15f, 0.01f);
    Photograph("battle-guard");
    Devices::Get().Post(KeyEvent{Key::Q, false});
    ASSERT_TRUE(RunUntil([&] { return !shield->IsEnabled(); }, 60)) << "the shield stays up after the guard";

    // At a rail station the player boards and rides.
    std::optional<FixVec3> station;
    // Takes the first interact point that belongs to a rail and ignores the others, such as the
    // shrines.
    for (const GameCore::Entity entity : State().InteractPointStore) {
        const auto point = State().InteractPointStore.GetComponentDataOrZero(entity);
        if (point.InteractTargetType == GameCore::InteractTargetType::TransferPoint && !station)
            station = point.Position;
    }
    ASSERT_TRUE(station.has_value()) << "the arena has a rail";
    WritableState().PlayerTransforms[0].Position = *station;
    RunFrames(2);
    constexpr int32_t kGrind = 1028;
    const auto riding = [&] { return State().PlayerActionStates[0].ActionDataID == kGrind; };
    // Boarding may be refused while the player is busy with something else, so the key is tried up
    // to five times with a wait for the ride after each.
    for (int tries = 0; tries < 5 && !riding(); ++tries) {
        Devices::Get().Post(KeyEvent{Key::E});
        RunFrames(4);
        Devices::Get().Post(KeyEvent{Key::E, false});
        RunUntil(riding, 60);
    }
    ASSERT_TRUE(riding()) << "the player never rode the rail";
    // The sparks' object is made as they first fly.
    bool crackled = false;
    // The crackle is short and its object appears only with the first sparks. It is therefore
    // looked up in each of the first eight frames, and one frame of sound is enough.
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames();
        const auto* crackle = Self()->Owner().FindInChildren<ParticleSound>();
        crackled |= crackle && crackle->Instance().State() == SoundState::Playing;
    }
    EXPECT_TRUE(sparks->IsEnabled()) << "sparks fly while riding";
    EXPECT_TRUE(crackled) << "and crackle as they first fly";
    Photograph("battle-grind");
}

TEST_F(OfflineBattle, ChargingAPotionFillsTheShopBarAndARefusedShrineSaysWhy) {
    Start();
    SendBotsAway();
    RunSeconds(0.5);
    std::vector<std::string> bar;
    // The slot goes into the record of the bar, and the frames told to the screen have to agree
    // with those that the battle will count.
    const auto onStart = [&](const int32_t& slot, const int32_t& frames) {
        EXPECT_EQ(frames, State().PlayerItemChargingStates[0].RequiredFrames);
        EXPECT_GT(frames, 0);
        bar.push_back(fmt::format("start {}", slot));
    };
    const auto onCharge = [&](const int32_t&) {
        // Runs of charge messages are folded into one entry. An undisturbed potion gives "start
        // 0", "charge", "done", three entries however many frames it took.
        if (bar.empty() || bar.back() != "charge")
            bar.push_back("charge");
    };
    const auto onEnd = [&](const bool& interrupted) { bar.push_back(interrupted ? "broken" : "done"); };
    MessageManager::AddListener(ShopKeys::MessageKeyStartCharging, onStart);
    MessageManager::AddListener(ShopKeys::MessageKeyCharging, onCharge);
    MessageManager::AddListener(ShopKeys::MessageKeyEndCharging, onEnd);

    Devices::Get().Post(KeyEvent{Key::Digit1});
    RunFrames(4);
    Devices::Get().Post(KeyEvent{Key::Digit1, false});
    // This wait serves the photograph alone. If the charge is over before it is seen, the test
    // goes on and judges the whole record below.
    if (RunUntil([&] { return !bar.empty() && bar.back() == "charge"; }, 60))
        Photograph("battle-item-charging");
    ASSERT_TRUE(RunUntil([&] { return !bar.empty() && (bar.back() == "done" || bar.back() == "broken"); }, 120))
        << "the potion was never charged";
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar[0], "start 0") << "the potion in the first slot";
    EXPECT_EQ(bar[1], "charge") << "the bar fills frame by frame";
    EXPECT_EQ(bar[2], "done");
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyStartCharging, onStart);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyCharging, onCharge);
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyEndCharging, onEnd);

    // A shrine without a soul to bring back refuses, and says so over the player.
    std::vector<std::string> hints;
    // Other numbers and texts float over the player too, so only hints are kept.
    const auto onHint = [&](const std::shared_ptr<UIFloatDamageInfo>& info) {
        if (info->DamageType == FloatDamageType::APHint)
            hints.push_back(info->Message);
    };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onHint);
    WritableState().PlayerTransforms[0].Position = {Fix16(-18.9f), Fix16::Zero, Fix16(-13.9f)};
    RunFrames(4);
    for (int tries = 0; tries < 5 && hints.empty(); ++tries) {
        Devices::Get().Post(KeyEvent{Key::E});
        RunFrames(4);
        Devices::Get().Post(KeyEvent{Key::E, false});
        RunFrames(10);
    }
    std::string expected;
    // The expected text comes from the same table that the screen uses, so the check does not
    // depend on the language.
    ASSERT_TRUE(UI::LocalizeUtility::TryGetLocalize(89916004, expected));
    EXPECT_THAT(hints, testing::Contains(expected));
    Photograph("battle-shrine-refused");
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onHint);
}

TEST_F(OfflineBattle, WorldViewsMatchTheStateAfterARollbackAndAfterAResync) {
    // A fan beside the first team's spawn, so that force fields come and go from the first frames on.
    std::ifstream file(Testing::ContentDir() / "gamedata/maps/Arena.json");
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string arena((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string fan = R"("Obstacle": "gamedata/obstacles/Fan", "Transform": [[-4.5, 0, -25.5], 1.5708])";
    // The record's text has to be found exactly as written. Without it, find gives npos and
    // replace would throw.
    ASSERT_NE(arena.find(fan), std::string::npos);
    arena.replace(arena.find(fan), fan.size(),
                  R"("Obstacle": "gamedata/obstacles/Fan", "Transform": [[4, 0, 21.5], 0])");
    WriteContent("gamedata/maps/Arena.json", arena);
    Start();

    // The new session takes over the players' data from the training, and from here on the test
    // steps it by hand.
    const auto session = std::make_shared<TwoCopySession>(Session()->PlayerCustomDatas());
    Battle()->StartGame(session);
    ASSERT_EQ(Session(), session.get());
    const WorldViews views;
    ASSERT_TRUE(views.Projectiles && views.Obstacles && views.Loot && views.ForceFields);
    // Advances the session by that many logic frames and then runs two engine frames, so that the
    // views have followed before they are compared.
    const auto step = [&](int64_t frames) {
        session->Step(frames);
        RunFrames(2);
    };

    // Waits until there is at least one force field and one loot item. Two empty sets would match
    // as well and prove nothing.
    ASSERT_TRUE(RunUntil(
        [&] {
            step(1);
            return session->GameState().ForceFieldStore.Count() > 0 && session->GameState().LootItemStore.Count() > 0;
        },
        60))
        << "the fan never blew and no loot came";
    ASSERT_GT(session->GameState().ObstacleStore.Count(), 10);
    views.ExpectToMatch(session->GameState(), "before anything went wrong");

    // The shot arrives late, for a frame that the shown copy has simulated without it.
    const int64_t shot = session->AttackInThePast();
    session->Rollback();
    RunFrames(2);
    // One frame at a time, ending with the first projectile, since a shot does not leave the
    // weapon in the frame of the press and does not fly for long.
    for (int i = 0; i < 15 && session->GameState().ProjectileStore.Count() == 0; ++i)
        step(1);
    ASSERT_EQ(session->GameState().ProjectileStore.Count(), 1) << "the ranger never shot";
    // The rollback starts from the late copy. Only while that copy stands before the shot can the
    // shot be taken out of the past.
    ASSERT_LT(session->LateState().CurrentFrame(), shot) << "the late copy must not have seen the shot yet";
    views.ExpectToMatch(session->GameState(), "with a shot in the air");
    ASSERT_EQ(views.Projectiles->Count(), 1);
    Photograph("battle-shot");

    // The shot turns out never to have been fired: the rollback takes its projectile away.
    session->Unpress(shot);
    session->Rollback();
    RunFrames(2);
    EXPECT_EQ(session->GameState().ProjectileStore.Count(), 0);
    views.ExpectToMatch(session->GameState(), "after the rollback");
    // Three times the delay between the copies, so that the late one also passes the frames that
    // were changed. A view left over from the old course would then stand out.
    step(TwoCopySession::kDelay * 3);
    views.ExpectToMatch(session->GameState(), "simulating on after the rollback");

    // A resync replaces the state as a whole, where a rollback simulates it again. The views are
    // held against it at once and after further frames.
    session->Resync();
    RunFrames(2);
    views.ExpectToMatch(session->GameState(), "after the resync");
    step(TwoCopySession::kDelay * 3);
    views.ExpectToMatch(session->GameState(), "simulating on after the resync");
}

TEST_F(OfflineBattle, TheIndoorAreaOpensAroundThePlayerAndTheRingGuidesItBack) {
    Start();
    const auto* areas = AreaObjectManager::Existing().Get();
    ASSERT_NE(areas, nullptr);
    SendBotsAway();
    WritableState().PlayerTransforms[0].Position = {Fix16(15), Fix16::Zero, Fix16(-15)};
    // Areas, roof and light change with a delay once the player has moved, so each move is
    // followed by two seconds.
    RunSeconds(2);
    // Areas go by number: -1 is the outdoors and 1 the cottage.
    EXPECT_TRUE(areas->IsVisable(-1)) << "outdoors";
    EXPECT_FALSE(areas->IsVisable(1)) << "the cottage is far";
    SceneObject* roof = Scenes::FindObject("Roof");
    SceneObject* cottage = Scenes::FindObject("Cottage");
    SceneObject* inside = cottage ? cottage->FindChild("Inside") : nullptr;
    ASSERT_TRUE(roof && inside);
    EXPECT_TRUE(roof->IsActive());
    EXPECT_FALSE(inside->IsActive());

    WritableState().PlayerTransforms[0].Position = {Fix16(-9), Fix16::Zero, Fix16(17)};
    RunSeconds(2);
    EXPECT_TRUE(areas->IsVisable(1));
    EXPECT_FALSE(areas->IsVisable(-1)) << "the outdoor art goes once the player has been inside a while";
    EXPECT_FALSE(roof->IsActive());
    EXPECT_TRUE(inside->IsActive());
    const auto* look = Scenes::FindComponent<MapAreaSubSystem>();
    ASSERT_NE(look, nullptr);
    // The pointers are compared, so the profile in use has to be the loaded one itself.
    EXPECT_EQ(look->CurrentProfile(), Resources::Find<ShaderProfile>("config/shading/Indoor").get())
        << "lamplight under the roof";
    EXPECT_NE(ShaderGlobals::GetColor("_GlobalModelColor"), Color::White) << "a warm tint";
    Photograph("battle-indoor");

    WritableState().PlayerTransforms[0].Position = {Fix16(8), Fix16::Zero, Fix16(-2)};
    RunSeconds(2);
    EXPECT_TRUE(roof->IsActive()) << "back outdoors, the roof is on again";
    EXPECT_EQ(look->CurrentProfile(), Resources::Find<ShaderProfile>("config/shading/Outdoor").get()) << "and daylight";

    // Training never shrinks its ring; this one is drawn in tight, and the player stands outside it.
    GameCore::RingState& ring = WritableState().CurrentRingState;
    ring.Center = {};
    ring.Radius = Fix16(14);
    WritableState().PlayerTransforms[0].Position = {Fix16(12), Fix16::Zero, Fix16(-10)};
    RunSeconds(1.5);
    const auto* display = Scenes::FindComponent<RingDisplayController>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->CurrentRadius(), Fix16(14));
    const SceneObject* mesh = Scenes::FindObject("RingMesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsActive());
    // The mesh is scaled by the diameter, so a radius of 14 gives 28. The sound's Ring parameter
    // further down holds the same number.
    EXPECT_NEAR(mesh->LocalScale().x, 28, 1e-3f);
    const auto* hum = Scenes::FindComponent<RingSound>();
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(hum->Instance().State(), SoundState::Playing) << "the ring hums while it stands";
    EXPECT_FLOAT_EQ(hum->Instance().Parameter("Ring"), 28) << "louder as the ring closes in";
    const auto* guide = Scenes::FindComponent<NavGuideController>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->IsArrowShown()) << "outside the ring the arrow points the way back";
    // The ring's centre is the origin, so the way to it is the player's position with its sign
    // turned.
    const Vec3 toCenter = -StatePosition(0);
    // Heights are dropped and both vectors brought to length 1. Above 0.7 the arrow is within
    // about 45 degrees of the way back.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(guide->ArrowDirection().x, 0, guide->ArrowDirection().z)),
                       glm::normalize(Vec3(toCenter.x, 0, toCenter.z))),
              0.7f);
    Photograph("battle-ring");

    // About 2.8 units from the centre, well within the radius of 14.
    WritableState().PlayerTransforms[0].Position = {Fix16(2), Fix16::Zero, Fix16(-2)};
    RunSeconds(0.5);
    EXPECT_FALSE(guide->IsArrowShown()) << "inside the ring there is nothing to show";

    const auto* points = Scenes::FindComponent<InteractPointManager>();
    ASSERT_NE(points, nullptr);
    EXPECT_TRUE(points->IsInitialized());
    EXPECT_EQ(points->ResurrectPointCount(), 2) << "the arena's two resurrect shrines";
    WritableState().PlayerTransforms[0].Position = {Fix16(-17), Fix16::Zero, Fix16(-12)};
    RunSeconds(1);
    Photograph("battle-shrine");
}

TEST_F(OfflineBattle, AProjectileModelThatLoadsAfterItsViewWasGivenAwayNeverShows) {
    Start();
    auto* projectiles = Scenes::FindComponent<ProjectileManager>();
    ASSERT_NE(projectiles, nullptr);
    // Counts direct children that are shown. A second model on the same view would turn up here,
    // even if the view's own id knew nothing of it.
    const auto activeChildren = [](const SceneObject& object) {
        int count = 0;
        for (const SceneObject* child : object.Children())
            count += child->IsActive() ? 1 : 0;
        return count;
    };
    const GameCore::Transform near{State().PlayerTransforms[0].Position + FixVec3{Fix16(2), Fix16::One, Fix16::Zero},
                                   {}};

    // The cork's pack is loaded once, so that its next model comes at once.
    ProjectileObj* warm = projectiles->Spawn(1, {902, 1}, 201, true, near);
    ASSERT_NE(warm, nullptr);
    warm->SetDistanceBand(0);
    warm->SetVisible(true);
    // The id turns from 0 to the running effect once the pack is there. After this wait a cork
    // finds its pack loaded and needs no loading time.
    ASSERT_TRUE(RunUntil([&] { return warm->ModelEffectID() != 0; }, 5)) << "the cork's model never came";
    projectiles->Despawn({902, 1});

    // The enemy arrow's model is still loading when its view goes back to the pool and comes out for a cork.
    ProjectileObj* arrow = projectiles->Spawn(2, {900, 1}, 202, false, near);
    // The same object as before, taken from the pool. The test stands on this reuse: a late model
    // can do harm only where its view already serves another projectile.
    ASSERT_EQ(arrow, warm);
    arrow->SetVisible(true);
    // If the arrow's pack were already loaded, no model could come late and the rest would pass
    // for the wrong reason.
    ASSERT_TRUE(arrow->IsModelLoading()) << "the arrow's pack must still be on its way";
    projectiles->Despawn({900, 1});
    ProjectileObj* cork = projectiles->Spawn(3, {901, 1}, 201, true, near);
    ASSERT_EQ(cork, arrow) << "the pool hands the same view out again";
    cork->SetVisible(true);
    // Remembered right after the view is shown, to be compared once the arrow's pack has had 20
    // frames to arrive.
    const int corkModel = cork->ModelEffectID();
    ASSERT_NE(corkModel, 0) << "a loaded pack plays at once";
    RunFrames(20);
    EXPECT_EQ(cork->ModelEffectID(), corkModel) << "the arrow's late model took the cork's place";
    EXPECT_EQ(activeChildren(cork->Owner()), 2) << "the cork and its trail, and nothing of the arrow";
    projectiles->Despawn({901, 1});
    RunFrames(2);
    EXPECT_EQ(cork->ModelEffectID(), 0);
}

TEST_F(OfflineBattle, AFallenTeammateIsCarriedToAShrineAndRisesWithEveryEventShownOnce) {
    Start();
    // Two teams of two brawlers: the player and its teammate 1 against 2 and 3.
    const auto session = std::make_shared<TwoCopySession>(
        Session()->PlayerCustomDatas(),
        TwoCopySession::Roster{{kBrawler, 0}, {kBrawler, 0}, {kBrawler, 1}, {kBrawler, 1}}, 2);
    Battle()->StartGame(session);
    ASSERT_EQ(Session(), session.get());
    // One logic frame and one engine frame together, so that the views and the state move in step.
    const auto frame = [&] {
        session->Step(1);
        RunFrames();
    };
    const auto phase = [&](int32_t player) { return session->GameState().PlayerCharacterStates[player].LifePhase; };
    // The shortcut in the condition matters: a view that does not exist yet is not asked for its
    // components. The phase is waited for too, because the script edits living players.
    ASSERT_TRUE(RunUntil(
        [&] {
            frame();
            for (int32_t player = 0; player < 4; ++player)
                if (!View(player) || !View(player)->ComponentAvailable() || phase(player) != GameCore::LifePhase::Alive)
                    return false;
            return true;
        },
        30))
        << "the fight never began";
    // Every step of the script is simulated again by a rollback from the late copy, which has not seen it yet.
    const auto rollBackOver = [&](const std::function<bool(const GameCore::GameState&)>& happened) {
        // The step has to be in the shown copy and not yet in the late one. Only then does the
        // rollback simulate it again and give listeners a chance to hear it twice. Afterwards it
        // must have happened in the new course as well.
        ASSERT_TRUE(happened(session->GameState()));
        ASSERT_FALSE(happened(session->LateState())) << "the late copy must not have seen it yet";
        session->Rollback();
        RunFrames(2);
        ASSERT_TRUE(happened(session->GameState()));
    };
    std::vector<KillLogInfo> logs;
    const auto onLog = [&](const KillLogInfo& info) { logs.push_back(info); };
    MessageManager::AddListener(BattleScreenKeys::KillLogInfoKey, onLog);

    // The teammate, with one hit point left, stands in front of an enemy; the others are out of the way.
    session->Edit([](GameCore::GameState& state) {
        // The fight must be allowed to kill before the last hit point counts. Player 2 is placed
        // first, because its heading then decides where the teammate has to stand.
        state.NonFatalMode = false;
        state.PlayerTransforms[2].Position = {Fix16(10), Fix16::Zero, Fix16(2)};
        const float radians = static_cast<float>(state.PlayerTransforms[2].Rotation);
        state.PlayerTransforms[1].Position =
            state.PlayerTransforms[2].Position +
            FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
        state.PlayerTransforms[0].Position = {Fix16(4), Fix16::Zero, Fix16(-4)};
        state.PlayerTransforms[3].Position = {Fix16(16), Fix16::Zero, Fix16(-10)};
        state.PlayerCharacterStates[1].HP = 1;
    });
    const auto fallen = [](const GameCore::GameState& state) {
        return state.PlayerCharacterStates[1].LifePhase == GameCore::LifePhase::Dead;
    };
    // Keys steer only the watched player, so the enemy's jab is sent as input events: pressed in
    // the next frame and released two frames later. The loop gives each jab 25 frames and stops at
    // the fall.
    for (int tries = 0; tries < 10 && !fallen(session->GameState()); ++tries) {
        const int64_t next = session->CurrentFrame() + 1;
        GameCore::InputEvent jab{};
        jab.PlayerIndex = 2;
        jab.Type = GameCore::InputEventType::ButtonInput;
        jab.Frame = next;
        jab.Buttons = GameCore::CompositeButtonCode::Attack;
        session->Send(jab);
        jab.Frame = next + 2;
        jab.Buttons = GameCore::CompositeButtonCode::None;
        session->Send(jab);
        for (int i = 0; i < 25 && !fallen(session->GameState()); ++i)
            frame();
    }
    // An ASSERT inside the lambda leaves only the lambda. This wrapper ends the test as well, so
    // that later steps do not build on a rollback that failed.
    ASSERT_NO_FATAL_FAILURE(rollBackOver(fallen)) << "the teammate never fell";
    EXPECT_EQ(logs.size(), 1u) << "one death, one line, whatever the rollback simulated again";
    // Copied, since the state moves on with each frame and the place of the soul is needed later.
    const GameCore::PlayerSoulState soulState = session->GameState().PlayerSoulStates[1];
    ASSERT_TRUE(soulState.Available) << "a team with a player standing keeps its fallen one's soul";
    auto* souls = Scenes::FindComponent<SoulEventHandler>();
    ASSERT_TRUE(souls && souls->Manager());
    SoulObj* soul = nullptr;
    ASSERT_TRUE(souls->Manager()->TryGetSoulObj(1, soul)) << "the soul lies where the teammate fell";
    EXPECT_TRUE(soul->Owner().IsActive());
    EXPECT_FALSE(soul->IsFollowing());
    // Switching the watched player hides the souls that nobody carries, until somebody takes them.
    Battle()->SwitchSpectatingPlayer(0);
    EXPECT_TRUE(soul->IsHide());

    // The player walks over the soul and takes it along.
    session->Edit([&](GameCore::GameState& state) { state.PlayerTransforms[0].Position = soulState.Position; });
    const auto carried = [](const GameCore::GameState& state) {
        // The number of the player that carries the soul, so 0 is the watched player; with nobody
        // it is -1.
        return state.PlayerSoulStates[1].PossessedPlayerID == 0;
    };
    for (int i = 0; i < 5 && !carried(session->GameState()); ++i)
        frame();
    ASSERT_NO_FATAL_FAILURE(rollBackOver(carried)) << "the soul was never taken";
    FollowingSoulController* back = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(back));
    // The whole list is compared. A second taking after the rollback would make it {1, 1}.
    EXPECT_EQ(back->FollowingPlayerIDs, std::vector<int32_t>{1}) << "taken once, it floats on the back once";
    EXPECT_TRUE(soul->IsFollowing());
    EXPECT_FALSE(soul->IsHide()) << "a soul that the watched player's team carries shows";
    RunSeconds(0.5);
    // Half a unit of slack, since the soul floats after its carrier instead of being fixed to the
    // spot.
    EXPECT_LT(glm::length(soul->Owner().Position() - back->GetSoulPosition(1)), 0.5f) << "it floats on the carrier";
    auto* fallenAlpha = View(1)->Owner().GetComponent<PlayerRendererAlphaController>();
    ASSERT_NE(fallenAlpha, nullptr);
    RunSeconds(0.7);
    EXPECT_EQ(fallenAlpha->CurrentAlpha(), 0) << "the body fades away once its soul is taken";
    Photograph("battle-soul");

    // At the shrine the player calls the teammate back.
    session->Edit([](GameCore::GameState& state) {
        state.PlayerTransforms[0].Position = {Fix16(-18.9f), Fix16::Zero, Fix16(-13.9f)};
    });
    frame();
    const auto risen = [](const GameCore::GameState& state) {
        return state.PlayerCharacterStates[1].LifePhase == GameCore::LifePhase::Alive;
    };
    // The player may still be reeling from the jab that felled its teammate; the call waits until it stands.
    PlayerShaderController* looks = nullptr;
    ResurrectShaderController* rising = nullptr;
    ASSERT_TRUE(View(1)->TryGetPlayerComponent(looks) && View(1)->TryGetPlayerComponent(rising));
    bool photographed = false;
    // The call may be refused at first, so it is sent up to five times, each with 90 frames to
    // finish.
    for (int tries = 0; tries < 5 && !risen(session->GameState()); ++tries) {
        GameCore::InputEvent interact{};
        interact.PlayerIndex = 0;
        interact.Frame = session->CurrentFrame() + 1;
        interact.Type = GameCore::InputEventType::Interact;
        session->Send(interact);
        for (int i = 0; i < 90 && !risen(session->GameState()); ++i) {
            frame();
            // The rising runs over many frames, and the look is checked the first time it is past
            // half. The flag keeps it to one photograph and shows later that this point was
            // reached.
            if (!photographed && rising->CurrentProgress() > 0.5f) {
                EXPECT_EQ(looks->CurrentShownShader(), "Resurrect") << "the teammate rises in light";
                Photograph("battle-resurrecting");
                photographed = true;
            }
        }
    }
    EXPECT_TRUE(photographed) << "the rising look never got past half way";
    ASSERT_NO_FATAL_FAILURE(rollBackOver(risen)) << "the teammate never rose";
    // With the rising the soul's record is cleared, its carrier included, so that it can no longer
    // count as carried.
    EXPECT_FALSE(session->GameState().PlayerSoulStates[1].Available);
    EXPECT_EQ(session->GameState().PlayerSoulStates[1].PossessedPlayerID, -1);
    EXPECT_FALSE(soul->Owner().IsActive()) << "the soul is gone with the rising";
    EXPECT_TRUE(back->FollowingPlayerIDs.empty());
    RunSeconds(0.5);
    EXPECT_LT(glm::length(View(1)->Position() - StatePosition(1)), 0.3f) << "the risen teammate stands at the shrine";
    // Neither the rising nor the three rollbacks may add a line to the log.
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(looks->CurrentShownShader(), "") << "risen, the teammate wears its own colours again";
    RunSeconds(0.6);
    EXPECT_EQ(fallenAlpha->CurrentAlpha(), 1) << "the call brought the body back in";
    Photograph("battle-risen");
    MessageManager::TryRemoveListener(BattleScreenKeys::KillLogInfoKey, onLog);
}

TEST_F(OfflineBattle, AStunningJabHangsATimerOverItsTargetThatCountsDownWithTheBattlesFrames) {
    // The shipped hurt reactions show no stun timer; this one does.
    std::ifstream file(Testing::ContentDir() / "gamedata/shared/actions/HurtUp.json");
    std::string hurt((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Puts the flag in front of the first "TotalFrame" key. The comma at its end keeps the record
    // valid: {"TotalFrame": 30 becomes {"ShowStunBar": true, "TotalFrame": 30.
    hurt.replace(hurt.find("\"TotalFrame\""), 0, "\"ShowStunBar\": true, ");
    // Written before the boot, so that the fight loads the changed record.
    WriteContent("gamedata/shared/actions/HurtUp.json", hurt);
    Start();
    GameCore::GameState& state = WritableState();
    const float radians = static_cast<float>(state.PlayerTransforms[0].Rotation);
    state.PlayerTransforms[1].Position =
        state.PlayerTransforms[0].Position +
        FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
    // One request for a timer, with its arguments kept as they arrived, so that they can be
    // checked after the loop.
    struct Spawned {
        int32_t Player;
        SceneObject* Anchor;
        int32_t Frames;
        StunTargetType Kind;
    };
    std::vector<Spawned> spawned;
    const auto onSpawn = [&](int32_t player, SceneObject* anchor, int32_t frames, StunTargetType kind) {
        spawned.push_back({player, anchor, frames, kind});
    };
    int ticks = 0;
    const auto onTick = [&] { ++ticks; };
    MessageManager::AddListener(StunTimeKeys::SpawnStunTimeKey, onSpawn);
    MessageManager::AddListener(StunTimeKeys::UpdateStunTimeKey, onTick);

    for (int tries = 0; tries < 20 && spawned.empty(); ++tries) {
        Devices::Get().Post(KeyEvent{Key::U});
        RunFrames(2);
        Devices::Get().Post(KeyEvent{Key::U, false});
        RunFrames(20);
    }
    ASSERT_FALSE(spawned.empty()) << "the jab never stunned the bot";
    EXPECT_EQ(spawned[0].Player, 1);
    EXPECT_EQ(spawned[0].Kind, StunTargetType::Local) << "the player's own doing";
    EXPECT_GT(spawned[0].Frames, 0);
    ASSERT_NE(View(1), nullptr);
    ASSERT_NE(spawned[0].Anchor, nullptr);
    EXPECT_EQ(spawned[0].Anchor->Name(), "A_HUD") << "over the bot's head";
    // At 60 frames a second every engine frame simulates one logic frame, and each counts down once.
    const int64_t before = Session()->CurrentFrame();
    // Set to zero right after the frame number is read, with no frame between, so that both count
    // from the same moment.
    ticks = 0;
    RunFrames(10);
    // Compared with the logic frames that really passed and not with 10, so the check holds even
    // if an engine frame simulates none or two.
    EXPECT_EQ(ticks, Session()->CurrentFrame() - before);
    Photograph("battle-stun");
    MessageManager::TryRemoveListener(StunTimeKeys::SpawnStunTimeKey, onSpawn);
    MessageManager::TryRemoveListener(StunTimeKeys::UpdateStunTimeKey, onTick);
}

TEST_F(OfflineBattle, AHealShowsItsPlusOverItsTargetOnlyWhenTheWatchedPlayerGaveOrTookIt) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    // No bot's hit on the player floats a number of its own meanwhile.
    SendBotsAway();
    std::vector<std::shared_ptr<UIFloatDamageInfo>> floated;
    const auto onFloat = [&](const std::shared_ptr<UIFloatDamageInfo>& info) { floated.push_back(info); };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onFloat);
    struct Case {
        int32_t Source;
        int32_t Target;
        bool Shown;
    };
    // Player 0 is the watched one: it takes the first heal and gives the second. In the third,
    // bots heal among themselves and nothing may show.
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{2, 1, false}}) {
        // Source and target as two digits, so a failure under 21 belongs to the heal from 2 to 1.
        SCOPED_TRACE(c.Source * 10 + c.Target);
        floated.clear();
        GameCore::GameState& state = WritableState();
        // Queued straight into the buffer with the current frame, so the handler sees it as one
        // that the battle has just raised. No hit points need to change for it.
        state.HealEventBuffer.Enqueue({state.CurrentFrame(), c.Source, c.Target, 250});
        RunFrames(2);
        // Also the guard for the reads below, which take the first entry.
        ASSERT_EQ(floated.size(), c.Shown ? 1u : 0u);
        if (!c.Shown)
            continue;
        EXPECT_EQ(floated[0]->Amount, 250);
        EXPECT_EQ(floated[0]->DamageType, FloatDamageType::Damage);
        ASSERT_NE(floated[0]->StartTransform.Get(), nullptr);
        EXPECT_EQ(floated[0]->StartTransform->Name(), "A_Damage") << "over the healed player's head";
    }
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onFloat);
}

TEST_F(OfflineBattle, ARefusedCancelTellsThePlayerWhichItLacksAndNobodyElse) {
    Start();
    std::vector<std::shared_ptr<UIFloatDamageInfo>> floated;
    const auto onFloat = [&](const std::shared_ptr<UIFloatDamageInfo>& info) {
        if (info->DamageType == FloatDamageType::APHint)
            floated.push_back(info);
    };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onFloat);
    struct Case {
        int32_t Player;
        int32_t Condition;
        int32_t Text;
    };
    constexpr int32_t kAP = ApplyMoveFailEventHandler::APNotEnoughLocalizeKey;
    constexpr int32_t kEN = ApplyMoveFailEventHandler::ENNotEnoughLocalizeKey;
    // Each row gives the player, the refused condition and the text due, with 0 for none.
    // Conditions 1 and 3 share one text, 2 has the other and 4 stays silent; the last row repeats
    // condition 1 for a bot.
    const Case cases[] = {{0, 1, kAP}, {0, 3, kAP}, {0, 2, kEN}, {0, 4, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Player * 10 + c.Condition);
        floated.clear();
        GameCore::GameState& state = WritableState();
        state.ApplyMoveFailEventBuffer.Enqueue({state.CurrentFrame(), c.Player, c.Condition});
        RunFrames(2);
        ASSERT_EQ(floated.size(), c.Text ? 1u : 0u);
        if (!c.Text)
            continue;
        std::string text;
        ASSERT_TRUE(UI::LocalizeUtility::TryGetLocalize(c.Text, text)) << "the shipped table holds the text";
        EXPECT_EQ(floated[0]->Message, text);
        EXPECT_EQ(floated[0]->StartTransform.Get(), Self()->Anchor()->A_Damage());
    }
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onFloat);
}

TEST_F(OfflineBattle, ADeflectCounterOrGuardCrushInTheWatchedPlayersFightFloatsWhoWasBroken) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    SendBotsAway();
    std::vector<std::pair<SceneObject*, FloatDamageType>> floated;
    const auto onFloat = [&](const std::shared_ptr<UIFloatDamageInfo>& info) {
        // A hit may float other texts too; only the two kinds that tell of a break are recorded,
        // in the order of their arrival.
        if (info->DamageType == FloatDamageType::BreakingWin || info->DamageType == FloatDamageType::BreakingLose) {
            EXPECT_TRUE(info->ShowZero && info->Message.empty());
            floated.emplace_back(info->StartTransform.Get(), info->DamageType);
        }
    };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onFloat);
    using Flag = GameCore::HitEventFlag;
    using Broken = std::vector<std::pair<int32_t, FloatDamageType>>;
    constexpr auto kWin = FloatDamageType::BreakingWin;
    constexpr auto kLose = FloatDamageType::BreakingLose;
    struct Case {
        int32_t Source;
        int32_t Target;
        Flag Flags;
        Broken Expected;
    };
    // A deflect breaks the attacker, while a counter or a guard crush breaks the target. The text
    // floats over the one broken: it is a loss over player 0 and a win over the opponent. So bot
    // 1, deflected while it crushes player 0's guard, gives both, the attacker's first. A plain
    // guard and a fight without player 0 give none.
    const Case cases[] = {
        {0, 1, Flag::Deflect, {{0, kLose}}}, {1, 0, Flag::Deflect | Flag::GuardCrush, {{1, kWin}, {0, kLose}}},
        {0, 1, Flag::Counter, {{1, kWin}}},  {0, 1, Flag::Guard, {}},
        {2, 1, Flag::Counter, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source * 10 + c.Target);
        floated.clear();
        GameCore::GameState& state = WritableState();
        const FixVec3 at = state.PlayerTransforms[c.Target].Position;
        state.HitEventBuffer.Enqueue(
            {state.CurrentFrame(), 0, c.Source, c.Target, 0, at, at, c.Flags, GameCore::DamageType{}, 0});
        RunFrames(2);
        ASSERT_EQ(floated.size(), c.Expected.size());
        // Place and kind are compared in order, so two texts in the wrong order fail too. The
        // sizes were matched before, which makes one index serve both lists.
        for (size_t i = 0; i < floated.size(); ++i) {
            EXPECT_EQ(floated[i].first, View(c.Expected[i].first)->Anchor()->A_Damage());
            EXPECT_EQ(floated[i].second, c.Expected[i].second);
        }
    }
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onFloat);
}

TEST_F(OfflineBattle, WhatTheWatchedPlayerLootsFloatsItsTextOverItAndNobodyElsesDoes) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    SendBotsAway();
    std::vector<std::shared_ptr<UIFloatDamageInfo>> floated;
    const auto onFloat = [&](const std::shared_ptr<UIFloatDamageInfo>& info) {
        if (info->DamageType == FloatDamageType::LootItem)
            floated.push_back(info);
    };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onFloat);
    constexpr int32_t kHeart = 2;
    using Type = GameCore::LootEventType;
    struct Case {
        Type Kind;
        int32_t Player;
        bool Shown;
    };
    // Only a pickup by player 0 may show a text. The same item picked up by a bot, spawned or
    // shared is there to prove that kind and player are both looked at.
    for (const Case& c : {Case{Type::Looted, 0, true}, Case{Type::Looted, 1, false}, Case{Type::Spawn, 0, false},
                          Case{Type::Shared, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind) * 10 + c.Player);
        floated.clear();
        GameCore::GameState& state = WritableState();
        state.LootItemEventBuffer.Enqueue({state.CurrentFrame(), c.Kind, c.Player, kHeart, {}});
        RunFrames(2);
        ASSERT_EQ(floated.size(), c.Shown ? 1u : 0u);
        if (!c.Shown)
            continue;
        EXPECT_EQ(floated[0]->Message, UI::LocalizeUtility::GetLocalize(100009013));
        EXPECT_FALSE(floated[0]->Message.empty());
        // Checked before the colour is read, since reading an empty optional is undefined.
        ASSERT_TRUE(floated[0]->MessageColor.has_value());
        EXPECT_EQ(*floated[0]->MessageColor, *Color::Parse("#7dff8a"));
        EXPECT_EQ(floated[0]->StartTransform.Get(), Self()->Anchor()->A_Damage());
    }
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onFloat);
}

TEST_F(OfflineBattle, ABuffOnTheWatchedPlayerFloatsItsInstructionTextOrTheFullHintAfterItsDelay) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    SendBotsAway();
    std::vector<std::string> floated;
    const auto onFloat = [&](const std::shared_ptr<UIFloatDamageInfo>& info) {
        if (info->DamageType == FloatDamageType::LootItem) {
            EXPECT_EQ(info->StartTransform.Get(), Self()->Anchor()->A_Damage());
            floated.push_back(info->Message);
        }
    };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onFloat);
    constexpr int32_t kMight = 11;
    Gameplay::ZQ::GameData::ScriptableBuffData* might = nullptr;
    // Gives the table's own record, not a copy. The cases change its flags in place, and the
    // battle's handler reads them from there.
    ASSERT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(kMight, might));
    const std::string power = UI::LocalizeUtility::GetLocalize(100009001);
    // The table's text with the number put into it, made in the way that the screen makes it.
    const auto format = [](int32_t id, int32_t value) {
        return UI::LocalizeUtility::GetLocalize(id, {std::to_string(value)});
    };
    struct Case {
        const char* Why;
        int32_t Target;
        int32_t Stack;
        int32_t Bonus;
        bool StackAddable;
        bool DontShowFullHint;
        std::vector<std::string> Expected;
    };
    // A stack of 0 stands for a buff that was already full. Where a buff takes bonus stacks, the
    // bonus is told apart: 3 stacks with a bonus of 1 read as 2 and then the bonus of 1. Where it
    // takes none, the same numbers read as a plain 3.
    const Case cases[] = {
        {"a new stack", 0, 1, 0, false, false, {format(100009001, 1)}},
        {"a full buff",
         0,
         0,
         0,
         false,
         false,
         {UI::LocalizeUtility::GetLocalize(BuffEventHandler::BuffFullHintTextID)}},
        {"a full buff that keeps quiet", 0, 0, 0, false, true, {}},
        {"stacks the player's modifiers added",
         0,
         3,
         1,
         true,
         false,
         {format(100009001, 2) + format(BuffEventHandler::BuffBonusTextID, 1)}},
        {"a bonus on a buff that takes none", 0, 3, 1, false, false, {format(100009001, 3)}},
        {"another player's buff", 1, 1, 0, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        floated.clear();
        // Both flags and the bonus are written in each case, so nothing carries over from the one
        // before.
        might->EditorData.StackAddable = c.StackAddable;
        might->EditorData.DontShowFullHint = c.DontShowFullHint;
        GameCore::GameState& state = WritableState();
        state.PlayerModifiers[0].BuffAddStack.Constant = c.Bonus;
        state.BuffEventBuffer.Enqueue(
            {{}, state.CurrentFrame(), GameCore::BuffEventType::Attach, kMight, c.Stack, c.Target, c.Target});
        // The texts come one after another, each a moment after the last.
        RunSeconds(3);
        // The texts are compared as a list after the wait, which makes a late or doubled one fail
        // as well.
        EXPECT_EQ(floated, c.Expected);
    }
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onFloat);
}

TEST_F(OfflineBattle, TheBattleTellsItsScreensWhatEachPlayerWearsInsideTheAsk) {
    Start();
    const Net::PlayerCustomData& self = Session()->PlayerCustomDatas()[0];
    // Needed before the table below, which reads the ids through the optional.
    ASSERT_TRUE(self.OutfitIDs.has_value());
    // The player's own clothes come from the session. An index with no player, too high or
    // negative, gets four outfits and three dyes of -1. A player without dyes gets an empty list,
    // which is not the same.
    const struct {
        int32_t Player;
        std::vector<int32_t> Outfits;
        std::vector<int32_t> Dyes;
    } cases[] = {
        {0,
         {self.OutfitIDs->begin(), self.OutfitIDs->end()},
         self.DyeID ? std::vector<int32_t>(self.DyeID->begin(), self.DyeID->end()) : std::vector<int32_t>{}},
        {99, {-1, -1, -1, -1}, {-1, -1, -1}},
        {-1, {-1, -1, -1, -1}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Player);
        std::vector<std::vector<int32_t>> outfits;
        std::vector<std::vector<int32_t>> dyes;
        // The answers are appended and not assigned. A list with exactly one entry then proves
        // both that the answer came and that it came once.
        SkinDataHelper::GetPlayerOutfitIDs(c.Player, [&](std::vector<int32_t> ids) { outfits.push_back(ids); });
        SkinDataHelper::GetPlayerDyeIDs(c.Player, [&](std::vector<int32_t> ids) { dyes.push_back(ids); });
        EXPECT_EQ(outfits, std::vector<std::vector<int32_t>>{c.Outfits}) << "answered once, before the call returns";
        EXPECT_EQ(dyes, std::vector<std::vector<int32_t>>{c.Dyes});
    }
}

TEST_F(OfflineBattle, AnActionEffectPlaysOnThePlayerAndOnItsShadowCloneAndStopsWithTheAction) {
    Start();
    SendBotsAway();
    constexpr int32_t kTwin = 22;
    constexpr int32_t kSkill = 1034;
    GameCore::GameState& state = WritableState();
    // The event alone calls the double; the buff itself is not given to the player in the state.
    state.BuffEventBuffer.Enqueue({{}, state.CurrentFrame(), GameCore::BuffEventType::Attach, kTwin, 1, 0, 0});
    ShadowCloneController* clones = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(clones));
    ASSERT_TRUE(RunUntil([&] { return clones->CloneDict().size() == 1; }, 2)) << "the twin's double appears";
    ActionEffectComponent* actionEffects = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(actionEffects));

    std::vector<SceneObject*> playedOn;
    const auto ghost = Resources::Find<EffectPack>("effects/players/DashGhost");
    ASSERT_NE(ghost, nullptr);
    // Hears each effect that starts anywhere, so it keeps to the pack in question. It returns a
    // handle, with which the listener is removed as soon as the plays have been gathered.
    const auto onStart = EffectHelper::BaseOnStart().Add([&](EffectPlayer& player) {
        if (player.FXPack() == ghost)
            playedOn.push_back(&player.Owner());
    });
    // Taken before the event, as other effects may already be waiting for their action to end.
    const int32_t pending = actionEffects->PendingCount();
    const int64_t started = State().PlayerActionStates[0].ActionStartFrame;
    auto* effects = Scenes::FindComponent<CustomEffectSubsystem>();
    ASSERT_NE(effects, nullptr);
    // Carries the frame in which the player's present action began, so that the effect belongs to
    // that action and ends with it.
    effects->EnqueueEvent({State().CurrentFrame(), 0, kSkill, started, 4, 0});
    // The pack may still be loading: its plays wait for it.
    WaitUntil([&] { return playedOn.size() >= 2; }, 5);
    // Two more frames after the wait, in which an unwanted third play would still be caught.
    RunFrames(2);
    EffectHelper::BaseOnStart().Remove(onStart);

    const SceneObject& clone = clones->CloneDict().begin()->second->Owner();
    // The double hangs below its player in the scene, so an effect on it is also within the
    // player. It is tested first, and the player's count leaves it out; otherwise one play would
    // count for both.
    const auto onClone = [&](SceneObject* at) { return at == &clone || at->IsWithin(clone); };
    const auto onPlayer = [&](SceneObject* at) {
        return !onClone(at) && (at == &Self()->Owner() || at->IsWithin(Self()->Owner()));
    };
    EXPECT_EQ(std::ranges::count_if(playedOn, onPlayer), 1) << "once on the player itself";
    EXPECT_EQ(std::ranges::count_if(playedOn, onClone), 1) << "once on its double";
    // One stop is noted for the player's effect and one for the double's.
    EXPECT_EQ(actionEffects->PendingCount(), pending + 2) << "both stop when the action gives way";
}

TEST_F(OfflineBattle, AHitOfTheWatchedPlayersFightFloatsItsDamageAndTheNameItsRecordGivesIt) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    SendBotsAway();
    std::vector<std::shared_ptr<UIFloatDamageInfo>> floated;
    const auto onFloat = [&](const std::shared_ptr<UIFloatDamageInfo>& info) {
        if (info->DamageType == FloatDamageType::Damage || info->DamageType == FloatDamageType::HitData)
            floated.push_back(info);
    };
    MessageManager::AddListener(BattleScreenKeys::FloatDamageKey, onFloat);
    constexpr int32_t kJab = 1501, kUppercut = 1503;
    const std::string uppercut = UI::LocalizeUtility::GetLocalize(100009021);
    ASSERT_FALSE(uppercut.empty());
    struct Case {
        int32_t Source;
        int32_t Target;
        int32_t Hit;
        std::vector<std::string> Expected;
    };
    // The uppercut's record has a name and the jab's has none, so the jab floats its number alone.
    // Dealt or taken makes no difference, but a hit between two bots shows nothing.
    const Case cases[] = {
        {0, 1, kUppercut, {"-40", uppercut}},
        {1, 0, kUppercut, {"-40", uppercut}},
        {0, 1, kJab, {"-40"}},
        {2, 1, kUppercut, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source * 10 + c.Target);
        floated.clear();
        GameCore::GameState& state = WritableState();
        const FixVec3 at = state.PlayerTransforms[c.Target].Position;
        state.HitEventBuffer.Enqueue({state.CurrentFrame(), 40, c.Source, c.Target, c.Hit, at, at,
                                      GameCore::HitEventFlag{}, GameCore::DamageType{}, 0});
        RunFrames(2);
        std::vector<std::string> shown;
        for (const auto& info : floated) {
            // Brings both kinds of text into one form: a name as it is, a number as its amount. A
            // damage of 40 arrives as -40.
            shown.push_back(info->Message.empty() ? std::to_string(info->Amount) : info->Message);
            EXPECT_EQ(info->StartTransform.Get(), View(c.Target)->Anchor()->A_Damage());
        }
        EXPECT_EQ(shown, c.Expected);
        // Only a named hit gives two texts, and the name is the second, in its own kind and
        // colour.
        if (shown.size() == 2) {
            EXPECT_EQ(floated[1]->DamageType, FloatDamageType::HitData);
            EXPECT_EQ(floated[1]->MessageColor, Color::Parse("#ffd24a"));
        }
    }
    MessageManager::TryRemoveListener(BattleScreenKeys::FloatDamageKey, onFloat);
}

TEST_F(OfflineBattle, TheWatchedPlayersBuffsComeAndGoInItsInfoPanelsRow) {
    Start();
    SendBotsAway();
    auto* screen = Scenes::FindComponent<UIBattle>();
    ASSERT_NE(screen, nullptr);
    // The panel is reached through its base, and the cast gives null if it is of another kind,
    // which the next check catches.
    const auto* info = dynamic_cast<PlayerInfo*>(screen->PlayerInfo());
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->BuffStates(), nullptr);
    const UIBuffStateGroup& row = *info->BuffStates();
    constexpr int32_t kMight = 11;
    // Adds up the stacks of this buff on player 0 in the simulated state. It is the measure for
    // the battle's side, held apart from the number of icons in the row.
    const auto mightIcons = [&] {
        const auto& store = State().BuffStore;
        int32_t stacks = 0;
        for (const GameCore::Entity entity : store)
            if (const auto buff = store.TryGetComponentData(entity);
                buff && buff->BuffID == kMight && buff->Target == 0)
                stacks += buff->Stack;
        return stacks;
    };
    // The player may wear other buffs already, so the row is judged by how it changes.
    const size_t before = row.Count();
    // Gives two stacks at once. The row still has to grow by a single icon.
    MessageManager::Broadcast(
        BattleScreenKeys::SendGMCommand,
        GameCore::PlayerSystemCommand{0, 0, GameCore::PlayerSystemCommandType::GiveBuff, {kMight, 2, 0, 0}});
    ASSERT_TRUE(RunUntil([&] { return mightIcons() > 0; }, 2)) << "the battle gave the buff";
    RunFrames(2);
    EXPECT_EQ(row.Count(), before + 1) << "one icon for the buff and its source";
    Photograph("battle-buff-row");
    MessageManager::Broadcast(
        BattleScreenKeys::SendGMCommand,
        GameCore::PlayerSystemCommand{0, 0, GameCore::PlayerSystemCommandType::RemoveBuff, {kMight, 0, 0, 0}});
    ASSERT_TRUE(RunUntil([&] { return mightIcons() == 0; }, 2));
    // The battle drops the buff first and the icon goes a little later, so the row gets a wait of
    // its own.
    EXPECT_TRUE(RunUntil([&] { return row.Count() == before; }, 2)) << "the icon pops away with the buff";
}

TEST_F(OfflineBattle, FightsAndTheTeamsSoulsChangeTheirMarksOnTheMaps) {
    Start();
    SendBotsAway();
    std::vector<std::tuple<int64_t, int32_t, ZQMarkType>> changed;
    const auto onChange = [&](const int64_t& frame, const int32_t& id, const ZQMarkType& type) {
        changed.emplace_back(frame, id, type);
    };
    MessageManager::AddListener(MarkKeys::ChangeMarkTypeWithFrame, onChange);
    GameCore::GameState& state = WritableState();
    // Taken once and put into both events, since the messages have to carry the frame of the event
    // and not that of the handling.
    const int64_t frame = state.CurrentFrame();
    const FixVec3 at = state.PlayerTransforms[1].Position;
    // A hit from 2 on 1 marks both. The second event is the ring's damage, with -1 as its source,
    // and must not mark its target again.
    state.HitEventBuffer.Enqueue({frame, 10, 2, 1, 0, at, at, GameCore::HitEventFlag{}, GameCore::DamageType{}, 0});
    state.HitEventBuffer.Enqueue(
        {frame, 10, -1, 1, 0, at, at, GameCore::HitEventFlag{}, GameCore::DamageType::Ring, 0});
    RunFrames(2);
    using Change = std::tuple<int64_t, int32_t, ZQMarkType>;
    EXPECT_EQ(changed, (std::vector<Change>{{frame, 2, ZQMarkType::Battle}, {frame, 1, ZQMarkType::Battle}}))
        << "both fighters, the attacker first; a hit of nobody changes nothing";

    changed.clear();
    GameCore::GameState& later = WritableState();
    const int64_t now = later.CurrentFrame();
    // Two souls are taken by the same carrier and differ in whose they are. Only the one of player
    // 0 may change a mark, and the change names that player.
    later.SoulEventBuffer.Enqueue({now, GameCore::SoulEventType::Taken, 1, 2});
    later.SoulEventBuffer.Enqueue({now, GameCore::SoulEventType::Taken, 0, 2});
    RunFrames(2);
    EXPECT_EQ(changed, (std::vector<Change>{{now, 0, ZQMarkType::SoulPossessed}})) << "only the player's own team";
    MessageManager::TryRemoveListener(MarkKeys::ChangeMarkTypeWithFrame, onChange);
}

TEST_F(OfflineBattle, AnObstacleHitByTheWatchedPlayerShowsItsPlateAndLeavesTheMapWhenItBreaks) {
    Start();
    SendBotsAway();
    const auto* obstacles = Scenes::FindComponent<ObstacleManager>();
    ASSERT_NE(obstacles, nullptr);
    constexpr int32_t kCrate = 1;
    int32_t crate = -1;
    // Remembers the first crate and keeps to it on further calls, since later checks name it by
    // its index.
    const auto findCrate = [&] {
        for (const auto& [index, view] : obstacles->Views())
            if (view->ObstacleID() == kCrate && crate < 0)
                crate = index;
        return crate >= 0;
    };
    ASSERT_TRUE(RunUntil(findCrate, 2)) << "the arena has crates";
    std::vector<PlayerHUDInfo> plates;
    std::vector<int32_t> despawned;
    std::vector<int32_t> unmarked;
    // The plate is told together with the object it hangs on, which has to be the anchor of this
    // crate's view.
    const auto onPlate = [&](const PlayerHUDInfo& info, SceneObject* const& anchor) {
        EXPECT_EQ(anchor, obstacles->GetObstacleObj(crate)->GetHUDAnchor());
        plates.push_back(info);
    };
    const auto onDespawn = [&](const int32_t& index) { despawned.push_back(index); };
    const auto onUnmark = [&](const int32_t& id) { unmarked.push_back(id); };
    MessageManager::AddListener(HudKeys::ObstacleUpdateHUDKey, onPlate);
    MessageManager::AddListener(HudKeys::ObstacleDespawnHUDKey, onDespawn);
    MessageManager::AddListener(MarkKeys::UnregisterMark, onUnmark);
    // Read before the hits are sent, as the view counts them down from here.
    const int32_t durability = obstacles->GetObstacleObj(crate)->Durability();
    GameCore::GameState& state = WritableState();
    const GameCore::Transform place{};
    // Queues one event for this crate with a damage of 30 and lets two frames handle it. Only the
    // kind and the source vary.
    const auto send = [&](GameCore::ObstacleEventType type, int32_t source) {
        GameCore::GameState& now = WritableState();
        now.ObstacleEventBuffer.Enqueue({now.CurrentFrame(), type, {crate, 0}, kCrate, -1, place, 30, source, 0});
        RunFrames(2);
    };
    (void)state;
    send(GameCore::ObstacleEventType::Hit, 2);
    EXPECT_TRUE(plates.empty()) << "a bot's hit on a crate shows no plate";
    send(GameCore::ObstacleEventType::Hit, 0);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].PlayerIndex, crate);
    EXPECT_EQ(plates[0].HPMax, 150);
    // Both hits count, the bot's silent one too: a crate that starts with 150 shows 90 after twice
    // 30.
    EXPECT_EQ(plates[0].HP, durability - 60);
    send(GameCore::ObstacleEventType::Destroy, 0);
    EXPECT_EQ(despawned, std::vector<int32_t>{crate});
    // Marks of obstacles are numbered from a base of their own, so the index is added to it.
    EXPECT_EQ(unmarked, std::vector<int32_t>{Gameplay::ZQ::MarkIDBase::ObstacleBase + crate});
    MessageManager::TryRemoveListener(HudKeys::ObstacleUpdateHUDKey, onPlate);
    MessageManager::TryRemoveListener(HudKeys::ObstacleDespawnHUDKey, onDespawn);
    MessageManager::TryRemoveListener(MarkKeys::UnregisterMark, onUnmark);
}

TEST_F(OfflineBattle, TheLockMarkAndTheCandidatesPlateFollowTheLockController) {
    Start();
    ASSERT_TRUE(RunUntil([] { return View(1) && View(1)->ComponentAvailable(); }, 10));
    std::vector<std::pair<SceneObject*, bool>> marks;
    std::vector<std::pair<int32_t, bool>> plates;
    // The pairs are kept in order, and the checks look at the last one, since the messages come
    // again with each frame.
    const auto onMark = [&](SceneObject* const& target, const bool& locking) { marks.emplace_back(target, locking); };
    const auto onPlate = [&](const int32_t& player, const bool& locked) { plates.emplace_back(player, locked); };
    MessageManager::AddListener(HudKeys::SetLockKey, onMark);
    MessageManager::AddListener(HudKeys::UpdateHUDLockStateKey, onPlate);
    // A bot right in front of the player is the one candidate.
    GameCore::GameState& state = WritableState();
    for (int32_t bot = 1; bot < state.PlayerTransforms.Length(); ++bot)
        state.PlayerTransforms[bot].Position =
            state.PlayerTransforms[0].Position + FixVec3{Fix16(-40), Fix16::Zero, Fix16(-40)};
    auto* lock = Scenes::FindComponent<LockController>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(Battle()->InputManager()->LockController(), lock) << "the battle's input holds the lock controller";
    RunFrames(3);
    ASSERT_FALSE(marks.empty()) << "the marker hears every frame";
    EXPECT_FALSE(marks.back().second) << "no lock is held";
    // Emptied, so that what is read next was told after the lock was set.
    marks.clear();
    plates.clear();
    // The target is set before the lock is switched on, so that the first frame with a lock
    // already has a bot to hold.
    lock->SetLockTargetIndex(1);
    lock->IsLocking = true;
    RunFrames(1);
    ASSERT_FALSE(marks.empty());
    // The marker sits at the target's camera anchor, while the plate is told of the lock by the
    // player's index.
    EXPECT_EQ(marks.back().first, View(1)->Anchor()->A_Camera());
    ASSERT_FALSE(plates.empty());
    EXPECT_EQ(plates.back(), std::make_pair(1, true));
    MessageManager::TryRemoveListener(HudKeys::SetLockKey, onMark);
    MessageManager::TryRemoveListener(HudKeys::UpdateHUDLockStateKey, onPlate);
}

} // namespace
} // namespace Dravik::ZQ
