#include "battle/game/Game.h"
#include "client/effects/EffectHelper.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/session/LocalGameSession.h"
#include "client/view/ActionAnimationComponent.h"
#include "client/view/CameraShaker.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/VirtualCameraController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Scene.h"
#include "engine/platform/Devices.h"
#include "tests/support/e2e/AppTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

using namespace Engine;

/// The training from the command line: the player against three bots, seen through the battle's cameras.
class OfflineBattle : public Testing::AppTest {
protected:
    OfflineBattle() { options.IsTraining = true; }

    void Start() {
        Boot();
        ASSERT_TRUE(RunUntil([this] { return Session() != nullptr; }, 60)) << "the training did not start";
        ASSERT_TRUE(RunUntil([this] { return Self() && Self()->ComponentAvailable(); }, 10)) << "no avatar";
    }

    static BattleManager* Battle() { return Scenes::FindComponent<BattleManager>(); }
    static IGameSession* Session() { return Battle() ? Battle()->ActiveGameSession() : nullptr; }
    static const GameCore::GameState& State() { return Session()->GameState(); }
    static PlayerController* View(int32_t player) {
        PlayerController* controller = nullptr;
        const auto* players = Scenes::FindComponent<PlayerControllerManager>();
        return players && players->TryGetPlayerController(player, controller) ? controller : nullptr;
    }
    static PlayerController* Self() { return View(0); }
    static Vec3 StatePosition(int32_t player) {
        const FixVec3& position = State().PlayerTransforms[player].Position;
        return {static_cast<float>(position.X), static_cast<float>(position.Y), static_cast<float>(position.Z)};
    }
    static SceneObject& MainCamera() { return *Scenes::FindObject("Camera"); }

    /// The loudness of what was mixed since the last call.
    static float Loudness() {
        const std::vector<Vec2> mix = AudioSystem::Get().Output().TakeMix();
        double energy = 0;
        for (const Vec2& frame : mix)
            energy += frame.x * frame.x + frame.y * frame.y;
        return mix.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(mix.size())));
    }

    static GameCore::GameState& WritableState() {
        return dynamic_cast<LocalGameSession&>(*Session()).GameInstance()->GameState();
    }

    /// Puts every bot a long way off, behind the player's start, so that none gets in the way for a while.
    static void SendBotsAway() {
        GameCore::GameState& state = WritableState();
        for (int32_t bot = 1; bot < state.PlayerTransforms.Length(); ++bot)
            state.PlayerTransforms[bot].Position =
                state.PlayerTransforms[0].Position + FixVec3{Fix16(-40), Fix16::Zero, Fix16(-40)};
    }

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

    const auto* cameras = Scenes::FindComponent<VirtualCameraController>();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->FreeLookCamera()->Follow.Get(), nullptr) << "the camera follows the player";
    const SceneObject* above = cameras->FreeLookCamera()->Follow.Get();
    while (above && above != &Self()->Owner())
        above = above->Parent();
    EXPECT_EQ(above, &Self()->Owner()) << "it follows the player's own view";
}

TEST_F(OfflineBattle, KeysMoveTheAvatarTheWayTheyPointOnScreenAndTheCameraFollows) {
    Start();
    RunSeconds(0.5);
    // Up on the screen is where the camera looks, along the ground.
    Vec3 screenUp = MainCamera().Forward();
    screenUp.y = 0;
    screenUp = glm::normalize(screenUp);
    const Vec3 screenRight = glm::cross(kUp, screenUp);
    const Vec3 behind = MainCamera().Position() - Self()->Position();

    struct Case {
        Key Pressed;
        Vec3 OnScreen;
        const char* Why;
    };
    // Short walks, so that the arena's walls and crates rarely stand in the way; they end near the start.
    const Case cases[] = {
        {Key::S, -screenUp, "S walks down the screen"},
        {Key::D, screenRight, "D walks right"},
        {Key::W, screenUp, "W walks up"},
        {Key::A, -screenRight, "A walks left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        SendBotsAway();
        // The player turns toward the stick before it runs straight; the second half of the walk is straight.
        Devices::Get().Post(KeyEvent{c.Pressed});
        RunSeconds(0.4);
        const Vec3 startView = Self()->Position();
        RunSeconds(0.4);
        Devices::Get().Post(KeyEvent{c.Pressed, false});
        RunSeconds(0.6);
        const Vec3 moved = Self()->Position() - startView;
        ASSERT_GT(glm::length(moved), 0.6f);
        // A wall of the arena, which runs along the world's axes, turns a walk into a slide at 45 degrees on screen.
        EXPECT_GT(glm::dot(glm::normalize(moved), c.OnScreen), 0.6f);
        // The avatar faces where the stick points, wall or not.
        EXPECT_GT(glm::dot(Self()->Owner().Forward(), c.OnScreen), 0.9f);
        EXPECT_LT(glm::length(Self()->Position() - StatePosition(0)), 0.3f)
            << "the view stands where the battle has it";
        EXPECT_LT(glm::length(MainCamera().Position() - Self()->Position() - behind), 0.3f) << "the camera came along";
    }
}

TEST_F(OfflineBattle, AnAttackLandsWithItsClipEffectShakeAndSound) {
    Start();
    // The bots seek each other first: bring one in front of the player.
    GameCore::GameState& state = WritableState();
    const Fix16 yaw = state.PlayerTransforms[0].Rotation;
    const float radians = static_cast<float>(yaw);
    state.PlayerTransforms[1].Position =
        state.PlayerTransforms[0].Position +
        FixVec3{Fix16(1.3f * std::sin(radians)), Fix16::Zero, Fix16(1.3f * std::cos(radians))};
    RunFrames(2);
    ASSERT_LT(NearestBot(), 2.2f);
    int32_t hits = 0;
    Session()->OnUpdateGame.Add([&] {
        for (const GameCore::HitEvent& hit : State().HitEventBuffer)
            hits += hit.SourcePlayerIndex == 0 ? 1 : 0;
    });
    auto* shaker = Scenes::FindComponent<VirtualCameraController>()->Shaker();
    ASSERT_NE(shaker, nullptr);
    ActionAnimationComponent* animation = nullptr;
    ASSERT_TRUE(Self()->TryGetPlayerComponent(animation));

    bool swung = false, shook = false, sparked = false;
    float loudest = 0;
    Loudness();
    for (int tries = 0; tries < 20 && hits == 0; ++tries) {
        Devices::Get().Post(KeyEvent{Key::U});
        RunFrames(2);
        Devices::Get().Post(KeyEvent{Key::U, false});
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames();
            swung |= animation->CurrentActionState().ActionDataID == 1031;
            shook |= shaker->RunningCount() > 0;
            sparked |= hits > 0 && EffectHelper::RegisteredCount() > 0;
        }
        loudest = std::max(loudest, Loudness());
    }
    ASSERT_GT(hits, 0) << "the jab never landed";
    EXPECT_TRUE(swung) << "the jab's clip played";
    EXPECT_TRUE(shook) << "the camera shook";
    EXPECT_GT(loudest, 0.01f) << "the hit sounded";
    EXPECT_TRUE(sparked) << "the spark showed";
    Photograph("battle-fight");
}

} // namespace
} // namespace Dravik::ZQ
