/*
 * Checks a water surface whose vertices are lifted by a wave, and a body that floats on it. Water
 * builds the pond, and the tests compare the positions of EntryMesh(0) before and after a frame
 * with a formula, with the rest shape or with a second pond. PlayTime is set by hand, which makes
 * each wave repeatable. The floating test also depends on the static SyncWavePlane::workingSync,
 * which has to be set and hold the rider before heights are compared.
 */
#include "client/scenery/WavePlaneDeform.h"
#include "engine/assets/Resources.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "tests/client/scenery/SceneryTest.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

class Wave : public Testing::SceneryTest {
protected:
    /// A 4 by 4 water grid of 32 squares a side around the origin, its centre at `centre`.
    static WavePlaneDeform& Water(const std::string& fields, const Vec3& centre = Vec3(0)) {
        // The fields follow a comma in the JSON, so at least one has to be passed. The surface is
        // scaled by 4, so a world distance of 2 is 0.5 in the units of its mesh.
        auto& root = Spawn(R"({"Name": "Pond", "Children": [
            {"Name": "Centre"},
            {"Name": "Surface", "Scale": [4, 1, 4],
             "MeshRenderer": {"Mesh": "meshes/Grid", "Material": "materials/Lit"}}],
            "WavePlaneDeform": {"WaveCenterTfm": "Centre", "MeshFilterGroup": ["Surface"], )" +
                           fields + "}}");
        root.FindChild("Centre")->SetPosition(centre);
        return root.RequireComponent<WavePlaneDeform>();
    }
};

TEST_F(Wave, WithoutNoiseOrMaskTheLiftIsTheTravellingSine) {
    WavePlaneDeform& water = Water(R"("PlayTime": 0.7, "WaveFreq": 3, "WaveHeightScale": 0.25, "WaveNoiseScale": 0,
                                      "MaskNoiseScale": 0, "MaskWeight": 0)",
                                   Vec3(2, 0, 0));
    // A copy, not a reference: the next frame writes into the same mesh, and the comparison needs
    // the shape from before it.
    const std::vector<Vec3> rest = water.EntryMesh(0)->Positions();
    RunFrames(1);
    const std::vector<Vec3>& waved = water.EntryMesh(0)->Positions();
    float largest = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        // The centre is at 0.5 of the surface's own units; distance is measured there.
        const float dist = Length(Vec2(rest[i].x - 0.5f, rest[i].z));
        // The sine is taken without its sign, so the surface never dips below rest. The phase is
        // still 0.7 after the frame, as running a frame does not advance PlayTime here.
        EXPECT_NEAR(waved[i].y, std::abs(std::sin(dist * 3 + 0.7f)) * 0.25f, 1e-5f) << i;
        EXPECT_EQ(Vec2(waved[i].x, waved[i].z), Vec2(rest[i].x, rest[i].z));
        largest = std::max(largest, waved[i].y);
    }
    // Close to the full height of 0.25, which shows that a real crest was among the vertices
    // checked.
    EXPECT_GT(largest, 0.24f);

    water.SetEnabled(false);
    EXPECT_EQ(water.EntryMesh(0)->Positions(), rest) << "disabled, the surface lies still";
}

TEST_F(Wave, TheRingMasksTheWaveAndTransparentVerticesStayStill) {
    WavePlaneDeform& water = Water(R"("PlayTime": 0.3, "MaskRange": 0.1, "WaveNoiseScale": 0, "MaskNoiseScale": 0)");
    // Half the vertices are painted clear before the plane takes its weights.
    water.SetEnabled(false);
    auto& mesh = *water.EntryMesh(0);
    for (size_t i = 0; i < mesh.VertexCount(); i += 2)
        mesh.EditColors()[i].A = 0;
    // The colours were edited after the plane had been set up, so it has to read them again before
    // it is enabled.
    water.RefreshGpuConfig();
    water.SetEnabled(true);
    RunFrames(1);
    int lifted = 0;
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const float dist = Length(Vec2(mesh.Positions()[i].x, mesh.Positions()[i].z));
        // PlayTime is the radius of the ring and MaskRange its reach to either side: only
        // distances between 0.2 and 0.4 may be lifted. A vertex at 0.35 can rise, one at 0.45
        // stays at 0.
        const bool outsideRing = std::abs(dist - 0.3f) >= 0.1f;
        if (i % 2 == 0 || outsideRing) {
            EXPECT_EQ(mesh.Positions()[i].y, 0) << i;
        }
        lifted += mesh.Positions()[i].y > 0;
    }
    EXPECT_GT(lifted, 10);
}

