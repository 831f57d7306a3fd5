/*
 * Plays small hand-written clips on a Hip/Leg skeleton and checks the leg's pose and the calls its
 * Listener heard. The same two clips, Walk and Turn, go through a ClipPlayer, an AnimGraph and a
 * SequencePlayer, so the expected numbers all come from their few keys. Another test drives a
 * shipped model with another model's animation, and the last two cover bone components that adjust
 * the leg without a clip. Time advances only through Pass(), in frames of an eighth of a second.
 */
#include "engine/anim/bones/BoneCloth.h"
#include "engine/anim/bones/RotationConstraint.h"
#include "engine/anim/clip/AnimGraph.h"
#include "engine/anim/clip/ClipPlayer.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Template.h"
#include "engine/render/RenderAssets.h"
#include "tests/engine/anim/AnimTest.h"

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;

class ClipTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // A key is its time followed by x, y and z. Walk moves the leg along z at 8 units a
        // second, so z is 2 at 0.25, and holds it at 350 degrees about y, which blends as -10.
        WriteContent("Walk.json", R"({"Loops": true,
            "Tracks": {"Path": "Hip/Leg", "Position": [[0, 0, 0, 0], [1, 0, 0, 8]], "Rotation": [[0, 0, 350, 0]]},
            "Events": [{"Time": 0, "Call": "Hear", "Argument": "left"},
                       {"Time": 0.5, "Call": "Hear", "Argument": "right"}]})");
        // Turn keys no position, so under it the leg's position falls back to its rest at (0, 2,
        // 0).
        WriteContent("Turn.json", R"({"Tracks": {"Path": "Hip/Leg", "Rotation": [[0, 0, 30, 0]]}})");
        _model = &Spawn(R"({"Listener": {}, "Children": [
            {"Name": "Hip", "Children": [{"Name": "Leg", "Position": [0, 2, 0]}]}]})");
    }

    SceneObject& Leg() const { return *_model->FindChild("Hip/Leg"); }
    const std::vector<std::string>& Heard() const { return _model->RequireComponent<Listener>().Heard; }

    // The file has to be written before the load that reads it. The player comes back unstarted,
    // so a test can set its time or add handlers before Play().
    SequencePlayer& AddSequence(const std::string& json) {
        WriteContent("Show.json", json);
        auto& player = _model->AddComponent<SequencePlayer>();
        player.Timeline = Resources::Load<Sequence>("Show");
        return player;
    }

    Ref<SceneObject> _model;
};

