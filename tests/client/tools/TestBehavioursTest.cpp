/*
 * Runs the small tool and test-bed behaviours of the client inside a hosted engine and checks what
 * they leave behind on scene objects, materials, scenes and the message bus. The fixture registers
 * the component types first, because most tests then spawn objects from JSON that names those
 * types. Tests that need object references or shared assets build their objects in code instead.
 * Time moves on when a test runs frames or passes a time step itself, so the expected values can
 * be worked out by hand from frame counts and speeds.
 */
#include "client/assets/AssetsModule.h"
#include "client/flow/FlowModule.h"
#include "client/flow/utility/AlphaModifiers.h"
#include "client/tools/ToolsModule.h"
#include "client/tools/testbeds/DiagnosticBehaviours.h"
#include "client/tools/testbeds/FlowTestBehaviours.h"
#include "client/tools/testbeds/RenderTestBehaviours.h"
#include "client/tools/testbeds/ShootBall.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Devices.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class TestBehavioursTest : public Testing::HostTest {
protected:
    // Registration has to come before the first Spawn, since the JSON refers to components by
    // name, such as Text, Canvas or ShootBall, and these names are looked up among the registered
    // types.
    TestBehavioursTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        Engine::RegisterPhysics(Types());
        RegisterAssets(Types());
        RegisterFlow(Types());
        RegisterTools(Types());
    }
};

TEST_F(TestBehavioursTest, TheFrameRateShowsOnceAnIntervalHasPassed) {
    SceneObject& object = Spawn(R"({"Name": "Fps", "Text": {}, "ShowFps": {"TgtText": "."}})");
    const auto& label = object.RequireComponent<Engine::Text>();
    // 31 frames of 0.016 s add up to 0.496 s, so the label is still empty. The next frame brings
    // the sum to 0.512 s, and 32 frames over that time are 62.5 a second, shown without the
    // fraction, at 16 ms each.
    RunFrames(31, 0.016);
    EXPECT_EQ(label.Value(), "") << "496 ms are not yet past 500";
    RunFrames(1, 0.016);
    EXPECT_EQ(label.Value(), "62fp,16ms");

    // With no TgtText given, the component switches itself off instead of counting frames for a
    // label that does not exist.
    SceneObject& unlabelled = Spawn(R"({"Name": "Bare", "ShowFps": {}})");
    EXPECT_FALSE(unlabelled.RequireComponent<ShowFps>().IsEnabled()) << "nothing to show in";
}

TEST_F(TestBehavioursTest, ThePictureClosestToTheScreensShapeIsPicked) {
    const auto wide = std::make_shared<Engine::Texture>(1920, 1080);
    const auto tall = std::make_shared<Engine::Texture>(1080, 2160);
    const auto square = std::make_shared<Engine::Texture>(512, 512);
    // The choice goes by width over height, not by size: the screen is 0.56, tall is 0.5 and wide
    // is 1.78, so tall is nearer.
    EXPECT_EQ(ImagePicker::Pick({wide, tall}, 1080, 1920), tall) << "a portrait screen";
    EXPECT_EQ(ImagePicker::Pick({square, wide, tall}, 1920, 1080), wide);
    // Both pictures have the ratio 1, so they are equally far from 1.33 and the earlier one in the
    // list stays picked.
    EXPECT_EQ(ImagePicker::Pick({square, std::make_shared<Engine::Texture>(256, 256)}, 800, 600), square)
        << "the first of equals";
    // An empty list gives a null picture, which a caller has to expect.
    EXPECT_EQ(ImagePicker::Pick({}, 800, 600), nullptr);
}

