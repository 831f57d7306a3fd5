/*
 * Sends mark messages and direct calls to a mark controller and reads back the icons on the big
 * map and the minimap and the markers in the game view. The fixture builds the scene once per test
 * from JSON, hands the controller a table of mark types and fills in the arena's area. Start then
 * gives the controller the watched player and that area, and marks sent before it are dropped, so
 * a test calls Start before it registers the marks it wants to see. Sprite names tell the cases
 * apart: a mark shows "self" for the watched player, "mate" for a teammate, and otherwise the name
 * its type has in the table.
 */
#include "client/hud/MarkController.h"

#include "client/assets/AssetsModule.h"
#include "client/hud/GameViewMarks.h"
#include "client/hud/HudModule.h"
#include "client/hud/MapController.h"
#include "client/hud/MapMarks.h"
#include "client/ui/UIModule.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::MarkIDBase;
using Gameplay::ZQ::ZQMarkTypeControl;

// The tests run one frame less than this to stand just before a revert, so it has to stay above 1
// for those checks to mean anything.
constexpr int32_t kRevertFrames = 4;

// An empty localSprite falls back to sprite, so a type given a single name looks the same whoever
// is watched. Only the Player type passes two names, and that lets a test see from the sprite
// alone who the controller takes for the watched player.
MarkConfig Config(ZQMarkType type, ZQMarkTypeControl control, std::string sprite, std::string localSprite = {}) {
    MarkConfig config;
    config.Type = type;
    config.Control = control;
    config.SpriteSetting.MiniMapSpriteName = sprite;
    config.SpriteSetting.LocalPlayerMiniMapSpriteName = localSprite.empty() ? sprite : localSprite;
    config.SpriteSetting.GameViewSpriteName = sprite;
    config.MiniMapMarkSize = config.BigMapMarkSize = config.GameViewMarkSize = {10, 10, 0};
    // The zoom test relies on this limit: its icon must stop growing at 2 although the map zooms
    // further.
    config.ScaleLimit = 2;
    // Lets the minimap hide the icon when the mark leaves its bounds, which the projection test
    // checks with an obstacle.
    config.Hideable = true;
    return config;
}

