/*
 * Exercises three helpers used in test scenes: one that toggles a group of objects frame by frame,
 * one that joins several skinned meshes into one, and one that rewrites material properties across
 * a model. Each case builds a small hierarchy, triggers the component or action and inspects the
 * resulting objects. The checks also cover what must stay untouched, such as materials with
 * another shader and the shared asset.
 */
#include "client/scenery/ModifyActions.h"
#include "client/scenery/TestComponents.h"
#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "tests/client/scenery/SceneryTest.h"

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

using TestScenes = Testing::SceneryTest;

TEST_F(TestScenes, ARandomStartFlipsOneObjectAFrameThenIdlesAFrame) {
    auto& root = Spawn(R"({"Children": [{"Name": "A"}, {"Name": "B"}, {"Name": "C"}],
                           "RandomStart": {"CtrlGroup": ["A", "B", "C"], "IntervalTime": 0.06}})");
    // Reads the objects' own active flags in the fixed order A, B, C.
    const auto states = [&] {
        std::vector<bool> active;
        for (const char* name : {"A", "B", "C"})
            active.push_back(root.FindChild(name)->IsActiveSelf());
        return active;
    };
    // A frame lasts about 1/60 s, so three frames make 0.05 s, short of the 0.06 s interval, and
    // the fourth passes it. Frames 4, 5 and 6 switch off A, B and C in turn, frame 7 changes
    // nothing, and frame 8 starts the next pass by switching A on again.
    RunFrames(3);
    EXPECT_THAT(states(), ElementsAre(true, true, true)) << "within the first interval";
    RunFrames(1);
    EXPECT_THAT(states(), ElementsAre(false, true, true));
    RunFrames(2);
    EXPECT_THAT(states(), ElementsAre(false, false, false));
    RunFrames(1);
    EXPECT_THAT(states(), ElementsAre(false, false, false)) << "the idle frame";
    RunFrames(1);
    EXPECT_THAT(states(), ElementsAre(true, false, false));
}

TEST_F(TestScenes, CombinedSkinsFollowOneBoneEachWithTheirWeights) {
    auto& rig = Spawn(R"({"Name": "Rig", "Children": [{"Name": "BoneA"}, {"Name": "BoneB", "Position": [2, 0, 0]},
        {"Name": "SkinA"}, {"Name": "SkinB", "Position": [2, 0, 0]}, {"Name": "Joined"}, {"Name": "Skinned"}]})");
    const auto cube = Engine::Resources::Load<Mesh>("meshes/Cube");
    std::vector<Ref<Engine::SkinnedMeshRenderer>> sources;
    for (const auto& [skin, bone] : {std::pair("SkinA", "BoneA"), std::pair("SkinB", "BoneB")}) {
        auto mesh = std::make_shared<Mesh>(*cube);
        // Both influences sit on bone 0 with unequal weights. Joining has to renumber the bones
        // yet keep 0.75 and 0.25 as they are.
        mesh->Skin.assign(mesh->VertexCount(), Engine::BoneWeights{{0, 0, 0, 0}, {0.75f, 0.25f, 0, 0}});
        mesh->BindPoses = {Mat4(1)};
        auto& renderer = rig.FindChild(skin)->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.SetSharedMesh(mesh);
        renderer.SetBones({rig.FindChild(bone)});
        sources.emplace_back(&renderer);
    }
    auto& check = rig.AddComponent<CheckSkin>();
    // Enabling is what runs the joining, so the component is held off until its sources and
    // targets are filled in.
    check.SetEnabled(false);
    check.SkinGroup = sources;
    check.NewObj = rig.FindChild("Joined");
    check.NewSkin = rig.FindChild("Skinned");
    // Drops the entries from the setup, so the final log check sees just what the joining wrote.
    TakeLog();
    check.SetEnabled(true);

    const auto& skinned = rig.FindChild("Skinned")->RequireComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_EQ(skinned.Bones().size(), 2u);
    const auto& weights = skinned.SharedMesh()->Skin;
    // The two sources are copies of one cube, so the joined mesh has twice its vertices. The last
    // vertex belongs to the second source, whose local bone 0 becomes 0 + 1 = 1.
    ASSERT_EQ(weights.size(), 2 * cube->VertexCount());
    EXPECT_EQ(weights.back().Bones, (std::array<uint16_t, 4>{1, 1, 1, 1})) << "the second source on bone 1";
    EXPECT_EQ(weights.back().Weights[0], 0.75f);
    EXPECT_EQ(skinned.SharedMesh()->AssetName(), "CombineAll_mesh");
    EXPECT_EQ(rig.FindChild("Joined")->RequireComponent<Engine::MeshRenderer>().SharedMesh->VertexCount(),
              2 * cube->VertexCount());
    EXPECT_THAT(TakeLog(), testing::Contains("New Bone Count==2"));
}

TEST_F(TestScenes, AMaterialActionChangesTheMatchingOwnMaterialsOfAModel) {
    auto& model = Spawn(R"({"Children": [
        {"Name": "Lit", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"}},
        {"Name": "Unlit", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Unlit"}}]})");
    ModifyMaterial action;
    action.RuleShader = Engine::Resources::Load<Engine::Shader>("shaders/Lit");
    // The unknown colour comes after a valid one and before the float work, which shows that a
    // missing property is skipped without ending the rest of the action.
    action.ColorWork = {{"_Color", Color::Red}, {"_NoSuchColour", Color::Blue}};
    action.FloatWork = {{"_Reflectivity", 0.5f}};
    action.SetupSceneObject(model);
    const auto& lit = model.FindChild("Lit")->RequireComponent<Engine::MeshRenderer>();
    const auto& unlit = model.FindChild("Unlit")->RequireComponent<Engine::MeshRenderer>();
    EXPECT_EQ(lit.SharedMaterial()->GetColor("_Color"), Color::Red);
    EXPECT_EQ(lit.SharedMaterial()->GetFloat("_Reflectivity"), 0.5f) << "the lacking colour is passed over";
    EXPECT_FALSE(lit.SharedMaterial()->HasProperty("_NoSuchColour"));
    EXPECT_EQ(unlit.SharedMaterial()->GetColor("_Color"), Color::White) << "another shader";
    // The action changes copies that belong to the model; writing to the loaded asset would
    // recolour other users of it.
    EXPECT_EQ(Engine::Resources::Load<Engine::Material>("materials/Lit")->GetColor("_Color"), Color::White)
        << "the shared material stays";

    // With no rule shader and the force flag set, the shader no longer filters, so the object
    // passed over before is changed too.
    action.RuleShader = nullptr;
    action.ForceAllShaderWork = true;
    action.SetupSceneObject(model);
    EXPECT_EQ(unlit.SharedMaterial()->GetColor("_Color"), Color::Red);
}

} // namespace
} // namespace Dravik::ZQ
