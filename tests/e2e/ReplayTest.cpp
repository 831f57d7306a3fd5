#include "app/FailureNotice.h"
#include "battle/data/BotData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/data/StaticDataManager.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/game/GameStateHash.h"
#include "client/battlescreen/MarkKeys.h"
#include "client/flow/GameFlow.h"
#include "client/hud/EndGameUI.h"
#include "client/hud/GameViewMarks.h"
#include "client/hud/MarkController.h"
#include "client/hud/UIBattle.h"
#include "client/hud/replay/ReplayController.h"
#include "client/hud/replay/ReplayLoadHelper.h"
#include "client/session/BattleManager.h"
#include "client/session/replay/ClientRecorder.h"
#include "client/session/replay/ReplayGameSession.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/VirtualCameraController.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Ray.h"
#include "engine/platform/Devices.h"
#include "engine/platform/SystemAlert.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "harness/record/RecordedBattle.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace Dravik::ZQ {
namespace {

using namespace Engine;
using GameCore::GameStateHashCodeGenerator;

/// The bot match of the shipped data, as the game's bots play it: four teams of three.
GameCore::DefaultGameStateCreateParameter ShippedBotMatch(std::vector<AI::ZQAgentParameter>& bots) {
    const GameCore::GamePreset* preset = GameCore::StaticDataManagerHelper::TryGetGamePreset(4);
    EXPECT_NE(preset, nullptr);
    const auto* mode = GameCore::StaticDataManager<GameCore::AIModeData>::Instance().TryGetData(preset->AIModeID);
    GameCore::DefaultGameStateCreateParameter parameter{
        .RandomSeed = 23, .SettingID = preset->SettingID, .MapID = preset->MapID, .TeamSize = 3};
    for (int32_t player = 0; player < 12; ++player) {
        const int32_t character = 1 + player % 3;
        parameter.PlayerBattleEntryDatas.push_back({.CharacterID = character, .TeamID = player / 3});
        bots.push_back({player, mode->BrainIDByCharacter.at(character)});
    }
    return parameter;
}

/// A shipped bot match is first played as an online client would see it, with late inputs, rollbacks and a resync,
/// and recorded by the battle scene's recorder; the program then starts again on the saved file, as
/// `zq --replay FILE` does.
class Replay : public Testing::AppTest {
protected:
    static constexpr int64_t kFrames = 700;

    static BattleManager* Battle() { return Scenes::FindComponent<BattleManager>(); }
    static ReplayGameSession* Session() {
        return Battle() ? dynamic_cast<ReplayGameSession*>(Battle()->ActiveGameSession()) : nullptr;
    }
    static ReplayController* Panel() { return Scenes::FindComponent<ReplayController>(); }
    static int32_t Hash() { return GameStateHashCodeGenerator::GetHashCode(Session()->GameState()); }
    static SceneObject& MainCamera() { return *Scenes::FindObject("Camera"); }

    /// Starts the program as `zq --replay FILE` does. Once the game data is in, and before the replay's loading step
    /// reads the file, the match is played and recorded, and the file that it saved (or what `alter` makes of it) is
    /// the one replayed.
    void StartReplay(const std::function<std::filesystem::path(const std::filesystem::path&)>& alter = {},
                     std::optional<int32_t> winnerTeam = std::nullopt) {
        options.ReplayFile = "recorded-before-the-replay-starts.bytes";
        Boot();
        const auto dataIsIn = [] {
            try {
                return GameCore::StaticDataManagerHelper::TryGetGamePreset(4) != nullptr;
            } catch (const Error&) {
                return false; // no table yet
            }
        };
        ASSERT_TRUE(RunUntil(dataIsIn, 60)) << "the game data did not load";
        ASSERT_NE(GameFlow::Controller()->CurrentState().Name, "Replay");
        ClientRecorder& recorder = SceneObject::Create("Recorder").AddComponent<ClientRecorder>();
        recorder.SetRecord(std::make_shared<ClientRecord>());
        RecordedBattle::Options match;
        match.Frames = kFrames;
        match.SyncFrames = {330};
        match.Names = {"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal", "Ida", "Jo", "Kai", "Lu"};
        match.WinnerTeam = winnerTeam;
        const GameCore::DefaultGameStateCreateParameter parameter = ShippedBotMatch(match.Bots);
        live = std::make_unique<RecordedBattle>(parameter, match, recorder);
        live->Run();
        recorder.Save();
        recorder.IsEnable = false;
        file = recorder.Record()->FilePath();
        ReplayLoadHelper::CommandLineRecord = alter ? alter(file) : file;
    }

