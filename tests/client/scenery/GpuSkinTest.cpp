/*
 * Plays baked animation clips on plain mesh renderers and reads the frame column back from the
 * renderer's `_TimeFrame` override. The fixture writes a small atlas with one clip, which the
 * looping GpuSkinCtrl, the one-shot GpuSkinPlayer and the crowd spawner share. Controllers are
 * also kept in a static list that outlives a single object, so their removal from it is checked as
 * well.
 */
#include "client/scenery/GpuSkin.h"
#include "client/scenery/TestComponents.h"
#include "engine/core/Scene.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "tests/client/scenery/SceneryTest.h"

namespace Dravik::ZQ {
namespace {

using testing::Contains;
using testing::ElementsAre;

class GpuSkin : public Testing::SceneryTest {
protected:
    GpuSkin() {
        // One clip of 2 s and 40 frames that begins at column 100. The rate of 30 here differs
        // from the clip's own 40 / 2 = 20 on purpose for these tests: the looping member runs at
        // the first and the player at the second, so mixing them up shows.
        WriteContent("atlases/Test.json", R"({"Type": "AnimeAtlas", "FramePerSec": 30, "UvGroup": [
            {"Name": "Walk", "ClipLength": 2, "ClipFrameCount": 40, "BlockStartY": 12, "BlockStartX": 100}]})");
    }

    static SceneObject& Member(const std::string& fields) {
        return Spawn(R"({"Name": "Member", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"},
                         "GpuSkinCtrl": {"GpuMeshRender": "Member", "AnimePack": "atlases/Test", )" +
                     fields + "}}");
    }

    // Looks at the roots of the scenes, not at their children, which is where the crowd's cache
    // object is expected.
    static bool HasRoot(std::string_view name) {
        return std::ranges::any_of(Scenes::AllRoots(), [&](const SceneObject* root) { return root->Name() == name; });
    }

    static float TimeFrame(const SceneObject& member) {
        return member.RequireComponent<Engine::MeshRenderer>().Overrides.GetFloat("_TimeFrame");
    }
};

TEST_F(GpuSkin, AMemberLoopsItsClipFromItsShiftAndAWrongClipWritesNothing) {
    SceneObject& member = Member(R"("StartTimeShiftRatio": 0.5, "RenderColor": "#ff0000")");
    RunFrames(1);
    // A second into a clip of 2 s at 30 frames a second, from column 100.
    EXPECT_NEAR(TimeFrame(member), 130 + 30 * kFrameSeconds, 1e-3f);
    const auto& overrides = member.RequireComponent<Engine::MeshRenderer>().Overrides;
    EXPECT_EQ(overrides.GetFloat("_BlockStartY"), 12);
    EXPECT_EQ(overrides.GetColor("_Color"), Color::Red);
    // The clock stands at about 2.1 s by now. Past the clip's 2 s it wraps to about 0.1 s, which
    // is near column 103.
    RunSeconds(1.1);
    EXPECT_LT(TimeFrame(member), 110) << "it went round";

    // The atlas holds one clip, so index 1 is past its end. The member has to switch itself off
    // before it writes any override.
    SceneObject& wrong = Member(R"("AnimeId": 1)");
    RunFrames(2);
    EXPECT_FALSE(wrong.RequireComponent<GpuSkinCtrl>().IsEnabled());
    EXPECT_FALSE(wrong.RequireComponent<Engine::MeshRenderer>().Overrides.HasProperty("_TimeFrame"));

    // The count is taken while both members exist. It drops by 2, so the switched-off one was
    // still listed and leaves the list when it is destroyed.
    const size_t listed = GpuSkinManager::listCtrl().size();
    member.DestroyNow();
    wrong.DestroyNow();
    EXPECT_EQ(GpuSkinManager::listCtrl().size(), listed - 2);
}

TEST_F(GpuSkin, APlayerWaitsFromItsShiftAndStopsAtTheEndOfItsClip) {
    // The shift of 0.125 of a 2 s clip starts the clock at 0.25 s, which leaves 0.75 s of the 1 s
    // delay: 45 frames do not get past it and 47 do.
    auto& object = Spawn(R"({"Name": "Solo", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"},
        "GpuSkinPlayer": {"GpuMeshRenderGroup": ["Solo"], "AnimePack": "atlases/Test", "DelayTime": 1,
                          "StartTimeShiftRatio": 0.125}})");
    auto& player = object.RequireComponent<GpuSkinPlayer>();
    const auto& overrides = object.RequireComponent<Engine::MeshRenderer>().Overrides;
    RunFrames(45);
    EXPECT_FALSE(overrides.HasProperty("_TimeFrame")) << "still waiting: the clock starts at 0.25 s";
    RunFrames(2);
    ASSERT_TRUE(overrides.HasProperty("_TimeFrame"));
    // The clip's own rate: 40 frames over 2 s.
    EXPECT_NEAR(overrides.GetFloat("_TimeFrame"), 100 + 20 * kFrameSeconds, 0.35f);
    // Longer than the whole clip, so a player that looped would be back near column 100.
    RunSeconds(2.1);
    EXPECT_FALSE(player.IsPlaying());
    // The clip spans the columns from 100 to 140, so a value above 139 is its last frame.
    EXPECT_GT(overrides.GetFloat("_TimeFrame"), 139) << "the last frame stays";
}

