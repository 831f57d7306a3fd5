/*
 * Draws small scenes with the real renderer and compares single points of the picture with colours
 * worked out by hand. The eye is orthographic, stands at z = -10 and sees -4 to 4 on both axes; a
 * quad is 2 units wide unless a size is given. ColorAt draws the scene as it stands, so a change
 * made between two calls shows in the second. Where a picture cannot prove the point, a test
 * counts draws, collects log entries or listens to events. Several tests write their own shader
 * files to make hidden state, such as depth or a keyword, visible as a colour.
 */
#include "engine/assets/Resources.h"
#include "engine/core/EngineLog.h"
#include "engine/render/CommandList.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/GraphicsSupport.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/Texture.h"
#include "engine/render/culling/CullingGroup.h"
#include "engine/render/culling/LodGroup.h"
#include "engine/render/lighting/Atmosphere.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/shading/Shader.h"
#include "tests/engine/render/StageTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>

namespace Dravik::Engine {
namespace {

using Drawing = StageTest;

TEST_F(Drawing, ShowsFrontFacesWithXToTheRightAndYUp) {
    SceneObject& quad = AddQuad({2, 2, 0}, Paint(Color::Red)).Owner();
    EXPECT_TRUE(LooksLike(ColorAt(2, 2), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(-2, 2), Color::Black));
    EXPECT_TRUE(LooksLike(ColorAt(2, -2), Color::Black));

    // A negative scale on one axis reverses the winding of the triangles, so the renderer must
    // swap the side it culls.
    quad.SetLocalScale({-2, 2, 2});
    EXPECT_TRUE(LooksLike(ColorAt(2, 2), Color::Red)) << "mirroring keeps the front in front";
    // The quad turns about its own middle and stays in place, but its back now faces the eye and
    // is not drawn.
    quad.SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(LooksLike(ColorAt(2, 2), Color::Black));
}

TEST_F(Drawing, BlendsTransparentThingsFromBackToFrontUnlessOrdered) {
    // The nearest quad is added first, so drawing in the order of creation would give another
    // colour.
    AddQuad({0, 0, 1}, Paint(Color::Red.WithAlpha(0.5f)));
    Renderer& behind = AddQuad({0, 0, 2}, Paint(Color::Green.WithAlpha(0.5f)));
    AddQuad({0, 0, 3}, Paint(Color::Blue));
    AddQuad({0, 0, 4}, Paint(Color::White.WithAlpha(0.5f)));
    // The white quad is hidden by the opaque blue one. Half green over blue gives (0, 0.5, 0.5),
    // and half red over that (0.5, 0.25, 0.25).
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.5f, 0.25f, 0.25f}));

    // A higher order is drawn later whatever the depth: red over blue gives (0.5, 0, 0.5), and
    // green over that (0.25, 0.5, 0.25).
    behind.SortingOrder = 1;
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.25f, 0.5f, 0.25f}));
}

TEST_F(Drawing, SkipsWhatIsOutOfViewOnAHiddenLayerOrTooFar) {
    // Spans 2.9 to 4.9, so its left part is still in view; the next quad begins at 4.1, just past
    // the edge at 4.
    Renderer& seen = AddQuad({3.9f, 0, 0}, Paint(Color::Red));
    Renderer& aside = AddQuad({5.1f, 0, 0}, Paint(Color::Red));
    AddQuad({0, 0, 0}, Paint(Color::Red)).Owner().SetLayer(3);
    AddQuad({0, 0, 20}, Paint(Color::Red));
    // Bit 0 alone, which hides the quad on layer 3.
    Eye.CullingMask = {1};
    // The quad at z = 20 is 30 units from the eye, beyond this limit for layer 0.
    Eye.LayerCullDistances[0] = 25;
    int announcements = 0;
    for (Renderer* renderer : {&seen, &aside})
        renderer->OnWillDraw.Add([&](Camera&) { ++announcements; });

    RunFrames();
    // Of four quads one is left, with its two triangles.
    EXPECT_EQ(RenderSystem::Statistics().Draws, 1);
    EXPECT_EQ(RenderSystem::Statistics().Triangles, 2);
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(seen.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
}

TEST_F(Drawing, OwnMaterialsAndOverridesLeaveOtherRenderersAlone) {
    const auto shared = Paint(Color::Red);
    Renderer& copied = AddQuad({-3, 0, 0}, shared);
    AddQuad({0, 0, 0}, shared);
    // Overrides belong to the renderer, so the material it shares stays red for the others.
    AddQuad({3, 0, 0}, shared).Overrides.SetColor("_Color", Color::Blue);
    // Gives this renderer a copy of the shared material, so the change to green reaches no other
    // quad.
    const auto own = copied.OwnMaterial();
    own->SetColor("_Color", Color::Green);

    EXPECT_TRUE(LooksLike(ColorAt(-3, 0), Color::Green));
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(3, 0), Color::Blue));

    // Goes back to the shared material first, so the renderer has to recognise its earlier copy
    // when that returns.
    copied.SetSharedMaterial(shared);
    copied.SetSharedMaterial(own);
    EXPECT_EQ(copied.OwnMaterial(), own) << "a copy that is put back is not copied again";
}

