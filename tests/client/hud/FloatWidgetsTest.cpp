/*
 * Checks floating texts that are queued, drawn from pools and stacked over a body, and widgets
 * that follow a target on screen. The fixture sets up a camera, one anchor in front of it and one
 * behind, and a canvas whose texts come from two small pools. Texts are requested through the
 * static PlayFloatDamage, and the tests read the result from the active children of Items. Time is
 * stepped by hand, because the play interval, the tweens and the return to the pool all depend on
 * it. The last test uses UIFollowBase on a board of its own.
 */
#include "client/assets/AssetsModule.h"
#include "client/flow/utility/EngineMathUtility.h"
#include "client/hud/HudModule.h"
#include "client/hud/UIFloatDamage.h"
#include "client/hud/UIFollowBase.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class FloatWidgetsTest : public Testing::HostTest {
protected:
    // The camera stands at z = -10 and sees Front at z = 0, while Back at z = -20 lies 10 units
    // behind it.
    FloatWidgetsTest() {
        RegisterHudWidgetTypes(Types());
        Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {}})");
        front = &Spawn(R"({"Name": "Front", "Position": [0, 0, 0]})");
        back = &Spawn(R"({"Name": "Back", "Position": [0, 0, -20]})");
        // Two pools: damage numbers, and loot texts. Each item opens in 0.2 s, then closes in 0.2 s. The texts keep off
        // the banner, hidden until a test shows it.
        canvas = &Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [
            {"Name": "Banner", "Active": false, "Rect": {"Size": [400, 80]}, "Children": [
                {"Name": "Back", "Image": {"Color": "#2b2447cc"}},
                {"Name": "Line", "Rect": {"Anchor": "bottom", "Size": [400, 40], "Offset": [0, -40]}, "Text": {"Value": ""}}]},
            {"Name": "Layer", "UIFloatDamage": {"ReusePoolList": ["Layer/DamagePool", "Layer/LootPool"], "IsTickling": false,
                                                "KeepClearOf": ["Banner"]},
             "Children": [
                {"Name": "DamagePool", "ObjectReusePool": {"Parent": "Layer/Items", "Base": "Layer/Item", "PoolMaxCount": 4}},
                {"Name": "LootPool", "ObjectReusePool": {"Parent": "Layer/Items", "Base": "Layer/Item", "PoolMaxCount": 4}},
                {"Name": "Items"},
                {"Name": "Item", "Active": false, "Rect": [240, 48],
                 "UIFloatItem": {"NumberText": "Layer/Item/Text", "StartTweener": "Layer/Item"},
                 "Tween": [{"Id": "Open", "Property": "Alpha", "From": 0, "To": 1, "Duration": 0.2,
                            "OnComplete": {"RestartById": "Close"}},
                           {"Id": "Close", "Property": "Alpha", "From": 1, "To": 0, "Duration": 0.2}],
                 "CanvasGroup": 1,
                 "Children": [{"Name": "Text", "Text": {"Value": "", "Color": "#ffffff"}}]}]}]})");
        // Components are looked up only after the canvas has run its first frames, so every test
        // starts with a layer that is ready to play.
        RunFrames();
        layer = canvas->FindChild("Layer")->GetComponent<UIFloatDamage>();
        items = canvas->FindChild("Layer/Items");
    }

    // Items is the parent for both pools, and an item that has gone back stays there as an
    // inactive child. The active flag therefore tells a shown text from a pooled one.
    std::vector<Engine::SceneObject*> Shown() const {
        std::vector<Engine::SceneObject*> shown;
        for (int i = 0; i < items->ChildCount(); ++i)
            if (items->Child(i).IsActiveSelf())
                shown.push_back(&items->Child(i));
        return shown;
    }
    // The texts come in child order, which need not be the order of showing once items are reused.
    // Checks on several texts therefore ignore the order.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (auto* item : Shown())
            texts.push_back(item->FindChild("Text")->GetComponent<Engine::Text>()->Value());
        return texts;
    }

    // Unless immediately is set, the info takes its turn in the queue.
    static std::shared_ptr<UIFloatDamageInfo> Info(int32_t amount, Engine::SceneObject* anchor,
                                                   bool immediately = false) {
        auto info = std::make_shared<UIFloatDamageInfo>();
        info->Amount = amount;
        info->StartTransform = anchor;
        info->ShowImmediately = immediately;
        return info;
    }

    Engine::SceneObject* front = nullptr;
    Engine::SceneObject* back = nullptr;
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* items = nullptr;
    UIFloatDamage* layer = nullptr;
};

