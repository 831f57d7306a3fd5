/*
 * Lets time pass over tweens and reads back the positions, widget states and callback counts they
 * leave behind. Tweens::Move and Tweens::Value build tweens in code and hand back a handle, while
 * TweenAnimation components are authored as JSON and found by id or by component. Where the
 * numbers checked at half time name no ease, they include the default one, which has then covered
 * three quarters of the way.
 */
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "tests/engine/anim/AnimTest.h"

namespace Dravik::Engine {
namespace {

using TweenTest = AnimTest;

TEST(Ease, EveryShapeRunsFromZeroToOneWithoutAJump) {
    // Walks the enum's own entries, so a shape added to Ease is checked without a change here. At
    // steps of a thousandth, progress that moves by more than 0.02 counts as a jump; as previous
    // begins at 0, step 0 checks the start as well.
    for (const auto& [ease, name] : kEnumEntries<Ease>) {
        float previous = 0;
        for (int step = 0; step <= 1000; ++step) {
            const float progress = ApplyEase(ease, static_cast<float>(step) / 1000);
            ASSERT_NEAR(progress, previous, 0.02) << name << " at " << step;
            previous = progress;
        }
        EXPECT_EQ(previous, 1) << name;
    }
}

TEST_F(TweenTest, WaitsForItsDelayAndCompletesOnce) {
    SceneObject& object = SceneObject::Create();
    int completions = 0;
    const Tween tween = Tweens::Move(object, {8, 0, 0}, 1).WithDelay(0.5f).Then([&] { ++completions; });

    Pass(0.5f);
    EXPECT_EQ(object.LocalPosition().x, 0);
    Pass(0.5f);
    // One second has passed, half of it delay, so the move is at half time and the default ease
    // puts it at 8 * 0.75 = 6.
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 6);
    Pass(1);
    tween.Complete();
    EXPECT_EQ(object.LocalPosition().x, 8);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StopsWithoutCompletingWhenKilledOrOrphaned) {
    SceneObject& owner = SceneObject::Create();
    float killed = 0;
    float orphaned = 0;
    const auto fail = [] { ADD_FAILURE() << "completed"; };
    const Tween tween = Tweens::Value(nullptr, 0, 4, 1, [&](float v) { killed = v; }).Then(fail);
    Tweens::Value(&owner, 0, 4, 1, [&](float v) { orphaned = v; }).Then(fail);

    Pass(0.5f);
    tween.Kill();
    // A killed tween has to ignore a later Complete, or fail would report it.
    tween.Complete();
    owner.DestroyNow();
    Pass(1);
    EXPECT_EQ(killed, 3);
    EXPECT_EQ(orphaned, 3);
}

TEST_F(TweenTest, YoyosAndFollowsTheTimeScaleUnlessToldNotTo) {
    float scaled = 0;
    float unscaled = 0;
    Time::SetScale(0.5f);
    Tweens::Value(nullptr, 0, 1, 1, [&](float v) { scaled = v; }).WithEase(Ease::Linear).WithLoops(2, true);
    const Tween endless = Tweens::Value(nullptr, 0, 1, 1, [&](float v) { unscaled = v; });
    endless.WithEase(Ease::Linear).WithLoops(TweenTiming::kForever).IgnoringTimeScale();

    Pass(2.5f);
    // 2.5 seconds at half scale are 1.25: one round up, then a quarter of the way back. The
    // endless one counts the full 2.5 and is halfway up its third round.
    EXPECT_EQ(scaled, 0.75f);
    EXPECT_EQ(unscaled, 0.5f);
    Pass(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_TRUE(endless.IsPlaying());
    endless.Kill();
}

TEST_F(TweenTest, AnInstantTweenThatRestartsItselfRunsOncePerFrame) {
    int completions = 0;
    Tween tween = Tweens::Value(nullptr, 0, 1, 0, [](float) {});
    tween.Then([&] {
        ++completions;
        tween.Restart();
    });
    Pass(3 * kFrame);
    // The restart comes from inside the completion callback, so a duration of 0 must wait for the
    // next frame instead of looping without end.
    EXPECT_EQ(completions, 3);
    tween.Kill();
}

TEST_F(TweenTest, AuthoredTweensOfACloneChainByIdAndShareTheirOffset) {
    SceneObject& object = Instantiate(Spawn(R"({"Position": [10, 0, 0], "Tween": [
        {"Id": "Open", "Property": "Offset", "From": [-4, 0], "Ease": "Linear", "OnComplete": {"RestartById": "Close"}},
        {"Id": "Close", "Property": "Offset", "To": [6, 0], "Delay": 0.5, "Duration": 0.5}]})"));
    int closings = 0;
    TweenAnimation::WithId(object, "Close").front()->OnComplete.Add([&] { ++closings; });

    for (const int round : {1, 2}) {
        TweenAnimation::RestartOn(object, "Open");
        // Offsets count from the authored x of 10, so Open starts at 6 in the second round too,
        // although Close left the object at 16.
        EXPECT_EQ(object.LocalPosition().x, 6);
        Pass(1.5f);
        EXPECT_EQ(object.LocalPosition().x, 10);
        Pass(0.5f);
        EXPECT_EQ(object.LocalPosition().x, 16);
        EXPECT_EQ(closings, round);
    }
}

TEST_F(TweenTest, PlaysBackwardsFromWhereItStands) {
    SceneObject& object = Spawn(R"({"Scale": 2, "Tween": {"From": 0, "Ease": "Linear", "PlaysOnEnable": true}})");
    auto& tween = object.RequireComponent<TweenAnimation>();
    Pass(0.75f);
    // The scale stands at 1.5 here; a quarter of a second back gives 2 * 0.5 = 1.
    tween.PlayBackwards();
    Pass(0.25f);
    EXPECT_EQ(object.LocalScale(), Vec3(1));
    Pass(1);
    EXPECT_EQ(object.LocalScale(), Vec3(0));
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, FadesFillsAndTypesWidgetsWhileTheGameStandsStill) {
    SceneObject& panel = Spawn(R"({"Children": [{"Name": "Line"}], "Tween": [
        {"Property": "Alpha", "To": 0, "Ease": "Linear"},
        {"Property": "Fill", "From": 0, "To": 0.5, "Ease": "Linear"},
        {"Property": "Text", "Target": "Line", "Ease": "Linear"}]})");
    const auto& group = panel.AddComponent<CanvasGroup>();
    const auto& image = panel.AddComponent<Image>();
    const auto& text = panel.Child(0).AddComponent<Text>();
    panel.GetComponents<TweenAnimation>().back()->SetEndText("你好世界");

    Time::SetScale(0);
    panel.RequireComponent<TweenAnimation>().RestartAll();
    Pass(0.5f);
    EXPECT_EQ(group.Alpha(), 0.5f);
    EXPECT_EQ(image.FillAmount(), 0.25f);
    EXPECT_EQ(text.Value(), "你好世界");
    // Half of four characters. Each takes three bytes in UTF-8, so counting bytes would give
    // another number.
    EXPECT_EQ(text.VisibleCharacters(), 2u);
}

} // namespace
} // namespace Dravik::Engine