TEST_F(Drawing, TexturesStartAtTheBottomLeftAndFollowChanges) {
    Texture drawn(2, 2);
    drawn.SetPixel(0, 0, Color::Red);
    drawn.SetPixel(1, 1, Color::Green);
    // PNG stores the top row first, so writing and reading must agree on turning the rows for red
    // to stay at the bottom left.
    const auto texture = Texture::Decode(drawn.EncodePng(), "drawn");
    // Point sampling keeps the four texels apart, and repeating lets the offset below run past the
    // edge.
    texture->SetSampling(TextureFilter::Point, TextureWrap::Repeat);
    const auto material = Paint(Color::White);
    material->Keywords.Enable("TEXTURE");
    material->SetTexture("_MainTex", texture);
    AddQuad({0, 0, 0}, material, 8);
    EXPECT_TRUE(LooksLike(ColorAt(-2, -2), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(2, 2), Color::Green));

    texture->SetPixel(1, 1, Color::Blue);
    // Half the width is one of the two texels. The point (2, -2) looks up u = 0.75 + 0.5 = 1.25,
    // which wraps to 0.25, the red texel; (-2, 2) looks up 0.75, the texel that has just turned
    // blue.
    material->SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_TRUE(LooksLike(ColorAt(2, -2), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(-2, 2), Color::Blue));
}

TEST_F(Drawing, AChangedMeshIsUploadedAndABrokenOneIsReported) {
    Mesh& mesh = *AddQuad({0, 0, 0}, Paint(Color::White)).SharedMesh;
    ASSERT_TRUE(LooksLike(ColorAt(0, 0), Color::White));
    // One unit in the mesh is two on the stage because the quad is scaled by 2, so it now spans 1
    // to 3 and leaves the middle.
    for (Vec3& position : mesh.EditPositions())
        position.x += 1;
    mesh.EditColors().assign(4, Color::Cyan);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Black));
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::Cyan));

    // Three positions are left, while the triangles still name vertex 3. The mesh must be reported
    // instead of being drawn with an index past its end.
    mesh.EditPositions().pop_back();
    RunFrames();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("uses vertex 3 of 3")));
}

TEST_F(Drawing, LightsByAngleAndFogsByDistance) {
    Spawn(R"({"Atmosphere": {"AmbientColor": [0.2, 0.2, 0.2]}})");
    Spawn(R"({"Rotation": [0, 60, 0], "Light": {"Color": "#ff0000"}})");
    AddQuad({0, 0, 0}, Paint(Color::White, "Lit"), 0.5f);
    // The light meets the quad at 60 degrees, whose cosine is 0.5: red gets 0.2 + 0.5, and the
    // other channels keep the ambient 0.2.
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.7f, 0.2f, 0.2f}));

    AtmosphereSettings& atmosphere = Atmosphere::Current();
    atmosphere.Fog = FogMode::Linear;
    atmosphere.FogColor = Color::Blue;
    atmosphere.FogStart = 5;
    atmosphere.FogEnd = 15;
    // The quad is 10 units from the eye, halfway between the fog's start and end. Half of (0.7,
    // 0.2, 0.2) and half of blue make (0.35, 0.1, 0.6).
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.35f, 0.1f, 0.6f}));
}

TEST_F(Drawing, PointAndSpotLightsFadeWithTheirRangeAndCone) {
    Spawn(R"({"Atmosphere": {"AmbientColor": "#000000"}})");
    auto& point =
        Spawn(R"({"Position": [-2, 0, -1], "Light": {"Type": "Point", "Range": 3}})").RequireComponent<Light>();
    // Facing the stage, with a cone of 60 degrees: 30 on either side of its axis.
    Spawn(R"({"Position": [2, 0, -2], "Light": {"Type": "Spot", "Range": 10, "SpotAngle": 60, "Color": "#ff0000"}})");
    // A small quad to place and the colour its middle should show. The one under the point light
    // is 1 away with a range of 3, so it gets (2/3) squared = 4/9. The one in the spot's axis is 2
    // away with a range of 10, so it gets 0.8 squared = 0.64. The one above it lies 56 degrees off
    // the axis, outside the cone of 30 to either side.
    struct Probe {
        Vec3 At;
        Color Expected;
    };
    // The light reaches (1 - distance / range) squared of its colour, times the cosine of its incidence.
    const Probe probes[] = {
        {{-2, 0, 0}, Color::White * (4 / 9.0f)},
        {{-2, 2.5f, 0}, Color::Black},
        {{2, 0, 0}, Color::Red * 0.64f},
        {{2, 3, 0}, Color::Black},
    };
    for (const Probe& probe : probes)
        AddQuad(probe.At, Paint(Color::White, "Lit"), 0.25f);
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.At.x << ", " << probe.At.y);
        EXPECT_TRUE(LooksLike(ColorAt(probe.At.x, probe.At.y), probe.Expected));
    }

    // Shorter than the distance of 1 to the quad.
    point.Range = 0.5f;
    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Black)) << "out of reach";
    point.Range = 3;
    point.SetEnabled(false);
    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Black));
}

