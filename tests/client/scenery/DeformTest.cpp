/*
 * Drives soft bodies through hits, grabs, collisions and the mouse, and compares their vertices
 * with the rest shape. A hit gives speed to the vertices in reach and the following steps turn
 * that speed into offsets, while a grab pulls vertices after a hand object until it is released.
 * The configuration held in DeformUtility's static members decides whether a body may work on the
 * graphics card, so the tests that depend on it refresh it before they spawn a body. The last test
 * runs both paths side by side and expects the same shape.
 */
#include "client/scenery/Showcase.h"
#include "client/scenery/SoftCollision.h"
#include "client/scenery/SoftDeform.h"
#include "engine/assets/Resources.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/platform/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/compute/ComputeShader.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "tests/client/scenery/SceneryTest.h"
#include "tests/support/engine/Near.h"

namespace Dravik::ZQ {
namespace {

using testing::Contains;

class Deform : public Testing::SceneryTest {
protected:
    /// A soft ball of radius 0.5 at `position`.
    static SoftDeform& Ball(const Vec3& position, const std::string& fields = "") {
        // `fields` goes straight between the braces of the SoftDeform object, so it has to be a
        // list of JSON members without a comma at either end.
        auto& ball = Spawn(R"({"Name": "Ball", "MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit"},
                              "SphereCollider": {}, "SoftDeform": {)" +
                           fields + "}}");
        ball.SetPosition(position);
        return ball.RequireComponent<SoftDeform>();
    }

    /// The vertex of the mesh nearest to a local point.
    static size_t Nearest(const Mesh& mesh, const Vec3& local) {
        // Starts from vertex 0 and replaces it when another is strictly nearer, so of two equally
        // near vertices the lower index wins. The mesh needs at least one vertex for the result to
        // be a usable index.
        size_t best = 0;
        for (size_t i = 1; i < mesh.VertexCount(); ++i) {
            if (LengthSquared(mesh.Positions()[i] - local) < LengthSquared(mesh.Positions()[best] - local))
                best = i;
        }
        return best;
    }
};

TEST_F(Deform, TheComputePathNeedsConsentKernelsAndTheWindowsFamily) {
    // Declares five kernels, which take the indices 0 to 4 in the order they are written. The
    // loader looks for one more that is not here, so this shader serves the failing case.
    WriteContent("shaders/Partial.comp", R"(#pragma kernel UpdateElastic
        #pragma kernel UpdateGrab
        #pragma kernel ReleaseGrab
        #pragma kernel SetGrabDecay
        #pragma kernel SetHitSpeed
        layout(local_size_x = 1) in;
        void main() {})");
    WriteContent("config/Partial.json", R"({"Type": "DeformPack", "UseGpuDeform": true,
        "MeshDeformCompute": "shaders/Partial", "WavePlaneCompute": "shaders/WavePlane"})");
    WriteContent("config/NoWave.json", R"({"Type": "DeformPack", "UseGpuDeform": true,
        "MeshDeformCompute": "shaders/MeshDeform"})");
    // Names both shaders but leaves out UseGpuDeform, so neither path may be switched on: the
    // shaders alone are not consent.
    WriteContent("config/Refused.json", R"({"Type": "DeformPack", "MeshDeformCompute": "shaders/MeshDeform",
        "WavePlaneCompute": "shaders/WavePlane"})");
    struct Case {
        const char* Why;
        const char* Path;
        bool Windows;
        bool Mesh;
        bool Wave;
        std::vector<std::string> Logged;
    };
    // The two flags are judged separately. A missing mesh kernel turns off the mesh path and
    // leaves the wave path on, and a missing wave shader does the reverse. Off Windows both are
    // false although the same configuration is found.
    const Case cases[] = {
        {"the shipped set-up on Windows",
         "config/Deform_Config",
         true,
         true,
         true,
         {"Got Deform_Config", "isValid_GpuMeshDeform=True"}},
        {"the shipped set-up elsewhere", "config/Deform_Config", false, false, false, {"Got Deform_Config"}},
        {"a kernel missing",
         "config/Partial",
         true,
         false,
         true,
         {"Got Deform_Config", "Find Kernel Fail", "isValid_GpuMeshDeform=False"}},
        {"no wave shader", "config/NoWave", true, true, false, {"Got Deform_Config", "isValid_GpuMeshDeform=True"}},
        {"compute not allowed", "config/Refused", true, false, false, {"Got Deform_Config"}},
        {"no configuration", "config/Nowhere", true, false, false, {"Miss Deform_Config"}},
    };
    // The rows that expect true need a device that can run compute, so the test stops here on one
    // that cannot.
    ASSERT_TRUE(Engine::ComputeShader::IsSupported());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        OnWindows(test.Windows);
        DeformUtility::_pathConfig = test.Path;
        // Both flags start as true, so a false afterwards must have been written by RefreshConfig.
        DeformUtility::isValid_GpuMeshDeform = DeformUtility::isValid_GpuWaveDeform = true;
        // Empties the log, since the comparison below is with the exact list of messages from this
        // one refresh.
        TakeLog();
        DeformUtility::RefreshConfig();
        EXPECT_EQ(DeformUtility::isValid_GpuMeshDeform, test.Mesh);
        EXPECT_EQ(DeformUtility::isValid_GpuWaveDeform, test.Wave);
        EXPECT_EQ(TakeLog(), test.Logged);
    }
    // The kernels found before the missing one keep their places in the file.
    OnWindows();
    DeformUtility::_pathConfig = "config/Partial";
    DeformUtility::RefreshConfig();
    EXPECT_EQ(DeformUtility::kernel_SetHitSpeed, 4);
    EXPECT_EQ(DeformUtility::kernel_SetGrabDecay, 3);
    EXPECT_EQ(DeformUtility::kernel_ReleaseGrab, 2);
    EXPECT_EQ(DeformUtility::kernel_UpdateGrab, 1);
    EXPECT_EQ(DeformUtility::kernel_UpdateElastic, 0);
}

