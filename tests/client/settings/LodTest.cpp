/*
 * Spawns small scenes from JSON and watches how level-of-detail objects are told about distance.
 * Half of the tests exercise CustomLODManager, which hands each registered object a slot and a
 * distance band; the others drive LODGroupEX, which opens one LODObject at a time, by hand through
 * SetLevel or through an LODManager and the main camera. The fixture registers the component types
 * and installs a settings configuration before anything is spawned, and tests that depend on a
 * manager's per-frame work call RunFrames before they look at the result.
 */
#include "client/rendering/RenderingModule.h"
#include "client/settings/CustomLODManager.h"
#include "client/settings/LODManager.h"
#include "client/settings/SettingsModule.h"
#include "client/settings/SystemSettingManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using ITrackableObject = CustomLODManager::ITrackableObject;

/// A tracked object that remembers what it was told.
struct Tracked final : ITrackableObject {
    Vec3 Centre{0, 0, 0};
    // -1 stands for "not registered": the manager writes the slot on registration and puts -1 back
    // on removal.
    int Slot = -1;
    int Band = -1;
    bool Seen = false;
    // Counts band notices only; a visibility notice leaves it alone. Tests set it to 0 just before
    // the step whose notices they count.
    int Told = 0;

    int Index() const override { return Slot; }
    void SetIndex(int index) override { Slot = index; }
    void SetDistanceBand(int band) override {
        Band = band;
        ++Told;
    }
    void SetVisible(bool visible) override { Seen = visible; }
    Vec3 Position() const override { return Centre; }
    float BoundRadius() const override { return 1; }
};

// Holds the configuration that the settings code reads through a global pointer, so it is
// installed in the constructor and withdrawn in the destructor, while the member still exists.
class LevelOfDetail : public Testing::HostTest {
protected:
    LevelOfDetail() {
        // Types must be known before the first Spawn, since the JSON refers to components by name.
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        RegisterRendering(Types());
        RegisterSettings(Types());
        Types().Add<CustomLODManager>();
        Engine::StartRender();
        SystemSettingUtility::SetSystemSettingConfig(&config);
        // Eight default sets, so that a quality level from 0 to 7 finds an entry without each test
        // filling the list.
        config.SetQualitySettingSets(std::vector<QualitySettingSet>(8));
    }
    ~LevelOfDetail() override { SystemSettingUtility::ResetConfig(); }

    // Each call spawns a further rig with its own camera and manager, which is how a test gets a
    // second manager. The scene owns the component; the reference is good only until that
    // component is destroyed.
    CustomLODManager& MakeManager() {
        SceneObject& rig = Spawn(R"({"Name": "Rig", "Children": [{"Name": "Eye", "Camera": {"FarClip": 500}},
            {"Name": "Lod", "CustomLODManager": {"TargetCamera": "Eye"}}]})");
        return *rig.FindDescendant("Lod")->GetComponent<CustomLODManager>();
    }

    SystemSettingConfig config;
};

TEST_F(LevelOfDetail, BandBoundariesComeFromTheQualityLevelOrElseTheDefaults) {
    const auto level = SystemSettingManager::Instance()->QualityLevel();
    // Sized to level + 1 so that back() is the entry at the current level: level 2 gives three
    // sets, and the last has index 2.
    std::vector<QualitySettingSet> sets(static_cast<size_t>(level) + 1);
    sets.back().LODDistance = {10, 20, 30};
    config.SetQualitySettingSets(sets);
    CustomLODManager& manager = MakeManager();
    EXPECT_THAT(manager.LODDistances(), testing::ElementsAre(15, 30, 45, 60));

    SystemSettingManager::Instance()->OnChangeLODDistances(std::vector<float>{5, 10, 20, 40, 80});
    EXPECT_THAT(manager.LODDistances(), testing::ElementsAre(5, 10, 20, 40, 80));
    // An empty list clears the five distances given before and brings back 15, 30, 45, 60, rather
    // than leaving the manager with no bands.
    SystemSettingManager::Instance()->OnChangeLODDistances(std::vector<float>{});
    EXPECT_THAT(manager.LODDistances(), testing::ElementsAre(15, 30, 45, 60));
}