TEST_F(Drawing, CastsShadowsWhereTheQualityAllows) {
    Spawn(R"({"Atmosphere": {"AmbientColor": "#000000"}})");
    // Shines towards positive x and z in equal parts, so the shadow of the caster at x = -1, 3
    // units in front of the ground, falls around x = 2.
    Spawn(R"({"Rotation": [0, 45, 0], "Light": {"CastsShadows": true}})");
    MeshRenderer& ground = AddQuad({0, 0, 0}, Paint(Color::White, "Lit"), 8);
    AddQuad({-1, 0, -3}, Paint(Color::Red));
    // The cosine of 45 degrees, the angle at which the light meets the ground.
    const Color lit = Color::White * 0.707f;

    Quality::Current().Shadows = true;
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::Black));
    // The shadow is as high as its caster, from -1 to 1, so this point lies above it.
    EXPECT_TRUE(LooksLike(ColorAt(2, 2), lit));
    ground.ReceivesShadows = false;
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), lit)) << "it takes no shadows";
    ground.ReceivesShadows = true;
    // The ground makes way for a loose mesh of the same place and size, whose last argument turns
    // shadows off for it.
    ground.SetEnabled(false);
    RenderSystem::DrawMesh(Shape::Create(ShapeKind::Quad), ComposeMatrix(Vec3(0), kNoRotation, Vec3(8)),
                           Paint(Color::White, "Lit"), 0, {}, 0, nullptr, false);
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), lit)) << "a loose mesh that takes no shadows";
    ground.SetEnabled(true);
    Quality::Current().Shadows = false;
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), lit));
}

// The look's two tones and a model's own light hold with shadows as without them: a shadow takes away only the sun's
// part of the light, where a caster stands between the sun and the surface.
TEST_F(Drawing, ShadowsDarkenOnlyWhatTheyCoverAndLeaveTheLitSurfacesAsTheyAreWithoutShadows) {
    Spawn(R"({"Atmosphere": {"AmbientColor": "#404040"}})");
    Spawn(R"({"Rotation": [0, 45, 0], "Light": {"CastsShadows": true}})");
    // One shader to test, with the light set for all models or with light settings of the ground's
    // own.
    struct Case {
        const char* Shader;
        bool OwnLight;
    };
    const Case cases[] = {{"Lit", false}, {"Lit", true}, {"Character", false}, {"Character", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}{}", c.Shader, c.OwnLight ? " in its own light" : ""));
        Shader::Globals().SetColor("_GlobalModelShadeMapMulty", Color(0.5f, 0.5f, 0.5f));
        Shader::Globals().SetColor("_GlobalModelShadeColor", Color(0.05f, 0.02f, 0.1f));
        MeshRenderer& ground = AddQuad({0, 0, 0}, Paint(Color(1, 0.8f, 0.6f), c.Shader), 8);
        MeshRenderer& caster = AddQuad({-1, 0, -3}, Paint(Color::Red));
        // Set as overrides, so they reach the ground alone and end with it.
        if (c.OwnLight) {
            ground.Overrides.SetVector("_ModelLightDir", Vec4(0.3f, 0.2f, -1, 0));
            ground.Overrides.SetColor("_ModelLightColor", Color(0.6f, 0.7f, 0.9f));
            ground.Overrides.SetColor("_ModelShadeMapMulty", Color(0.4f, 0.4f, 0.6f));
            ground.Overrides.SetColor("_ModelShadeColor", Color(0.1f, 0, 0));
        }

        // The same two points are measured first without shadows. As in the test above, (2, 0)
        // lies in the caster's shadow and (2, 2) beside it.
        Quality::Current().Shadows = false;
        const Color litWithout = ColorAt(2, 2);
        const Color coveredWithout = ColorAt(2, 0);
        Quality::Current().Shadows = true;
        const Color lit = ColorAt(2, 2);
        const Color covered = ColorAt(2, 0);
        const auto text = [](Color color) {
            return fmt::format("({:.3f}, {:.3f}, {:.3f})", color.R, color.G, color.B);
        };
        EXPECT_TRUE(LooksLike(lit, litWithout)) << "shadows on " << text(lit) << ", off " << text(litWithout);
        EXPECT_TRUE(LooksLike(coveredWithout, litWithout)) << "without shadows nothing is covered";
        // Both limits of 0.1 are on the sum of the three channels.
        EXPECT_LT(covered.R + covered.G + covered.B, lit.R + lit.G + lit.B - 0.1f) << "the caster's shadow";
        EXPECT_GT(covered.R + covered.G + covered.B, 0.1f) << "a shadow keeps the shade's own light";

        ground.Owner().Destroy();
        caster.Owner().Destroy();
        // Lets the destruction take effect before the next case lays its quads in the same places.
        RunFrames();
        // Globals hold for all materials, so they must not outlast the case.
        Shader::Globals().Remove("_GlobalModelShadeMapMulty");
        Shader::Globals().Remove("_GlobalModelShadeColor");
    }
}

TEST_F(Drawing, TakesStencilStateFromProperties) {
    // This quad leaves no colour and no depth, just the value 7 in the stencil. Its queue puts it
    // before ordinary geometry, so the value is there when the green quad is tested.
    WriteContent("shaders/Window.glsl", R"(#include "Unlit.glsl"
        #pragma queue 1000
        #pragma colorwrite Off
        #pragma zwrite Off
        #pragma stencil Always 7 Replace)");
    AddQuad({-2, 0, 0}, Paint(Color::Red, "Window"));
    const auto masked = Paint(Color::Green);
    // The green quad covers the whole stage but passes only where the stencil holds 7, under the
    // window at x from -3 to -1. It lies behind the window, so depth written there would have
    // hidden it.
    masked->SetInt("_StencilTest", static_cast<int>(Comparison::Equal));
    masked->SetInt("_StencilRefVal", 7);
    AddQuad({0, 0, 1}, masked, 8);

    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Green));
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::Black));
}