TEST_F(ClipTest, APlayerLoopsANamedClipAndSendsEachEventOncePerLoop) {
    auto& player = _model->AddComponent<ClipPlayer>();
    player.Clips = {Resources::Load<AnimClip>("Turn"), Resources::Load<AnimClip>("Walk")};
    player.Play("Walk");
    // 1.25 seconds is one loop and a quarter: z is 8 * 0.25 = 2, and "left" is heard again at the
    // start of the second loop.
    Pass(1.25f);
    EXPECT_THAT(Leg().LocalPosition(), IsNear({0, 0, 2}));
    EXPECT_THAT(Heard(), ElementsAre("left", "right", "left"));

    player.Play("Turn");
    Pass(kFrame);
    EXPECT_THAT(Leg().LocalPosition(), IsNear({0, 2, 0})) << "what a clip does not key returns to rest";
    EXPECT_FALSE(player.IsPlaying());

    player.Play("Fly");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(ClipTest, AnimationsOfOneModelMoveAnotherWithTheSameSkeleton) {
    RegisterRender(Types());
    WriteContent("Run.json", R"({"Model": "models/characters/BaoClips", "Animation": "Run", "Loops": true})");
    WriteContent("Fly.json", R"({"Model": "models/characters/BaoClips", "Animation": "Fly"})");
    EXPECT_THROW(Resources::Load<AnimClip>("Fly"), ContentError);

    const SceneObject& figure = Instantiate(Resources::LoadTemplate("models/characters/BaoStreet"), _model);
    const SceneObject* thigh = figure.FindDescendant("B_LegR");
    ASSERT_NE(thigh, nullptr);
    AnimGraph graph("Bao", &_model->AddComponent<AnimStateMachine>(), 1);
    const auto clip = Resources::Load<AnimClip>("Run");
    const auto node = graph.AddClip(clip);
    graph.Connect(0, node, 1);
    // SetTime takes seconds, so the cycles are scaled by the clip's length.
    const auto thighAt = [&](float cycles) {
        graph.SetTime(node, cycles * clip->Duration);
        graph.Evaluate();
        return thigh->LocalRotation();
    };

    // Half a cycle apart the thigh is at clearly different angles; a whole cycle apart the looping
    // clip wraps round to the same one.
    const Quat stride = thighAt(0.125f);
    EXPECT_GT(Angle(stride, thighAt(0.625f)), 10);
    EXPECT_NEAR(Angle(stride, thighAt(1.125f)), 0, 0.1);
}

TEST_F(ClipTest, AGraphMixesAtTheGivenTimesAndOnlyWhenAsked) {
    AnimGraph graph("Hero", &_model->AddComponent<AnimStateMachine>(), 2);
    const auto walk = graph.AddClip(Resources::Load<AnimClip>("Walk"));
    graph.Connect(0, walk, 0.5f);
    graph.Connect(1, graph.AddClip(Resources::Load<AnimClip>("Turn")), 0.5f);
    graph.SetTime(walk, 0.75f);
    // Passing time alone leaves the leg at rest, since the graph writes a pose only in Evaluate().
    Pass(1);
    EXPECT_THAT(Leg().LocalPosition(), IsNear({0, 2, 0}));

    graph.Evaluate();
    // Walk at 0.75 gives (0, 0, 6) and Turn leaves the rest (0, 2, 0), so equal weights give (0,
    // 1, 3). The angles -10 and 30 meet at 10.
    EXPECT_THAT(Leg().LocalPosition(), IsNear({0, 1, 3}));
    EXPECT_NEAR(Leg().LocalEulerAngles().y, 10, 0.01);

    // Going back to 0.25 and on to 0.8 passes the event at 0.5 again, which must not be sent
    // twice.
    for (const float rolledBack : {0.25f, 0.8f}) {
        graph.SetTime(walk, rolledBack);
        graph.Evaluate();
    }
    EXPECT_THAT(Heard(), ElementsAre("left", "right"));

    // The graph is a local that outlives the model it animates, so evaluating it afterwards must
    // not touch the destroyed objects.
    _model->DestroyNow();
    graph.Evaluate();
}

TEST_F(ClipTest, ASequenceCrossFadesOverlappingClipsAndStopsAtItsEnd) {
    SequencePlayer& player = AddSequence(R"({"Events": {"Time": 3, "Call": "Hear", "Argument": "end"}, "Tracks": [
        {"Type": "AnimTrack", "Clips": [{"Duration": 2, "Clip": "Walk"}, {"Start": 1, "Duration": 2, "Clip": "Turn"}]},
        {"Type": "ActivationTrack", "Target": "Hip", "Clips": {"Start": 1}}]})");
    int stops = 0;
    player.OnStopped.Add([&] { ++stops; });
    player.Play();

    Pass(0.5f);
    EXPECT_FALSE(Leg().IsActive());
    // At 1.5 the sequence is midway through the overlap from 1 to 2, so both clips weigh a half.
    // Walk's own events stay silent in a sequence: only "end" is heard below.
    Pass(1);
    EXPECT_TRUE(Leg().IsActive());
    EXPECT_NEAR(Leg().LocalEulerAngles().y, 10, 0.01);
    Pass(2);
    EXPECT_EQ(stops, 1);
    EXPECT_THAT(Heard(), ElementsAre("end"));
}

TEST_F(ClipTest, ASequenceStartedAtItsEndShowsItsLastPose) {
    SequencePlayer& player = AddSequence(R"({"Events": {"Time": 0.25, "Call": "Hear", "Argument": "skipped"},
        "Tracks": {"Type": "AnimTrack", "Clips": {"Duration": 0.5, "Clip": "Walk"}}})");
    // The event at 0.25 lies before the starting point and is not made up for; the pose is Walk at
    // 0.5, where z is 4.
    player.SetPlayTime(player.Duration());
    player.Play();
    Pass(kFrame);
    EXPECT_THAT(Leg().LocalPosition(), IsNear({0, 0, 4}));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(Heard(), ElementsAre());
}

TEST_F(ClipTest, AConstraintHoldsItsWeightInsteadOfCreeping) {
    auto& constraint = Leg().AddComponent<RotationConstraint>();
    constraint.Source = &Spawn(R"({"Rotation": [0, 80, 0]})");
    constraint.Weight = 0.25f;
    // Eight frames pass. If each one started from the last result, the angle would go 20, 35 and
    // on towards 80 instead of staying at a quarter of it.
    Pass(1);
    EXPECT_NEAR(Leg().EulerAngles().y, 20, 0.01);
}

TEST_F(ClipTest, ClothTrailsKeepsItsLengthAndSettles) {
    auto& cloth = _model->Child(0).AddComponent<BoneCloth>();
    cloth.Gravity = Vec3(0);
    // A jump this long pushes the bone to its angle limit within a frame. With gravity off, it
    // then settles back in its rest pose above the hip.
    _model->SetPosition({100, 0, 0});
    Pass(kFrame);
    const Vec3 bone = Leg().Position() - _model->Position();
    EXPECT_LT(bone.x, 0);
    EXPECT_NEAR(Length(bone), 2, 1e-3);
    EXPECT_NEAR(Angle(bone, kUp), cloth.MaxAngle, 0.1);

    Pass(5);
    EXPECT_THAT(Leg().Position(), IsNear({100, 2, 0}));
}

} // namespace
} // namespace Dravik::Engine
