/*
 * Checks the mark lookup tables, the teammate categories and the projection from world to map, on
 * small values built by hand with no game data loaded. The table test fills both lists with two
 * entries of one key, so that the winner shows which entry a lookup keeps. The projection tests
 * share one map whose numbers divide evenly, so the expected values can be worked out in the head.
 */
#include "client/gamedata/MarkTypes.h"

#include <gtest/gtest.h>

namespace Dravik::Gameplay::ZQ {
namespace {

TEST(MarkConfigTable, TheLaterOfTwoEntriesWinsAndAMissingTypeHasNone) {
    MarkConfigTable table;
    MarkConfig first = MarkConfig::Default();
    first.ScaleLimit = 1;
    MarkConfig second = first;
    second.ScaleLimit = 2;
    table._configs = {first, second};
    table._colorConfigs = {{ZQMarkColorCategory::FirstMate, {1, 0, 0, 1}},
                           {ZQMarkColorCategory::FirstMate, {0, 0, 1, 1}}};

    const MarkConfig* config = nullptr;
    ASSERT_TRUE(table.TryGetConfig(ZQMarkType::Mark, config));
    EXPECT_EQ(config->ScaleLimit, 2);
    // The pointer still holds the entry found above, so the null check after this call shows that
    // a failed lookup clears it.
    EXPECT_FALSE(table.TryGetConfig(ZQMarkType::Footprint, config));
    EXPECT_EQ(config, nullptr);
    const MarkColorConfig* colour = nullptr;
    ASSERT_TRUE(table.TryGetColorConfig(ZQMarkColorCategory::FirstMate, colour));
    EXPECT_EQ(GameData::ToColor(colour->Color), Engine::Color::Blue);
}

TEST(MarkTypes, OnlyTheMateCategoriesAreTeammates) {
    EXPECT_TRUE(IsTeammateCategory(ZQMarkColorCategory::FirstMate));
    EXPECT_TRUE(IsTeammateCategory(ZQMarkColorCategory::ThirdMate));
    EXPECT_FALSE(IsTeammateCategory(ZQMarkColorCategory::SinglePlayer));
    EXPECT_FALSE(IsTeammateCategory(ZQMarkColorCategory::NotPlayer));
    const MarkRegisterData landmark(3, {1, 0, 2}, 77, ZQMarkColorCategory::NotPlayer);
    EXPECT_EQ(landmark.MarkType, ZQMarkType::Landmark);
    EXPECT_EQ(landmark.RotationY, 0);
    EXPECT_EQ(MarkRegisterData(3, {}, 1.5f, ZQMarkType::Player, ZQMarkColorCategory::FirstMate).TextID, -1);
}

TEST(MapCalculator, ProjectsFromTheCornerAndClampsToTheEdge) {
    const MapCalculator map({-30, 0, -30}, {60, 40}, {600, 400});
    // The corner is (-30, -30) and the extent 60 by 40, so x gives (0 + 30) / 60 = 0.5 and z gives
    // (-10 + 30) / 40 = 0.5. The height of 5 plays no part.
    EXPECT_EQ(map.WorldPositionToProportion({0, 5, -10}), Engine::Vec2(0.5f, 0.5f));
    // Unclamped, these would be -70 / 60 and 130 / 40.
    EXPECT_EQ(map.WorldPositionToProportion({-100, 0, 100}), Engine::Vec2(0, 1));
    EXPECT_EQ(map.WorldPositionToUIPosition({0, 0, -10}), Engine::Vec2(300, 200));
    EXPECT_EQ(map.WorldPositionToZeroCenterProportion({30, 0, -20}), Engine::Vec2(0.5f, -0.5f));
    // The way back from a proportion: -30 + 0.5 * 60 = 0 and -30 + 0.25 * 40 = -20.
    EXPECT_EQ(map.ShaderUVToWorldPosition({0.5f, 0.25f}), Engine::Vec3(0, 0, -20));

    // A view that is not set up yet has no extent, and puts every mark at its corner.
    const MapCalculator empty;
    EXPECT_EQ(empty.WorldPositionToProportion({3, 0, -4}), Engine::Vec2(0, 0));
    EXPECT_EQ(empty.WorldPositionToZeroCenterProportion({3, 0, -4}), Engine::Vec2(0, 0));
    // Each axis is judged alone: the negative x extent gives 0, while z still gives 5 / 10 of 100.
    EXPECT_EQ(MapCalculator({0, 0, 0}, {-10, 10}, {100, 100}).WorldPositionToUIPosition({5, 0, 5}),
              Engine::Vec2(0, 50));
}

} // namespace
} // namespace Dravik::Gameplay::ZQ