/// Both maps, the game view's markers and a table of mark types, as the battle screen lays them out.
class MarkControllerTest : public Testing::HostTest {
protected:
    // The types are registered before the first Spawn, because the JSON names them as components.
    // The table and the area are only stored here; the controller itself starts in Start.
    MarkControllerTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        Spawn(R"({"Name": "Eye", "Tag": "MainCamera", "Position": [0, 10, -10], "Camera": {}})");
        // One template serves both maps: NAME stands for the map's object in its name and in every
        // path, MINI for the flag that both components need. The 300 by 300 Rect is what the
        // projection test counts on, where the arena's edge lies 150 from the middle.
        const std::string map = R"({"Name": "NAME", "Rect": [300, 300],
             "MapController": {"MiniMap": MINI, "Map": "Marks/NAME/Picture", "MarkModule": "Marks/NAME",
                               "RingTime": "Marks/NAME/Time", "DefaultScale": 1},
             "MapMarkModule": {"MiniMap": MINI, "ReusePool": "Marks/NAME/Icons", "RectangleBound": [150, 150],
                               "CircleBound": 1000},
             "Children": [{"Name": "Picture", "AtlasImage": {}}, {"Name": "Time", "Text": {}},
                {"Name": "Icons", "ObjectReusePool": {"Parent": "Marks/NAME/Icons/Live", "Base": "Marks/NAME/Icons/Icon"},
                 "Children": [{"Name": "Live"}, {"Name": "Icon", "Active": false, "Rect": {"Anchor": "center", "Size": [10, 10]},
                              "MapIcon": {"IconImage": "Marks/NAME/Icons/Icon/Image", "Text": "Marks/NAME/Icons/Icon/Name"},
                              "Children": [{"Name": "Image", "AtlasImage": {}}, {"Name": "Name", "Text": {}}]}]}]})";
        // Fills the template in for one map. The search begins again at the front after each
        // replacement, so the loop ends only because neither Big nor Mini contains NAME in
        // capitals; the JSON key "Name" is left alone for the same reason.
        const auto with = [&](std::string name, bool mini) {
            std::string json = map;
            for (size_t at; (at = json.find("NAME")) != std::string::npos;)
                json.replace(at, 4, name);
            // Each call replaces the first MINI still left, so the first sets the flag of
            // MapController and the second that of MapMarkModule. The two must agree.
            json.replace(json.find("MINI"), 4, mini ? "true" : "false");
            json.replace(json.find("MINI"), 4, mini ? "true" : "false");
            return json;
        };
        // The game view's pool hangs on the same object as its controller, and its template marker
        // is inactive so that it never shows by itself. The paths start at "Marks", so renaming
        // the root means changing them all.
        root = &Spawn(R"({"Name": "Marks", "Canvas": {},
            "MarkController": {"BigMap": "Marks/Big", "MiniMap": "Marks/Mini", "GameViewController": "Marks/Game"},
            "Children": [)" +
                      with("Big", false) + "," + with("Mini", true) +
                      R"(, {"Name": "Game", "GameViewMarkController": {"IconPool": "Marks/Game"},
                 "ObjectReusePool": {"Parent": "Marks/Game/Live", "Base": "Marks/Game/Mark"},
                 "Children": [{"Name": "Live"}, {"Name": "Mark", "Active": false, "Rect": {"Anchor": "center", "Size": [10, 10]},
                     "GameViewMark": {"Image": "Marks/Game/Mark/Image", "Distance": "Marks/Game/Mark/Distance", "AlwaysFollow": false},
                     "Children": [{"Name": "Image", "AtlasImage": {}}, {"Name": "Distance", "Text": {}}]}]}]})");
        RunFrames();
        auto table = std::make_shared<MarkConfigTable>();
        // Battle and soul both revert to Player, but battle does so after kRevertFrames frames.
        MarkConfig battle = Config(ZQMarkType::Battle, ZQMarkTypeControl::MiniMap, "battle");
        battle.AutoRevert = true;
        battle.RevertType = ZQMarkType::Player;
        battle.RevertFrame = kRevertFrames;
        MarkConfig soul = Config(ZQMarkType::SoulNotPossessed, ZQMarkTypeControl::Both, "soul");
        soul.AutoRevert = true;
        soul.RevertType = ZQMarkType::Player;
        // AutoRevert is on and a revert type is set, so the negative count is all that holds the
        // soul mark in place.
        soul.RevertFrame = -1;
        // Two entries are there for what must not happen. The sprite "no revert" belongs to a type
        // without AutoRevert and should never reach a teammate's icon. Landmark says Both, yet the
        // test expects it on the big map alone, so that limit does not come from this table.
        table->_configs = {Config(ZQMarkType::Player, ZQMarkTypeControl::Both, "mate", "self"),
                           battle,
                           soul,
                           Config(ZQMarkType::Mark, ZQMarkTypeControl::MiniMap, "obstacle"),
                           Config(ZQMarkType::Treature, ZQMarkTypeControl::MiniMap, "no revert"),
                           Config(ZQMarkType::Landmark, ZQMarkTypeControl::Both, "")};
        table->_colorConfigs = {{ZQMarkColorCategory::NotPlayer, {1, 1, 1, 1}},
                                {ZQMarkColorCategory::FirstMate, {0, 0, 1, 1}},
                                {ZQMarkColorCategory::SecondMate, {0, 1, 0, 1}},
                                {ZQMarkColorCategory::ThirdMate, {1, 1, 0, 1}}};
        marks = root->GetComponent<MarkController>();
        marks->SetConfig(table);
        // Center holds the corner with the lowest coordinates here, not the middle: with a size of
        // 60 the arena runs from -30 to 30 on both axes, and its middle is the origin.
        area.Center = {-30, 0, -30};
        area.Size = {60, 60};
    }

    // Starts the controller and takes the errors the start leaves behind, one for each map. A
    // failed ASSERT_EQ leaves only this helper, and the test that called it carries on.
    void Start(int32_t watched) {
        marks->Initlize(watched, area);
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 2u) << "neither map has a ring material here";
        EXPECT_NE(errors[0].find("Material is NULL!"), std::string::npos);
    }
    MapIcon* Icon(MapController* map, int32_t id) { return map->MarkModule()->Find(id); }
    // Gives "(none)" for a mark without an icon, so a missing icon fails the comparison with a
    // readable text instead of a null pointer being followed.
    std::string Sprite(MapController* map, int32_t id) {
        MapIcon* icon = Icon(map, id);
        return icon ? icon->SpriteName() : "(none)";
    }
    // Member i takes id first + i and stands at x = i, so RegisterTeam(0, 2) puts player 0 at x 0
    // and player 1 at x 1, and no two share a place.
    void RegisterTeam(int32_t first, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            MarkMessages::Register(first + i, {static_cast<float>(i), 0, 0}, 0, ZQMarkType::Player,
                                   static_cast<ZQMarkColorCategory>(100 + i));
    }

    Engine::SceneObject* root = nullptr;
    MarkController* marks = nullptr;
    MapInitlizeData area;
};

