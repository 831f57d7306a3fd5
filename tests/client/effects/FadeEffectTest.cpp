/*
 * Runs fades on spawned meshes and checks the material's alpha, its blend flag and whether the
 * renderer is on. A fade-out lowers alpha to 0 and then switches the renderer off, while a fade-in
 * switches it on at once and ends with blending off. The same meshes serve to check the timed
 * progress components and a destroy handler that waits for a fade before its object goes.
 */
#include "client/effects/FadeEffect.h"
#include "client/effects/ArtComponents.h"
#include "client/effects/DestroyHandler.h"
#include "client/effects/EffectsModule.h"
#include "client/rendering/RenderingModule.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/host/HostTest.h"

namespace Dravik::ZQ {
namespace {

class Fades : public Testing::HostTest {
protected:
    Fades() {
        Engine::RegisterRender(Types());
        RegisterRendering(Types());
        RegisterEffects(Types());
    }

    // Puts the extra JSON members after a mesh child. The format string already has the comma
    // before them, so the argument must hold at least one member. Doubled braces stand for single
    // ones in fmt.
    SceneObject& Block(std::string_view extra) {
        return Spawn(fmt::format(R"({{"Children": [{{"Name": "Mesh", "MeshRenderer": {{"Mesh": "meshes/Cube",
            "Material": "materials/Lit"}}}}], {}}})",
                                 extra));
    }
};

TEST_F(Fades, AFadeOutEndsHiddenAndAFadeInStartedDuringItEndsOpaque) {
    SceneObject& block = Block(R"("FadeEffect": {"FadeOutDuring": 1})");
    auto& fade = block.RequireComponent<FadeEffect>();
    auto& renderer = *block.FindInChildren<Engine::MeshRenderer>();
    bool finished = false;
    fade.FadeOut([&] { finished = true; });
    // At 0.45 s of a 1 s fade a linear alpha is about 0.55, inside the accepted range of 0.5 to
    // 0.7.
    RunSeconds(0.45);
    const auto material = renderer.OwnMaterial();
    EXPECT_NEAR(material->GetColor("_Color").A, 0.6f, 0.1f);
    EXPECT_EQ(material->GetInt("_UseAlphaBlend"), 1);
    // The total is now 1.15 s, past the fade's end: the callback has run, alpha is exactly 0 and
    // the renderer is off.
    RunSeconds(0.7);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_EQ(material->GetColor("_Color").A, 0);

    fade.FadeOut();
    RunSeconds(0.3);
    EXPECT_LT(material->GetColor("_Color").A, 1);
    // Starts while the fade-out still has about 0.7 s to go. The renderer must be on as soon as
    // the call returns, since a hidden one would show nothing of the fade-in.
    fade.FadeIn(0.4f, {});
    EXPECT_TRUE(renderer.IsEnabled());
    // Longer than the 0.4 s fade-in, yet the interrupted fade-out would still be running at this
    // point. An alpha of exactly 1 shows that it no longer pulls the value down.
    RunSeconds(0.6);
    EXPECT_EQ(material->GetColor("_Color").A, 1);
    EXPECT_EQ(material->GetInt("_UseAlphaBlend"), 0);
    EXPECT_FALSE(fade.IsFading());
}

TEST_F(Fades, ARendererMarkedAsExcludedKeepsItsColourAndStaysOn) {
    SceneObject& block = Spawn(R"({"FadeEffect": {"FadeOutDuring": 0.3}, "Children": [
        {"Name": "Body", "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"}},
        {"Name": "Halo", "PlayerRendererAlphaExcluder": {},
         "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit"}}]})");
    auto& body = *block.FindChild("Body")->GetComponent<Engine::MeshRenderer>();
    auto& halo = *block.FindChild("Halo")->GetComponent<Engine::MeshRenderer>();
    // One fade is started on the parent and reaches both children. Body going off shows that the
    // fade ran to its end, which gives the unchanged Halo its meaning.
    block.RequireComponent<FadeEffect>().FadeOut();
    RunSeconds(0.5);
    EXPECT_FALSE(body.IsEnabled());
    EXPECT_TRUE(halo.IsEnabled());
    EXPECT_EQ(halo.SharedMaterial()->GetColor("_Color").A, 1);
    EXPECT_EQ(halo.SharedMaterial()->GetInt("_UseAlphaBlend"), 0);
}

TEST_F(Fades, AProgressCountsInPhysicsStepsUpToOneOrInSeconds) {
    // Both objects run side by side: after 1 s the first stands at 1 / 2 = 0.5, and after 4 s both
    // are past their times and rest at 1 and 3.
    SceneObject& timed = Block(R"("MeshProgress": {"Progresstime": 2})");
    SceneObject& seconds = Block(R"("MeshProgressOneSec": {"_progresstime": 3})");
    RunSeconds(1);
    const auto progressOf = [](SceneObject& object) {
        return object.FindInChildren<Engine::MeshRenderer>()->OwnMaterial()->GetFloat("_Progress");
    };
    EXPECT_NEAR(progressOf(timed), 0.5f, 0.05f);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(progressOf(timed), 1);
    EXPECT_FLOAT_EQ(progressOf(seconds), 3) << "seconds, not a fraction";
}

TEST_F(Fades, ADestroyHandlerFadesItsObjectOutBeforeDestroyingIt) {
    // The handler finds its fade by object name, so "_fadeEffect" has to match the "Name" given to
    // the same object.
    SceneObject& block =
        Block(R"("Name": "Box", "FadeEffect": {"FadeOutDuring": 1}, "DestroyHandler": {"_fadeEffect": "Box"})");
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, when the
    // plain reference must no longer be used.
    const Ref<SceneObject> alive = &block;
    block.RequireComponent<DestroyHandler>().Destroy();
    RunSeconds(0.5);
    EXPECT_TRUE(alive) << "It stays while it fades.";
    // 1.2 s have passed since Destroy was called, more than the 1 s fade, so the object must be
    // gone.
    RunSeconds(0.7);
    EXPECT_FALSE(alive);

    SceneObject& plain = Block(R"("DestroyHandler": {})");
    const Ref<SceneObject> gone = &plain;
    plain.RequireComponent<DestroyHandler>().Destroy();
    RunFrames(1);
    EXPECT_FALSE(gone) << "Without a fade it goes at once.";
}

} // namespace
} // namespace Dravik::ZQ