TEST_F(Deform, AHitPushesTheVerticesInReachByTheFalloff) {
    auto& object = SceneObject::Create("Strip");
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SharedMesh = std::make_shared<Mesh>();
    // Three vertices at distances 0, 0.3 and 0.6 from the contact: at it, within the reach, and
    // past it.
    renderer.SharedMesh->EditPositions() = {Vec3(0), Vec3(0.3f, 0, 0), Vec3(0.6f, 0, 0)};
    object.AddComponent<Engine::BoxCollider>();
    auto& body = object.AddComponent<SoftDeform>();
    body.FadePowerScale = 2;
    body.FadeLinearScale = 3;
    body.PuddingForceScale = 0.5f;
    body.RefreshGpuConfig();
    // The numbers below are worked out for the processor path, so the test ends here if the body
    // chose compute.
    ASSERT_FALSE(body.IsGpuCompute());
    const Vec3 hit[] = {Vec3(0)};

    body.SetHitForce(hit, Vec3(0, 0, 2));
    // At the contact the hitting body's velocity alone; at 0.3 also the push outwards, over 1 + 3 * (2 * 0.3)^2;
    // beyond the reach of 0.5 nothing.
    EXPECT_EQ(body.Records()[0].speed, Vec3(0, 0, 2));
    // The divisor is 1 + 3 * 0.36 = 2.08. The 0.5 is PuddingForceScale along +x, the direction
    // from the contact to this vertex, which makes the speed about (0.24, 0, 0.96).
    EXPECT_THAT(body.Records()[1].speed, Engine::IsNear(Vec3(0.5f, 0, 2) / 2.08f));
    EXPECT_EQ(body.Records()[2].speed, Vec3(0));
    EXPECT_TRUE(body.IsRunning());

    Steps(1);
    // The spring has nothing to pull yet; half the speed goes, and what stays moves the vertex.
    EXPECT_THAT(body.Records()[0].posOffset, Engine::IsNear(Vec3(0, 0, 1) * kStep));
    // Read through the renderer, so the offset must have reached the mesh that is drawn and not
    // just the body's own records.
    EXPECT_THAT(renderer.SharedMesh->Positions()[0], Engine::IsNear(Vec3(0, 0, 1) * kStep));

    // A damping of 1 takes away the whole speed in a step. The vertex stood kStep away from its
    // rest before this, so the exact zero below also needs that earlier offset to be gone.
    body.Damping = 1;
    body.RefreshGpuConfig();
    body.SetHitForce(hit, Vec3(0, 0, 2));
    Steps(3);
    EXPECT_EQ(renderer.SharedMesh->Positions()[0], Vec3(0)) << "all the speed goes before it moves anything";
}