TEST_F(MarkControllerTest, SendersStayQuietForNothingAndTheServiceIgnoresMarksBeforeItStarts) {
    int heard = 0;
    // The lambda accepts whatever arguments the key carries, since only the number of messages
    // matters.
    const auto count = MessageManager::AddListener(MarkKeys::RegisterMark, [&](auto&&...) { ++heard; });
    MarkMessages::Register(7, {}, 0, ZQMarkType::None, ZQMarkColorCategory::NotPlayer);
    MarkMessages::UpdateMarkType(7, ZQMarkType::None);
    MarkMessages::RegisterMulti({});
    EXPECT_EQ(heard, 0);
    // The listener refers to a local variable, so it must be gone before the test returns. It goes
    // here already because the later registration is meant to be heard by the controller only.
    MessageManager::RemoveListener(MarkKeys::RegisterMark, count);

    // Called on the controller itself and not through a message, so the mark is dropped by the
    // controller's own check and not because nobody listens yet.
    marks->RegisterMark(1, {}, 0, ZQMarkType::Player, ZQMarkColorCategory::FirstMate);
    Start(1);
    EXPECT_EQ(Icon(marks->MiniMap(), 1), nullptr) << "what came before the start is lost";
    MarkMessages::Register(1, {}, 0, ZQMarkType::Player, ZQMarkColorCategory::FirstMate);
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "self");
}

// Covers one mark of each reach: players on both maps and in the game view, an obstacle on the
// maps only, and a landmark on the big map only.
TEST_F(MarkControllerTest, EachTypeShowsWhereItsConfigurationSaysAndALandmarkOnlyOnTheBigMap) {
    Start(0);
    RegisterTeam(0, 2);
    MarkMessages::Register(MarkIDBase::ObstacleBase + 3, {5, 0, 5}, 0, ZQMarkType::Mark,
                           ZQMarkColorCategory::NotPlayer);
    // No type is passed in this form; the mark it makes behaves as a landmark.
    MarkMessages::Register(MarkIDBase::ObstacleBase + 4, {1, 0, 1}, 42);
    GameViewMarkController& view = *marks->GameView();
    for (MapController* map : {marks->BigMap(), marks->MiniMap()}) {
        EXPECT_EQ(Sprite(map, 0), "self");
        EXPECT_EQ(Sprite(map, 1), "mate");
        EXPECT_EQ(Sprite(map, MarkIDBase::ObstacleBase + 3), "obstacle");
    }
    ASSERT_NE(view.Find(1), nullptr);
    EXPECT_TRUE(view.Find(1)->IsActive());
    // The watched player does get a marker, only an inactive one. It has to exist because it must
    // appear as soon as somebody else is watched, which the spectating test checks.
    ASSERT_NE(view.Find(0), nullptr);
    EXPECT_FALSE(view.Find(0)->IsActive()) << "the watched player never sees a marker over itself";
    EXPECT_EQ(view.Find(MarkIDBase::ObstacleBase + 3), nullptr) << "a map-only type has no marker";
    EXPECT_NE(Icon(marks->BigMap(), MarkIDBase::ObstacleBase + 4), nullptr);
    EXPECT_EQ(Icon(marks->MiniMap(), MarkIDBase::ObstacleBase + 4), nullptr);
    EXPECT_EQ(view.Find(MarkIDBase::ObstacleBase + 4), nullptr);

    MarkMessages::Unregister(MarkIDBase::ObstacleBase + 3);
    EXPECT_EQ(Icon(marks->BigMap(), MarkIDBase::ObstacleBase + 3), nullptr);
    EXPECT_EQ(Icon(marks->MiniMap(), MarkIDBase::ObstacleBase + 3), nullptr);
}

