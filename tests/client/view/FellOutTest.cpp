/*
 * Covers the orb that flies from a victim to a killer: the random length of its stages, the random
 * point it is first thrown to, and where its flight ends. DrawFrames is tested alone through many
 * draws, and the throw through repeated calls of Play. The last part steps the host until the end
 * event fires, moving the killer on the way.
 */
#include "client/view/FellOutBase.h"

#include "client/view/ViewModule.h"
#include "engine/core/SceneObject.h"
#include "engine/math/ViewRandom.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <set>

namespace Dravik::ZQ {
namespace {

class FellOutTest : public Testing::HostTest {
protected:
    FellOutTest() { RegisterView(Types()); }
};

TEST_F(FellOutTest, AStageWithARangeLastsWithinItAndNeverLessThanNothing) {
    // The upper end of a range is left out: 30 with a range of 10 gives 20 to 39. A range of zero
    // or less leaves the base as it is, and 3 with a range of 10 would start at -7 but is held at
    // 0.
    const struct {
        int32_t Base, Range, Lowest, Highest;
    } cases[] = {{30, 0, 30, 30}, {30, -4, 30, 30}, {30, 10, 20, 39}, {3, 10, 0, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Base << " with a range of " << c.Range);
        std::set<int32_t> drawn;
        // There are at most 20 values to draw from, so 2000 draws all but surely reach both ends,
        // which the exact checks below depend on.
        for (int i = 0; i < 2000; ++i)
            drawn.insert(KillFellOutObj::DrawFrames(c.Base, c.Range));
        EXPECT_EQ(*drawn.begin(), c.Lowest);
        EXPECT_EQ(*drawn.rbegin(), c.Highest);
    }
}

TEST_F(FellOutTest, AKillsOrbIsThrownWithinItsRangeAndTiltAndEndsOnTheMovingKiller) {
    auto& orb = Spawn(R"({"KillFellOutObj": {"ProjectileMinRange": 1.5, "ProjectileMaxRange": 3,
                          "ProjectileMinDegrees": -60, "ProjectileMaxDegrees": 60}})")
                    .RequireComponent<KillFellOutObj>();
    auto& victim = Engine::SceneObject::Create("Victim");
    victim.SetPosition({2, 0, 1});
    auto& killer = Engine::SceneObject::Create("Killer");
    killer.SetPosition({6, 1, 0});
    for (int i = 0; i < 50; ++i) {
        FellOutBase::FellOutInfo info;
        info.StartObj = &victim;
        orb.Play(info);
        const Vec3 thrown = orb.StagnantPosi() - victim.Position();
        EXPECT_GE(glm::length(thrown), 1.5f - 1e-4f);
        EXPECT_LE(glm::length(thrown), 3 + 1e-4f);
        // The height divided by the length is the cosine of the tilt from straight up. At 60
        // degrees that is 0.5, so a throw of length 1.5 must rise by at least 0.75.
        EXPECT_GE(thrown.y / glm::length(thrown), std::cos(glm::radians(60.0f)) - 1e-4f) << "tilted at most 60 degrees";
    }

    FellOutBase::FellOutInfo info;
    info.StartObj = &victim;
    info.TargetObj = &killer;
    bool ended = false;
    orb.OnMagneticEndEvent.Add([&](FellOutBase& done) {
        ended = true;
        EXPECT_LT(glm::length(done.Position() - killer.Position()), 1e-4f) << "it ends where the killer is now";
    });
    orb.Play(info);
    RunSeconds(1.2);
    EXPECT_FALSE(ended) << "three stages of half a second each";
    // The killer moves after Play, so an orb that kept the position it saw at the start would fail
    // the distance check in the handler.
    killer.SetPosition({-3, 2, 4});
    ASSERT_TRUE(RunUntil([&] { return ended; }, 60));
}

} // namespace
} // namespace Dravik::ZQ