TEST_F(Wave, StartingOverKeepsTheTrueRestShape) {
    WavePlaneDeform& water = Water(R"("PlayTime": 1, "WaveHeightScale": 0.5)");
    const std::vector<Vec3> rest = water.EntryMesh(0)->Positions();
    RunFrames(1);
    ASSERT_NE(water.EntryMesh(0)->Positions(), rest);
    // Called while the surface is lifted. If the plane took the current positions as its rest
    // shape, the wave would remain in the mesh even with a height of 0.
    water.RefreshGpuConfig();
    water.WaveHeightScale = 0;
    RunFrames(1);
    EXPECT_EQ(water.EntryMesh(0)->Positions(), rest);
}

TEST_F(Wave, AFloatRidesTheWaves) {
    WavePlaneDeform& water = Water(R"("PlayTime": 2, "WaveFreq": 2, "WaveHeightScale": 0.4, "MaskWeight": 0)");
    Spawn(R"({"Name": "Sync", "BoxCollider": {"Size": [4, 2, 4], "IsTrigger": true},
              "SyncWavePlane": {"HeightThreshold": 0.1}})")
        .RequireComponent<SyncWavePlane>()
        .TargetWaveDeform = &water;
    // The body is kinematic, so gravity does not move it and its height comes from the wave. It
    // starts inside the trigger box, which reaches from -1 to 1 in height.
    auto& buoy = Spawn(R"({"Name": "Buoy", "Position": [0.7, 0.5, -0.4], "SphereCollider": {"Radius": 0.2},
                           "RigidBody": {"IsKinematic": true}, "ObjSyncWave": {"RigidbodyRadius": 0.2}})");
    // The pointer is tested first, because it may still be null in the early frames.
    ASSERT_TRUE(
        RunUntil([] { return SyncWavePlane::workingSync && SyncWavePlane::workingSync->RiderCount() == 1; }, 10));
    for (const float time : {2.0f, 2.6f, 3.1f}) {
        water.PlayTime = time;
        RunFrames(2);
        const Vec3 at = buoy.Position();
        // Its bottom sits below the surface by the threshold.
        EXPECT_NEAR(at.y - 0.2f, water.SyncDeformWorldHeight(at) - 0.1f, 1e-4f) << time;
    }
    // On flat water the comparison above would prove little, so the height at the buoy must be
    // above zero.
    EXPECT_GT(water.SyncDeformWorldHeight(Vec3(0.7f, 0, -0.4f)), 0.01f) << "the water there is raised";
}

TEST_F(Wave, TheComputePathLiftsTheSurfaceAsTheProcessorDoes) {
    OnWindows();
    DeformUtility::RefreshConfig();
    ASSERT_TRUE(DeformUtility::isValid_GpuWaveDeform);
    // Noise, offset, speed and mask all have values other than zero, so each of them takes part in
    // the comparison of the two paths.
    const std::string fields = R"("PlayTime": 1.3, "WaveFreq": 2.5, "NoisePhase": 3, "NoiseOffset": [0.2, 0.7],
                                  "NoiseSpeed": [0.5, 0], "WaveNoiseScale": 0.3, "MaskRange": 0.8, "MaskWeight": 0.6)";
    WavePlaneDeform& onCard = Water(fields, Vec3(0.3f, 0, 0.2f));
    WavePlaneDeform& onProcessor = Water(fields + R"(, "IsForceCpuWork": true)", Vec3(0.3f, 0, 0.2f));
    ASSERT_TRUE(onCard.IsGpuCompute());
    ASSERT_FALSE(onProcessor.IsGpuCompute());
    RunFrames(1);
    // Two surfaces that both lay flat would agree as well, so the processor's one must first
    // differ clearly from the plain grid.
    ASSERT_GT(LargestDistance(onProcessor.EntryMesh(0)->Positions(),
                              Engine::Resources::Load<Mesh>("meshes/Grid")->Positions()),
              0.1f);
    // The result of the compute path may arrive some frames later, so the comparison is repeated
    // instead of being made once.
    EXPECT_TRUE(RunUntil(
        [&] {
            return LargestDistance(onCard.EntryMesh(0)->Positions(), onProcessor.EntryMesh(0)->Positions()) < 1e-4f;
        },
        100));
}

} // namespace
} // namespace Dravik::ZQ