TEST_F(FloatWidgetsTest, NumbersTakeTheSignsHeaderAndColourAndAnEmptyInfoShowsNothing) {
    // Only an amount above zero gets the plus and green; a zero that is allowed to show counts as
    // a loss, "- 0" in red.
    const struct {
        int32_t amount;
        bool showZero;
        const char* text;
        Engine::Color colour;
    } cases[] = {{25, false, "+ 25", {0, 1, 0, 1}}, {-25, false, "- 25", {1, 0, 0, 1}}, {0, true, "- 0", {1, 0, 0, 1}}};
    for (const auto& [amount, showZero, text, colour] : cases) {
        SCOPED_TRACE(amount);
        UIFloatDamage::PlayFloatDamage(amount, front, showZero, true, FloatDamageType::Damage);
        ASSERT_EQ(Shown().size(), 1U);
        const auto* label = Shown()[0]->FindChild("Text")->GetComponent<Engine::Text>();
        EXPECT_EQ(label->Value(), text);
        EXPECT_EQ(label->Tint(), colour);
        // Opening and closing take 0.2 s each, so after 0.6 s the item has finished both with time
        // to spare.
        RunSeconds(0.6);
        EXPECT_TRUE(Shown().empty()) << "the close tween sends the item back to its pool";
    }
    // Without showZero a zero must be dropped before it reaches the queue, where it would hold up
    // the next text for an interval.
    UIFloatDamage::PlayFloatDamage(0, front, false, false, FloatDamageType::Damage);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(layer->QueuedCount(), 0U);
    // Three texts were shown one after another, and a single child means that each found the item
    // the one before had returned.
    EXPECT_EQ(items->ChildCount(), 1) << "every showing reused the same item";
}

TEST_F(FloatWidgetsTest, QueuedTextsShowOneAPlayIntervalApartAndAnImmediateOneSkipsTheQueue) {
    // The queue is idle, so the first text shows within this call and starts the interval; the
    // second and third wait.
    UIFloatDamage::PlayFloatDamage(Info(1, front));
    UIFloatDamage::PlayFloatDamage(Info(2, front));
    UIFloatDamage::PlayFloatDamage(Info(3, front));
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("+ 1"));
    // The immediate text must neither wait nor use up a turn: 2 and 3 are still queued after it.
    UIFloatDamage::PlayFloatDamage(Info(9, front, true));
    EXPECT_THAT(ShownTexts(), testing::UnorderedElementsAre("+ 1", "+ 9"));
    EXPECT_EQ(layer->QueuedCount(), 2U);
    // A frame of exactly the interval brings the timer to zero, which must release the next text.
    RunFrames(1, 0.1);
    EXPECT_THAT(ShownTexts(), testing::Contains("+ 2"));
    EXPECT_EQ(layer->QueuedCount(), 1U);
    // The release above started a new interval of 0.1 s. Half of it is not enough for the last
    // text; the second half brings the timer to zero again.
    RunFrames(1, 0.05);
    EXPECT_EQ(layer->QueuedCount(), 1U);
    RunFrames(1, 0.05);
    EXPECT_EQ(layer->QueuedCount(), 0U);
    // Only 0.2 s have passed, so none of the four texts has closed yet, and together they take up
    // the pool's maximum of 4.
    EXPECT_THAT(ShownTexts(), testing::Contains("+ 3"));
}