TEST_F(MarkControllerTest, MarkersAtOnePlaceStepAsideSoThatEachShowsItsOwnDistance) {
    Start(0);
    // Three teammates side by side: their markers fall on one place, and the first keeps it.
    for (int32_t mate = 1; mate <= 3; ++mate)
        MarkMessages::Register(mate, {5, 0, 5}, 0, ZQMarkType::Player, ZQMarkColorCategory::FirstMate);
    RunFrames(2);
    GameViewMarkController& view = *marks->GameView();
    // Collects the areas of all parts seen so far. Each new part is held against every earlier
    // one, so a marker's distance text must also stay clear of its own marker: three markers with
    // two parts each give 15 pairs.
    std::vector<Engine::Rect> areas;
    for (int32_t mate = 1; mate <= 3; ++mate) {
        GameViewMark& mark = *view.Find(mate);
        ASSERT_TRUE(mark.Owner().IsActive()) << mate;
        for (SceneObject* part : {&mark.Owner(), mark.Owner().FindChild("Distance")}) {
            const Engine::Rect area = Engine::UIRect::Of(*part).ScreenArea();
            for (const Engine::Rect& other : areas)
                EXPECT_FALSE(area.Overlaps(other)) << "marker " << mate << " lies over another";
            areas.push_back(area);
        }
    }
    // PlacedPosition is the marker's own place and LocalPosition where it stands now, so equal
    // values mean that it did not step aside.
    EXPECT_EQ(view.Find(1)->Owner().LocalPosition(), view.Find(1)->PlacedPosition());

    // Once the others are gone the last one goes back to its own place.
    MarkMessages::Unregister(1);
    MarkMessages::Unregister(2);
    RunFrames(2);
    EXPECT_EQ(view.Find(3)->Owner().LocalPosition(), view.Find(3)->PlacedPosition());
}

// With a count of 4, the first hit is followed by 3 frames and the mark still shows battle. The
// second hit starts over, so after 3 more frames, 6 after the first hit, it holds, and one further
// frame brings the teammate's sprite back.
TEST_F(MarkControllerTest, ATeammateInCombatRevertsAfterItsFramesAndASecondHitStartsTheCountAgain) {
    Start(0);
    RegisterTeam(0, 2);
    MarkMessages::UpdateMarkType(100, 1, ZQMarkType::Battle);
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "battle");
    RunFrames(kRevertFrames - 1);
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "battle");
    // 103 is 100 plus the three frames run since the first hit, so the frame sent with the message
    // keeps step with the frames run.
    MarkMessages::UpdateMarkType(103, 1, ZQMarkType::Battle);
    RunFrames(kRevertFrames - 1);
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "battle") << "the second hit counts from its own frame";
    RunFrames(1);
    EXPECT_EQ(Sprite(marks->BigMap(), 1), "mate");
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "mate");

    // A type without a revert leaves the mark as it is, and a negative count never reverts.
    MarkMessages::UpdateMarkType(200, 1, ZQMarkType::Treature);
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "mate");
    MarkMessages::UpdateMarkType(200, 1, ZQMarkType::SoulNotPossessed);
    // Three times the count that reverts a battle mark, to show that the soul mark is not merely
    // slower.
    RunFrames(kRevertFrames * 3);
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "soul");
}

TEST_F(MarkControllerTest, WatchingATeammateKeepsTheMarksAndWatchingAnotherTeamReplacesThem) {
    Start(0);
    RegisterTeam(0, 2);
    // The list is empty, so both icons checked below must be the ones registered before; only
    // their sprites and markers change places.
    marks->ChangeSpectatingPlayer(1, {});
    EXPECT_EQ(Sprite(marks->MiniMap(), 0), "mate");
    EXPECT_EQ(Sprite(marks->MiniMap(), 1), "self");
    EXPECT_TRUE(marks->GameView()->Find(0)->IsActive());
    EXPECT_FALSE(marks->GameView()->Find(1)->IsActive());

    // Player 5 is not among the marks so far. The marks of players 0 and 1 must go from both maps,
    // and the list passed here supplies the new ones.
    marks->ChangeSpectatingPlayer(5,
                                  {{5, {2, 0, 2}, 0, ZQMarkType::Player, ZQMarkColorCategory::FirstMate},
                                   {6, {3, 0, 3}, 0, ZQMarkType::SoulNotPossessed, ZQMarkColorCategory::SecondMate}});
    for (MapController* map : {marks->BigMap(), marks->MiniMap()}) {
        EXPECT_EQ(Icon(map, 0), nullptr);
        EXPECT_EQ(Icon(map, 1), nullptr);
        EXPECT_EQ(Sprite(map, 5), "self");
        EXPECT_EQ(Sprite(map, 6), "soul");
    }
    // Four would mean that the new team was added to the old one.
    EXPECT_EQ(marks->Teammates().size(), 2u);
}

