/*
 * Checks where a PositionConstraint puts its object after a single frame, first with its fields
 * set by hand over a table of cases, then with Activate() filling them in from the current
 * positions. In both, the sources are objects in the scene that the constraint reads as it
 * updates.
 */
#include "engine/anim/bones/PositionConstraint.h"
#include "tests/engine/anim/AnimTest.h"

namespace Dravik::Engine {
namespace {

using PositionConstraints = AnimTest;

TEST_F(PositionConstraints, FollowTheWeightedSourcesOrRestOnTheConstrainedAxes) {
    // The target is the weighted mean of the sources plus the offset (1, 1, 1). With weights 1 and
    // 3, x is (4 + 3 * 3) / 4 + 1 = 4.25 and y is 8 * 3 / 4 + 1 = 7. Half the overall weight goes
    // midway from the object's own position, not from its rest.
    struct Case {
        const char* Why;
        float WeightA, WeightB, Weight;
        bool ConstrainY, IsLocked;
        Vec3 Expected;
    };
    // A stands at (4, 0, 0) and B at (3, 8, 0); the object starts at (1, 1, 1) and rests at (0, 0, 5).
    const Case cases[] = {
        {"one source", 1, 0, 1, true, true, {5, 1, 1}},
        {"sources blend by weight", 1, 3, 1, true, true, {4.25f, 7, 1}},
        {"no weight leaves the rest position", 0, 0, 1, true, true, {0, 0, 5}},
        {"half the weight goes half the way", 1, 0, 0.5f, true, true, {3, 1, 1}},
        {"a free axis keeps its own pose", 0, 1, 1, false, true, {4, 1, 1}},
        {"unlocked it moves nothing", 1, 0, 1, true, false, {1, 1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        SceneObject& a = Spawn(R"({"Position": [4, 0, 0]})");
        SceneObject& b = Spawn(R"({"Position": [3, 8, 0]})");
        SceneObject& object = Spawn(R"({"Position": [1, 1, 1]})");
        auto& constraint = object.AddComponent<PositionConstraint>();
        constraint.Sources = {{&a, test.WeightA}, {&b, test.WeightB}};
        constraint.Weight = test.Weight;
        constraint.ConstrainY = test.ConstrainY;
        constraint.IsActive = true;
        constraint.IsLocked = test.IsLocked;
        constraint.TranslationAtRest = {0, 0, 5};
        constraint.TranslationOffset = {1, 1, 1};
        Pass(kFrame);
        EXPECT_THAT(object.Position(), IsNear(test.Expected));
        a.DestroyNow();
        b.DestroyNow();
        object.DestroyNow();
    }
}

TEST_F(PositionConstraints, ActivatingKeepsTheObjectWhereItIsUntilItsSourceMoves) {
    SceneObject& source = Spawn(R"({"Position": [2, 0, 0]})");
    SceneObject& object = Spawn(R"({"Position": [2, 3, 0]})");
    auto& constraint = object.AddComponent<PositionConstraint>();
    constraint.Sources = {{&source, 1}};
    // The sources must be set by now, because the offset is taken from them: (2, 3, 0) less (2, 0,
    // 0) is (0, 3, 0).
    constraint.Activate();
    Pass(kFrame);
    EXPECT_THAT(object.Position(), IsNear(Vec3(2, 3, 0)));
    source.SetPosition({-1, 0, 4});
    Pass(kFrame);
    EXPECT_THAT(object.Position(), IsNear(Vec3(-1, 3, 4))) << "keeps its offset";

    // With its source gone it goes back to where it was activated.
    source.DestroyNow();
    // The position it returns to is the one held at activation, not the last one it followed to.
    Pass(kFrame);
    EXPECT_THAT(object.Position(), IsNear(Vec3(2, 3, 0)));
}

} // namespace
} // namespace Dravik::Engine