TEST_F(Drawing, OnlyWhatComesWithinTheNearReachOfTheEyeIsDrawnWithTheNearKeyword) {
    // Turns the keyword into a colour: red when the renderer has switched it on, green otherwise.
    WriteContent("shaders/Near.glsl", R"(#include "include/Common.inc"
        #pragma keywords NEAR_EYE
        #ifdef VERTEX
        void main() { gl_Position = ClipPosition(WorldPosition()); }
        #endif
        #ifdef FRAGMENT
        void main() {
        #ifdef NEAR_EYE
            oColor = vec4(1.0, 0.0, 0.0, 1.0);
        #else
            oColor = vec4(0.0, 1.0, 0.0, 1.0);
        #endif
        }
        #endif)");
    // The eye stands at z = -10: the left quad's nearest edge is some 2.2 units from it, the right one 20.
    AddQuad({-2, 0, -8}, Paint(Color::White, "Near"));
    AddQuad({2, 0, 10}, Paint(Color::White, "Near"));
    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Green)) << "without a reach nothing is near";

    Shader::NearEyeReach = 5;
    // A reach of 5 takes in the left quad at 2.2 and not the right one at 20.
    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::Green));
    Shader::NearEyeReach = 2;
    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Green)) << "the whole quad lies beyond the reach";
    // The reach is static and would change the shader variants of later tests.
    Shader::NearEyeReach = 0;
}

TEST_F(Drawing, ACameraDrawsIntoATextureThatALaterOneShows) {
    // The order of -1 makes this camera draw before the eye, so its texture is finished when the
    // eye shows it. It stands at x = 100, far out of the eye's view.
    auto& first = Spawn(R"({"Position": [100, 0, -3], "Camera": {"Order": -1, "Background": "#0000ff"}})")
                      .RequireComponent<Camera>();
    first.TargetTexture = std::make_shared<RenderTexture>(32, 32, 24, TargetFormat::HighRange);
    // To the right of that camera's axis and above it, so red must appear in the upper right
    // quarter, with the blue background elsewhere.
    AddQuad({101, 1, 0}, Paint(Color::Red));
    const auto screen = Paint(Color::White, "Sprite");
    screen->SetTexture("_MainTex", first.TargetTexture);
    AddQuad({0, 0, 0}, screen, 8);

    EXPECT_TRUE(LooksLike(ColorAt(2, 2), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(-2, -2), Color::Blue));
}

TEST_F(Drawing, CommandListsGrabThePictureAndRedrawRenderers) {
    Renderer& quad = AddQuad({-2, 0, 0}, Paint(Color::Red));
    // Adds to the picture its grabbed copy with left and right swapped, so the red quad on the
    // left also appears on the right.
    WriteContent("shaders/Mirror.glsl", R"(#include "include/FullScreen.inc"
        uniform sampler2D _Grabbed;
        #ifdef FRAGMENT
        void main() { oColor = texture(_MainTex, vUv) + texture(_Grabbed, vec2(1.0 - vUv.x, vUv.y)); }
        #endif)");
    const auto list = std::make_shared<CommandList>();
    list->AddTemporary("_Grabbed", {-2, -2});
    // Copies the picture before it is changed; the mirror pass then reads this copy under the same
    // name.
    list->Blit(CameraTarget{}, PropertyId("_Grabbed"));
    list->Blit(CameraTarget{}, CameraTarget{}, Paint(Color::White, "Mirror"));
    // Half green over red gives (0.5, 0.5, 0) on the left. The mirrored image at x = 2 stays red,
    // as it was made before.
    list->DrawRenderer(&quad, Paint(Color::Green.WithAlpha(0.5f)));
    // Deliberately leaves the temporary target in force. The transparent quad drawn after the list
    // must still reach the camera's own picture.
    list->SetTarget(PropertyId("_Grabbed"));
    Eye.AddCommandList(CameraEvent::BeforeTransparent, list);
    AddQuad({0, 3, 0}, Paint(Color::White.WithAlpha(0.5f)));

    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), {0.5f, 0.5f, 0}));
    EXPECT_TRUE(LooksLike(ColorAt(2, 0), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(0, 3), Color::Gray)) << "the camera goes on with its own target";

    // The list still names the destroyed renderer, and the frame has to be drawn without it.
    quad.Owner().DestroyNow();
    EXPECT_TRUE(LooksLike(ColorAt(-2, 0), Color::Black));
}

TEST_F(Drawing, VolumesOverrideParameterByParameter) {
    AddQuad({0, 0, 0}, Paint(Color::White));
    // Without a mask that includes their layer the volumes would not reach this camera.
    Eye.PostVolumeMask = LayerMask::All();
    auto& top = Spawn(R"({"PostVolume": {"Priority": 1, "Effects": [{"Type": "ColorGrading", "Exposure": -1}]}})")
                    .RequireComponent<PostVolume>();
    Spawn(R"({"PostVolume": {"Effects": [{"Type": "ColorGrading", "Exposure": -3, "Filter": "#ff0000"}]}})");
    // The exposure of -1 from the higher priority halves white. That volume sets no filter, so the
    // red one of the lower volume still applies.
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.5f, 0, 0}));

    // Half weight puts the exposure midway between -3 and -1; at -2 a quarter of the light is
    // left.
    top.Weight = 0.5f;
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), {0.25f, 0, 0}));

    top.Weight = 1;
    // The picture is (0.5, 0, 0) before this step, and red counts for about 0.3 of the brightness,
    // so the grey is 0.15. Drawing at half scale must not change the colour.
    top.FindEffect<ColorGrading>()->Saturation.Override(-100);
    Quality::SetRenderScale(0.5f);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::White * 0.15f));

    // Bars the effect by its type, whatever the volumes say, so exposure, filter and saturation
    // all fall away.
    PostVolume::SetEffectAllowed(typeid(ColorGrading), false);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::White));
}