    void AwaitReplay() {
        ASSERT_TRUE(RunUntil([] { return Session() && Panel(); }, 90)) << "the replay did not start";
        EXPECT_EQ(GameFlow::Controller()->CurrentState().Name, "Replay");
        TakeErrors(); // the panel announces its actions at the error level
    }

    /// A copy of the record with `change` made to its bytes.
    static std::filesystem::path Broken(const std::filesystem::path& file, void (*change)(std::string&)) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        change(bytes);
        const std::filesystem::path broken = file.parent_path() / "broken.bytes";
        std::ofstream(broken, std::ios::binary) << bytes;
        return broken;
    }

    /// The player reads why in the popup, and its confirm ends the run with the failure, not the system's box. The
    /// texts are the English ones.
    void ExpectThePopupToTellAndItsConfirmToEndTheRun(const std::filesystem::path& broken, std::string_view reason,
                                                      const std::string& shot) {
        int boxes = 0;
        SystemAlert::Replace([&boxes](const std::string&, const std::string&) { ++boxes; });
        struct Restore {
            ~Restore() { SystemAlert::Replace({}); }
        } restore;
        const auto popup = [] {
            UI::UIPopupConfirm* shown = Scenes::FindComponent<UI::UIPopupConfirm>();
            return shown && !shown->Info().first.empty() ? shown : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }, 90))
            << "no popup told why; the program " << (FrameLoop::IsQuitRequested() ? "ended" : "went on");
        RunFrames(30);
        Photograph(shot);
        const std::string why = "The record " + broken.string() + " cannot be replayed: " + std::string(reason);
        const auto [title, message] = popup()->Info();
        EXPECT_EQ(title, "The game cannot go on");
        EXPECT_NE(message.find("The game has to close: "), std::string::npos) << message;
        EXPECT_NE(message.find(why), std::string::npos) << message;
        EXPECT_FALSE(FrameLoop::IsQuitRequested()) << "not before the player has read it";
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(why), std::string::npos) << errors.front();
        EXPECT_TRUE(ReplayLoadHelper::LastFailure.has_value());
        EXPECT_EQ(Session(), nullptr);

        ui.Click("OK");
        RunFrames(2);
        EXPECT_TRUE(FrameLoop::IsQuitRequested());
        ASSERT_TRUE(FailureNotice::Reason().has_value()) << "the program would not end with a failure";
        EXPECT_NE(FailureNotice::Reason()->find(why), std::string::npos);
        EXPECT_EQ(boxes, 0);
    }

    std::filesystem::path file;
    std::unique_ptr<Testing::RecordedBattle> live;
    using RecordedBattle = Testing::RecordedBattle;
};

