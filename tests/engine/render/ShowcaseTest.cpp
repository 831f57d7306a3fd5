/*
 * Renders one scene that uses sky, fog, shadows, lit meshes, particles, a line and post effects at
 * once, and checks a few robust facts about the picture. The scene is a JSON text spawned as a
 * single object, with its children found by name afterwards. The checks compare channels and
 * counts rather than exact colours, since light, fog and effects all shift the final values.
 */
#include "engine/math/ViewRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/engine/RenderTest.h"

namespace Dravik::Engine {
namespace {

// The names Cube and Ball are looked up by the test, and the MainCamera tag is what makes
// Camera::Main find this camera.
constexpr std::string_view kScene = R"({
    "Atmosphere": {"Ambient": "Trilight", "Fog": "Linear", "FogColor": "#c7e6ff", "FogStart": 12, "FogEnd": 50,
                   "SkyMaterial": "materials/Sky"},
    "PostVolume": {"Effects": [{"Type": "Bloom", "Intensity": 1}, {"Type": "Vignette", "Intensity": 0.4}]},
    "Children": [
        {"Tag": "MainCamera", "Position": [0, 4, -8], "Rotation": [15, 0, 0],
         "Camera": {"FieldOfView": 45, "PostVolumeMask": "All"}},
        {"Rotation": [50, -50, 0], "Light": {"Intensity": 0.6, "CastsShadows": true}},
        {"Scale": 24, "MeshRenderer": {"Mesh": "meshes/Disc", "Material": "materials/Lit", "Overrides": {"_Color": "#7cc468"}}},
        {"Name": "Cube", "Position": [-4, 0.75, 1], "Rotation": [0, 20, 0], "Scale": 1.5,
         "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit", "Overrides": {"_Color": "#f25c4f"}}},
        {"Name": "Ball", "Position": [-1.5, 1, 2], "Scale": 2,
         "MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit", "Overrides": {"_Color": "#4f8ff2"}}},
        {"Position": [4, 1, 2], "Scale": 2,
         "MeshRenderer": {"Mesh": "meshes/Cone", "Material": "materials/Lit", "Overrides": {"_Color": "#f2c94f"}}},
        {"Position": [1.3, 0, 0], "ParticleSystem": {"Material": "materials/ParticleGlow", "Loop": true, "Rate": 120,
            "Shape": "Cone", "Speed": [4, 6], "Gravity": 6, "Size": 0.2, "Facing": "Velocity", "Color": "#ffb040"}},
        {"Position": [-1.5, 0.3, -1], "ParticleSystem": {"Material": "materials/Lit", "Mesh": "meshes/Cube", "Bursts": 12,
            "Shape": "Circle", "Lifetime": 9, "Size": 0.2, "Spin": 200, "Color": "#ff60c0", "OtherColor": "#60e0ff"}},
        {"LineRenderer": {"Material": "materials/Ribbon", "Facing": "Up", "IsLoop": true,
                          "Points": [[0.3, 0.02, 0], [1.3, 0.02, 1], [2.3, 0.02, 0], [1.3, 0.02, -1]]}}
    ]
})";

class Showcase : public Testing::RenderTest {
protected:
    Showcase() : RenderTest({960, 540}) {}
};

TEST_F(Showcase, DrawsSkyShapesShadowsParticlesAndEffectsTogether) {
    // The seed is set before the scene spawns, so the particles start from the same random
    // sequence in each run.
    ViewRandom::Seed(1);
    SceneObject& scene = Spawn(kScene);
    RunFrames(4, 0.25);
    const auto picture = Capture("render-showcase");
    // Projects the centre of a named child to the screen and reads the pixel there. Screen
    // coordinates serve directly as picture coordinates, so both must have the same size, and the
    // name must exist because the found child is dereferenced unchecked.
    const auto colorOf = [&](std::string_view name) {
        const Vec3 point = Camera::Main()->WorldToScreen(scene.FindChild(name)->Position());
        return picture->PixelAt(RoundToInt(point.x), RoundToInt(point.y));
    };

    // The cube's own colour has red 242 against blue 79, about three to one, so a factor of two
    // leaves room for shading.
    EXPECT_GT(colorOf("Cube").R, 2 * colorOf("Cube").B);
    EXPECT_GT(colorOf("Ball").B, 2 * colorOf("Ball").R);
    // Y counts upwards, so row 530 of 540 lies just below the top edge.
    EXPECT_GT(picture->PixelAt(480, 530).B, 0.8f) << "sky";
    // Four meshes, two particle systems and one line make seven.
    EXPECT_EQ(RenderSystem::Statistics().VisibleRenderers, 7);
}

} // namespace
} // namespace Dravik::Engine