TEST_F(Drawing, ColourEffectsInARowShareOnePassThatClampsEachStepAsAPictureWould) {
    AddQuad({0, 0, 0}, Paint(Color::White));
    Eye.PostVolumeMask = LayerMask::All();
    Spawn(R"({"PostVolume": {"Effects": [{"Type": "ColorGrading", "Exposure": -1}]}})");
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Gray));
    // The count with grading alone, to which the glow's own draws are added below.
    const int gradedDraws = RenderSystem::Statistics().Draws;

    // White with a glow over it would be more than one, which a picture between passes keeps as one: graded, gray.
    Spawn(R"({"PostVolume": {"Effects": [{"Type": "Bloom", "Intensity": 1, "Threshold": 0},
                                        {"Type": "Vignette", "Intensity": 0.5, "Color": "#ff0000"}]}})");
    // Without the clamp, white and its glow could add up to 2, and the grading would halve that to
    // white instead of gray.
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Gray)) << "the vignette leaves the middle alone";
    // One draw extracts the bright parts and two blur them. Laying on the glow, grading and
    // vignette share the pass that was already counted.
    EXPECT_EQ(RenderSystem::Statistics().Draws, gradedDraws + 3) << "the glow's extraction and blurs, no more passes";
    EXPECT_GT(ColorAt(-3.9f, -3.9f).R, ColorAt(-3.9f, -3.9f).G) << "a corner takes the vignette's colour";
}

/// Lays its tint at half its strength over the picture in the colour pass, as an effect that works out a layer does.
class HalfLayer final : public PostEffectOf<HalfLayer> {
public:
    PostParameter<Color> Tint{this, "Tint", Color::White};

    int Order() const override { return 50; }
    // For the case that the effect is drawn by itself: it passes itself as a list of one to the
    // shared colour pass, so both ways give the same picture. The local pointer is needed because
    // the list is made from its address.
    void Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const override {
        const PostEffect* self = this;
        DrawColorPass(painter, camera, source, {&self, 1});
    }
    bool SharesColorPass() const override { return true; }
    // Fills in the material of the shared pass instead of drawing. A single texel covers the whole
    // picture, and its alpha of 128 out of 255 hides about half of what lies below.
    void PrepareColorPass(Painter&, const Camera&, const std::shared_ptr<RenderTexture>&,
                          Material& pass) const override {
        // Colours run from 0 to 1 and texels from 0 to 255, so 1 becomes 255.
        const auto byte = [](float value) { return static_cast<uint8_t>(RoundToInt(value * 255)); };
        const Color tint = Tint.Value();
        LayOver(pass,
                std::make_shared<Texture>(1, 1, std::vector{byte(tint.R), byte(tint.G), byte(tint.B), uint8_t{128}}),
                Vec2(1, 1));
    }
};

TEST_F(Drawing, ALayerLaidOverInTheColourPassIsWhatTheBloomGlowsFrom) {
    struct Case {
        const char* Why;
        Color Picture, Layer;
        std::optional<float> BloomThreshold;
        Color Expected;
    };
    // An empty threshold means no bloom. In the second case the gray of 0.5 glows by 0.5 more and
    // becomes white. In the third the layer has brought white down to 0.5, below the threshold of
    // 0.9; a bloom that looked at the picture without the layer would still glow.
    const Case cases[] = {
        {"half of the black hidden under half of the white", Color::Black, Color::White, std::nullopt, Color::Gray},
        {"the gray glows as much again", Color::Black, Color::White, 0.0f, Color::White},
        {"half of the white hidden, too dim to glow", Color::White, Color::Black, 0.9f, Color::Gray},
    };
    Eye.PostVolumeMask = LayerMask::All();
    for (const Case& with : cases) {
        SCOPED_TRACE(with.Why);
        // Wider than the view of 8 units, so the glow is even over the whole picture.
        MeshRenderer& quad = AddQuad({0, 0, 0}, Paint(with.Picture), 20);
        auto& volume = Spawn(R"({"PostVolume": {}})").RequireComponent<PostVolume>();
        volume.AddEffect<HalfLayer>().Tint.Override(with.Layer);
        // Draws once without the bloom, so that the count below shows what the bloom adds.
        Capture();
        const int layerDraws = RenderSystem::Statistics().Draws;
        if (with.BloomThreshold) {
            auto& bloom = volume.AddEffect<Bloom>();
            bloom.Intensity.Override(1);
            bloom.Threshold.Override(*with.BloomThreshold);
        }
        EXPECT_TRUE(LooksLike(ColorAt(0, 0), with.Expected));
        if (with.BloomThreshold) {
            EXPECT_EQ(RenderSystem::Statistics().Draws, layerDraws + 3) << "the glow's extraction and blurs, no more";
        }
        // Destroyed at once, since the next case spawns its own quad and volume straight away.
        volume.Owner().DestroyNow();
        quad.Owner().DestroyNow();
    }
}

