/*
 * Moves a spawned avatar through single calls to Move and checks where it stands and which way it
 * faces. The fixture registers the settings and salon types first, because Avatar() builds its
 * object from JSON that names a registered component. The target rate lives in a shared settings
 * instance, so a case sets it before it moves its avatar, and the distance is then compared with a
 * step worked out by hand.
 */
#include "client/salon/SalonModule.h"
#include "client/salon/SalonPlayerController.h"
#include "client/settings/SettingsModule.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

class SalonWalkTest : public Testing::HostTest {
protected:
    SalonWalkTest() {
        RegisterSettings(Types());
        RegisterSalon(Types());
    }

    static SalonPlayerController& Avatar() {
        return Spawn(R"({"Name": "Avatar", "SalonPlayerController": {"WalkSpeed": 2, "RunSpeed": 6}})")
            .RequireComponent<SalonPlayerController>();
    }
};

// One frame's step is the speed times a frame unit (17/1024 s) times 60 over the target rate, whatever the frame's
// real length; the stick names the heading, up along +z and right along +x.
TEST_F(SalonWalkTest, AStepFollowsTheTargetRateAndTheRunFlag) {
    constexpr float kFrameUnitsOfASecond = 17.0f / 1024 * 60;
    struct Case {
        int Rate;
        bool Run;
        Vec2 Stick;
        Vec3 Heading;
        float Yaw;
        float Speed;
        // Differs from Rate in the last case alone, where a rate of 0 has to step as 60 does.
        int ExpectedRate;
    };
    // The stick at half its travel, {0.5, 0}, still covers a full walking step: its direction
    // counts and its length does not.
    const Case cases[] = {
        {60, true, {0, 1}, {0, 0, 1}, 0, 6, 60},     {60, false, {0, 1}, {0, 0, 1}, 0, 2, 60},
        {30, true, {1, 0}, {1, 0, 0}, 90, 6, 30},    {30, false, {0.5f, 0}, {1, 0, 0}, 90, 2, 30},
        {20, true, {-1, 0}, {-1, 0, 0}, 270, 6, 20}, {0, true, {0, 1}, {0, 0, 1}, 0, 6, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Rate << " fps, run " << c.Run);
        SystemSettingManager::Instance()->SetFrameRate(c.Rate);
        SalonPlayerController& avatar = Avatar();
        avatar.SetRun(c.Run);
        avatar.Move(c.Stick);
        // Running at 60 gives 6 * 0.99609 / 60, about 0.0996 units; at 30 the step is twice that.
        const Vec3 expected = c.Heading * (c.Speed * kFrameUnitsOfASecond / static_cast<float>(c.ExpectedRate));
        const Vec3 moved = avatar.Owner().Position();
        EXPECT_NEAR(moved.x, expected.x, 1e-5f);
        EXPECT_NEAR(moved.z, expected.z, 1e-5f);
        EXPECT_EQ(moved.y, 0);
        // Adding 360 before the remainder lets a yaw of -90 match the 270 in the table.
        EXPECT_NEAR(std::fmod(avatar.Yaw() + 360, 360.0f), c.Yaw, 0.01f);
        avatar.Owner().DestroyNow();
    }
}

TEST_F(SalonWalkTest, AnAvatarStartsRunningAndACentredStickLeavesItStanding) {
    SalonPlayerController& avatar = Avatar();
    EXPECT_TRUE(avatar.IsRun());
    avatar.Move(Vec2(0));
    EXPECT_EQ(avatar.Owner().Position(), Vec3(0));
}

} // namespace
} // namespace Dravik::ZQ