TEST_F(FloatWidgetsTest, NumbersShownAtOnceOverOneBodyStackUpwardClearOfEachOther) {
    const auto textOf = [](Engine::SceneObject* item) {
        return item->FindChild("Text")->GetComponent<Engine::Text>()->Value();
    };
    // Looks the item up by its text on each call, so the area is the current one. A missing text
    // is recorded as a failure and gives an empty rectangle, which lets the test run on.
    const auto areaOf = [&](const std::string& text) {
        for (auto* item : Shown())
            if (textOf(item) == text)
                return Engine::UIRect::Of(*item).ScreenArea();
        ADD_FAILURE() << text << " is not shown";
        return Engine::Rect{};
    };
    // Compares each pair once, since a stack of three could have its neighbours apart and still
    // have the first and last overlap.
    const auto expectApart = [&](const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(areaOf(texts[i]).Overlaps(areaOf(texts[j]))) << texts[i] << " and " << texts[j];
    };

    // A hit and a heal land on one body in one frame: the heal shows at once, the damage waits for no queue either.
    UIFloatDamage::PlayFloatDamage(Info(-40, front));
    UIFloatDamage::PlayFloatDamage(Info(15, front, true));
    RunFrames();
    ASSERT_THAT(ShownTexts(), testing::UnorderedElementsAre("- 40", "+ 15"));
    // This is the place straight over the body. The first number keeps it while others stack, so
    // it serves as the reference for the rest of the test.
    const Engine::Rect alone = areaOf("- 40");
    expectApart({"- 40", "+ 15"});
    EXPECT_FLOAT_EQ(areaOf("+ 15").Center().x, alone.Center().x) << "stacked straight above, not aside";

    // A queued number comes a play interval later, while both still show, and a text over another body stays put.
    Engine::SceneObject& other = Spawn(R"({"Name": "Other", "Position": [3, 0, 0]})");
    UIFloatDamage::PlayFloatDamage(Info(-7, front));
    // This text has an anchor of its own, so it must not be counted into the stack over Front.
    UIFloatDamage::PlayFloatDamage(Info(-3, &other, true));
    // The area is read without a frame in between: a text has to be in place as soon as it is
    // shown.
    const Engine::Rect lone = areaOf("- 3");
    RunFrames(1, 0.1);
    ASSERT_THAT(ShownTexts(), testing::UnorderedElementsAre("- 40", "+ 15", "- 7", "- 3"));
    expectApart({"- 40", "+ 15", "- 7"});
    EXPECT_EQ(areaOf("- 3").Center(), lone.Center());
    EXPECT_EQ(areaOf("- 40").Center(), alone.Center()) << "the first number keeps its place";

    // The body moves: the stack moves with it and stays apart.
    front->SetPosition({1, 1, 0});
    // The step is kept short so that the first numbers, which have been up for more than 0.1 s of
    // their 0.4 s, are still there to compare.
    RunFrames(1, 0.02);
    expectApart({"- 40", "+ 15", "- 7"});
    EXPECT_NE(areaOf("- 40").Center(), alone.Center());

    // Once they are gone, the next number stands over the body again.
    front->SetPosition({0, 0, 0});
    // The body is back at its old position first, because the reference place was measured there.
    // The wait then closes every text and empties the stack.
    RunSeconds(0.6);
    ASSERT_TRUE(Shown().empty());
    UIFloatDamage::PlayFloatDamage(Info(-5, front, true));
    // Had the stack kept the height of the numbers that are gone, this one would stand above the
    // reference place.
    EXPECT_EQ(areaOf("- 5").Center(), alone.Center());
}