TEST_F(MarkControllerTest, TheBigMapZoomedInSpreadsItsIconsOverTheZoomedPicture) {
    Start(0);
    // Zoomed in on the middle of the arena, a mark a quarter of the way to the east edge lies a quarter of the
    // picture's width right of the centre: the projection spreads the picture over the zoomed resolution.
    marks->BigMap()->OnSliderZoom(2);
    // The expected place below holds for an unmoved map only; an offset would shift the icon by
    // its own amount.
    ASSERT_EQ(marks->BigMap()->Offset(), Vec3(0, 0, 0));
    // Registered after the zoom, so the first placing of a new icon must already use it. 7.5 of 60
    // units is an eighth of the picture, and a zoom of 2 makes that a quarter.
    marks->RegisterMark(9, {7.5f, 0, 0}, 0, ZQMarkType::Mark, ZQMarkColorCategory::NotPlayer);
    const Vec2 picture = Engine::UIRect::Of(*marks->BigMap()->Owner().FindChild("Picture")).Size();
    // With a width of zero the expected x would be zero too, and an icon stuck in the centre would
    // pass.
    ASSERT_GT(picture.x, 0);
    EXPECT_NEAR(Icon(marks->BigMap(), 9)->Owner().LocalPosition().x, 0.25f * picture.x, 0.01f);
    EXPECT_NEAR(Icon(marks->BigMap(), 9)->Owner().LocalPosition().y, 0, 0.01f);
}

TEST_F(MarkControllerTest, MapsProjectClampZoomAndCountTheRingDown) {
    Start(0);
    RegisterTeam(0, 1);
    MapController& big = *marks->BigMap();
    MapController& mini = *marks->MiniMap();
    // A point outside the arena lands on the picture's edge; the minimap keeps the watched player in its middle.
    MarkMessages::UpdateMarkPosition(0, {100, 0, 0}, 0);
    // 100 is cut back to the arena's edge at 30, which is half of the 60 units and so half of the
    // 300 wide map.
    EXPECT_FLOAT_EQ(Icon(&big, 0)->Owner().LocalPosition().x, 150);
    EXPECT_FLOAT_EQ(Icon(&mini, 0)->Owner().LocalPosition().x, 0);

    // A hideable mark that leaves the minimap's bounds goes; it is back once inside.
    MarkMessages::Register(MarkIDBase::ObstacleBase, {0, 0, 0}, 0, ZQMarkType::Mark, ZQMarkColorCategory::NotPlayer);
    // The minimap is centred on the watched player, so moving that player to the west edge puts
    // the obstacle 59 units away at x 29 and 10 units away at x -20.
    MarkMessages::UpdateMarkPosition(0, {-30, 0, 0}, 0);
    MarkMessages::UpdateMarkPosition(MarkIDBase::ObstacleBase, {29, 0, 0}, 0);
    // The icon is hidden by switching it off, not by removing it: Find must still return it for
    // the mark to come back later.
    EXPECT_FALSE(Icon(&mini, MarkIDBase::ObstacleBase)->Owner().IsActiveSelf());
    MarkMessages::UpdateMarkPosition(MarkIDBase::ObstacleBase, {-20, 0, 0}, 0);
    EXPECT_TRUE(Icon(&mini, MarkIDBase::ObstacleBase)->Owner().IsActiveSelf());

    // Both limits are tried from outside: 20 must end at the largest scale and 0.5 at the
    // smallest.
    big.OnSliderZoom(20);
    EXPECT_FLOAT_EQ(big.CurrentScale(), MapController::kMaxScale);
    EXPECT_FLOAT_EQ(Icon(&big, 0)->Scale(), 2) << "an icon grows with the zoom up to its limit";
    big.OnSliderZoom(0.5f);
    EXPECT_FLOAT_EQ(big.CurrentScale(), MapController::kMinScale);
    Engine::PointerEvent drag;
    drag.Delta = {40, 40};
    big.OnMapDrag(drag);
    EXPECT_EQ(big.Offset(), Vec3(0, 0, 0)) << "at the smallest zoom the big map cannot be dragged";

    // The last second of the countdown shows as 1.
    const auto text = [](MapController& map) {
        return map.Owner().FindChild("Time")->GetComponent<Engine::Text>()->Value();
    };
    // The values here fit whole seconds of 20 units plus one: 19 / 20 + 1 gives 1, and 40 / 20 + 1
    // gives 3.
    mini.UpdateRingTime(19);
    EXPECT_EQ(text(mini), "1");
    // This goes through the controller, which must pass the time to the minimap and leave the big
    // map's text empty.
    marks->UpdateRingTime(40);
    EXPECT_EQ(text(mini), "3");
    EXPECT_EQ(text(big), "") << "the countdown is the minimap's";
    marks->UpdateRingTime(-1);
    EXPECT_EQ(text(mini), "") << "a ring that stands still counts nothing down";
}

} // namespace
} // namespace Dravik::ZQ