TEST_F(TestBehavioursTest, TheFloatDamageTesterPlaysAtLeastOnceAndOnlyKnownKinds) {
    std::vector<std::shared_ptr<UIFloatDamageInfo>> heard;
    const auto listener =
        MessageManager::AddListener(BattleScreenKeys::FloatDamageKey,
                                    [&](const std::shared_ptr<UIFloatDamageInfo>& info) { heard.push_back(info); });
    // The count starts at 0 to show that playing raises it to 1 and writes that back into
    // PlayCount, so one message still goes out.
    SceneObject& object = Spawn(R"({"Name": "Tester", "UIFloatDamageTester": {"PlayCount": 0}})");
    auto& tester = object.RequireComponent<UIFloatDamageTester>();
    tester.PlayFloatDamage(FloatDamageType::Damage);
    EXPECT_EQ(tester.PlayCount, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->Amount, 9999);
    EXPECT_TRUE(heard[0]->Message.empty());
    // The message carries the tester's own object as the place where the text starts.
    EXPECT_EQ(heard[0]->StartTransform.Get(), &object);

    // Two more plays bring the total from 1 to 3, so index 2 is the last message of this batch.
    tester.PlayCount = 2;
    tester.PlayFloatDamage(FloatDamageType::APHint);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2]->Message, "TestMsg");
    EXPECT_EQ(heard[2]->DamageType, FloatDamageType::APHint);
    // A kind that is not handled broadcasts nothing, whatever PlayCount says, so the total stays
    // at 3.
    tester.PlayFloatDamage(FloatDamageType::LevelUp);
    EXPECT_EQ(heard.size(), 3u) << "a level-up text is not among the kinds it plays";
    // The handler captures the local vector by reference, so it must not stay registered once this
    // test body has ended.
    MessageManager::RemoveListener(BattleScreenKeys::FloatDamageKey, listener);
}

TEST_F(TestBehavioursTest, OverdrawGroupsSwitchOnlyWhenTheFirstTwoAreSet) {
    // ObjGroup2 and ObjGroup3 are bound by name to the two children. ObjGroup1 is left out on
    // purpose, and C starts inactive so that a switch would be visible.
    SceneObject& root = Spawn(R"({"Name": "Root", "CheckOverDraw": {"ObjGroup2": "B", "ObjGroup3": "C"},
        "Children": [{"Name": "B"}, {"Name": "C", "Active": false}]})");
    auto& check = root.RequireComponent<CheckOverDraw>();
    check.SetOverDraw2();
    EXPECT_FALSE(root.FindChild("C")->IsActiveSelf()) << "without group 1 nothing changes";
    // With group 1 filled in, the first two groups are set and switching starts to work. Group 4
    // stays null throughout, so the code must tolerate that.
    check.ObjGroup1 = &SceneObject::Create("A");
    check.SetOverDraw2();
    EXPECT_TRUE(root.FindChild("C")->IsActiveSelf()) << "group 4 is missing and skipped";
    // Going back to the first mode shows B and hides C again, so the modes replace one another
    // instead of adding up.
    check.SetOverDraw1();
    EXPECT_TRUE(root.FindChild("B")->IsActiveSelf());
    EXPECT_FALSE(root.FindChild("C")->IsActiveSelf());
    check.SetOverDrawOff();
    EXPECT_FALSE(check.ObjGroup1->IsActiveSelf());
}

TEST_F(TestBehavioursTest, EveryMaterialOfTheScenesTakesTheTargetsShaderAndGetsItsOwnBack) {
    const auto lit = Engine::Resources::Load<Engine::Material>("materials/Lit");
    const auto sky = Engine::Resources::Load<Engine::Material>("materials/Sky");
    // If both materials began with the same shader, the comparison after the switch would hold
    // even if nothing had been switched.
    ASSERT_NE(lit->GetShader(), sky->GetShader());
    // Kept before the switch, because the material is shared and changed in place; afterwards it
    // no longer tells which shader it had.
    const auto litShader = lit->GetShader();
    SceneObject& a = SceneObject::Create("A");
    a.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(lit);
    SceneObject& b = SceneObject::Create("B");
    b.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(lit);
    SceneObject& target = SceneObject::Create("Target");
    auto& renderer = target.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(sky);
    auto& change = SceneObject::Create("Change").AddComponent<ChangeMat>();
    change.TargetRender = &renderer;
    // Three renderers use two materials, as A and B share lit. Counting lit twice could record the
    // replaced shader as its original and spoil the way back.
    EXPECT_EQ(change.MaterialCount(), 2u) << "each material once";

    change.SwitchShader(true);
    EXPECT_EQ(lit->GetShader(), sky->GetShader());
    change.SwitchShader(false);
    EXPECT_EQ(lit->GetShader(), litShader);
    (void)b;
}