TEST_F(FloatWidgetsTest, ATextThatWouldLandOnAShownPanelOrItsLineMovesDownPastWhatItDraws) {
    UIFloatDamage::PlayFloatDamage(Info(-55, front, true));
    RunFrames();
    ASSERT_EQ(Shown().size(), 1U);
    Engine::SceneObject& item = *Shown().front();
    // Where the text stands with the banner hidden; all later positions are compared with this
    // one.
    const Engine::Rect free = Engine::UIRect::Of(item).ScreenArea();
    Engine::SceneObject& banner = *canvas->FindChild("Banner");
    banner.SetActive(true);
    // A zero offset puts the banner where the text stands. The assertion after it makes sure that
    // there is something to avoid, or the checks below would pass without any move.
    Engine::UIRect::Of(banner).SetOffset({0, 0});
    RunFrames();
    ASSERT_TRUE(Engine::UIRect::Of(banner).ScreenArea().Overlaps(free)) << "the banner lies where the text was";

    // The banner's empty line draws nothing and holds nothing off; with its words it is a part of the banner.
    Engine::Text& line = *canvas->FindChild("Banner/Line")->GetComponent<Engine::Text>();
    for (const std::string words : {"", "The ring is closing in over 4 s"}) {
        SCOPED_TRACE(words);
        line.SetValue(words);
        RunFrames();
        const Engine::Rect shown = Engine::UIRect::Of(item).ScreenArea();
        const Engine::Rect panel = Engine::UIRect::Of(banner).ScreenArea();
        const Engine::Rect own = Engine::UIRect::Of(line.Owner()).ScreenArea();
        // The panel is 80 units high and its line hangs 40 below it, outside the panel's own
        // rectangle. With words the area to avoid is the union of both, 120 high; without them it
        // is the panel alone.
        const Engine::Rect drawn = words.empty() ? panel
                                                 : Engine::Rect::FromMinMax(glm::min(panel.Min(), own.Min()),
                                                                            glm::max(panel.Max(), own.Max()));
        EXPECT_FALSE(shown.Overlaps(drawn));
        EXPECT_FLOAT_EQ(shown.Center().x, free.Center().x) << "it keeps above its anchor";
        // Takes the gap at whichever edge of the banner is nearer and allows one unit, so a text
        // pushed much further than needed fails too.
        EXPECT_NEAR(std::min(std::abs(shown.Max().y - drawn.Min().y), std::abs(shown.Min().y - drawn.Max().y)), 0, 1)
            << "and only just clears the banner";
    }
    // The text has to return exactly, so the shift must be worked out afresh from the anchor and
    // not added to the last position.
    banner.SetActive(false);
    RunFrames();
    EXPECT_EQ(Engine::UIRect::Of(item).ScreenArea().Center(), free.Center()) << "without the banner it is back";
}

TEST_F(FloatWidgetsTest, ATextWithoutAVisibleAnchorGoesStraightBackToItsPool) {
    // This text skips the queue, so its anchor is judged at once and the item has to be given back
    // within the call.
    UIFloatDamage::PlayFloatDamage(Info(5, back, true));
    EXPECT_TRUE(Shown().empty()) << "behind the camera";

    // The anchor dies while its text waits in the queue.
    Engine::SceneObject& doomed = Spawn(R"({"Name": "Doomed"})");
    UIFloatDamage::PlayFloatDamage(Info(1, front));
    UIFloatDamage::PlayFloatDamage(Info(2, &doomed));
    doomed.DestroyNow();
    // 0.15 s is past the interval of 0.1 s, so the second text has had its turn and found its
    // anchor gone, while the first is still showing.
    RunSeconds(0.15);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("+ 1"));
    RunSeconds(0.6);
    EXPECT_TRUE(Shown().empty());
    // Two items were taken for texts that could not be shown. The pool stops at 4, so four texts
    // at once are possible only if both came back.
    for (int i = 0; i < 4; ++i)
        UIFloatDamage::PlayFloatDamage(Info(10 + i, front, true));
    EXPECT_EQ(Shown().size(), 4U) << "no item was lost on the way";
}