// A post-effect shader that lacks a pass (a replaced file, say) leaves out the steps that need it, with one warning,
// and the frame goes on: without the shared pass the picture is shown as drawn, without the blur the glow is missing.
TEST_F(Drawing, AnEffectsShaderWithoutAPassLeavesOutItsStepsWithOneWarning) {
    struct Case {
        const char* Passes;
        Color Expected;
    };
    // Without the colour pass neither glow nor grading happens and white stays white. Without the
    // blur that pass still halves white to gray, and the glow texture falls back to black, which
    // adds nothing.
    const Case cases[] = {
        {"#pragma pass BloomExtract\n#pragma pass Blur\n", Color::White},
        {"#pragma pass BloomExtract\n#pragma pass Color\n", Color::Gray},
    };
    for (const Case& with : cases) {
        SCOPED_TRACE(with.Passes);
        // Drops the shader that may be loaded already, so the file written next is the one that is
        // read.
        Resources::UnloadUnused();
        // The colour pass halves the picture and adds the glow. The other passes paint blue, so a
        // glow that got through by mistake would tint the result.
        WriteContent("shaders/PostEffects.glsl", std::string(R"(#include "include/FullScreen.inc"
            #pragma texture _GlowTex black
            )") + with.Passes + R"(
            #ifdef FRAGMENT
            void main() {
            #ifdef PASS_Color
                oColor = texture(_MainTex, vUv) * 0.5 + texture(_GlowTex, vUv);
            #else
                oColor = vec4(0.0, 0.0, 1.0, 1.0);
            #endif
            }
            #endif)");
        std::vector<std::string> warnings;
        // The callback fills a local list, so it is removed again before that list goes out of
        // scope.
        const auto token = EngineLog::OnEntry.Add([&](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Warning)
                warnings.push_back(text);
        });
        AddQuad({0, 0, 0}, Paint(Color::White));
        Eye.PostVolumeMask = LayerMask::All();
        auto& volume = Spawn(R"({"PostVolume": {"Effects": [{"Type": "Bloom", "Intensity": 1, "Threshold": 0},
                                                            {"Type": "ColorGrading", "Exposure": -1}]}})");
        EXPECT_TRUE(LooksLike(ColorAt(0, 0), with.Expected));
        EXPECT_TRUE(LooksLike(ColorAt(0, 0), with.Expected)) << "a second frame";
        EngineLog::OnEntry.Remove(token);
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("has no pass"))) << "once, for the missing pass";
        volume.DestroyNow();
    }
}

TEST_F(Drawing, SmoothsEdgesWithTheAntiAliasingSamplesInForce) {
    // A square turned on its corner has only slanted edges, whose pixels are partly covered.
    AddQuad({0, 0, 0}, Paint(Color::Red), 4).Owner().SetEulerAngles({0, 0, 45});
    // Counts the pixels that are neither clearly red nor clearly black, that is, those an edge
    // covers in part.
    const auto partlyCovered = [] {
        const auto picture = Capture();
        int count = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                const float red = picture->PixelAt(x, y).R;
                count += red > 0.05f && red < 0.95f ? 1 : 0;
            }
        }
        return count;
    };
    struct Case {
        int Samples;
        bool WithDetour;
        bool Smooth;
    };
    // Smoothing needs more than one sample, and it must hold when the camera also makes a depth
    // texture, which is the detour. That detour alone must not soften anything.
    for (const Case& c : {Case{0, false, false}, Case{4, false, true}, Case{4, true, true}, Case{1, true, false}}) {
        Quality::Current().AntiAliasing = c.Samples;
        Eye.MakesDepthTexture = c.WithDetour;
        const int mixed = partlyCovered();
        EXPECT_EQ(mixed > 8, c.Smooth) << c.Samples << " samples: " << mixed << " mixed pixels";
        EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Red));
        // The turned square reaches 4 / 1.414 = 2.8 units along the axes, so the corner of the
        // stage stays clear.
        EXPECT_TRUE(LooksLike(ColorAt(3.5f, 3.5f), Color::Black));
    }
    Quality::Current().AntiAliasing = 0;
}

TEST_F(Drawing, ReportsWhatTheDeviceCanDo) {
    const GraphicsSupport support = GraphicsSupport::Query();
    // What every OpenGL ES 3 device has.
    EXPECT_TRUE(support.TextureArrays);
    EXPECT_TRUE(support.VolumeTextures);
    // The standard promises at least 4 samples.
    EXPECT_GE(support.MaxSamples, 4);
    // Not part of version 3.0: compute shaders came with OpenGL ES 3.1.
    EXPECT_TRUE(support.Compute);
    EXPECT_FALSE(support.MotionVectors);
    EXPECT_EQ(support.AstcHdr4x4, support.AstcHdr8x8);
}

TEST_F(Drawing, ACameraWithPostProcessingOffIgnoresItsVolumesButNotItsMask) {
    AddQuad({0, 0, 0}, Paint(Color::White));
    Eye.PostVolumeMask = LayerMask::All();
    Spawn(R"({"PostVolume": {"Effects": [{"Type": "ColorGrading", "Exposure": -1}]}})");
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Gray));

    // The switch is kept apart from the mask, so turning it on again brings the same volumes back
    // without setting the mask anew.
    Eye.SetPostProcessing(false);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::White));
    EXPECT_EQ(Eye.PostVolumeMask, LayerMask::All());
    Eye.SetPostProcessing(true);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Gray));
}