TEST_F(Replay, ARecordedMatchReplaysToTheHashesSeenLiveAndSeeksAcrossRollbacksAsStraightPlay) {
    StartReplay();
    ASSERT_GT(live->Hits(), 0) << "a fight took place";
    ASSERT_GT(live->Rollbacks(), 100);
    AwaitReplay();
    ReplayGameSession& session = *Session();
    EXPECT_EQ(session.MaxFrame(), kFrames - 1);
    EXPECT_EQ(session.CurrentFrame(), 0);
    ASSERT_EQ(session.PlayerCustomDatas().size(), 12u);
    EXPECT_EQ(*session.PlayerCustomDatas()[5].Name, "Flo");

    // The battle screen tells when the traps wake, on the battle's frame at which they wake: not while the replay
    // waits to be played at its first frame with the traps asleep.
    const std::string trapsAwake = UI::LocalizeUtility::GetLocalize(10165010);
    const int64_t trapsWake = session.GameState().Map->ObstacleActivateFrame.LogicFrame();
    ASSERT_GT(trapsWake, 0) << "the arena's traps sleep at the start";
    EXPECT_FALSE(RunUntil([&] { return ui.ShowsText(trapsAwake); }, 10));
    // The ring is forty seconds off at the start, and stays so while the replay waits to be played: its notice of
    // closing in twenty seconds waits for the battle, not for the clock.
    const std::string ringNotice = UI::LocalizeUtility::GetLocalize(10165008, {"20"});
    const auto ringLeft = [&] { return session.GameState().CurrentRingState.PhaseFramesRemain; };
    const int32_t ringAtStart = ringLeft();
    ASSERT_GT(ringAtStart, 780) << "the first wait of the arena's ring is forty seconds";
    const auto minimapSays = [](int32_t seconds) {
        return UI::LocalizeUtility::GetLocalize(89915000, {std::to_string(seconds)});
    };
    EXPECT_EQ(ui.TextOf("RingTime"), minimapSays(40));
    RunSeconds(25);
    EXPECT_EQ(session.CurrentFrame(), 0);
    EXPECT_FALSE(ui.ShowsText(ringNotice)) << "said while the minimap reads " << ui.TextOf("RingTime");

    // Played in engine time: every frame that lands on a logic frame shows the live hash.
    int compared = 0;
    Panel()->SetIsPlaying(true);
    Panel()->SetTimeScaleIndex(12); // four times as fast
    EXPECT_FLOAT_EQ(Time::Scale(), 4);
    bool trapsTold = false;
    while (session.CurrentFrame() < 400) {
        RunFrames();
        if (!trapsTold) {
            trapsTold = ui.ShowsText(trapsAwake);
            EXPECT_EQ(trapsTold, session.CurrentFrame() >= trapsWake) << "at frame " << session.CurrentFrame();
            if (trapsTold)
                Photograph("replay-obstacle-hint");
        }
        if (session.GameState().CurrentFrameFraction.Fraction() == 0) {
            ASSERT_EQ(Hash(), live->MainHashes().at(session.CurrentFrame())) << "frame " << session.CurrentFrame();
            ++compared;
        }
    }
    EXPECT_GT(compared, 80);
    // Played on past twenty seconds before the ring closes in, the notice comes as the minimap too reads 20 s.
    EXPECT_LT(ringLeft(), 400);
    EXPECT_GT(ringLeft(), 390);
    EXPECT_TRUE(ui.ShowsText(ringNotice));
    EXPECT_EQ(ui.TextOf("RingTime"), minimapSays(20));
    Photograph("replay-ring-hint");
    Panel()->SetIsPlaying(false);
    Panel()->SetTimeScaleIndex(ReplayController::DefaultTimeScaleIndex);

    // Jumps from the panel, back over the resync and forward past where the play stood, each equal to straight play.
    int syncs = 0;
    session.OnSync.Add([&](const GameCore::GameState&) { ++syncs; });
    for (const int64_t frame : {250, 333, 120, 699, 500, 301, 30}) {
        Panel()->SetFrame(frame);
        RunFrames();
        ASSERT_EQ(session.CurrentFrame(), frame);
        EXPECT_EQ(Hash(), live->MainHashes().at(frame)) << "after a jump to " << frame;
    }
    // Each jump reaches the views as a resync, and so does the recorded one at frame 330 on the way from 250 to 333
    // and from 120 to 699.
    EXPECT_EQ(syncs, 7 + 2);
    Photograph("replay-after-jumps");
}

// A battle that the room ended is saved as other readers know a record, v2.1, without the room's winner and end: played
// on fast, the replay stops at the record's last entry in the state the live battle showed there, flies the end camera
// and opens the result page on what its own battle reached.
TEST_F(Replay, ARecordEndsAtItsLastEntryAndOpensTheResultPage) {
    StartReplay({}, 2);
    AwaitReplay();
    ReplayGameSession& session = *Session();
    const int64_t end = session.MaxFrame();
    EXPECT_EQ(end, kFrames - 1) << "the last entry's frame, before the room's end";
    Panel()->SetFrame(end - 100);
    RunFrames();
    Panel()->SetIsPlaying(true);
    Panel()->SetTimeScaleIndex(12);
    ASSERT_TRUE(RunUntil([&] { return session.HasEnded(); }, 60)) << "the replay never ended";
    RunSeconds(1);
    EXPECT_EQ(session.CurrentFrame(), end) << "the play stays at the end";
    EXPECT_EQ(Hash(), live->MainHashes().at(end));
    EndGameUI& endGame = *Scenes::FindComponent<UIBattle>()->EndGame();
    ASSERT_TRUE(WaitUntil([&] { return endGame.IsShowingResult(); }, 60)) << "the result page never opened";
    EXPECT_EQ(session.CurrentFrame(), end);
    EXPECT_FALSE(ui.IsShown("Paused"));
    EXPECT_FALSE(ui.IsShown("Spectator/Controls")) << "nothing of the battle lies over the result page";
    Photograph("replay-result");
}