TEST_F(Deform, AStruckBodyWobblesAndComesToRestInItsOwnShape) {
    // The long AnimeLifeTime gives the spring room to settle. With 0.3, as in the compute test
    // further down, the run ends while the ball is still bent.
    SoftDeform& body = Ball(Vec3(0), R"("ElasticScale": 200, "Damping": 0.1, "AnimeLifeTime": 4)");
    // A copy, not a reference, because the positions of the working mesh change with the steps
    // below.
    const std::vector<Vec3> rest = body.WorkMesh()->Positions();
    const size_t front = Nearest(*body.WorkMesh(), Vec3(0, 0, -0.5f));
    // The contact lies 0.05 in front of the surface at z = -0.5, and the velocity along +z points
    // into the ball.
    const Vec3 hit[] = {Vec3(0, 0, -0.55f)};
    body.SetHitForce(hit, Vec3(0, 0, 3));

    // The front vertex rests at negative z, so a positive offset is a dent and a negative one a
    // bulge. Both extremes start at 0, the rest position, and can only grow away from it.
    float deepest = 0, highest = 0;
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        const float offset = body.WorkMesh()->Positions()[front].z - rest[front].z;
        deepest = std::max(deepest, offset);
        highest = std::min(highest, offset);
    }
    EXPECT_GT(deepest, 0.05f) << "pushed in";
    EXPECT_LT(highest, -0.005f) << "and springing back out past its rest";
    ASSERT_TRUE(RunUntil([&] { return !body.IsRunning(); }, 400));
    EXPECT_LT(LargestDistance(body.WorkMesh()->Positions(), rest), 1e-3f);
}

TEST_F(Deform, AHeldBodyFollowsTheHandNoFartherThanTheLimitAndSpringsBackOnRelease) {
    SoftDeform& body =
        Ball(Vec3(0),
             R"("MaxGrabRadius": 0.3, "MaxGrabOffset": 0.1, "ElasticScale": 200, "Damping": 0.1, "AnimeLifeTime": 4)");
    const std::vector<Vec3> rest = body.WorkMesh()->Positions();
    const size_t top = Nearest(*body.WorkMesh(), Vec3(0, 0.5f, 0));
    auto& hand = SceneObject::Create("Hand");
    // The hand is on the vertex when the grab begins, so what it moves afterwards is the pull.
    hand.SetPosition(rest[top]);
    body.SetGrabForce(rest[top], hand);
    // About 2.5 above the held vertex, far more than the MaxGrabOffset of 0.1, so the limit
    // decides how far the vertex goes.
    hand.SetPosition(Vec3(0, 3, 0));
    RunFrames(1);

    EXPECT_NEAR(body.WorkMesh()->Positions()[top].y - rest[top].y, 0.1f, 1e-4f) << "held with a divisor of 1";
    EXPECT_LE(LargestDistance(body.WorkMesh()->Positions(), rest), 0.1f + 1e-5f);
    // The bottom of the ball is about 1 away from the grabbed point, well outside MaxGrabRadius,
    // and must not move at all.
    EXPECT_EQ(body.WorkMesh()->Positions()[Nearest(*body.WorkMesh(), Vec3(0, -0.5f, 0))].y, -0.5f) << "out of reach";

    body.ReleaseGrabForce();
    // Releasing moves the held offset from grabOffset to posOffset. The vertex therefore does not
    // jump at that moment, and the spring starts from the stretched shape.
    EXPECT_THAT(body.Records()[top].posOffset, Engine::IsNear(Vec3(0, 0.1f, 0))) << "the pull carries into the spring";
    EXPECT_EQ(body.Records()[top].grabOffset, Vec3(0));
    ASSERT_TRUE(RunUntil([&] { return !body.IsRunning(); }, 600));
    EXPECT_LT(LargestDistance(body.WorkMesh()->Positions(), rest), 1e-3f);

    // The settled ball may still be up to 1e-3 off its rest, so the exact equality that follows
    // shows that disabling the body restores the shape and does not merely stop it.
    body.SetEnabled(false);
    EXPECT_EQ(body.WorkMesh()->Positions(), rest) << "disabling clears the shape";
}