TEST_F(TestBehavioursTest, SmallHelpersTurnSwitchAndFade) {
    SceneObject& spinner = Spawn(R"({"Name": "Spinner", "Rotate": {}})");
    // One frame runs before the angle is read, so start-up is left out of the measurement. The ten
    // frames after it last 0.5 s, which is 50 degrees at 100 a second.
    RunFrames(1, 0.05);
    const float before = spinner.EulerAngles().y;
    RunFrames(10, 0.05);
    EXPECT_NEAR(spinner.EulerAngles().y - before, 50, 0.1f) << "100 degrees a second";

    SceneObject& menu = Spawn(R"({"Name": "Menu", "Canvas": {}, "MenuCheck": {"TgtCanvas": "."}})");
    auto& canvas = menu.RequireComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas.IsEnabled());
    menu.RequireComponent<MenuCheck>().SwitchActive();
    EXPECT_FALSE(canvas.IsEnabled());

    SceneObject& faded = SceneObject::Create("Faded");
    faded.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(
        Engine::Resources::Load<Engine::Material>("materials/Lit"));
    faded.AddComponent<MeshesAlphaModifier>();
    faded.AddComponent<AlphaTester>();
    // The lookup asks for the base type and finds the MeshesAlphaModifier added above.
    auto& modifier = faded.RequireComponent<AlphaModifier>();
    auto& tester = faded.RequireComponent<AlphaTester>();
    EXPECT_FALSE(modifier.IsEnabled()) << "held still until the alpha changes";
    EXPECT_EQ(tester.Alpha, 1);
    // The tester notices the new value during its next frame, hands it to the modifier and enables
    // it. 0.25 is exact in binary, so plain equality is enough.
    tester.Alpha = 0.25f;
    RunFrames(1);
    EXPECT_EQ(modifier.Alpha(), 0.25f);
    EXPECT_TRUE(modifier.IsEnabled());
}