TEST_F(Replay, ThePanelDrivesThePlayAndTheFreeCameraFliesWhereItIsSteered) {
    StartReplay();
    AwaitReplay();
    ReplayGameSession& session = *Session();
    ReplayController& panel = *Panel();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(ui.IsShown("Window"));
    RunSeconds(3);
    EXPECT_EQ(ui.TextOf("Paused"), "已暫停") << "a replay starts paused and says so";
    Photograph("replay-start");

    ui.PressKey(Key::Tab);
    ASSERT_TRUE(panel.IsOpen());
    TakeErrors();
    EXPECT_EQ(ui.TextOf("Speed"), "x1.0");
    EXPECT_EQ(ui.TextOf("Frame"), "0/" + std::to_string(kFrames - 1));
    EXPECT_EQ(ui.TextOf("Name"), "Ann");
    // The panel speaks the game's language, as the battle screen under it does.
    EXPECT_EQ(ui.TextOf("Window/Title"), "重播控制");
    EXPECT_EQ(ui.TextOf("Window/Camera"), "跟隨玩家");
    EXPECT_EQ(ui.TextOf("Window/Leave"), "離開");
    Photograph("replay-panel");
    // The window can be dragged by its body, in screen pixels.
    auto& window = *ui.Find("Window")->GetComponent<UIRect>();
    const float scale = panel.Owner().GetComponent<Canvas>()->ScaleFactor();
    const Vec2 placed = window.Offset();
    ui.Drag("Surface", {200, 100});
    EXPECT_NEAR(glm::length(window.Offset() - placed - Vec2(200, 100) / scale), 0, 2);

    ui.Click("Play");
    EXPECT_TRUE(session.IsPlaying());
    RunSeconds(3);
    EXPECT_NEAR(static_cast<double>(session.CurrentFrame()), 60, 2) << "three seconds at 20 frames a second";
    ui.Click("Play");
    EXPECT_FALSE(session.IsPlaying());
    ui.Click("Slower");
    EXPECT_EQ(ui.TextOf("Speed"), "x0.9");
    ui.Click("Forward5");
    RunFrames();
    EXPECT_EQ(session.CurrentFrame(), 160);
    EXPECT_EQ(ui.TextOf("Frame"), "160/" + std::to_string(kFrames - 1));
    ui.Click("Back5");
    ui.Click("Back5");
    RunFrames();
    EXPECT_EQ(session.CurrentFrame(), 0) << "clamped to the start";
    ui.Click("Previous");
    EXPECT_EQ(ui.TextOf("Name"), "Lu") << "before the first comes the last";
    EXPECT_EQ(session.LocalPlayerIndex(), 11);
    EXPECT_EQ(Battle()->SpectatingPlayerIndex(), 11);
    ui.SlideTo("Timeline", 0.5F);
    RunFrames();
    EXPECT_NEAR(static_cast<double>(session.CurrentFrame()), (kFrames - 1) / 2.0, 3);

    // The keys work with the window closed.
    ui.PressKey(Key::Tab);
    EXPECT_FALSE(panel.IsOpen());
    const int64_t before = session.CurrentFrame();
    ui.PressKey(Key::RightArrow);
    RunFrames();
    EXPECT_EQ(session.CurrentFrame(), before + 100);
    ui.PressKey(Key::Space);
    EXPECT_TRUE(session.IsPlaying());
    ui.PressKey(Key::Space);
    TakeErrors();

    // Free flight: the cameras stop following and move along the camera's own forward axis.
    auto* cameras = Battle()->TryGetUpdateSystem<VirtualCameraController>();
    ASSERT_NE(cameras, nullptr);
    RunSeconds(1);
    ui.PressKey(Key::C);
    ASSERT_TRUE(panel.CameraController().IsCameraFree());
    EXPECT_EQ(ui.TextOf("Hint/Keys"), "Tab  重播控制     空白鍵  播放或暫停     ← →  五秒     C  自由鏡頭");
    EXPECT_FALSE(cameras->FreeLookCamera()->Follow);
    const Vec3 start = MainCamera().Position();
    const Vec3 forward = MainCamera().Forward();
    Devices::Get().Post(KeyEvent{Key::W});
    RunFrames(30);
    Devices::Get().Post(KeyEvent{Key::W, false});
    RunFrames(2);
    const Vec3 moved = MainCamera().Position() - start;
    EXPECT_GT(glm::dot(moved, forward), 1.5F) << "thirty steps of 0.1 forward";
    EXPECT_LT(glm::length(moved - glm::dot(moved, forward) * forward), 0.2F);
    // The wheel changes the flight's speed only while the right button is held.
    Devices::Get().Post(ScrollEvent{{0, 1}});
    RunFrames(2);
    EXPECT_EQ(panel.CameraController().CameraMoveSpeedScale(), 1);
    Devices::Get().Post(MouseButtonEvent{MouseButton::Right, true});
    RunFrames(2);
    Devices::Get().Post(ScrollEvent{{0, 1}});
    RunFrames(2);
    Devices::Get().Post(MouseButtonEvent{MouseButton::Right, false});
    RunFrames(2);
    EXPECT_EQ(panel.CameraController().CameraMoveSpeedScale(), 1.5F) << "up is faster";
    ui.PressKey(Key::Tab);
    EXPECT_EQ(ui.TextOf("Window/Camera"), "自由鏡頭");
    Photograph("replay-free-camera");

    ui.PressKey(Key::C);
    EXPECT_FALSE(panel.CameraController().IsCameraFree());
    RunFrames(2);
    EXPECT_TRUE(cameras->FreeLookCamera()->Follow) << "the cameras follow the current player again";
    TakeErrors();

    ui.Click("Leave");
    EXPECT_TRUE(RunUntil([] { return FrameLoop::IsQuitRequested(); }, 10)) << "leaving the replay ends the program";
}