TEST_F(Deform, ABodyWithoutMeshOrColliderSwitchesOffAndTouchesNothing) {
    // The collider is missing in the first row, the renderer in the second, and the renderer's
    // mesh in the third. The last two give the same warning.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"MeshRenderer": {"Mesh": "meshes/Sphere"}, "SoftDeform": {}})", "Miss Collider"},
        {R"({"SphereCollider": {}, "SoftDeform": {}})", "Miss MeshFilter"},
        {R"({"MeshRenderer": {}, "SphereCollider": {}, "SoftDeform": {}})", "Miss MeshFilter"},
    };
    for (const auto& [json, warning] : cases) {
        SCOPED_TRACE(warning);
        TakeLog();
        auto& object = Spawn(json);
        auto& body = object.RequireComponent<SoftDeform>();
        EXPECT_THAT(TakeLog(), Contains(warning));
        EXPECT_FALSE(body.IsEnabled());
        // Enabling it again has to be refused, because what the body lacks is still lacking.
        body.SetEnabled(true);
        EXPECT_FALSE(body.IsEnabled());
        // These calls reach a body whose set-up was cut short, and must neither fail on the
        // missing parts nor start a run.
        const Vec3 hit[] = {Vec3(0)};
        body.SetHitForce(hit, Vec3(1));
        body.ClearDeform();
        body.RefreshGpuConfig();
        RunFrames(2);
        EXPECT_FALSE(body.IsRunning());
        if (const auto* renderer = object.GetComponent<Engine::MeshRenderer>()) {
            // The first row expects the loaded sphere and the third a null mesh; the second has no
            // renderer and skips this block. Pointers are compared, so a private copy put in place
            // of the shared mesh would fail even with equal vertices.
            const auto authored = std::string(json).find("meshes/Sphere") != std::string::npos
                                      ? Engine::Resources::Load<Mesh>("meshes/Sphere")
                                      : nullptr;
            EXPECT_EQ(renderer->SharedMesh, authored) << "the shared mesh is left alone";
        }
    }
}

TEST_F(Deform, ABallThatFallsOnASoftColliderStrikesItsBodiesAtTheContact) {
    // The pad is scaled by 2 in x and z, so the stone at world 0.1 comes down at local 0.05, the
    // point looked up at the end.
    auto& pad = Spawn(
        R"({"Name": "Pad", "Scale": [2, 1, 2], "MeshRenderer": {"Mesh": "meshes/Grid", "Material": "materials/Lit"},
              "BoxCollider": {"Size": [1, 0.1, 1]}, "SoftCollision": {"SafeHitOffset": 0},
              "SoftDeform": {"SoftCollisionGroup": ["."], "MaxAffectRadius": 0.3}})");
    auto* body = &pad.RequireComponent<SoftDeform>();
    const std::vector<Vec3> rest = body->WorkMesh()->Positions();
    Spawn(R"({"Name": "Stone", "Position": [0.1, 1.5, 0.1], "SphereCollider": {"Radius": 0.1}, "RigidBody": {},
              "SoftForce": {"MaxSpeed": 4}})");
    // IsRunning turns true when the stone strikes. A hit sets speeds alone, so a few more steps
    // are needed before any vertex has moved.
    ASSERT_TRUE(RunUntil([&] { return body->IsRunning(); }, 200));
    Steps(3);
    // The contact is under the stone: the pad gives there, and not at its corners.
    const size_t under = Nearest(*body->WorkMesh(), Vec3(0.05f, 0, 0.05f));
    EXPECT_LT(body->WorkMesh()->Positions()[under].y, rest[under].y - 1e-3f);
    // The corner lies outside the MaxAffectRadius of 0.3, so it is compared exactly, without a
    // tolerance.
    EXPECT_EQ(body->WorkMesh()->Positions()[0], rest[0]);
}

TEST_F(Deform, TheMouseGrabsASoftBodyStretchesItAndLetsGo) {
    auto& object = Spawn(R"({"Name": "Ball", "Layer": "SoftDeform", "Position": [0, 0, 5],
        "MeshRenderer": {"Mesh": "meshes/Sphere", "Material": "materials/Lit"}, "SphereCollider": {}, "SoftCollision": {},
        "SoftDeform": {"SoftCollisionGroup": ["."], "ElasticScale": 200, "Damping": 0.1}})");
    SoftDeform& ball = object.RequireComponent<SoftDeform>();
    const std::vector<Vec3> rest = ball.WorkMesh()->Positions();
    // The camera sits at the origin and the ball's near side is about 4.5 ahead, inside the
    // MaxShootDist of 10.
    auto& eye = Spawn(R"({"Name": "Eye", "Camera": {}, "Children": [{"Name": "Hand"}],
                         "GrabCtrl": {"HandTfm": "Hand", "ShootTfm": "Hand", "TgtCamera": "Eye", "MaxShootDist": 10,
                                      "Depth": 1}})");
    auto& grab = eye.RequireComponent<GrabCtrl>();
    // Posts the events before BeginFrame, so that the input state is up to date when the frame
    // below runs the grab control.
    const auto frame = [](std::initializer_list<Engine::DeviceEvent> events) {
        for (const auto& event : events)
            Engine::Devices::Get().Post(event);
        Engine::Devices::Get().BeginFrame();
        RunFrames(1);
    };
    const Vec3 middle = eye.RequireComponent<Engine::Camera>().WorldToScreen(Vec3(0, 0, 5));
    // The pointer is brought over the ball a frame before the button goes down, so the press finds
    // it already aimed.
    frame({Engine::MouseMoveEvent{Vec2(middle)}});
    frame({Engine::MouseButtonEvent{Engine::MouseButton::Left, true}});
    ASSERT_TRUE(grab.IsGrabbing());
    EXPECT_TRUE(ball.IsGrabbing());
    // The position stays the same in the five events, while their movements of 8 add up to its
    // distance of 40 from the middle.
    for (int i = 0; i < 5; ++i)
        frame({Engine::MouseMoveEvent{Vec2(middle) + Vec2(0, 40), Vec2(0, 8)}});
    EXPECT_GT(LargestDistance(ball.WorkMesh()->Positions(), rest), 0.05f) << "the front follows the hand";
    frame({Engine::MouseButtonEvent{Engine::MouseButton::Left, false}});
    EXPECT_FALSE(grab.IsGrabbing());
    EXPECT_FALSE(ball.IsGrabbing());
    EXPECT_TRUE(ball.IsRunning()) << "and springs back";
}

