/*
 * Tests a soft body that takes over the drawing of a skinned mesh: while it is enabled, the skin
 * wears a proxy material and the body's own renderer shows the baked mesh with the skin's first
 * material. The fixture builds a one-bone grid skin with the soft body on a child object. The
 * cases switch the body on and off, hit it and wait for it to settle, and take away what it needs,
 * checking that the skin gets its material back or keeps it.
 */
#include "client/scenery/SoftSkinDeform.h"
#include "engine/assets/Resources.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/client/scenery/SceneryTest.h"

namespace Dravik::ZQ {
namespace {

class SoftSkin : public Testing::SceneryTest {
protected:
    SoftSkin() {
        Spawn(R"({"Name": "Eye", "Position": [0, 1, -3], "Camera": {}})").LookAt(Vec3(0));
        DeformUtility::RefreshConfig();
    }

    /// A grid that one bone carries, with a soft body under it unless `withBody` is false.
    SoftSkinDeform* Skin(bool withTarget = true, std::vector<std::shared_ptr<Engine::Material>> materials = {}) {
        auto& object = SceneObject::Create("Skin");
        // The object stays inactive while it is put together, so the soft body is not enabled
        // before its target, mesh, bones and materials are set. Activating it at the end is what
        // starts the takeover.
        object.SetActive(false);
        auto& bone = SceneObject::Create("Bone", &object);
        _skin = &object.AddComponent<Engine::SkinnedMeshRenderer>();
        // The grid is copied because the loaded mesh is shared, and the lines below give it a
        // name, bone weights and a bind pose.
        auto mesh = std::make_shared<Mesh>(*Engine::Resources::Load<Mesh>("meshes/Grid"));
        mesh->SetAssetName("Sheet");
        // Each vertex hangs with full weight on bone 0, the one entry in both the bind poses and
        // the bone list.
        mesh->Skin.assign(mesh->VertexCount(), Engine::BoneWeights{{0, 0, 0, 0}, {1, 0, 0, 0}});
        mesh->BindPoses = {Mat4(1)};
        _skin->SetSharedMesh(mesh);
        _skin->SetBones({&bone});
        if (materials.empty())
            _skin->SetSharedMaterial(Engine::Resources::Load<Engine::Material>("materials/Lit"));
        else
            _skin->SetSharedMaterials(std::move(materials));
        auto& soft = SceneObject::Create("Soft", &object).AddComponent<SoftSkinDeform>();
        if (withTarget)
            soft.TargetSkin = _skin;
        object.SetActive(true);
        return &soft;
    }

    // Points to the skin of the latest Skin() call; a second call in the same test replaces it.
    Engine::SkinnedMeshRenderer* _skin = nullptr;
};

TEST_F(SoftSkin, TheBakeIsDrawnWhileTheSkinWearsTheProxy) {
    SoftSkinDeform& soft = *Skin();
    const auto lit = Engine::Resources::Load<Engine::Material>("materials/Lit");
    auto& own = soft.Owner().RequireComponent<Engine::MeshRenderer>();
    // The second round shows that enabling again repeats the takeover and that the original
    // material, not the proxy, was what got remembered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(_skin->SharedMaterial()->AssetName(), "ProxySkin_mat");
        EXPECT_TRUE(own.IsEnabled());
        EXPECT_EQ(own.SharedMaterial(), lit);
        soft.SetEnabled(false);
        EXPECT_EQ(_skin->SharedMaterial(), lit);
        EXPECT_FALSE(own.IsEnabled());
        soft.SetEnabled(true);
    }
    EXPECT_EQ(soft.WorkMesh()->AssetName(), "Bake_Sheet");
}

// Only the first material hides behind the proxy; the later ones the skin still draws, so the bake does not.
TEST_F(SoftSkin, TheBakeTakesOnlyTheSkinsFirstMaterial) {
    const auto lit = Engine::Resources::Load<Engine::Material>("materials/Lit");
    const auto polished = Engine::Resources::Load<Engine::Material>("materials/Polished");
    SoftSkinDeform& soft = *Skin(true, {lit, polished});
    auto& own = soft.Owner().RequireComponent<Engine::MeshRenderer>();
    EXPECT_EQ(own.SharedMaterials(), (std::vector{lit}));
    // This has to stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(_skin->SharedMaterials().size(), 2u);
    EXPECT_EQ(_skin->SharedMaterials()[0]->AssetName(), "ProxySkin_mat");
    EXPECT_EQ(_skin->SharedMaterials()[1], polished);
}

TEST_F(SoftSkin, AHitBendsThePoseThatIsDrawnAndTheSpringReturnsIt) {
    SoftSkinDeform& soft = *Skin();
    soft.ElasticScale = 200;
    soft.Damping = 0.1f;
    soft.AnimeLifeTime = 3;
    Capture();
    // The positions are copied, so later bakes into the work mesh cannot change the rest pose they
    // are compared with.
    const std::vector<Vec3> rest = soft.WorkMesh()->Positions();
    ASSERT_FALSE(rest.empty());
    const Vec3 hit[] = {Vec3(0, 0.05f, 0)};
    soft.SetHitForce(hit, Vec3(0, -3, 0));
    // Five steps of 1/50 s let the hit act for 0.1 s, while the body is still away from rest.
    Steps(5);
    Capture();
    EXPECT_GT(LargestDistance(soft.WorkMesh()->Positions(), rest), 0.02f);
    ASSERT_TRUE(RunUntil([&] { return !soft.IsRunning(); }, 400));
    Capture();
    EXPECT_LT(LargestDistance(soft.WorkMesh()->Positions(), rest), 1e-3f);
}

// There are two ways to fail: no target skin, and a config that names no proxy shader. In both the
// component ends up disabled and adds no renderer of its own.
TEST_F(SoftSkin, WithoutSkinOrProxyShaderTheSkinIsLeftAsItWas) {
    const auto lit = Engine::Resources::Load<Engine::Material>("materials/Lit");
    SoftSkinDeform* soft = Skin(false);
    EXPECT_FALSE(soft->IsEnabled());
    EXPECT_EQ(soft->Owner().GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(_skin->SharedMaterial(), lit);

    WriteContent("config/Bare.json", R"({"Type": "DeformPack"})");
    DeformUtility::_pathConfig = "config/Bare";
    // The constructor has already loaded the usual config, so it must be read again from the new
    // path. The fixture's teardown restores the path.
    DeformUtility::RefreshConfig();
    soft = Skin();
    EXPECT_FALSE(soft->IsEnabled());
    // Switching off a component that never took over must not hand back a material it did not
    // store.
    soft->SetEnabled(false);
    EXPECT_EQ(soft->Owner().GetComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(_skin->SharedMaterial(), lit);
}

} // namespace
} // namespace Dravik::ZQ