/// A replay on a screen of each shape, from 4:3 to 21:9. A battle boots once a process, so each is a test of its own.
class ReplayShapes : public Replay, public testing::WithParamInterface<PixelSize> {
protected:
    ReplayShapes() { options.WindowSize = GetParam(); }
};

// The open panel keeps to a corner of its own: off the middle of the screen, where the followed player stands, and
// clear of the followed player's health bar and of every other part of the battle screen that shows.
TEST_P(ReplayShapes, TheOpenPanelCoversNeitherTheFollowedPlayerNorTheBattleScreen) {
    const PixelSize size = GetParam();
    StartReplay();
    AwaitReplay();
    RunSeconds(1);
    ui.PressKey(Key::Tab);
    ASSERT_TRUE(Panel()->IsOpen());
    TakeErrors();
    RunFrames(2);
    const Rect window = UIRect::Of(*ui.Find("Window")).ScreenArea();
    EXPECT_FALSE(window.Contains(Vec2(size.Width, size.Height) * 0.5f)) << "the panel sits in the middle";
    ASSERT_NE(ui.Find("Gameplay/PlayerInfo/Hp"), nullptr) << "the followed player's health bar shows";
    for (const std::string_view part :
         {"Gameplay/PlayerInfo/Hp", "Gameplay/PlayerInfo", "Gameplay/Shop", "Gameplay/Treasure", "Gameplay/Party",
          "Gameplay/TopInfo", "Gameplay/GameTime", "Gameplay/Marks", "Gameplay/BattleInfo", "Gameplay/InfoManager"}) {
        if (SceneObject* shown = ui.Find(part)) {
            EXPECT_FALSE(window.Overlaps(UIRect::Of(*shown).ScreenArea())) << "the panel covers " << part;
        }
    }
    Photograph("replay-panel-" + std::to_string(size.Width) + "x" + std::to_string(size.Height));
}