TEST_F(Deform, TheComputePathShapesTheBodyAsTheProcessorDoes) {
    OnWindows();
    // Refreshed after the platform is set and before the balls are spawned, because the platform
    // decides the flag and the flag decides which path a ball takes.
    DeformUtility::RefreshConfig();
    ASSERT_TRUE(DeformUtility::isValid_GpuMeshDeform);
    const std::string fields = R"("ElasticScale": 60, "Damping": 0.1, "AnimeLifeTime": 0.3, "MaxGrabOffset": 0.2)";
    // Two balls with the same settings, 4 apart so that neither takes part in the other's hits or
    // grabs. IsForceCpuWork keeps the second on the processor while the compute path is available.
    SoftDeform& onCard = Ball(Vec3(-2, 0, 0), fields);
    SoftDeform& onProcessor = Ball(Vec3(2, 0, 0), fields + R"(, "IsForceCpuWork": true)");
    ASSERT_TRUE(onCard.IsGpuCompute());
    ASSERT_FALSE(onProcessor.IsGpuCompute());
    const std::vector<Vec3> rest = onProcessor.WorkMesh()->Positions();
    RunFrames(2);

    auto& cardHand = SceneObject::Create("CardHand");
    auto& processorHand = SceneObject::Create("ProcessorHand");
    // Both balls get the same load, shifted by their own x, so their local shapes can be compared
    // vertex by vertex.
    for (auto [body, hand, x] :
         {std::tuple(&onCard, &cardHand, -2.0f), std::tuple(&onProcessor, &processorHand, 2.0f)}) {
        const Vec3 hit[] = {Vec3(x, 0.2f, -0.55f), Vec3(x + 0.3f, 0, -0.5f)};
        body->SetHitForce(hit, Vec3(0.5f, 0, 4));
        hand->SetPosition(Vec3(x, 0.5f, 0));
        body->SetGrabForce(Vec3(x, 0.5f, 0), *hand);
        // The hand ends up (1, 0.5) from where it took hold, about 1.12 and past the MaxGrabOffset
        // of 0.2, so the limit is tested on both paths too.
        hand->SetPosition(Vec3(x + 1, 1, 0));
    }
    Steps(5);
    onCard.ReleaseGrabForce();
    onProcessor.ReleaseGrabForce();
    ASSERT_TRUE(RunUntil([&] { return !onCard.IsRunning() && !onProcessor.IsRunning(); }, 100));
    // Two balls back at rest would agree whatever the paths did. The short lifetime stops them
    // while still bent, which makes the comparison below mean something.
    ASSERT_GT(LargestDistance(onProcessor.WorkMesh()->Positions(), rest), 0.05f) << "still bent when the run ends";
    // Waits for agreement instead of checking once, which leaves the card's result some frames to
    // arrive in WorkMesh.
    EXPECT_TRUE(RunUntil(
        [&] { return LargestDistance(onCard.WorkMesh()->Positions(), onProcessor.WorkMesh()->Positions()) < 1e-4f; },
        100));

    onCard.ClearDeform();
    EXPECT_TRUE(RunUntil([&] { return LargestDistance(onCard.WorkMesh()->Positions(), rest) < 1e-6f; }, 100));
}

} // namespace
} // namespace Dravik::ZQ
