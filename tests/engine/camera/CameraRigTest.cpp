/*
 * Puts virtual cameras into a scene and checks where the rig moves the object that carries it. The
 * fixture creates that object and its CameraRig; Add reads a camera from JSON, and after a frame
 * the eye shows the pose that the rig chose or blended.
 */
#include "engine/camera/CameraRig.h"

#include "engine/camera/FreeLookCamera.h"
#include "engine/render/Camera.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Near.h"

namespace Dravik::Engine {
namespace {

class NudgeRight final : public CameraExtension {
public:
    void AfterStage(CameraStage stage, CameraState& state) override {
        // Adds to the state it is given, so the nudge would grow by one each frame if the state
        // kept the correction of the frame before.
        if (stage == CameraStage::Aim)
            state.PositionCorrection += state.RawOrientation * kRight;
    }
};

class CameraRigTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterCameraRigs(Types());
        _eye = &SceneObject::Create("Eye");
        _rig = &_eye->AddComponent<CameraRig>();
    }

    // The JSON must hold a virtual camera at its root or below, since the result is dereferenced
    // at once.
    VirtualCamera& Add(const std::string& json) { return *Spawn(json).FindInChildren<VirtualCamera>(); }

    Ref<SceneObject> _eye;
    Ref<CameraRig> _rig;
};

TEST_F(CameraRigTest, FreeLookPassesThroughItsOrbitsAndAimsAtTheTarget) {
    auto& camera = static_cast<FreeLookCamera&>(Add(R"({"Children": [{"Name": "Hero", "Position": [10, 0, 0]},
        {"Name": "Orbit", "FreeLookCamera": {"Follow": "Hero", "LookAt": "Hero", "TopOrbit": {"Height": 8, "Radius": 1},
            "MiddleOrbit": {"Height": 4, "Radius": 5, "AimHeight": 2},
            "BottomOrbit": {"Height": 0, "Radius": 1}}}]})"));
    // Vertical 0, 0.5 and 1 are the bottom, middle and top orbit, and -3 is held at 0. At 0.75
    // without curvature, height, radius and aim height lie halfway between two orbits: 6, 3 and 1.
    // With full curvature the radius bulges to 4 and the aim height to 1.5.
    const struct {
        float Horizontal, Vertical, Curvature;
        Vec3 Position;
        float AimHeight;
    } cases[] = {
        {0, 0.5f, 1, {10, 4, -5}, 2},  {90, 1, 1, {9, 8, 0}, 0},         {180, -3, 1, {10, 0, 1}, 0},
        {0, 0.75f, 0, {10, 6, -3}, 1}, {0, 0.75f, 1, {10, 6, -4}, 1.5f},
    };
    for (const auto& c : cases) {
        camera.HorizontalAxis = c.Horizontal;
        camera.VerticalAxis = c.Vertical;
        camera.SplineCurvature = c.Curvature;
        RunFrames(1);
        EXPECT_THAT(_eye->Position(), IsNear(c.Position));
        EXPECT_THAT(_eye->Forward(), IsNear(Normalized(Vec3(10, c.AimHeight, 0) - c.Position)));
    }
}

TEST_F(CameraRigTest, BlendsToTheHighestPriorityAndBackWithoutAJump) {
    const auto& output = _eye->AddComponent<Camera>();
    VirtualCamera& wide = Add(R"({"Position": [10, 0, 0], "VirtualCamera": {"Priority": 5, "FieldOfView": 80}})");
    Add(R"({"Position": [20, 0, 0], "VirtualCamera": {"Priority": 1}})");
    VirtualCamera& close = Add(R"({"VirtualCamera": {"Priority": 0, "FieldOfView": 20}})");
    RunFrames(1);
    EXPECT_EQ(_eye->Position().x, 10);

    close.Priority = 10;
    ASSERT_TRUE(RunUntil([&] { return _eye->Position().x < 5; }));
    ASSERT_TRUE(_rig->IsBlending());
    const float turningPoint = _eye->Position().x;
    // Position and field of view blend by the same share: 80 at x = 10 and 20 at x = 0 make 6
    // degrees for each unit.
    EXPECT_NEAR(output.FieldOfView, 20 + 6 * turningPoint, 1e-3);

    close.Owner().DestroyNow();
    RunFrames(1);
    EXPECT_EQ(_rig->LiveCamera(), &wide);
    // The way back starts from the pose at which the first blend was cut off, not from that of
    // either camera.
    EXPECT_EQ(_eye->Position().x, turningPoint);
    ASSERT_TRUE(RunUntil([&] { return !_rig->IsBlending(); }));
    EXPECT_EQ(_eye->Position().x, 10);
}

TEST_F(CameraRigTest, CorrectionsOfExtensionsDoNotAddUp) {
    Add(R"({"Rotation": [0, 90, 0], "VirtualCamera": {}})").Owner().AddComponent<NudgeRight>();
    RunFrames(5);
    // Turned by 90 degrees, the camera's right is the world's backward; five frames still give one
    // unit.
    EXPECT_THAT(_eye->Position(), IsNear(-kForward));
}

TEST_F(CameraRigTest, LagsBehindAMovingTargetButCutsToANewOne) {
    VirtualCamera& camera = Add(R"({"VirtualCamera": {"Damping": 0.5}})");
    camera.Follow = &SceneObject::Create();
    RunFrames(1);
    camera.Follow->SetPosition({10, 0, 0});
    RunFrames(2);
    EXPECT_THAT(_eye->Position().x, testing::AllOf(testing::Gt(0), testing::Lt(5)));

    // A new target, unlike one that moves, is reached in a single frame despite the damping.
    camera.Follow = &Spawn(R"({"Position": [0, 7, 0]})");
    RunFrames(1);
    EXPECT_THAT(_eye->Position(), IsNear({0, 7, 0}));
}

TEST_F(CameraRigTest, KeepsToItsCandidatesAndCanWaitToBeAsked) {
    _rig->Candidates = {&Add(R"({"Position": [1, 0, 0], "VirtualCamera": {}})")};
    _rig->UpdatesOnRequest = true;
    Add(R"({"Position": [2, 0, 0], "VirtualCamera": {"Priority": 99}})");
    RunFrames(1);
    // Neither camera has been taken up: one is no candidate, the other waits for the request.
    EXPECT_EQ(_eye->Position().x, 0);
    _rig->UpdateNow();
    EXPECT_EQ(_eye->Position().x, 1);
}

} // namespace
} // namespace Dravik::Engine
