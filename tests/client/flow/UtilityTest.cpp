/*
 * Checks helpers for maths, text, stored-argument events, coroutines, object searches and the
 * bundle cache. The plain tests call pure functions or step routines by hand and need no engine.
 * The others run in a host, because they spawn objects from JSON and depend on loaded scenes, a
 * camera or the pointer router. Some of them change process-wide settings, such as the router's
 * switch and the application root, and set them back before they end.
 */
#include "client/assets/bundles/BundleSystem.h"
#include "client/flow/utility/EngineMathUtility.h"
#include "client/flow/utility/EngineNullCheckExtensions.h"
#include "client/flow/utility/ZQUtility.h"
#include "engine/platform/AppFolders.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/pointer/PointerRouter.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/main/TestPaths.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::FloatNear;

TEST(EngineMathUtility, SmoothDampStepsTowardsTheTargetWithoutPassingIt) {
    // The target is 1, the rate 10 and the top speed 1000 throughout; only these fields vary.
    struct Case {
        const char* Why;
        float Current, Velocity, DeltaTime, MinVelocity;
        float Next, NextVelocity;
    };
    // The new velocity is (velocity + 100 * dt * gap) / (1 + 10 * dt)^2. For the short step that
    // is 10 / 4 = 2.5, which moves 0.25; for the long one, 100 / 121. With a velocity of 40 it
    // would be 50 / 4 = 12.5 and move 1.25, past the target, so the value stops at 1 with no
    // velocity. The least speed lifts 2.5 to 5, hence 0.5.
    const Case cases[] = {
        {"a short step", 0, 0, 0.1f, 0, 0.25f, 2.5f},         {"a long step", 0, 0, 1, 0, 100.0f / 121, 100.0f / 121},
        {"one that would pass", 0, 40, 0.1f, 0, 1, 0},        {"already there", 1, 50, 0.1f, 0, 1, 0},
        {"at least the least speed", 0, 0, 0.1f, 5, 0.5f, 5},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Why);
        float velocity = each.Velocity;
        const float next =
            EngineMathUtility::SmoothDamp(each.Current, 1, velocity, 10, each.DeltaTime, each.MinVelocity, 1000);
        EXPECT_THAT(next, FloatNear(each.Next, 1e-5f));
        EXPECT_THAT(velocity, FloatNear(each.NextVelocity, 1e-5f));
    }
    // A gap this small counts as arrived: the result is the target itself and the leftover
    // velocity is cleared.
    Vec3 velocity(3);
    EXPECT_EQ(EngineMathUtility::SmoothDamp(Vec3(0), Vec3(0.000001f, 0, 0), velocity, 10, 0.1f, 0, 100),
              Vec3(0.000001f, 0, 0));
    EXPECT_EQ(velocity, Vec3(0));
}

