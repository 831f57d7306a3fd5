#include "client/assets/AssetsModule.h"
#include "client/effects/EffectPack.h"
#include "client/effects/EffectsModule.h"
#include "client/rendering/RenderingModule.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

class EffectFade : public Testing::HostTest {
protected:
    EffectFade() {
        Engine::RegisterRender(Types());
        RegisterRendering(Types());
        RegisterAssets(Types());
        RegisterEffects(Types());
    }
};

// A fading effect scales each mesh's own alpha, so a glow authored half clear fades from half, and a reused effect
// shows that authored alpha again, not an opaque surface.
TEST_F(EffectFade, FadesAgainstEachMeshsAuthoredAlphaAndGivesItBackWhenReused) {
    SceneObject& spark = Spawn(R"({"Name": "Spark", "Children": [
        {"Name": "Glow", "MeshRenderer": {"Mesh": "meshes/Quad", "Material": "materials/Lit"}}]})");
    const auto material = spark.FindChild("Glow")->RequireComponent<Engine::MeshRenderer>().OwnMaterial();
    material->SetColor("_Color", Color(1, 0.5f, 0.2f, 0.5f));
    Effect effect;
    ASSERT_TRUE(effect.Initialize(&spark, nullptr));

    effect.Stop(true);
    RunSeconds(0.25);
    EXPECT_NEAR(material->GetColor("_Color").A, 0.25f, 0.03f) << "half way from the authored half";
    RunSeconds(0.5);
    EXPECT_EQ(material->GetColor("_Color").A, 0);
    effect.Restore();
    EXPECT_FLOAT_EQ(material->GetColor("_Color").A, 0.5f);
    EXPECT_EQ(material->GetColor("_Color").R, 1) << "the colour itself is left alone";
}

} // namespace
} // namespace Dravik::ZQ