TEST_F(Drawing, ACommandListDrawsIntoATemporaryTargetWithTheCamerasDepth) {
    // The red square in front leaves its depth; the blue one behind it fills the temporary target only around it.
    AddQuad({0, 0, 0}, Paint(Color::Red));
    const auto behind = std::make_shared<Mesh>(*Shape::Create(ShapeKind::Quad));
    for (const bool shared : {true, false}) {
        const auto list = std::make_shared<CommandList>();
        list->AddTemporary("_Scratch");
        if (shared)
            list->SetTargetWithCameraDepth(PropertyId("_Scratch"));
        else
            list->SetTarget(PropertyId("_Scratch"));
        // Clears the colour alone. Clearing the depth too would wipe out what the red square left
        // there in the shared case.
        list->ClearTarget(Color::Black, false);
        // Lies at z = 1, one unit behind the red square, and covers the whole view.
        list->DrawMesh(behind, ComposeMatrix({0, 0, 1}, Quat(1, 0, 0, 0), Vec3(8)), Paint(Color::Blue));
        // Brings the temporary target onto the screen, where its black hole or its blue can be
        // read.
        list->Blit(PropertyId("_Scratch"), CameraTarget{});
        EXPECT_EQ(list->UsesCameraDepth(), shared);
        Eye.AddCommandList(CameraEvent::AfterOpaque, list);

        EXPECT_TRUE(LooksLike(ColorAt(3, 3), Color::Blue));
        // With the camera's depth the square hides the blue and the cleared black remains; with a
        // depth of its own the target is blue throughout.
        EXPECT_TRUE(LooksLike(ColorAt(0, 0), shared ? Color::Black : Color::Blue)) << shared;
        // Otherwise this list would run again in the next round, next to the new one.
        Eye.RemoveCommandList(CameraEvent::AfterOpaque, *list);
    }
}

TEST_F(Drawing, PublishesTheDepthOfOpaqueGeometry) {
    // Shows the depth texture as grey, with 0 at the near end and 1 at the far end.
    WriteContent("shaders/ShowDepth.glsl", R"(#include "include/FullScreen.inc"
        uniform sampler2D _CameraDepthTexture;
        #ifdef FRAGMENT
        void main() { oColor = vec4(texture(_CameraDepthTexture, vUv).rrr, 1.0); }
        #endif)");
    Eye.MakesDepthTexture = true;
    Eye.NearClip = 0;
    Eye.FarClip = 20;
    const auto list = std::make_shared<CommandList>();
    list->Blit(CameraTarget{}, CameraTarget{}, Paint(Color::White, "ShowDepth"));
    Eye.AddCommandList(CameraEvent::AfterTransparent, list);
    AddQuad({0, 0, 0}, Paint(Color::Red));

    // The quad is 10 units from the eye in a range of 0 to 20, so its depth is 0.5. Where nothing
    // was drawn the depth stays at 1, which shows as white.
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Gray));
    EXPECT_TRUE(LooksLike(ColorAt(3, 0), Color::White));
}

TEST_F(Drawing, FullScreenPassesSeeTheEyeOfTheCameraTheyFollow) {
    // A pass that reconstructs the scene from the depth (the height fog) marches from the camera, not the origin.
    WriteContent("shaders/ShowEye.glsl", R"(#include "include/FullScreen.inc"
        #ifdef FRAGMENT
        void main() { oColor = vec4(_CameraPosition.x, _CameraPosition.y, -_CameraPosition.z / 10.0, 1.0); }
        #endif)");
    // Chosen so that each part of the position shows as a channel between 0 and 1: x and y
    // directly, and z as 10 / 10 = 1.
    Eye.Owner().SetPosition({0.25f, 0.75f, -10});
    const auto list = std::make_shared<CommandList>();
    list->Blit(CameraTarget{}, CameraTarget{}, Paint(Color::White, "ShowEye"));
    Eye.AddCommandList(CameraEvent::AfterTransparent, list);

    const Color expected{0.25f, 0.75f, 1.0f};
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), expected));
    // A second point far from the middle, since the eye's position must be the same for every
    // pixel of the pass.
    EXPECT_TRUE(LooksLike(ColorAt(3, -3), expected));
}

TEST_F(Drawing, ScreenLayersDrawInPixelsOverTheCameras) {
    struct Corner : ScreenLayer {
        void DrawOverScreen(Painter& painter) override {
            // Centred on (8, 8) and 16 wide, so it covers the pixels 0 to 15 on both axes. Pixel
            // 16 is the first one beside it.
            painter.Draw(*Shape::Create(ShapeKind::Quad), 0, ComposeMatrix({8, 8, 0}, kNoRotation, Vec3(16)),
                         *Paint(Color::Green, "Sprite"));
        }
    } corner;
    // Fills the view from just 1 unit in front of the eye, so the layer must come on top without
    // regard to depth.
    AddQuad({0, 0, -9}, Paint(Color::Red), 8);
    RenderSystem::AddLayer(corner);
    const auto picture = Capture();
    // The layer was registered by reference and is a local object, so it has to be taken out
    // before the test ends.
    RenderSystem::RemoveLayer(corner);

    EXPECT_TRUE(LooksLike(picture->PixelAt(15, 15), Color::Green));
    EXPECT_TRUE(LooksLike(picture->PixelAt(16, 15), Color::Red));
}