// One who watches a record can neither fight nor buy in it, so none of the fighter's controls shows, from the start
// to the middle of the fight; and the start's countdown and the replay's pause label are each read in the clear.
TEST_P(ReplayShapes, TheScreenShowsNoFightersControlAndNoTextOverAnother) {
    const PixelSize size = GetParam();
    options.Language = "en";
    StartReplay();
    ASSERT_GT(live->Hits(), 0) << "a fight took place";
    AwaitReplay();
    const std::vector<std::string_view> controls = {
        "Gameplay/Controls", "Gameplay/Shop", "Gameplay/Treasure", "Attack", "Dodge", "Gameplay/Shop/Toggle"};
    const auto expectNoControls = [&](std::string_view when) {
        for (const std::string_view control : controls)
            EXPECT_FALSE(ui.IsShown(control)) << control << " shows " << when;
    };
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Waiting/Caption") && ui.IsShown("Paused"); }, 10))
        << "the countdown and the pause label show together at the start";
    EXPECT_EQ(ui.TextOf("Waiting/Caption"), "The battle starts in");
    EXPECT_EQ(ui.TextOf("Paused"), "Paused");
    const Rect paused = UIRect::Of(*ui.Find("Paused")).ScreenArea();
    for (const std::string_view part : {"Waiting/Caption", "Waiting/Number", "Hint", "Gameplay/Party",
                                        "Gameplay/GameTime", "Gameplay/TopInfo", "Gameplay/Marks"}) {
        if (SceneObject* shown = ui.Find(part)) {
            EXPECT_FALSE(paused.Overlaps(UIRect::Of(*shown).ScreenArea())) << "the pause label covers " << part;
        }
    }
    EXPECT_TRUE(paused.X >= 0 && paused.Y >= 0 && paused.XMax() <= static_cast<float>(size.Width) &&
                paused.YMax() <= static_cast<float>(size.Height))
        << "the pause label leaves the screen";
    expectNoControls("at the start");
    Photograph("replay-countdown-" + std::to_string(size.Width) + "x" + std::to_string(size.Height));

    Panel()->SetIsPlaying(true);
    ASSERT_TRUE(RunUntil([] { return Session()->CurrentFrame() > 400; }, 60));
    expectNoControls("in the fight");
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, ReplayShapes,
                         testing::Values(PixelSize{1024, 768}, PixelSize{1280, 720}, PixelSize{1680, 720}));

// The replay's hint along the top of the screen stands over the battle from a canvas of its own: a treasure whose
// marker would fall under it has its marker beside it, where both its picture and its distance read.
TEST_F(Replay, AMarkerThatWouldFallUnderTheReplaysHintStandsBesideIt) {
    StartReplay();
    AwaitReplay();
    RunSeconds(1);
    const UIRect& space = UIRect::Of(*ui.Find("WorldHud/GameMarks/Live"));
    const Rect hint = UIRect::Of(*ui.Find("Hint")).ScreenArea();
    // The ground, at the followed player's feet, under the hint's middle.
    const float feet = static_cast<float>(Session()->GameState().PlayerTransforms[0].Position.Y);
    const Vec2 screen = UIRect::Of(Scenes::FindComponent<UIBattle>()->Owner()).ScreenArea().Size();
    const Ray ray = Camera::Main()->ViewportRay(hint.Center() / screen);
    const Vec3 under = ray.Origin + ray.Direction * ((feet - ray.Origin.y) / ray.Direction.y);
    constexpr int32_t kUnder = 30000401;
    MarkMessages::Register(kUnder, under, 0, ZQMarkType::Treature, ZQMarkColorCategory::NotPlayer);
    RunFrames(3);
    auto& marks = *ui.Find("Gameplay/Marks")->GetComponent<MarkController>();
    GameViewMark* mark = marks.GameView()->Find(kUnder);
    ASSERT_TRUE(mark && mark->Owner().IsActive()) << "the treasure is marked";
    ASSERT_TRUE(hint.Contains(space.LocalToScreen(Vec2{mark->PlacedPosition()})))
        << "what it marks lies under the hint";
    for (SceneObject* part : {&mark->Owner(), mark->Owner().FindChild("Distance")})
        EXPECT_FALSE(UIRect::Of(*part).ScreenArea().Overlaps(hint)) << part->Name() << " runs under the hint";
    Photograph("replay-marker-beside-hint");
}

TEST_F(Replay, ACutRecordIsToldInThePopupWhoseConfirmEndsTheRun) {
    options.Language = "en";
    std::filesystem::path broken;
    StartReplay([&](const std::filesystem::path& file) {
        return broken = Broken(file, [](std::string& bytes) { bytes.resize(bytes.size() / 2); });
    });
    ExpectThePopupToTellAndItsConfirmToEndTheRun(broken, "the file is cut short", "replay-cut-record");
}