TEST_F(LevelOfDetail, ARemovalMovesTheLastObjectIntoTheGapWithItsBandAndView) {
    CustomLODManager& manager = MakeManager();
    // Sized once and never grown: the manager goes on calling the registered objects, so they must
    // not move in memory.
    std::vector<Tracked> objects(101);
    for (size_t index = 0; index < objects.size(); ++index) {
        objects[index].Centre = {0, 0, 5.0f + static_cast<float>(index)};
        manager.RegisterObject(objects[index]);
    }
    for (size_t index = 0; index < objects.size(); ++index)
        ASSERT_EQ(objects[index].Slot, static_cast<int>(index));
    // Bands are still -1 after registration; running frames gives object 100 the band that the
    // removal below must carry along.
    RunFrames();
    const int lastBand = objects[100].Band;
    ASSERT_GE(lastBand, 0);

    objects[100].Told = 0;
    // Object 100, the last, fills slot 3 and the count goes from 101 to 100. It is told its
    // unchanged band once more.
    manager.UnregisterObject(objects[3]);
    EXPECT_EQ(objects[3].Slot, -1);
    EXPECT_EQ(objects[100].Slot, 3);
    EXPECT_EQ(objects[100].Band, lastBand);
    EXPECT_EQ(objects[100].Told, 1);
    EXPECT_EQ(manager.Count(), 100);

    // Object 99 now holds the last slot, 99, so its removal leaves no gap: nothing moves and no
    // band is told.
    objects[99].Told = 0;
    manager.UnregisterObject(objects[99]);
    EXPECT_EQ(objects[99].Told, 0);
    EXPECT_EQ(manager.Count(), 99);
    // Once gone, there is no manager for the objects to reach.
    manager.Owner().Destroy();
    RunFrames();
    EXPECT_EQ(CustomLODManager::Instance(), nullptr);
}

TEST_F(LevelOfDetail, ANewerManagerReplacesTheOlderOne) {
    CustomLODManager& first = MakeManager();
    // The handle turns false once its component is gone, so it can be asked after the replacement,
    // where the plain reference could not be used.
    Ref<CustomLODManager> firstManager = &first;
    CustomLODManager& second = MakeManager();
    RunFrames();
    EXPECT_FALSE(firstManager);
    EXPECT_EQ(CustomLODManager::Instance(), &second);
}

TEST_F(LevelOfDetail, AGroupBeyondItsLastLevelClosesWithTheFinalEventAndOpensAfreshComingBack) {
    Spawn(R"({"Name": "Manager", "LODManager": {}})");
    SceneObject& group = Spawn(R"({"Name": "Group", "Children": [{"Name": "Near", "LODObject": {}},
        {"Name": "Far", "LODObject": {}}], "LodGroup": {}, "LODGroupEX": {"LODObjects": ["Near", "Far"]}})");
    auto& ex = *group.GetComponent<LODGroupEX>();
    std::vector<std::string> events;
    for (const char* name : {"Near", "Far"}) {
        auto& object = *group.FindDescendant(name)->GetComponent<LODObject>();
        const std::string prefix = name;
        // The prefix is captured by copy because the string ends with each pass of the loop, while
        // the handlers run later; the event list outlives them all.
        object.OpenEvent().Add([&events, prefix] { events.push_back(prefix + " open"); });
        object.FirstOpenEvent().Add([&events, prefix] { events.push_back(prefix + " first open"); });
        object.CloseEvent().Add([&events, prefix] { events.push_back(prefix + " close"); });
        object.FinalCloseEvent().Add([&events, prefix] { events.push_back(prefix + " final close"); });
    }
    int changes = 0;
    ex.OnLevelChange.Add([&changes] { ++changes; });
    // Levels 0 and 1 are Near and Far; 2 is past the last. The repeated 0 does nothing, so five
    // calls make four changes. Near closes without a final close when Far takes over; the final
    // close comes at 2, and after it Near has a first open again.
    for (const int level : {0, 0, 1, 2, 0})
        ex.SetLevel(level);
    EXPECT_THAT(events, testing::ElementsAre("Near first open", "Near open", "Near close", "Far open", "Far close",
                                             "Far final close", "Near first open", "Near open"));
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(group.FindDescendant("Far")->GetComponent<LODObject>()->Level, 1);
}