TEST(StringUtility, JoinsAndCutsOnlyTheLastSeparator) {
    EXPECT_EQ(StringUtility::ToLinkString(std::vector{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(StringUtility::ToLinkString(std::vector<int>{}, ", "), "");
    EXPECT_EQ(StringUtility::ToLinkString(std::vector{7}, ", "), "7");
    EXPECT_EQ(StringUtility::ToLinkString(std::vector{1, 2}, ""), "12");
    // Two empty items still have one separator between them, so exactly one is cut from the end
    // and not every trailing one.
    EXPECT_EQ(StringUtility::ToLinkString(std::vector<std::string>{"", ""}, ","), ",");
    EXPECT_EQ(ZQUtility::FormatMemberID("12345678"), "12345678");
    // Grouping starts at nine characters; eight stay whole. The last group takes what is left, so
    // ten become 3, 3 and 4.
    EXPECT_EQ(ZQUtility::FormatMemberID("123456789"), "123-456-789");
    EXPECT_EQ(ZQUtility::FormatMemberID("ABCDEFGHIJ"), "ABC-DEF-GHIJ");
}

TEST(ActionParamHelper, RaisesTheStoredParametersAndThenTheOneGivenToAction) {
    std::vector<std::string> heard;
    ActionParamHelper<int, std::string, float> three(7, "seven");
    // Nobody listens yet, so this call has no effect and is not replayed to the listener added
    // next.
    three.Action(0.5f);
    three.OnActionEvent.Add(
        [&](int a, const std::string& b, float c) { heard.push_back(FormatText("{0} {1} {2}", a, b, c)); });
    three.Action(0.5f);
    ActionParamHelper<std::string> one("alone");
    one.OnActionEvent.Add([&](const std::string& a) { heard.push_back(a); });
    // The only parameter is the stored one, so Action takes none here.
    one.Action();
    EXPECT_THAT(heard, testing::ElementsAre("7 seven 0.5", "alone"));
}

// Notes its name once per turn and needs one resumption more than its count to end. The name is
// held by value because it is used again after each yield.
Routine Steps(int count, std::vector<std::string>& heard, std::string name) {
    for (int step = 0; step < count; ++step) {
        heard.push_back(name);
        co_yield Wait::Seconds(100);
    }
}

TEST(ComponentBehaviourExtension, ParallelRoutinesAdvanceAllOncePerResumption) {
    std::vector<std::string> heard;
    std::vector<Routine> routines;
    routines.push_back(Steps(1, heard, "a"));
    routines.push_back(Steps(3, heard, "b"));
    routines.push_back(Steps(2, heard, "c"));
    Routine parallel = ComponentBehaviourExtension::ParallelRoutines(std::move(routines));
    int resumptions = 0;
    // Stepping by hand ignores the length of the waits, so the hundred seconds never pass. The
    // rounds are a b c, then b c, then b; the fourth only lets b run out. Step returns false in
    // that last round, which is why one is added below.
    while (parallel.Step())
        ++resumptions;
    EXPECT_EQ(resumptions + 1, 4) << "It ends in the fourth resumption.";
    EXPECT_THAT(heard, testing::ElementsAre("a", "b", "c", "b", "c", "b"));
    // The same duration gives the same shared object, a different one gives another.
    EXPECT_EQ(&Yielders::ForSeconds(0.5f), &Yielders::ForSeconds(0.5f));
    EXPECT_NE(&Yielders::ForSeconds(0.5f), &Yielders::ForSeconds(0.25f));
}

class HierarchyTest : public Testing::HostTest {
protected:
    // The JSON in these tests names cameras, texts and canvases, whose types must be registered
    // before it is spawned.
    HierarchyTest() {
        RegisterRender(Types());
        RegisterUI(Types());
    }
};

TEST_F(HierarchyTest, SearchesGoInPreOrder) {
    SceneObject& root = Spawn(R"({"Name": "Hud", "Children": [
        {"Name": "Bar", "Children": [{"Name": "HealthBar"}, {"Name": "Icon", "Active": false}]},
        {"Name": "Icon", "Layer": 2}]})");
    EXPECT_EQ(SceneObjectExtension::GetSceneObjectByName(root, "Hud"), &root);
    // "Bar" is searched to its depths before its sibling, so the nested icon is found first
    // although it is inactive.
    EXPECT_EQ(SceneObjectExtension::GetSceneObjectByName(root, "Icon"), &root.Child(0).Child(1));
    EXPECT_EQ(SceneObjectExtension::GetSceneObjectByName(root, ""), nullptr);
    EXPECT_EQ(SceneObjectExtension::GetSceneObjectByRegex(root, "^Health"), &root.Child(0).Child(0));
    EXPECT_EQ(ZQUtility::FindChildWithName("Icon", &root), &root.Child(1)) << "Inactive ones are passed over.";
    SceneObjectExtension::SetLayerRecursively(root, 4);
    // The new layer reaches inactive objects too.
    EXPECT_EQ(root.Child(0).Child(1).Layer(), 4);
}

TEST_F(HierarchyTest, FindsEveryComponentOfTheLoadedScenesInSceneAndRootOrder) {
    Scene& second = Scenes::Create("Second");
    SceneObject& later = Spawn(R"({"Name": "Later", "Camera": {}})");
    // Spawned first but moved to the second scene, so it comes last: the order follows the scenes
    // and not the time of creation.
    later.MoveToScene(second);
    SceneObject& first = Spawn(R"({"Name": "First", "Children": [{"Name": "Off", "Active": false, "Camera": {}}]})");
    const auto found = ZQUtility::FindAllInLoadedScenes<Camera>();
    ASSERT_EQ(found.size(), 2u) << "Inactive ones are included.";
    EXPECT_EQ(&found[0]->Owner(), &first.Child(0));
    EXPECT_EQ(&found[1]->Owner(), &later);
}

TEST_F(HierarchyTest, SafeSettersLeaveADestroyedWidgetAlone) {
    SceneObject& label = Spawn(R"({"Name": "Label", "Text": {}})");
    const Ref<Text> text = label.GetComponent<Text>();
    EngineNullCheckExtensions::SafeSetText(text, "Ready");
    EXPECT_EQ(text->Value(), "Ready");
    label.Destroy();
    // The destruction has gone through after this frame, and the Ref then reads as null.
    RunFrames(1);
    EngineNullCheckExtensions::SafeSetText(text, "Gone");
    EngineNullCheckExtensions::SafeSetColor(text, Color::Red);
    EngineNullCheckExtensions::SafeSetActive(Ref<Component>(text), false);
    EXPECT_EQ(text.Get(), nullptr);
}

TEST_F(HierarchyTest, PlacesAnElementOverTheWorldPointAndAsksTheUIOnlyWhileItRoutes) {
    // The element is placed without a camera being passed in, so one has to be in the scene. From
    // z -10 it has the origin in the middle of its view.
    Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {}})");
    SceneObject& canvas = Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [{"Name": "Mark"}]})");
    RunFrames(1);
    UIRect& mark = UIRect::Of(canvas.Child(0));
    // Starts away from the centre, so that the zero below can only come from the call.
    mark.Owner().SetLocalPosition({50, 50, 0});
    EngineMathUtility::ToViewPortCoordinate(mark, Vec3(0, 0, 0));
    EXPECT_EQ(mark.Owner().LocalPosition(), Vec3(0, 0, 0)) << "The view's centre under a centred pivot.";

    PointerRouter::Get().SetEnabled(false);
    // Both outputs start with a stale object, to show that a refused query clears them instead of
    // leaving old hits behind.
    std::vector<SceneObject*> hits{&canvas};
    SceneObject* hit = &canvas;
    EXPECT_FALSE(EngineMathUtility::TryGetRaycastAll({1, 1}, hits));
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(EngineMathUtility::IsHitObject({1, 1}, hit));
    EXPECT_EQ(hit, nullptr);
    PointerRouter::Get().SetEnabled(true);
    EXPECT_TRUE(EngineMathUtility::TryGetRaycastAll({1, 1}, hits));
}

TEST_F(HierarchyTest, ClearCacheEmptiesTheBundleCache) {
    const Testing::TempDir root;
    // The root has to be set before CacheFolder is asked for, so that the test works in its own
    // directory. It is reset at the end, while that directory still exists.
    AppFolders::UseRoot(root.Path());
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the cache is cleared.
    std::ofstream(BundleSystem::CacheFolder() / "old.bundle") << "bytes";
    ZQUtility::ClearCache();
    // is_empty throws on a path that does not exist, so the folder itself has to be there after
    // the clearing.
    EXPECT_TRUE(std::filesystem::is_empty(BundleSystem::CacheFolder()));
    AppFolders::UseRoot({});
}

} // namespace
} // namespace Dravik::ZQ