TEST_F(FloatWidgetsTest, AKindWithoutItsOwnPoolUsesTheFirst) {
    // The layer lists two pools and this kind has neither of them, so it has to borrow the first.
    // The item must also go back there and not to the pool its kind would point to.
    UIFloatDamage::PlayFloatDamage("Lv up", Engine::Color::Yellow, front, true, FloatDamageType::ENLevelUp);
    EXPECT_THAT(ShownTexts(), testing::ElementsAre("Lv up"));
    RunSeconds(0.6);
    EXPECT_TRUE(Shown().empty()) << "returned to the first pool, which takes it back";
}

TEST_F(FloatWidgetsTest, AWidgetBehindTheCameraIsPinnedToTheFarEdgeOnlyWhenAllowed) {
    Engine::SceneObject& board = Spawn(R"({"Name": "Board", "Canvas": {}, "Children": [
        {"Name": "Pinned", "Rect": [10, 10], "UIFollowBase": {"AllowBackOfCamera": true, "MinLocalY": -300, "MaxLocalY": 300}},
        {"Name": "Plain", "Rect": [10, 10], "UIFollowBase": {}}]})");
    RunFrames();
    // Pinned may stay visible behind the camera and has limits of -300 and 300 for its height;
    // Plain keeps the defaults and has to hide there.
    auto* pinned = board.FindChild("Pinned")->GetComponent<UIFollowBase>();
    auto* plain = board.FindChild("Plain")->GetComponent<UIFollowBase>();
    EXPECT_TRUE(pinned->IsBackOfCamera()) << "never placed";

    Engine::SceneObject& below = Spawn(R"({"Name": "Below", "Position": [3, -4, -20]})");
    Engine::SceneObject& above = Spawn(R"({"Name": "Above", "Position": [3, 4, -20]})");
    std::vector<float> edges;
    for (Engine::SceneObject* anchor : {&below, &above}) {
        // SetTarget places the widget within the call, so no frames are run between it and the
        // checks.
        pinned->SetTarget(anchor);
        EXPECT_TRUE(pinned->IsBackOfCamera());
        EXPECT_TRUE(pinned->Owner().IsActiveSelf());
        // The position is copied first, because the call below moves the same widget to the plain
        // projection of the anchor, which is what the pinned place is compared with.
        const Vec3 at = pinned->Owner().LocalPosition();
        EngineMathUtility::ToViewPortCoordinate(*pinned->RectTrans(), *pinned->CanvasRect(), anchor->Position(),
                                                Engine::Camera::Main());
        const Vec3 placed = pinned->Owner().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, -placed.x) << "x is mirrored";
        // Only the sign of the projected height counts: however far it lies from the centre, the
        // widget goes to the limit on the opposite side.
        EXPECT_EQ(at.y, placed.y < 0 ? 300 : -300) << "a point placed below the centre is pinned to the top edge";
        edges.push_back(at.y);
    }
    // The two anchors differ only in height, so equal edges would mean that the side is not taken
    // from the anchor at all.
    EXPECT_NE(edges[0], edges[1]);

    plain->SetTarget(&below);
    EXPECT_FALSE(plain->Owner().IsActiveSelf()) << "hidden behind the camera";
    // Hiding must not be final: a target in front of the camera brings the same widget back.
    plain->SetTarget(front);
    EXPECT_TRUE(plain->Owner().IsActiveSelf());
    // Front lies on the camera's axis, which projects to the middle of the board.
    EXPECT_EQ(plain->Owner().LocalPosition(), Vec3(0, 0, 0));

    // A board wider than the screen still keeps the whole widget on it.
    Engine::SceneObject& aside = Spawn(R"({"Name": "Aside", "Position": [400, 0, 0]})");
    plain->SetTarget(&aside);
    // Half the widget's width of 10 comes off half the board's width. A limit on its centre alone
    // would leave 5 units hanging over the side.
    const float edge = plain->CanvasRect()->Width() / 2 - 5;
    ASSERT_LT(edge, 960);
    EXPECT_FLOAT_EQ(plain->Owner().LocalPosition().x, edge);
}

} // namespace
} // namespace Dravik::ZQ
