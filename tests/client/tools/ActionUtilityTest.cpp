/*
 * Checks the points that ActionUtility::GetMotionPositions writes for a start, a list of motion
 * entries and a length in frames. The first test runs a table of cases along X through one reused
 * list; the second sends motion along the authored Y, without and then with a rotation. Expected
 * values are multiples of kT, the distance one unit of velocity covers in a step.
 */
#include "client/tools/editor/ActionUtility.h"
#include "battle/data/ActionData.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::CharacterEditor {
namespace {

using GameCore::MotionType;
using Gameplay::ZQ::GameData::EditorMotionData;

// An exact 1/60 is about 0.000065 larger, which exceeds the 1e-5 tolerance below, so stepping by
// 1/60 would fail after a single frame.
constexpr float kT = 17.0f / 1024.0f; // the fixed-point sixtieth of a second

// Values are raw fixed point with 1024 for 1.0, so a velocity of 1024 moves one kT per frame.
EditorMotionData Motion(int64_t frame, MotionType type, int32_t rawX, int32_t rawY = 0) {
    EditorMotionData motion;
    motion.Frame.RawValue = frame;
    motion.Type = type;
    motion.Value.X.Raw = rawX;
    motion.Value.Y.Raw = rawY;
    return motion;
}

TEST(ActionUtility, StepsTheAuthoredMotionFrameUnitByFrameUnit) {
    const Vec3 start{1, 0, 0};
    // The leftover point must vanish in the first call, because the function replaces the list's
    // content.
    std::vector<Vec3> positions{{9, 9, 9}};
    struct Case {
        const char* Name;
        std::vector<EditorMotionData> Motions;
        float Total;
        std::vector<float> X;
    };
    // The list holds the start plus one point per begun frame, so 2.5 frames give four points.
    // Acceleration raises the velocity before each move: 1, 2, 3 sum to 1, 3, 6 times kT. In the
    // last case frame 1 sets the velocity to 0, and the kept acceleration lifts it to 1 and then
    // 2.
    const Case cases[] = {
        {"still", {}, 3, {1, 1, 1, 1}},
        {"velocity", {Motion(0, MotionType::Velocity, 1024)}, 3, {1, 1 + kT, 1 + 2 * kT, 1 + 3 * kT}},
        {"acceleration", {Motion(0, MotionType::Acceleration, 1024)}, 3, {1, 1 + kT, 1 + 3 * kT, 1 + 6 * kT}},
        {"a fractional length runs its last part",
         {Motion(0, MotionType::Velocity, 1024)},
         2.5f,
         {1, 1 + kT, 1 + 2 * kT, 1 + 3 * kT}},
        {"no length", {Motion(0, MotionType::Velocity, 1024)}, 0, {1}},
        {"an entry at the length has no effect", {Motion(3, MotionType::Velocity, 1024)}, 3, {1, 1, 1, 1}},
        {"a later entry overrides and velocity keeps acceleration",
         {Motion(0, MotionType::Acceleration, 1024), Motion(1, MotionType::Velocity, 2048),
          Motion(1, MotionType::Velocity, 0)},
         3,
         {1, 1 + kT, 1 + 2 * kT, 1 + 4 * kT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActionUtility::GetMotionPositions(positions, start, c.Motions, c.Total);
        ASSERT_EQ(positions.size(), c.X.size());
        for (size_t k = 0; k < c.X.size(); ++k)
            EXPECT_NEAR(positions[k].x, c.X[k], 1e-5f) << "entry " << k;
        for (const Vec3& position : positions)
            EXPECT_EQ(position.y, 0);
    }

    ActionUtility::GetMotionPositions(positions, start, {}, 60);
    EXPECT_EQ(positions.size(), 61u);
}

TEST(ActionUtility, AuthoredYMovesAlongZAndTheRotatedFormTurnsEachStep) {
    std::vector<Vec3> positions;
    const std::vector<EditorMotionData> motions{Motion(0, MotionType::Velocity, 0, 1024)};
    ActionUtility::GetMotionPositions(positions, Vec3{0}, motions, 2);
    EXPECT_NEAR(positions[2].z, 2 * kT, 1e-6f);
    EXPECT_EQ(positions[2].x, 0);

    // A quarter turn about the vertical axis takes +Z to +X.
    const Quat quarter = glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0});
    ActionUtility::GetMotionPositions(positions, Vec3{0}, motions, 2, quarter);
    EXPECT_NEAR(positions[2].x, 2 * kT, 1e-6f);
    EXPECT_NEAR(positions[2].z, 0, 1e-6f);
}

} // namespace
} // namespace Dravik::ZQ::CharacterEditor