// A record of a version this game never wrote replays as this version reads it, and the player reads so on screen.
TEST_F(Replay, ARecordOfAnUnknownVersionIsReplayedWithAWordOnScreen) {
    options.Language = "en";
    std::filesystem::path changed;
    StartReplay([&](const std::filesystem::path& file) {
        return changed = Broken(file, [](std::string& bytes) { bytes.replace(bytes.find("v2."), 4, "v9.9"); });
    });
    // The application's own logger is in place once it has booted.
    const Testing::LogCapture log;
    AwaitReplay();
    EXPECT_TRUE(log.Contains("The record " + changed.string() +
                             " was written by version v9.9 of the game, which this one does not know"));
    EXPECT_FALSE(ReplayLoadHelper::LastFailure.has_value());

    const auto popup = [] {
        UI::UIPopupConfirm* shown = Scenes::FindComponent<UI::UIPopupConfirm>();
        return shown && !shown->Info().first.empty() ? shown : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }, 30)) << "the screen does not tell it";
    RunFrames(30);
    Photograph("replay-unknown-version");
    EXPECT_EQ(popup()->Info().first, "Notice");
    EXPECT_EQ(popup()->Info().second, "This record was written by version v9.9 of the game, which this one does not "
                                      "know: it is replayed as this version reads it, and may not show the battle as "
                                      "it was played.");
    ui.Click("OK");
    EXPECT_TRUE(RunUntil([&] { return popup() == nullptr; }, 10));
    EXPECT_FALSE(FrameLoop::IsQuitRequested()) << "the replay goes on";
    Panel()->SetIsPlaying(true);
    EXPECT_TRUE(RunUntil([] { return Session()->CurrentFrame() > 30; }, 30));
}

// A valid record padded past the largest a record can be is refused before it is read, as a file that is no record.
TEST_F(Replay, ARecordPaddedPastAnyRecordsSizeIsToldInThePopupBeforeItIsRead) {
    options.Language = "en";
    std::filesystem::path padded;
    StartReplay([&](const std::filesystem::path& file) {
        padded = file.parent_path() / "padded.bytes";
        std::filesystem::copy_file(file, padded);
        std::filesystem::resize_file(padded, uintmax_t{1} << 30); // sparse: a gigabyte that takes no disk
        return padded;
    });
    ExpectThePopupToTellAndItsConfirmToEndTheRun(
        padded, "it holds 1073741824 bytes, more than any record can (135266304)", "replay-padded-record");
}

// A pipe would hold the game until something writes to it.
TEST_F(Replay, APipeIsToldInThePopupInsteadOfWaitedOn) {
    options.Language = "en";
    const Testing::TempDir folder;
    const std::filesystem::path pipe = folder.Path() / "pipe.bytes";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    options.ReplayFile = pipe;
    Boot();
    ExpectThePopupToTellAndItsConfirmToEndTheRun(pipe, "it is a pipe, not a record file", "replay-pipe");
}

TEST_F(Replay, ADamagedRecordIsToldInThePopupWhoseConfirmEndsTheRun) {
    options.Language = "en";
    std::filesystem::path broken;
    StartReplay([&](const std::filesystem::path& file) {
        return broken = Broken(file, [](std::string& bytes) {
                   for (size_t index = bytes.size() - 200; index < bytes.size() - 100; ++index)
                       bytes[index] = static_cast<char>(bytes[index] ^ 0x5A);
               });
    });
    ExpectThePopupToTellAndItsConfirmToEndTheRun(broken, "the file is damaged (", "replay-damaged-record");
}

// The replay's own controls are gone from the player's copy: the player is told which file is missing, not left with a
// battle that nothing steers.
TEST_F(Replay, MissingControlsAreToldInThePopupWhoseConfirmEndsTheRun) {
    options.Language = "en";
    Testing::TempDir content;
    std::filesystem::copy(Testing::ContentDir(), content.Path(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(content.Path() / "templates/replay/ReplayController.json"));
    options.ContentDir = content.Path();
    SystemAlert::Replace([](const std::string&, const std::string&) { ADD_FAILURE() << "the system's box"; });
    struct Restore {
        ~Restore() { SystemAlert::Replace({}); }
    } restore;
    StartReplay();
    const auto popup = [] {
        UI::UIPopupConfirm* shown = Scenes::FindComponent<UI::UIPopupConfirm>();
        return shown && !shown->Info().first.empty() ? shown : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }, 90)) << "no popup told why";
    const std::string why = "The replay cannot be shown: there is no template \"templates/replay/ReplayController\"";
    EXPECT_NE(popup()->Info().second.find(why), std::string::npos) << popup()->Info().second;
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(TakeErrors().front().find(why), std::string::npos);
    ui.Click("OK");
    RunFrames(2);
    EXPECT_TRUE(FrameLoop::IsQuitRequested());
}

} // namespace
} // namespace Dravik::ZQ