TEST_F(LevelOfDetail, AManagerEnabledBeforeTheMainCameraMeasuresFromItOnceItComes) {
    Spawn(R"({"Name": "Manager", "LODManager": {}})");
    SceneObject& group = Spawn(R"({"Name": "Group", "Position": [0, 0, 10], "Children": [{"Name": "Near",
        "LODObject": {}}], "LodGroup": {"Levels": [{"ScreenHeight": 0.05}]}, "LODGroupEX": {"LODObjects": ["Near"]}})");
    auto& ex = *group.GetComponent<LODGroupEX>();
    RunFrames();
    EXPECT_EQ(ex.Level(), -1) << "no camera, no level";

    SceneObject& eye = Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Camera": {"FieldOfView": 60}})");
    RunFrames();
    // At distance 10 half a unit covers 0.5 / (0.577 * 10), about 0.087 of the height, which is
    // above 0.05.
    EXPECT_EQ(ex.Level(), 0);
    // Half a unit over tan(30 degrees) times the distance: 0.05 of the view's height at some 17 units.
    eye.SetPosition({0, 0, -20});
    RunFrames();
    // The distance is now 30 and the share about 0.029, below 0.05. The group's single object is
    // level 0, so level 1 has no object to show.
    EXPECT_EQ(ex.Level(), 1);
    EXPECT_EQ(ex.CurrentObj(), nullptr);
}

TEST_F(LevelOfDetail, TheNextLevelsAnimatorGoesOnFromThePreviousOnesParametersAndState) {
    WriteContent("walk.json", R"({"Parameters": [{"Name": "Speed", "Type": "Float", "Default": 0.25},
        {"Name": "Armed", "Type": "Bool"}], "States": [{"Name": "Idle"}, {"Name": "Run"}]})");
    SceneObject& group = Spawn(R"({"Name": "Group", "Children": [
        {"Name": "Near", "AnimStateMachine": "walk", "LODObject": {"Animator": "Near"}},
        {"Name": "Far", "AnimStateMachine": "walk", "LODObject": {"Animator": "Far"}}],
        "LodGroup": {}, "LODGroupEX": {"LODObjects": ["Near", "Far"]}, "LODAnimator": {}})");
    RunFrames();
    auto& ex = *group.GetComponent<LODGroupEX>();
    auto& near = *group.FindDescendant("Near")->GetComponent<Engine::AnimStateMachine>();
    auto& far = *group.FindDescendant("Far")->GetComponent<Engine::AnimStateMachine>();

    // Nothing is recorded before the first level: its animator keeps its own values.
    ex.SetLevel(0);
    EXPECT_EQ(group.GetComponent<LODAnimator>()->Current(), &near);
    EXPECT_FLOAT_EQ(near.GetFloat("Speed"), 0.25f);

    // All three differ from what Far starts with (0.25, false, Idle), so Far can only show them if
    // they were carried over.
    near.SetFloat("Speed", 0.75f);
    near.SetBool("Armed", true);
    near.Play("Run");
    RunFrames(3);
    // Read before the switch. Far takes the state up from this time and may advance in the frame
    // that follows, hence "at least" below.
    const float time = near.CurrentState().NormalizedTime;
    ex.SetLevel(1);
    RunFrames();
    EXPECT_FLOAT_EQ(far.GetFloat("Speed"), 0.75f);
    EXPECT_TRUE(far.GetBool("Armed"));
    EXPECT_EQ(far.CurrentState().Name, "Run");
    EXPECT_GE(far.CurrentState().NormalizedTime, time);
}

} // namespace
} // namespace Dravik::ZQ
