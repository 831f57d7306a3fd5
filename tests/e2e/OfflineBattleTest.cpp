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
    const Vec3 startView = Self()->Position();
    const Vec3 startCamera = MainCamera().Position();
    // Up on the screen is where the camera looks, along the ground.
    Vec3 screenUp = MainCamera().Forward();
    screenUp.y = 0;
    screenUp = glm::normalize(screenUp);
    const Vec3 screenRight = glm::cross(kUp, screenUp);

    // The player starts with a house ahead, so it walks down the screen first.
    Devices::Get().Post(KeyEvent{Key::S});
    RunSeconds(1);
    Devices::Get().Post(KeyEvent{Key::S, false});
    RunSeconds(0.5);
    const Vec3 moved = Self()->Position() - startView;
    EXPECT_LT(glm::dot(moved, screenUp), -2) << "S walks down the screen";
    EXPECT_LT(std::abs(glm::dot(moved, screenRight)), 0.3f * std::abs(glm::dot(moved, screenUp)));
    EXPECT_LT(glm::length(Self()->Position() - StatePosition(0)), 0.3f) << "the view stands where the battle has it";
    const Vec3 cameraMoved = MainCamera().Position() - startCamera;
    EXPECT_LT(glm::length(cameraMoved - moved), 0.5f) << "the camera came along";

    const Vec3 before = Self()->Position();
    Devices::Get().Post(KeyEvent{Key::D});
    RunSeconds(0.8);
    Devices::Get().Post(KeyEvent{Key::D, false});
    RunSeconds(0.5);
    EXPECT_GT(glm::dot(Self()->Position() - before, screenRight), 1.5f) << "D walks right on the screen";
    // The avatar turns to face where it runs.
    EXPECT_GT(glm::dot(Self()->Owner().Forward(), screenRight), 0.7f);
}

TEST_F(OfflineBattle, AnAttackLandsWithItsClipEffectShakeAndSound) {
    Start();
    // The bots seek each other first: bring one in front of the player.
    auto* local = dynamic_cast<LocalGameSession*>(Session());
    ASSERT_NE(local, nullptr);
    GameCore::GameState& state = local->GameInstance()->GameState();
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