// A shot is a copy of the base bullet, scaled, at the anchor and pushed along the anchor's forward axis, gone after its
// life time; the keys move the shooter along its own axes, the mouse turns it by at most its limit, and the read-out
// keeps the largest mouse axis it has seen.
TEST_F(TestBehavioursTest, TheShootingRangeShootsScaledBulletsAndTurnsByLimitedMouseAxes) {
    SceneObject& bare = Spawn(R"({"Name": "Bare", "ShootBall": {}})");
    EXPECT_FALSE(bare.RequireComponent<ShootBall>().IsEnabled()) << "no bullet to shoot";

    auto bullet = std::make_shared<Engine::Template>("Ball");
    bullet->Root().AddComponent<Engine::RigidBody>().Mass = 2;
    SceneObject& anchor = SceneObject::Create("Anchor");
    anchor.SetPosition({0, 1, 0});
    anchor.SetEulerAngles({0, 90, 0});
    SceneObject& shooter = SceneObject::Create("Shooter");
    auto& range = shooter.AddComponent<ShootBall>();
    range.BulletObj = bullet;
    range.ShootAnchor = &anchor;
    range.BulletSizeScale = 0.5f;
    range.PoolStartWorldPos = {0, -50, 0};
    // A copy wakes with its fields filled, as a scene's object does.
    auto& copy = Engine::Instantiate(shooter);
    auto& ranged = copy.RequireComponent<ShootBall>();
    // No frame has run since the copy was made, so the base bullet already exists once the copy
    // has woken, parked at PoolStartWorldPos.
    ASSERT_NE(ranged.BaseBullet(), nullptr);
    EXPECT_NEAR(glm::distance(ranged.BaseBullet()->Position(), Vec3(0, -50, 0)), 0, 1e-4f);

    SceneObject* shot = ranged.Shoot(8);
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(glm::distance(shot->Position(), Vec3(0, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(shot->LocalScale().x, 0.5f, 1e-6f);
    // The velocity is read before a frame runs, so it holds the push alone. A yaw of 90 degrees
    // turns the anchor's forward from +Z to +X, and 8 divided by the mass of 2 gives 4.
    const Vec3 velocity = shot->RequireComponent<Engine::RigidBody>().Velocity;
    EXPECT_NEAR(glm::distance(velocity, Vec3(4, 0, 0)), 0, 1e-4f) << "8 along +X over a mass of 2";
    // The raw pointer must not be used once the shot is destroyed, whereas the Ref can still be
    // tested and then reads as empty.
    const Ref<SceneObject> gone = shot;
    RunSeconds(3.2);
    EXPECT_FALSE(gone) << "after its 3 seconds";

    ranged.MoveSpeed = 2;
    ranged.RotateSpeed = 100;
    // The arguments are the time step, two movement axes and two mouse axes. The move is 1 * 2 *
    // 0.5 = 1 and the turn is 0.5 * 100 * 0.5 = 25 degrees. Moving comes before turning: with the
    // turn first, the shooter would leave the X axis.
    ranged.Step(0.5f, 1, 0, 0.9f, 0);
    EXPECT_NEAR(glm::distance(copy.Position(), Vec3(1, 0, 0)), 0, 1e-4f) << "along its right axis";
    EXPECT_NEAR(copy.EulerAngles().y, 25, 1e-3f) << "0.5, not 0.9, for half a second at 100";
    // The read-out is the limited axis times RotateSpeed, 0.5 * 100, without the time step.
    EXPECT_FLOAT_EQ(ranged.MaxMouseX(), 50);
    ranged.Step(0.2f, 0, 0, 0.1f, 0);
    EXPECT_FLOAT_EQ(ranged.MaxMouseX(), 50) << "the largest seen";
    // This step alone lasts the three seconds after which the maximum is cleared. Clearing comes
    // before the new value of 0.1 * 100 is compared, so the result is 10 and not 0.
    ranged.Step(3, 0, 0, 0.1f, 0);
    EXPECT_FLOAT_EQ(ranged.MaxMouseX(), 10) << "cleared after three seconds, then raised again";
}

// The pointer moved up looks up, and moved right turns right, as a player at the range expects.
TEST_F(TestBehavioursTest, TheShootingRangeLooksWhereThePointerGoes) {
    auto bullet = std::make_shared<Engine::Template>("Ball");
    bullet->Root().AddComponent<Engine::RigidBody>();
    SceneObject& original = SceneObject::Create("Shooter");
    auto& range = original.AddComponent<ShootBall>();
    range.BulletObj = bullet;
    range.RotateSpeed = 600;
    // A copy wakes with its fields filled, as a scene's object does; the original, woken bare, stays off.
    SceneObject& shooter = Engine::Instantiate(original);
    // The original is made inactive so that just the copy answers the pointer.
    original.SetActive(false);
    shooter.RequireComponent<ShootBall>().SetEnabled(true);
    for (const auto& [why, travel, up, right] :
         {std::tuple{"up", Vec2{0, 5}, true, false}, std::tuple{"right", Vec2{5, 0}, false, true}}) {
        SCOPED_TRACE(why);
        // Back to the identity rotation, w first, so the pitch from the first case does not leak
        // into the second. Forward is then +Z, and both checks below start out false.
        shooter.SetRotation(Quat(1, 0, 0, 0));
        Engine::Devices::Get().Post(Engine::MouseMoveEvent{{100, 100}, travel});
        // Takes the posted movement in as input before the frame that reads it is run.
        Engine::Devices::Get().BeginFrame();
        RunFrames(1);
        EXPECT_EQ(shooter.Forward().y > 0.01f, up);
        EXPECT_EQ(glm::dot(shooter.Forward(), Vec3{1, 0, 0}) > 0.01f, right);
    }
}

TEST_F(TestBehavioursTest, AdditiveScenesFollowTheTestersStateAndGoWithIt) {
    // The scene file has to exist before the tester is spawned, because the tester loads it by the
    // name ExtraStage.
    WriteContent("scenes/ExtraStage.json", R"({"Objects": [{"Name": "ExtraRoot"}]})");
    SceneObject& tester =
        Spawn(R"({"Name": "Tester", "LoadSceneAdditiveUtilityTest": {"SceneNames": ["ExtraStage"]}})");
    RunFrames(1);
    Engine::Scene* extra = Scenes::Find("ExtraStage");
    ASSERT_NE(extra, nullptr) << "loaded beside the active scene";
    ASSERT_EQ(extra->Roots().size(), 1u);
    SceneObject& root = *extra->Roots()[0];
    EXPECT_TRUE(root.IsActiveSelf());
    auto& loader = tester.RequireComponent<LoadSceneAdditiveUtilityTest>();
    // Disabling the loader keeps the scene loaded and just deactivates its root, so the same root
    // can be shown again without another load.
    loader.SetEnabled(false);
    EXPECT_FALSE(root.IsActiveSelf());
    loader.SetEnabled(true);
    EXPECT_TRUE(root.IsActiveSelf());
    tester.Destroy();
    // Destroying and unloading are not finished at once, so some frames pass before the scene is
    // looked up. The root reference above must not be used after this.
    RunFrames(3);
    EXPECT_EQ(Scenes::Find("ExtraStage"), nullptr) << "unloaded with the tester";
}

} // namespace
} // namespace Dravik::ZQ