TEST_F(Drawing, LooseMeshesAndDebugLinesLastOneFrame) {
    DebugDraw::SetEnabled(true);
    DebugDraw::Line({-4, 2.06f, 0}, {4, 2.06f, 0}, Color::Green);
    RenderSystem::DrawMesh(Shape::Create(ShapeKind::Cube), Mat4(1), Paint(Color::Red));
    auto& elsewhere = SceneObject::Create("Elsewhere").AddComponent<Camera>();
    // This camera draws nothing itself and serves only as the one that the blue cube is meant for.
    elsewhere.SetEnabled(false);
    // Nearer to the eye than the red cube, so it would cover it if the eye drew it too.
    RenderSystem::DrawMesh(Shape::Create(ShapeKind::Cube), ComposeMatrix({0, 0, -2}, kNoRotation, Vec3(1)),
                           Paint(Color::Blue), 0, {}, 0, &elsewhere);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Red)) << "the blue one is for another camera";
    EXPECT_TRUE(LooksLike(ColorAt(0, 2.06f), Color::Green));

    RunFrames();
    // Neither the cubes nor the line were asked for again, so the new frame has nothing to draw.
    EXPECT_EQ(RenderSystem::Statistics().Draws, 0);
}

TEST_F(Drawing, ALodGroupShowsOneLevelByScreenHeight) {
    auto& group = SceneObject::Create().AddComponent<LodGroup>();
    group.Size = 2;
    // The red level lies behind the green one, so red can show only if green is left out.
    group.Levels = {{0.2f, {&AddQuad({0, 0, 1}, Paint(Color::Red))}},
                    {0.1f, {&AddQuad({0, 0, 0}, Paint(Color::Green))}}};
    for (const auto& [halfView, expected] :
         {std::pair(4.0f, Color::Red), {8.0f, Color::Green}, {12.0f, Color::Black}}) {
        // The group's share of the height is 2 / (2 * half view). For 4 that is 0.25, above 0.2,
        // so the first level shows; for 8 it is 0.125, above 0.1, so the second does; for 12 it is
        // 0.083 and nothing is shown.
        Eye.OrthographicSize = halfView;
        EXPECT_TRUE(LooksLike(ColorAt(0, 0), expected)) << halfView;
    }
    // With the group off both quads are drawn, and the nearer green one covers the red.
    group.SetEnabled(false);
    EXPECT_TRUE(LooksLike(ColorAt(0, 0), Color::Green));
}

TEST_F(Drawing, ACullingGroupReportsChangesOnly) {
    CullingGroup group;
    group.TargetCamera = &Eye;
    // Two limits make three bands: 0 up to 15, 1 up to 30 and 2 beyond.
    group.Distances = {15, 30};
    std::vector<std::tuple<int, bool, int>> reports;
    group.OnStateChanged.Add(
        [&](int index, CullingState state) { reports.emplace_back(index, state.IsVisible, state.Band); });
    group.Add({{0, 0, 0}, 1});
    // Begins at x = 4.5, outside the view, and lies about 20 units away in band 1. A hidden sphere
    // is still reported once, when it is first seen to.
    group.Add({{5.5f, 0, 10}, 1});
    // The second frame changes nothing and must add no report.
    RunFrames(2);
    // The remaining sphere moves down to index 0. That alone is no change of state, so the next
    // frame stays silent.
    group.Remove(0);
    RunFrames();
    // Now reaches in to x = 3.5 and lies 50 units from the eye, so it becomes visible in band 2.
    group.Sphere(0) = {{4.5f, 0, 40}, 1};
    RunFrames();

    EXPECT_THAT(reports, testing::ElementsAre(std::tuple(0, true, 0), std::tuple(1, false, 1), std::tuple(0, true, 2)));
}

TEST_F(Drawing, ProjectsBothWaysAndAgreesWithThePicture) {
    Eye.IsOrthographic = false;
    // Uses the right half of the screen and a tilted eye, so a projection that ignored the
    // viewport's offset or the rotation would miss the quad.
    Eye.Viewport = {0.5f, 0, 0.5f, 1};
    Eye.Owner().SetEulerAngles({10, -5, 0});
    const Vec3 point{0.5f, -1, 0};
    AddQuad(point, Paint(Color::Red), 0.6f);

    const Vec3 onScreen = Eye.WorldToScreen(point);
    EXPECT_TRUE(LooksLike(Capture()->PixelAt(FloorToInt(onScreen.x), FloorToInt(onScreen.y)), Color::Red));
    // The z of the screen position carries the depth, which is what lets the way back find the
    // same point.
    EXPECT_LT(Distance(Eye.ScreenToWorld(onScreen), point), 0.001f);
    const Ray ray = Eye.ScreenRay(Vec2(onScreen));
    // The ray must pass through the point, so going along it by the distance from its origin
    // arrives there.
    EXPECT_LT(Distance(ray.PointAt(Distance(ray.Origin, point)), point), 0.001f);
    // A point behind the eye has a negative z, by which a caller can tell it from one in front.
    EXPECT_LT(Eye.WorldToViewport({0, 0, -20}).z, 0);

    // The plane takes the place of the near plane. For (1, 0, 5) it gives 0.8 * 5 - 4 = 0, so the
    // point lies on it and projects to z = -1, the near end in OpenGL; (1, 0, 6) lies beyond it.
    const Mat4 oblique = Eye.ObliqueProjection({0, 0.6f, 0.8f, -4});
    EXPECT_NEAR(ProjectPoint(oblique, {1, 0, 5}).z, -1, 0.001f);
    EXPECT_GT(ProjectPoint(oblique, {1, 0, 6}).z, -1);
}

} // namespace
} // namespace Dravik::Engine
