/*
 * Checks the components that feed values to shaders, through the place where each value lands:
 * global shader properties, a material's texture scale and offset, a renderer's overrides or the
 * renderer's own material. The usual path is to spawn an object from JSON, run frames and read the
 * property back by name. Several cases also cover a component that lacks its centre, camera or
 * renderer and has to leave things alone.
 */
#include "client/scenery/SceneShaderInputs.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Noise.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "tests/client/scenery/SceneryTest.h"

namespace Dravik::ZQ {
namespace {

using ShaderInputs = Testing::SceneryTest;

Vec4 Global(std::string_view name) {
    return Engine::Shader::Globals().GetVector(PropertyId(name));
}

TEST_F(ShaderInputs, APointForceGrowsWhileItsCentreMovesAndSettlesAtItsFloor) {
    auto& runner = SceneObject::Create("Runner");
    auto& force = Spawn(R"({"PlayerPointForce": {"ForceCenterTfm": null, "CenterOffset": [0, 1, 0]}})")
                      .RequireComponent<PlayerPointForce>();
    force.ForceCenterTfm = &runner;
    // The object was spawned with a null centre, so it is switched off and on to go through
    // enabling again with the centre in place.
    force.SetEnabled(false);
    force.SetEnabled(true);
    // 0.05 a frame is more than the squared threshold of 0.01: it counts as moving.
    for (const float expected : {0.05f, 0.1f, 0.15f}) {
        runner.SetPosition(runner.Position() + Vec3(0.05f, 0, 0));
        RunFrames(1);
        EXPECT_NEAR(force.Strength(), expected, 1e-6f);
    }
    EXPECT_EQ(Global("_PointForce"), Vec4(runner.Position() + Vec3(0, 1, 0), 0));
    EXPECT_EQ(Global("_PointForceParam"), Vec4(1, force.Strength(), 0.5f, 1));
    // The runner now stands still. The strength enters this stretch at 0.15 and ends at 0.2, so in
    // this run the floor lifts it.
    RunFrames(60);
    EXPECT_NEAR(force.Strength(), 0.2f, 1e-6f) << "at rest it sinks to the floor, never below";
}

TEST_F(ShaderInputs, APointForceWithoutCentreWritesNothing) {
    // The 7 is a marker: if the component wrote anything to this global, even zeros, the marker
    // would be gone.
    Engine::Shader::Globals().SetVector(PropertyId("_PointForce"), Vec4(7));
    Spawn(R"({"PlayerPointForce": {}})");
    RunFrames(2);
    EXPECT_EQ(Global("_PointForce"), Vec4(7));
}

TEST_F(ShaderInputs, APlantAreaMapsTheWorldOntoItsPicture) {
    WriteContent("shaders/Plant.glsl", R"(#include "Unlit.glsl"
        #pragma texture _WorldMapTex white)");
    auto plant = std::make_shared<Engine::Material>(Engine::Resources::Load<Engine::Shader>("shaders/Plant"));
    auto plain = Engine::Resources::Load<Engine::Material>("materials/Lit")->Clone();
    auto& area = Spawn(R"({"Position": [10, 0, -4], "PlantMatArea": {"WorldSizeX": 20, "WorldSizeZ": 8}})")
                     .RequireComponent<PlantMatArea>();
    area.PlantMaterial = plant;
    area.SetPlantWorldMap();
    // The scale is one over the world size: 1/20 = 0.05 and 1/8 = 0.125. The offset is minus the
    // position times that scale: -10 * 0.05 = -0.5 and 4 * 0.125 = 0.5. World x 10 therefore lands
    // on 0 and x 30 on 1, which makes the object's position a corner of the area and not its
    // middle.
    EXPECT_EQ(plant->GetTextureScale("_WorldMapTex"), Vec2(0.05f, 0.125f));
    EXPECT_EQ(plant->GetTextureOffset("_WorldMapTex"), Vec2(-0.5f, 0.5f));
    // The log prints two decimals, so the 0.125 shows up as 0.12.
    EXPECT_THAT(TakeLog(), testing::Contains("set tile==(0.05, 0.12)"));

    area.PlantMaterial = plain;
    area.SetPlantWorldMap();
    EXPECT_EQ(plain->GetTextureScale("_WorldMapTex"), Vec2(1)) << "a material without the picture is left alone";
}

TEST_F(ShaderInputs, EyesTurnTowardsThePointerByTheScreenWidth) {
    auto& camera =
        Spawn(R"({"Tag": "MainCamera", "Position": [0, 0, -5], "Camera": {}})").RequireComponent<Engine::Camera>();
    auto& eye = Spawn(R"({"MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit"}, "EyeFocus": {}})");
    const Vec3 onScreen = camera.WorldToScreen(eye.Position());
    const float width = static_cast<float>(Engine::Screen::Width());
    // The pointer is placed relative to the eye's own screen point, 0.4 widths to one side and 0.1
    // widths along y. Both axes are measured in widths, so the expected result does not depend on
    // the aspect ratio.
    Engine::Devices::Get().Post(Engine::MouseMoveEvent{Vec2(onScreen.x - 0.4f * width, onScreen.y + 0.1f * width)});
    Engine::Devices::Get().BeginFrame();
    RunFrames(1);
    const Vec4 offset = eye.RequireComponent<Engine::MeshRenderer>().Overrides.GetVector(PropertyId("_EyeOffset"));
    // The offset is half the distance in widths with the sign turned: -0.4 gives 0.2 and 0.1 gives
    // -0.05.
    EXPECT_NEAR(offset.x, 0.2f, 1e-4f);
    EXPECT_NEAR(offset.y, -0.05f, 1e-4f);
    EXPECT_EQ(offset.z, 0.05f);

    // The camera has to be gone at once, since the next object looks for one while it is being
    // spawned.
    camera.Owner().DestroyNow();
    auto& blind = Spawn(R"({"EyeFocus": {}})").RequireComponent<EyeFocus>();
    EXPECT_FALSE(blind.IsEnabled()) << "no camera to look from";
}

TEST_F(ShaderInputs, FurSwaysOnItsOwnMaterialAndIsGivenBackItsValue) {
    RunSeconds(1.5); // the fur comes later than the start-up, whose time it sways on
    auto& fur = Spawn(R"({"MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit"},
                          "FurForce": {"Frequency": 3, "Scale": 2}})");
    auto& renderer = fur.RequireComponent<Engine::MeshRenderer>();
    const auto shared = renderer.SharedMaterial();
    // The loaded material is shared with other users, so the test writes its start value to a
    // clone.
    renderer.SetSharedMaterial(shared->Clone());
    renderer.SharedMaterial()->SetVector(PropertyId("_FurForce"), Vec4(1, 2, 3, 4));
    float lowest = INFINITY, highest = -INFINITY;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        const Vec4 value = renderer.SharedMaterial()->GetVector(PropertyId("_FurForce"));
        EXPECT_EQ(Vec3(value.y, value.z, value.w), Vec3(2, 3, 4));
        // The factors are the material's start value of x, which is 1, the noise at time times
        // Frequency, and Scale. Sampling by absolute time is what lets the test recompute the
        // value for the same frame.
        EXPECT_NEAR(value.x, 1 * Engine::PerlinNoise(Engine::Time::Now() * 3, 0.5f) * 2, 1e-5f);
        lowest = std::min(lowest, value.x);
        highest = std::max(highest, value.x);
    }
    EXPECT_GT(highest - lowest, 0.05f) << "it sways";
    EXPECT_LE(highest, 2.0f);
    fur.RequireComponent<FurForce>().SetEnabled(false);
    EXPECT_EQ(renderer.SharedMaterial()->GetVector(PropertyId("_FurForce")), Vec4(1, 2, 3, 4));
}

TEST_F(ShaderInputs, FurWithoutRendererDoesNothing) {
    // Reaching for the missing material would throw, which the engine logs as an error and the fixture fails on.
    auto& fur = Spawn(R"({"FurForce": {"Frequency": 3, "Scale": 2}})").RequireComponent<FurForce>();
    RunFrames(2);
    fur.SetEnabled(false);
    fur.SetEnabled(true);
    RunFrames(1);
}

} // namespace
} // namespace Dravik::ZQ