TEST_F(GpuSkin, APlayerNamesWhatItsSetUpLacksAndStaysOff) {
    WriteContent("atlases/NoTable.json", R"({"Type": "AnimeAtlas"})");
    WriteContent("atlases/NoClips.json", R"({"Type": "AnimeAtlas", "UvGroup": []})");
    // From the third row on, each set-up supplies what the one before it lacked. A group with one
    // null entry is refused as a whole although "Solo" is valid, and an absent table and an empty
    // one have warnings of their own.
    const std::pair<const char*, const char*> cases[] = {
        {R"("AnimePack": "atlases/Test")", "No MeshRender."},
        {R"("GpuMeshRenderGroup": ["Solo", null], "AnimePack": "atlases/Test")", "Null MeshRender."},
        {R"("GpuMeshRenderGroup": ["Solo"])", "Miss AnimePack."},
        {R"("GpuMeshRenderGroup": ["Solo"], "AnimePack": "atlases/NoTable")", "Miss UvGroup."},
        {R"("GpuMeshRenderGroup": ["Solo"], "AnimePack": "atlases/NoClips")", "Miss Clip in UvGroup."},
    };
    for (const auto& [fields, warning] : cases) {
        SCOPED_TRACE(warning);
        TakeLog();
        auto& object = Spawn(std::string(R"({"Name": "Solo", "MeshRenderer": {"Mesh": "meshes/Cube"},
                                             "GpuSkinPlayer": {)") +
                             fields + "}}");
        EXPECT_THAT(TakeLog(), Contains(warning));
        EXPECT_FALSE(object.RequireComponent<GpuSkinPlayer>().IsEnabled());
        // Removed before the next row spawns another "Solo", because the group refers to its
        // renderer by that name.
        object.DestroyNow();
    }
}

TEST_F(GpuSkin, ACrowdFillsItsRowsOneByOneAndDropsItsCache) {
    WriteContent("templates/Member.json", R"({"Name": "Member", "MeshRenderer": {"Mesh": "meshes/Cube",
        "Material": "materials/Lit"}, "GpuSkinCtrl": {"GpuMeshRender": "Member", "AnimePack": "atlases/Test"}})");
    auto& crowd = Spawn(R"({"SpawnSkinModel": {"SourceTemplate": "templates/Member", "WidthCount": 2, "DeepCount": 2,
                                               "EveryDelayTime": 0.05}})")
                      .RequireComponent<SpawnSkinModel>();
    // Four members at 0.05 s apart need about 0.2 s, so the crowd is complete here while its cache
    // is still alive.
    RunSeconds(0.3);
    std::vector<std::pair<std::string, Vec3>> made;
    for (const auto& member : crowd.Spawned())
        made.emplace_back(member->Name(), member->Position());
    // Counting members from 0, x is 0.5 times the number and z switches between 0 and 2. Member 3
    // thus stands at (1.5, 0, 2).
    EXPECT_THAT(made, ElementsAre(std::pair("_Cache___Member_1", Vec3(0, 0, 0)),
                                  std::pair("_Cache___Member_2", Vec3(0.5f, 0, 2)),
                                  std::pair("_Cache___Member_3", Vec3(1, 0, 0)),
                                  std::pair("_Cache___Member_4", Vec3(1.5f, 0, 2))));
    EXPECT_TRUE(HasRoot("_Cache___Member"));
    // Clears what spawning wrote, so the message looked for below comes from the second that
    // follows.
    TakeLog();
    RunSeconds(1);
    EXPECT_FALSE(HasRoot("_Cache___Member")) << "gone 1.2 s after the start";
    EXPECT_THAT(TakeLog(), Contains("delete cache==_Cache___Member"));
}

} // namespace
} // namespace Dravik::ZQ
