#include "client/devtools/ZQDebugInfo.h"
#include "client/effects/TouchEffects.h"
#include "client/flow/GameFlow.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/input/BattleInputManager.h"
#include "client/input/InputModule.h"
#include "client/input/InputSystemManager.h"
#include "client/input/touch/UICustomizeSetting.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/salon/SalonCameraManager.h"
#include "client/salon/SalonManager.h"
#include "client/salon/SalonPlayerController.h"
#include "client/screens/settings/UICustomize.h"
#include "client/screens/settings/UIDebugSettingPanel.h"
#include "client/screens/settings/UIOverviewPanel.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/settings/SystemSettingManager.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/widgets/TouchEvents.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Quality.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Graphic.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <SDL.h>
#include <array>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <map>

namespace Dravik::ZQ {
namespace {

using namespace Engine;
using GameCore::CompositeButtonCode;
using GameCore::InputEvent;
using GameCore::InputEventType;

/// What one event should carry; parts that `Type` leaves out are not compared.
struct Expected {
    // Compared whole, so an event that carries two parts at once must be given as both flags
    // joined, as the unplugged gamepad's is.
    InputEventType Type;
    // Ahead is 0, ahead and right 32, right 64: an eighth of a turn is 32 steps, so a full turn of
    // 256 just fits the byte.
    uint8_t Direction = 0;
    // Strength of the push in hundredths: 100 is a full run, and walking halves it, so a stick
    // held fully over gives 50.
    uint8_t Level = 0;
    CompositeButtonCode Buttons = CompositeButtonCode::None;
    // Counted from zero: the key 1 uses slot 0 and the key 2 slot 1.
    int32_t ItemSlot = 0;
};

// One row of a play. Keys, buttons and fingers stay down from one row to the next until a row
// releases them, so rows cannot be reordered or dropped on their own.
struct Step {
    const char* Why;
    std::vector<DeviceEvent> Events;
    /// Frames to run after the events, the first included.
    int Frames = 1;
    // Empty means that nothing at all may be reported. That differs from a ButtonInput with no
    // buttons, which is the report that the last button was let go.
    std::optional<Expected> Event;
};

/// The game booted to its login, with the battle's input manager receiving the battle's maps as a battle sets it up.
class Controls : public Testing::AppTest {
protected:
    // The two configurations arrive some frames after the boot, and the managers that the tests
    // use depend on them, so both are awaited before the login state is.
    void Start() {
        Boot();
        ASSERT_TRUE(RunUntil([] { return SystemSettingUtility::Config() && InputSystemUtility::Config(); }, 30));
        // The controller is tested first because this condition is also evaluated on frames where
        // the flow may not have one yet.
        ASSERT_TRUE(RunUntil(
            [] { return GameFlow::Controller() && GameFlow::Controller()->CurrentState().Name == "Login"; }, 60));
    }

    // Needs the input manager of a booted game, so it comes after Start, or after a wait for the
    // input configuration when a test boots again. Both maps are given the address of the object
    // inside the optional, which ties them to its lifetime until LeaveBattle takes it back.
    void EnterBattle() {
        _battle.emplace(InputSystemManager::Instance().Get(), nullptr);
        ZQInputActions& actions = Actions();
        actions.GameplayCommon().Enable();
        actions.GameplayBattle().Enable();
        actions.GameplayCommon().SetCallbacks(&*_battle);
        actions.GameplayBattle().SetCallbacks(&*_battle);
    }

    // Undoes EnterBattle. The receivers are cleared before the battle's manager is destroyed,
    // since the maps hold its bare address and the next key would otherwise call into a dead
    // object.
    void LeaveBattle() {
        Actions().GameplayBattle().SetCallbacks(nullptr);
        Actions().GameplayBattle().Disable();
        // The common map stays on, as the battle manager leaves it, but without the receiver that goes now.
        Actions().GameplayCommon().SetCallbacks(nullptr);
        // Last, once neither map points at the manager any more.
        _battle.reset();
    }

    // Looked up on each call instead of being kept, so that after a Quit and a Boot it gives the
    // actions of the current run.
    static ZQInputActions& Actions() { return InputSystemManager::Instance()->InputWrapper(); }

    /// What the session would be given after these events.
    std::optional<InputEvent> Send(const std::vector<DeviceEvent>& events, int frames = 1) {
        // The events are posted together before a frame runs, which is how a press and its release
        // can fall within one frame.
        for (const DeviceEvent& event : events)
            Devices::Get().Post(event);
        // The input is read once, after the last of these frames. A hold is thus told by the
        // frames that passed and not by the number of reads.
        RunFrames(frames);
        InputEvent event{};
        return _battle->UpdateInput(event) ? std::optional(event) : std::nullopt;
    }

    // Sends each row and compares the answer. A fatal failure here leaves this function alone, not
    // the test that called it, so the rows after it are skipped while the caller still reaches its
    // LeaveBattle.
    void Play(std::span<const Step> steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.Why);
            const auto event = Send(step.Events, step.Frames);
            // Fatal, because the lines below read the expected event without a further check. Once
            // both sides agree, an empty answer means that an empty one was wanted.
            ASSERT_EQ(event.has_value(), step.Event.has_value());
            if (!event)
                continue;
            // The whole set of flags has to match, so a part that was not expected fails here even
            // though its values are not looked at below.
            EXPECT_EQ(event->Type, step.Event->Type);
            if (event->Has(InputEventType::JoystickState)) {
                EXPECT_EQ(event->JoystickState.DirectionIndex, step.Event->Direction);
                EXPECT_EQ(event->JoystickState.Level, step.Event->Level);
            }
            if (event->Has(InputEventType::ButtonInput)) {
                EXPECT_EQ(event->Buttons, step.Event->Buttons);
            }
            // The slot is carried by two kinds of event, the tap's use and the hold's start, and
            // is compared for both.
            if (event->Has(InputEventType::UseItem) || event->Has(InputEventType::HoldItem)) {
                EXPECT_EQ(event->ItemSlotIndex, step.Event->ItemSlot);
            }
        }
    }

    // Filled between EnterBattle and LeaveBattle. Send reads it without a check, so events are
    // sent in that span alone.
    std::optional<BattleInputManager> _battle;
};

constexpr auto Joystick = InputEventType::JoystickState;

// One continuous play on the keyboard and mouse. It covers movement, with walking taking the
// diagonal's 99 down to 49, then buttons that add up, then a tap shorter than a frame, and last
// the items, where the same key means a tap or a hold depending on how long it stays down.
TEST_F(Controls, KeysGiveExactInputEvents) {
    Start();
    EnterBattle();
    const Step steps[] = {
        {"nothing pressed", {}, 1, std::nullopt},
        {"ahead", {KeyEvent{Key::W}}, 1, Expected{Joystick, 0, 100}},
        // A diagonal's length falls a hair short of one in single precision, and the level is truncated.
        {"ahead and right", {KeyEvent{Key::D}}, 1, Expected{Joystick, 32, 99}},
        {"walking", {KeyEvent{Key::LeftShift}}, 1, Expected{Joystick, 32, 49}},
        {"running again", {KeyEvent{Key::LeftShift, false}}, 1, Expected{Joystick, 32, 99}},
        {"stopped", {KeyEvent{Key::W, false}, KeyEvent{Key::D, false}}, 1, Expected{Joystick, 0, 0}},
        {"attack", {KeyEvent{Key::U}}, 1, Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::Attack}},
        {"attack and skill",
         {MouseButtonEvent{MouseButton::Right}},
         1,
         Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::Attack | CompositeButtonCode::Skill}},
        {"all let go",
         {KeyEvent{Key::U, false}, MouseButtonEvent{MouseButton::Right, false}},
         1,
         Expected{InputEventType::ButtonInput}},
        {"dodge tapped within a frame",
         {KeyEvent{Key::Space}, KeyEvent{Key::Space, false}},
         1,
         Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::Dodge}},
        {"the tap let go on the next", {}, 1, Expected{InputEventType::ButtonInput}},
        {"ultimate", {KeyEvent{Key::P}}, 1, Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::ULTSkill}},
        {"ultimate let go", {KeyEvent{Key::P, false}}, 1, Expected{InputEventType::ButtonInput}},
        {"interact", {KeyEvent{Key::E}}, 1, Expected{InputEventType::Interact}},
        {"interact held", {}, 1, std::nullopt},
        {"interact let go", {KeyEvent{Key::E, false}}, 1, std::nullopt},
        {"item key down", {KeyEvent{Key::Digit1}}, 5, std::nullopt},
        {"item tapped", {KeyEvent{Key::Digit1, false}}, 40, Expected{InputEventType::UseItem, 0, 0, {}, 0}},
        {"item held",
         {KeyEvent{Key::Digit2}},
         BattleInputManager::HoldItemFrames + 1,
         Expected{InputEventType::HoldItem, 0, 0, {}, 1}},
        {"held item let go", {KeyEvent{Key::Digit2, false}}, 1, Expected{InputEventType::UseItem, 0, 0, {}, 1}},
    };
    // For the items, a key that has been down for five frames reports nothing, because a tap and a
    // hold cannot be told apart yet. Released early it gives UseItem; kept down past
    // HoldItemFrames it gives HoldItem, and then UseItem on release.
    Play(steps);
    LeaveBattle();
}

// Runs the same kinds of input through a controller that SDL simulates, so that the path from
// SDL's device events to the battle is covered without hardware. The stick, the west button and
// the shoulder are left held on purpose for the last step, which pulls the pad out.
TEST_F(Controls, AVirtualGamepadGivesExactInputEventsAndLeavesNothingHeldWhenUnplugged) {
    Start();
    // Returns the device's index, or a negative number on failure. There are no hats, so the d-pad
    // is pressed through its four button numbers.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The simulated state is set through this opened handle, while detaching goes by the index, so
    // both are kept.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    // A trigger's axis runs from the minimum at rest to the maximum when pulled. A new virtual
    // axis stands at 0, the middle, which would read as a half-pulled trigger, and the right one
    // interacts.
    for (const int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        SDL_JoystickSetVirtualAxis(pad, trigger, SDL_JOYSTICK_AXIS_MIN);
    // Lets the game find the pad and take in its resting state before the battle listens, so that
    // the first step reports nothing but the stick.
    RunFrames(2);
    EnterBattle();

    // Changes the pad first and then plays a row without events of its own, since the input
    // reaches the game through SDL while the frames run. The row is a one-element span over a
    // local, which lives until Play returns.
    const auto step = [&](const char* why, const std::function<void()>& act, int frames, std::optional<Expected> want) {
        act();
        const Step each{why, {}, frames, want};
        Play(std::span(&each, 1));
    };
    // Fully right is a quarter turn from ahead, 64 of 256, at full strength.
    step(
        "left stick right", [&] { SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX); },
        1, Expected{Joystick, 64, 100});
    // The stick is still held over but has not changed, so the event carries the buttons alone.
    step(
        "west button", [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1); }, 1,
        Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::Attack});
    // Walking changes the strength and not the direction: 100 becomes 50, and the direction stays
    // 64. The shoulder is not a battle button, so no ButtonInput comes with it.
    step(
        "right shoulder walks", [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1); }, 1,
        Expected{Joystick, 64, 50});
    step(
        "right trigger interacts",
        [&] { SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX); }, 1,
        Expected{InputEventType::Interact});
    // Up is the first item slot. After five frames the press may still become either a tap or a
    // hold, so nothing is reported.
    step(
        "d-pad up down", [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1); }, 5, std::nullopt);
    step(
        "d-pad up tapped", [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0); }, 40,
        Expected{InputEventType::UseItem, 0, 0, {}, 0});
    // Left is the second slot. One frame beyond the limit is enough for the hold to be reported.
    step(
        "d-pad left held", [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1); },
        BattleInputManager::HoldItemFrames + 1, Expected{InputEventType::HoldItem, 0, 0, {}, 1});
    step(
        "d-pad left let go", [&] { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0); }, 1,
        Expected{InputEventType::UseItem, 0, 0, {}, 1});
    // Nothing is released by the step itself. The game has to notice that the pad is gone and let
    // go of the stick and the west button together, so one event carries both parts, with level 0
    // and no buttons.
    step(
        "pad unplugged mid-move",
        [&] {
            // The handle is closed before the device is detached, and the pad may not be used
            // after this.
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(index);
        },
        2, Expected{Joystick | InputEventType::ButtonInput, 0, 0});
    // The right shoulder, which was making the player walk, counts as released too.
    EXPECT_TRUE(_battle->IsRun());
    // The release is reported once; further frames without a pad stay silent.
    EXPECT_FALSE(Send({}, 3));
    LeaveBattle();
}

TEST_F(Controls, LosingTheWindowsFocusLeavesNothingHeld) {
    Start();
    EnterBattle();
    // A direction, a button and the walking key are down together, so that each kind of held state
    // is there to be dropped. Fatal, because without this event the rest would prove nothing.
    ASSERT_TRUE(Send({KeyEvent{Key::A}, KeyEvent{Key::Q}, KeyEvent{Key::LeftShift}}));
    // No key release is posted: the loss of focus alone has to clear what is held, since a window
    // without focus does not get the releases.
    OnFocusChanged(false);
    const auto event = Send({});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->JoystickState.Level, 0);
    EXPECT_EQ(event->Buttons, CompositeButtonCode::None);
    EXPECT_TRUE(_battle->IsRun());
    // Focus comes back before the late releases are sent, so they reach a window that listens and
    // still change nothing.
    OnFocusChanged(true);
    // The keys' releases, when they come, change nothing further.
    EXPECT_FALSE(Send({KeyEvent{Key::A, false}, KeyEvent{Key::Q, false}, KeyEvent{Key::LeftShift, false}}));
    LeaveBattle();
}

// Runs the game three times: to rebind, to see that the rebinding was kept, and to see that stored
// bindings cut off in the middle fall back to the configured keys instead of stopping the start.
TEST_F(Controls, ARebindingWithItsSwapSurvivesARestartAndDamagedBindingsCountAsNone) {
    Start();
    InputSystemManager& manager = *InputSystemManager::Instance();
    InputAction* attack = nullptr;
    manager.GetInputAction("Attack", attack);
    // Position of the keyboard's entry among the bindings of Attack. The check below fails if the
    // order of the bindings changes, before a wrong one is overridden.
    const int keyboard = 2;
    ASSERT_EQ(attack->Binding(keyboard).Path, "<Keyboard>/u");
    // Called while Attack still has U, and before it takes Q, so that the action on Q can be
    // handed U in exchange. The effect shows after the restart: Q attacks and U guards.
    manager.CheckSameBinding("<Keyboard>/u", "<Keyboard>/q");
    attack->SetBindingOverride(keyboard, "<Keyboard>/q");
    Quit();

    Boot();
    ASSERT_TRUE(RunUntil([] { return InputSystemUtility::Config() != nullptr; }, 30));
    EnterBattle();
    EXPECT_EQ(Send({KeyEvent{Key::Q}})->Buttons, CompositeButtonCode::Attack);
    // Q is released in the same frame as U is pressed, so Guard stands alone in the buttons; with
    // Q still down Attack would be in them as well.
    EXPECT_EQ(Send({KeyEvent{Key::Q, false}, KeyEvent{Key::U}})->Buttons, CompositeButtonCode::Guard);
    Send({KeyEvent{Key::U, false}});
    LeaveBattle();

    // The overrides are written back as the game ends, so the damage is done to the file in between.
    Quit();
    // The game is down, so the test opens the player's file itself, at the place where the next
    // boot will read it.
    Preferences::Get().Open(options.DataDir / "preferences.json");
    // Valid up to the middle of a key's name, as a write that broke off would leave it, so that it
    // cannot be parsed.
    ZQPrefs::SetString(InputSystemUtility::InputAsset, R"({"BindingList":[{"ID":"x","Pa)");
    // Closed again before the boot, which opens the same file.
    Preferences::Get().Close();
    Boot();
    ASSERT_TRUE(RunUntil([] { return InputSystemUtility::Config() != nullptr; }, 30));
    EnterBattle();
    // U attacks again: neither the earlier override nor a part of the damaged text is in force.
    EXPECT_EQ(Send({KeyEvent{Key::U}})->Buttons, CompositeButtonCode::Attack);
    LeaveBattle();
}

TEST_F(Controls, QualityAndResolutionTakeEffectAndSurviveARestart) {
    Start();
    SystemSettingManager& settings = *SystemSettingManager::Instance();
    // The level starts at 2, so the 0 read further down can come from nothing but the call below.
    EXPECT_EQ(settings.QualityLevel(), 2);
    settings.SetQualityLevel(0);
    settings.SetIsShadowOn(false);
    settings.SetCurrentResolutionRate(0.5f);
    settings.SetFrameRate(30);
    EXPECT_EQ(Quality::Level(), 0);
    EXPECT_FALSE(Quality::Current().Shadows);
    // One half is exact in a float, so it can be compared without a tolerance.
    EXPECT_EQ(ResolutionScalingManager::Instance()->AppliedRate(), 0.5f);
    Quit();

    Boot();
    ASSERT_TRUE(RunUntil([] { return SystemSettingUtility::Config() != nullptr; }, 30));
    // Leaves the stored settings two frames to be applied to the renderer after their
    // configuration is in.
    RunFrames(2);
    EXPECT_EQ(Quality::Level(), 0);
    EXPECT_FALSE(Quality::Current().Shadows);
    EXPECT_EQ(ResolutionScalingManager::Instance()->AppliedRate(), 0.5f);
    EXPECT_EQ(SystemSettingManager::Instance()->FrameRate(), 30);
}

TEST_F(Controls, FingersOnTheOnScreenJoystickGiveExactInputEvents) {
    Start();
    // Once the login scene has settled, so that the controls stay.
    RunSeconds(2);
    // The joystick is made on its own, without the rest of the HUD, so no other control can answer
    // the fingers.
    Ref<SceneObject> controls = &Instantiate(Resources::LoadTemplate("templates/hud/MobileJoystick"));
    RunFrames(2);
    EnterBattle();
    // Checked after the frames and not at once, since a change of scene in between would take the
    // joystick away.
    ASSERT_TRUE(controls);
    SceneObject* pad = controls->FindDescendant("Pad");
    ASSERT_TRUE(pad);
    const Rect area = UIRect::Of(*pad).ScreenArea();
    const Vec2 centre = area.Center();
    const Vec2 half = area.Size() / 2.0f;
    // Turns a place given in halves of the pad into screen coordinates: (0, 0) is the middle, (1,
    // 0) the right edge, and (0, 1.5) lies above the pad by half of its half height.
    const auto at = [&](float x, float y) { return centre + Vec2{x * half.x, y * half.y}; };
    const auto finger = [](int index, TouchPhase phase, Vec2 position) {
        return DeviceEvent{TouchEvent{index, phase, position}};
    };
    // The stick reaches the actions a frame after the finger, through the on-screen device.
    const Step steps[] = {
        {"a slight push right still runs", {finger(0, TouchPhase::Began, at(0.25f, 0))}, 2, Expected{Joystick, 64, 95}},
        {"past the edge ahead", {finger(0, TouchPhase::Moved, at(0, 1.5f))}, 2, Expected{Joystick, 0, 100}},
        {"a second finger changes nothing", {finger(1, TouchPhase::Began, at(-0.5f, 0))}, 2, std::nullopt},
        {"back to half walks", {finger(0, TouchPhase::Moved, at(0, 0.5f))}, 2, Expected{Joystick, 0, 25}},
        {"the second finger lifts", {finger(1, TouchPhase::Ended, at(-0.5f, 0))}, 2, std::nullopt},
        {"let go", {finger(0, TouchPhase::Ended, at(0, 0.5f))}, 2, Expected{Joystick, 0, 0}},
    };
    // The level does not follow from the finger's distance alone: the first touch at a quarter
    // gives 95, while a finger drawn back from beyond the edge to a half gives 25. The rows
    // therefore have to stay in this order.
    Play(steps);
    Photograph("controls-joystick");
    LeaveBattle();
}

// Goes through the settings window as a player on a desktop would, page by page, then restarts and
// checks that quality, resolution, volume and keys are still as they were set. The later pages
// rely on the earlier ones: the keys expected after the restart are the sum of both rebindings.
TEST_F(Controls, TheSettingsScreenRebindsWithASwapAndChangesQualityAndVolumeForGood) {
    Start();
    // The slider and the check of the volume need the music group, and the login may not have
    // loaded the bank that holds it.
    if (!AudioSystem::Get().FindGroup("vca:/Music"))
        AudioSystem::Get().LoadBank("audio/Lobby");
    // Once the login scene has settled, so that its change does not take the screen away.
    RunSeconds(2);
    UI::StackableUISystem& stack = *UI::StackableUISystem::Instance();
    // Three item places are tried with two entries: 7 has data and is shown, 999999 has none and
    // leaves its place hidden, and the third place has no entry at all.
    DataExchangeCenter::SetData<std::vector<int32_t>>("PlayerItemData", {7, 999999});
    // The overview takes the name and the skills from the chosen character; with none chosen the
    // name stays empty.
    ZQLobbySystem::Instance()->SelectCharacter(ZQLobbySystem::GetDefaultCharacter());
    stack.OpenUI(std::string(SystemSettingScreen));
    // The window always opens on its overview, which shows the items handed over that have data.
    ASSERT_TRUE(
        RunUntil([&] { return stack.CurrentUIType() == SystemSettingScreen && ui.IsShown("OverviewPanel"); }, 10));
    EXPECT_FALSE(ui.IsShown("ScreenPanel"));
    EXPECT_TRUE(ui.IsShown("HotKeyTab")) << "a desktop rebinds keys";
    EXPECT_FALSE(ui.IsShown("ControlsTab")) << "and has no touch controls";
    EXPECT_TRUE(ui.IsShown("Item1"));
    EXPECT_TRUE(ui.IsShown("SkillList"));
    EXPECT_FALSE(ui.TextOf("CharacterName").empty());
    EXPECT_FALSE(ui.IsShown("Item2"));
    EXPECT_FALSE(ui.IsShown("Item3"));
    // The carried treasure shows in the HUD's treasure display once the battle names it.
    EXPECT_FALSE(ui.IsShown("Treasure/Name"));
    // The listener acts within the broadcast, so the display can be checked without running a
    // frame.
    MessageManager::Broadcast(UIOverviewPanel::MessageKeyChangeSettingTreasure, 1);
    ASSERT_TRUE(ui.IsShown("Treasure/Name"));
    EXPECT_EQ(ui.TextOf("Treasure/Name"), "王冠");
    // A treasure given up, or a new battle, names none: the display hides rather than keep the last one.
    MessageManager::Broadcast(UIOverviewPanel::MessageKeyChangeSettingTreasure, 0);
    EXPECT_FALSE(ui.IsShown("Treasure/Name"));
    MessageManager::Broadcast(UIOverviewPanel::MessageKeyChangeSettingTreasure, 1);
    RunSeconds(1);
    Photograph("settings-overview");
    ui.Click("BasicTab");
    RunFrames(2);
    Photograph("settings-basic");

    ui.Click("ScreenTab");
    RunFrames(2);
    ASSERT_TRUE(ui.IsShown("Low"));
    Photograph("settings-screen");

    // Quality and resolution take effect with the click itself, as no frame runs before they are
    // read.
    ui.Click("Low");
    EXPECT_EQ(Quality::Level(), 0);
    ui.Click("Rate50");
    EXPECT_EQ(ResolutionScalingManager::Instance()->AppliedRate(), 0.5f);

    ui.Click("SoundTab");
    RunFrames(2);
    ui.SlideTo("MusicSlider", 0.4f);
    // The slider lands near 0.4 and not exactly on it. The value it really set is kept, so that
    // the check after the restart can be far stricter than this one.
    const float volume = AudioSystem::Get().FindGroup("vca:/Music")->Volume;
    EXPECT_NEAR(volume, 0.4f, 0.02f);
    Photograph("settings-sound");

    ui.Click("HotKeyTab");
    RunFrames(2);
    // The default language is Traditional Chinese here, and this is its name for the space bar.
    EXPECT_EQ(ui.TextOf("Dodge/KeyLabel"), "空白鍵");
    ui.Click("Dodge/Key");
    EXPECT_TRUE(ui.IsShown("RebindOverlay"));
    EXPECT_EQ(ui.TextOf("RebindMessage"), "請按下新的按鍵");
    // Q belonged to Guard, so Guard has to take over the space bar that Dodge gives up.
    ui.PressKey(Key::Q);
    RunFrames(2);
    EXPECT_FALSE(ui.IsShown("RebindOverlay"));
    EXPECT_EQ(ui.TextOf("Dodge/KeyLabel"), "Q");
    EXPECT_EQ(ui.TextOf("Guard/KeyLabel"), "空白鍵");
    // The movement keys are asked for one part after the other, in the order in which W, A, S and D lie; the looking
    // keys that had them take those four.
    ui.Click("Move/Key");
    RunFrames(2);
    Photograph("settings-keys-waiting");
    // One click on the key asks four times, for up, left, down and right. The overlay has to be
    // there at the start of each round and names the part it waits for; after the fourth key it
    // closes.
    for (const auto& [part, key] : {std::pair{"上", Key::I}, {"左", Key::J}, {"下", Key::K}, {"右", Key::L}}) {
        SCOPED_TRACE(part);
        ASSERT_TRUE(ui.IsShown("RebindOverlay"));
        EXPECT_EQ(ui.TextOf("RebindMessage"), fmt::format("請按下「{}」的新按鍵", part));
        ui.PressKey(key);
        RunFrames(2);
    }
    EXPECT_FALSE(ui.IsShown("RebindOverlay"));
    EXPECT_EQ(ui.TextOf("Move/KeyLabel"), "I/J/K/L");
    Photograph("settings-keys");

    // The developers' tab is there while the debug switch is on.
    ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
    // The tab can be clicked without a frame in between, as it appears with the switch.
    ui.Click("DebugTab");
    RunFrames(2);
    // The blank is dropped and so is the x, which is no number; the field then shows what was
    // taken over.
    ui.Type("Delays", "2, 4,x,6");
    ui.Click("ApplyTuning");
    EXPECT_EQ(ui.TextOf("Delays"), "2,4,6");
    Photograph("settings-debug");
    Quit();

    Boot();
    ASSERT_TRUE(RunUntil([] { return InputSystemUtility::Config() != nullptr; }, 30));
    RunFrames(2);
    EXPECT_EQ(Quality::Level(), 0);
    EXPECT_EQ(ResolutionScalingManager::Instance()->AppliedRate(), 0.5f);
    // The fallback of -1 is no possible volume, so a value that was not stored fails here instead
    // of passing by chance.
    EXPECT_NEAR(ZQPrefs::GetFloat(SystemSettingUtility::GetSoundVolumePrefKey("Music"), -1), volume, 1e-6f);
    EnterBattle();
    // Both halves of the first swap were kept: Q dodges, and the space bar guards.
    EXPECT_EQ(Send({KeyEvent{Key::Q}})->Buttons, CompositeButtonCode::Dodge);
    EXPECT_EQ(Send({KeyEvent{Key::Q, false}, KeyEvent{Key::Space}})->Buttons, CompositeButtonCode::Guard);
    // The keys W, A, S and D went to looking around when movement took over I, J, K and L, so W
    // gives no movement at all.
    const Step steps[] = {
        {"the old forward key no longer moves", {KeyEvent{Key::W}}, 1, std::nullopt},
        {"the new one does", {KeyEvent{Key::W, false}, KeyEvent{Key::I}}, 1, Expected{Joystick, 0, 100}},
        {"and the new right", {KeyEvent{Key::I, false}, KeyEvent{Key::L}}, 1, Expected{Joystick, 64, 100}},
    };
    Play(steps);
    LeaveBattle();
}

TEST_F(Controls, EveryPageOfTheSettingsWindowReadsInEnglishFromFourByThreeToTwentyOneByNine) {
    // 1024 by 768 is exactly 4 to 3, and 1680 by 720 is 2.33 to 1, the shape of a 21 by 9 screen.
    const std::pair<const char*, PixelSize> shapes[] = {{"4x3", {1024, 768}}, {"21x9", {1680, 720}}};
    for (const auto& [shape, size] : shapes) {
        SCOPED_TRACE(shape);
        // Language and window size are options of the boot, so they are set before Start, and each
        // round ends in a Quit to let the next one take its own.
        options.Language = "en";
        options.WindowSize = size;
        Start();
        // The volume groups are the lobby's, which the login has not loaded.
        if (!AudioSystem::Get().FindGroup("vca:/Music"))
            AudioSystem::Get().LoadBank("audio/Lobby");
        RunSeconds(2);
        UI::StackableUISystem::Instance()->OpenUI(std::string(SystemSettingScreen));
        ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
        RunSeconds(1);
        // Without the switch there would be no DebugTab for the last round of the loop to click.
        ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
        for (const char* tab : {"BasicTab", "ScreenTab", "SoundTab", "HotKeyTab", "DebugTab"}) {
            ui.Click(tab);
            RunFrames(2);
            Photograph(fmt::format("settings-{}-{}", shape, tab));
            // A text fails when it has at least seven characters and all of them are digits:
            // 1234567 fails, while 100 and 1680x720 pass. The page's words are thereby held to be
            // words, without listing them.
            for (const std::string& text : ui.ShownTexts())
                EXPECT_FALSE(text.size() >= 7 && text.find_first_not_of("0123456789") == std::string::npos) << text;
        }
        // The last tab clicked, the developers', is still open, so the words are looked for on its
        // page.
        EXPECT_TRUE(ui.ShowsText("Resolution") || ui.ShowsText("Sync"));
        Quit();
    }
}

// Players see no developer tab; the debug switch (F4) shows it, and its page scrolls down to its last rows, whose tool
// scenes button opens the menu of the developers' scenes.
TEST_F(Controls, TheDeveloperTabComesWithTheDebugSwitchAndItsLastRowsScrollIntoView) {
    Start();
    RunSeconds(2);
    UI::StackableUISystem::Instance()->OpenUI(std::string(SystemSettingScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
    RunSeconds(1);
    EXPECT_FALSE(ui.IsShown("DebugTab"));
    ui.PressKey(Key::F4);
    RunFrames(2);
    ASSERT_TRUE(ui.IsShown("DebugTab"));
    ui.Click("DebugTab");
    RunFrames(2);
    // CanClick asks for more than being shown: the row exists on the page but lies outside the
    // part of it that is in view.
    EXPECT_FALSE(ui.CanClick("ToolScenes")) << "below the fold at first";
    Photograph("settings-debug-top");
    // A negative amount scrolls down, and the half second after it lets the movement come to rest
    // before the rows are tried.
    ui.Wheel("DebugScroll", -20);
    RunSeconds(0.5);
    for (const char* lowest : {"OpenLog", "ToolScenes", "BottomRigReset"})
        EXPECT_TRUE(ui.CanClick(lowest)) << lowest;
    Photograph("settings-debug-scrolled");
    ui.Click("ToolScenes");
    ASSERT_TRUE(RunUntil([&] { return ui.ShowsText("Tool and test scenes"); }, 10));
    ZQDebugInfo::Instance()->SetShowDeubgInfo(false);
}

// The test takes the battle's part: it listens to the messages that the page sends, answers its
// questions through the callbacks that come with them, and records what the page tells it.
TEST_F(Controls, TheDeveloperPageTalksToARunningBattleAboutItsCameraRigsAndLocalInputAndChoosesALayout) {
    options.WindowSize = {1024, 768};
    Start();
    RunSeconds(2);
    // What a running online battle answers and hears.
    std::vector<std::array<float, 3>> topRig;
    std::vector<bool> localInput;
    // In place before the window opens, because the page asks for the values as it appears. The
    // returned handles are kept, since the listeners are removed by them at the end.
    auto rigs = MessageManager::AddListener(
        UIDebugSettingPanel::MessageKeyGetCameraRigSettings,
        [](const CameraRigCallback& top, const CameraRigCallback& middle, const CameraRigCallback& bottom) {
            // Height, radius and offset, with different heights and radii for the three rigs, so
            // that a value put into the wrong field would show.
            top(2, 6, 0.5f);
            middle(1, 4, 0.5f);
            bottom(0, 3, 0.5f);
        });
    auto change = MessageManager::AddListener(UIDebugSettingPanel::MessageKeyChangeCameraTopRig,
                                              [&](const float& height, const float& radius, const float& offset) {
                                                  topRig.push_back({height, radius, offset});
                                              });
    auto reset = MessageManager::AddListener(UIDebugSettingPanel::MessageKeyResetCameraBottomRig,
                                             [](const CameraRigCallback& answer) { answer(0.25f, 3, 1); });
    // The battle answers that it is off, so the row must show its off side before a side is
    // clicked.
    auto ask = MessageManager::AddListener(DebugSettingKeys::GetLocalInputTriggle,
                                           [](const LocalInputCallback& answer) { answer(false); });
    auto hear = MessageManager::AddListener(DebugSettingKeys::LocalInputTriggle,
                                            [&](const bool& on) { localInput.push_back(on); });

    UI::StackableUISystem::Instance()->OpenUI(std::string(SystemSettingScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
    RunSeconds(1);
    ZQDebugInfo::Instance()->SetShowDeubgInfo(true);
    ui.Click("DebugTab");
    RunFrames(2);
    // The 2 is the height from the top rig's answer, and the 4 below is the radius from the middle
    // one's.
    EXPECT_EQ(ui.TextOf("TopRigHeight/Label"), "2");
    EXPECT_EQ(ui.TextOf("MiddleRigRadius/Label"), "4");

    // A field that is not a number sends nothing.
    ui.Type("TopRigRadius", "wide");
    ui.Click("TopRigApply");
    EXPECT_TRUE(topRig.empty());
    ui.Type("TopRigRadius", "7.5");
    ui.Click("TopRigApply");
    ASSERT_EQ(topRig.size(), 1u);
    // The typed radius is sent along with the height 2 and the offset 0.5 that the battle had
    // answered: one click on apply sends all three fields.
    EXPECT_EQ(topRig[0], (std::array<float, 3>{2, 7.5f, 0.5f}));
    ui.Click("BottomRigReset");
    // The reset carries no values; the page takes over the ones that come back through the
    // callback.
    EXPECT_EQ(ui.TextOf("BottomRigHeight/Label"), "0.25");

    // The battle's answer sets the switch; choosing a side tells the battle.
    EXPECT_TRUE(ui.IsShown("InputAffectRowOff/On"));
    ui.Click("InputAffectRowOn");
    EXPECT_THAT(localInput, testing::ElementsAre(true));

    std::vector<int32_t> chosen;
    auto* page = ui.Find("DebugPanel")->GetComponent<UIDebugSettingPanel>();
    page->OnBtnSetChangeEvent.Add([&](int32_t index) { chosen.push_back(index); });
    ui.Click("Layout2");
    // The buttons are named from one and the layouts counted from zero, so the second button gives
    // 1.
    EXPECT_THAT(chosen, testing::ElementsAre(1));
    EXPECT_EQ(DebugSwitches::BtnSetIndex, 1);
    // A static value that outlives this game, so it is put back for the tests that follow.
    DebugSwitches::BtnSetIndex = 0;
    Photograph("settings-debug-answered");

    // Two of the listeners write to local vectors of this test, so the listeners go before the
    // vectors do.
    MessageManager::RemoveListener(UIDebugSettingPanel::MessageKeyGetCameraRigSettings, rigs);
    MessageManager::RemoveListener(UIDebugSettingPanel::MessageKeyChangeCameraTopRig, change);
    MessageManager::RemoveListener(UIDebugSettingPanel::MessageKeyResetCameraBottomRig, reset);
    MessageManager::RemoveListener(DebugSettingKeys::GetLocalInputTriggle, ask);
    MessageManager::RemoveListener(DebugSettingKeys::LocalInputTriggle, hear);
}

/// On a handheld: the touch controls' tab leads to the layout editor, whose grid takes a dragged button.
class HandheldControls : public Controls {
protected:
    // Keeps what the real device reports and changes the one flag. A fixture is constructed before
    // its test's body, so the override is in force when the game boots.
    HandheldControls() {
        DeviceInfo info = DeviceInfo::Query();
        info.IsHandheld = true;
        DeviceInfo::Override(info);
    }
    // Gives the real device back, as the override would otherwise reach tests of the other
    // fixtures in the same process.
    ~HandheldControls() override { DeviceInfo::Override(std::nullopt); }

    /// The battle's on-screen controls, as the battle scene holds them.
    Ref<SceneObject> ShowHud() {
        // Makes the HUD without a battle and runs two frames, so that its elements have their
        // places before they are read. The result belongs to the current run and has to be made
        // again after a restart.
        Ref<SceneObject> hud = &Instantiate(Resources::LoadTemplate("templates/hud/MobileController"));
        RunFrames(2);
        return hud;
    }

    // Depth is left out: a button and its copy in the editor are compared by their place on the
    // screen alone.
    static Vec2 PlaceOf(SceneObject& object) { return {object.Position().x, object.Position().y}; }
};

// Follows one button through the editor three times: moved and saved, which must survive a
// restart; reset and saved, which must remove the stored place; and moved and cancelled, which
// must store nothing.
TEST_F(HandheldControls, AButtonMovedOnTheGridIsSavedShownOnTheHudAtOnceAndStillThereAfterARestart) {
    Start();
    RunSeconds(2);
    Ref<SceneObject> hud = ShowHud();
    ASSERT_TRUE(hud && hud->IsActive());
    SceneObject& attack = *hud->FindDescendant("Attack");
    // Taken before the editor has touched the button; both ways back, the reset and the cancel,
    // are measured against it.
    const Vec2 original = PlaceOf(attack);

    UI::StackableUISystem& stack = *UI::StackableUISystem::Instance();
    stack.OpenUI(std::string(SystemSettingScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
    EXPECT_FALSE(ui.IsShown("HotKeyTab"));
    RunSeconds(1);
    ui.Click("ControlsTab");
    RunFrames(2);
    // Dragging the square turns the camera at the chosen speed; the reset gives back the configured one.
    InputSystemManager& input = *InputSystemManager::Instance();
    const InputSystemConfig& inputConfig = *InputSystemUtility::Config();
    ui.SlideTo("CameraSpeedXSlider", 0.5f);
    const float across = input.MouseSensitivity().x;
    // The middle of the slider stands for the middle of the configured range: the sum of its two
    // ends, halved.
    EXPECT_NEAR(across, (inputConfig.MouseSensitivityMinValue + inputConfig.MouseSensitivityMaxValue) / 2, 0.1f);
    EXPECT_EQ(ui.TextOf("CameraSpeedXValue"), fmt::format("{:.7g}", across));
    Photograph("settings-controls");
    // The editor names the items handed over on the item buttons that hold them; an item without data shows none.
    DataExchangeCenter::SetData<std::vector<int32_t>>("PlayerItemData", {7, 999999});
    ui.Click("EditLayout");
    ASSERT_TRUE(
        RunUntil([&] { return stack.CurrentUIType() == CustomizeScreen && ui.IsShown("Customize/Attack"); }, 10));
    RunSeconds(1);
    ASSERT_TRUE(ui.IsShown("Item1Held"));
    EXPECT_FALSE(ui.TextOf("Item1Held").empty());
    EXPECT_FALSE(ui.IsShown("Item2Held"));
    EXPECT_FALSE(ui.IsShown("Item3Held"));
    // While the editor is open the HUD's own pictures are hidden.
    EXPECT_FALSE(attack.GetComponent<Graphic>()->IsEnabled());

    SceneObject& copy = *ui.Find("Customize/Attack");
    EXPECT_NEAR(Distance(PlaceOf(copy), original), 0, 0.5f);
    // The editor's tools step aside while an element is dragged, so that the whole screen is seen under it.
    EXPECT_TRUE(ui.IsShown("Customize/Save"));
    // Counts the calls during the drag. Without it the check that the tools stay hidden would also
    // pass if no drag had been seen.
    int dragFrames = 0;
    bool toolsShownInDrag = false;
    copy.RequireComponent<UIDragHandler>().Drag.Add([&](const Engine::PointerEvent&) {
        ++dragFrames;
        toolsShownInDrag = toolsShownInDrag || ui.IsShown("Customize/Save") || ui.IsShown("SafeAreaSlider") ||
                           ui.IsShown("Customize/Hint");
    });
    ui.Drag("Customize/Attack", {-300, 170});
    RunFrames(2);
    EXPECT_GT(dragFrames, 0);
    EXPECT_FALSE(toolsShownInDrag);
    EXPECT_TRUE(ui.IsShown("Customize/Save")) << "and come back when it is let go";
    EXPECT_TRUE(ui.IsShown("SafeAreaSlider"));
    Photograph("customize-moved");
    // Five cells wide: centred on a cell of the grid, which starts at the screen's corner.
    const Vec2 moved = PlaceOf(copy);
    // The grid's cells are 40 canvas units wide, and the scale factor turns that into the screen's
    // units, in which the places are given.
    const float cell = 40 * copy.FindInParents<Canvas>()->ScaleFactor();
    for (const float along : {moved.x, moved.y}) {
        // The middle of a cell lies half a cell past its edge, so subtracting 0.5 must leave a
        // whole number. With a scale of 1, a centre at 500 is 12.5 cells along, which leaves 12.
        const float cells = along / cell - 0.5f;
        EXPECT_NEAR(cells, std::round(cells), 1e-3f) << along;
    }
    // The drag is about 345 long, so even after snapping to the grid the button must be far from
    // its old place; this rules out one that snapped where it stood.
    EXPECT_GT(Distance(moved, original), 100);

    ui.Click("Save");
    ASSERT_TRUE(RunUntil([&] { return stack.CurrentUIType() == SystemSettingScreen; }, 10));
    // The HUD that was made before the editor opened follows the save without being built again.
    EXPECT_NEAR(Distance(PlaceOf(attack), moved), 0, 0.5f);
    EXPECT_TRUE(attack.GetComponent<Graphic>()->IsEnabled());
    Quit();

    Boot();
    ASSERT_TRUE(RunUntil([] { return InputSystemUtility::Config() != nullptr; }, 30));
    EXPECT_EQ(InputSystemManager::Instance()->MouseSensitivity().x, across) << "kept as the game closed";
    RunSeconds(2);
    hud = ShowHud();
    EXPECT_NEAR(Distance(PlaceOf(*hud->FindDescendant("Attack")), moved), 0, 0.5f);
    Photograph("hud-moved");

    // Put back to its place and saved, it keeps no place of its own.
    UI::StackableUISystem::Instance()->OpenUI(std::string(CustomizeScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Customize/Attack"); }, 10));
    RunSeconds(1);
    ui.Click("Reset");
    ui.Click("Save");
    RunFrames(2);
    // The key has to be gone, not to hold the original place, so that the button keeps to its
    // layout from then on.
    EXPECT_FALSE(ZQPrefs::HasVector3(UICustomizeSetting::PrefKeyOf(CustomizeButtonType::Button0)));
    EXPECT_NEAR(Distance(PlaceOf(*hud->FindDescendant("Attack")), original), 0, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("Customize/Attack"); }, 10));

    // Moved and then cancelled, once the player confirms, keeps nothing.
    UI::StackableUISystem::Instance()->OpenUI(std::string(CustomizeScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Customize/Attack"); }, 10));
    RunSeconds(1);
    // Two changes of different kinds are pending when the editor is cancelled, a place and the
    // share of the safe area. The second is already in force, so the cancel has to take it back
    // and not merely leave it unsaved.
    ui.Drag("Customize/Attack", {-300, 170});
    ui.SlideTo("SafeAreaSlider", 0.8f);
    // The share of the safe area acts at once.
    EXPECT_NEAR(SystemSettingManager::Instance()->SafeAreaRate(), 0.8f, 0.011f);
    ui.Click("Customize/Cancel");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("PopupConfirm/Confirm"); }, 10));
    RunSeconds(0.5);
    Photograph("customize-cancel");
    ui.Click("PopupConfirm/Confirm");
    ASSERT_TRUE(RunUntil([&] { return !ui.IsShown("Customize/Attack"); }, 10));
    EXPECT_FALSE(ZQPrefs::HasVector3(UICustomizeSetting::PrefKeyOf(CustomizeButtonType::Button0)));
    EXPECT_NEAR(Distance(PlaceOf(*hud->FindDescendant("Attack")), original), 0, 0.5f);
    EXPECT_EQ(SystemSettingManager::Instance()->SafeAreaRate(), 1);
}

// Holds the editor and the HUD's template together: an element that is made movable in one without
// a counterpart in the other fails here.
TEST_F(HandheldControls, EveryMovableElementOfTheTouchLayoutHasItsCopyInTheEditorWhereTheHudPutsIt) {
    Start();
    RunSeconds(2);
    Ref<SceneObject> hud = ShowHud();
    UI::StackableUISystem::Instance()->OpenUI(std::string(CustomizeScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Customize/Attack"); }, 10));
    RunSeconds(1);
    // The button type is what links a copy to its element, as the names of the two objects need
    // not agree.
    std::map<CustomizeButtonType, SceneObject*> copies;
    for (UICustomizeUnit* unit : ui.Find("Customize")->FindAllInChildren<UICustomizeUnit>(Inactive::Include))
        copies[unit->ButtonType()] = &unit->Owner();
    // Hidden elements are included, since they can be moved as well and need a copy; their places
    // are left out of the comparison below.
    for (UICustomizeSetting* element : hud->FindAllInChildren<UICustomizeSetting>(Inactive::Include)) {
        SCOPED_TRACE(element->Owner().Name());
        const auto copy = copies.find(element->ButtonType());
        ASSERT_NE(copy, copies.end()) << "the editor has no copy to move it by";
        // The stick's copy is its pad, and hidden elements have no place on the screen yet.
        if (element->ButtonType() == CustomizeButtonType::JoyStick || !element->Owner().IsActive())
            continue;
        // Half a unit is allowed for rounding between the two canvases.
        EXPECT_NEAR(Distance(PlaceOf(*copy->second), PlaceOf(element->Owner())), 0, 0.5f);
    }
    Photograph("customize-every-element");
}

TEST_F(HandheldControls, TheBattlesSettingsWindowLeadsToTheEditorSceneAndComesBackWhenItCloses) {
    Start();
    RunSeconds(2);
    // Before the lobby no items are handed over and no character is chosen: the overview and the editor leave those
    // parts as they are and open all the same.
    ASSERT_FALSE(DataExchangeCenter::TryGetData<std::vector<int32_t>>("PlayerItemData"));
    // Zero stands for no character chosen.
    ASSERT_EQ(ZQLobbySystem::Instance()->CurrentCharacterID(), 0);
    // As the battle holds it: the window's scene beside the battle, not a screen of the stack.
    Ref<SceneObject> window;
    // Finds the window among the roots of the loaded scene by its component. The callback may come
    // frames later, and with no root, so the result goes into a reference that the next line waits
    // for.
    UI::LoadUISceneHelper::GetUISceneInstance<UI::IUIScene>("UI_SystemSetting", [&](UI::IUIScene* root) {
        if (root && root->Scene())
            for (SceneObject* object : root->Scene()->Roots())
                if (object->GetComponent<UISystemSettingTemplate>())
                    window = object;
    });
    ASSERT_TRUE(RunUntil([&] { return window.Get() != nullptr; }, 10));
    window->SetActive(true);
    // The object is switched on first and then opened, which is what brings up its overview.
    window->GetComponent<UI::UIBaseObject>()->OpenUI();
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
    EXPECT_FALSE(ui.IsShown("Item1"));
    EXPECT_TRUE(ui.TextOf("CharacterName").empty());
    RunSeconds(1);
    ui.Click("ControlsTab");
    RunFrames(2);
    // The window offers a button of its own for the editor in a battle, and the stack's button
    // stays hidden there.
    EXPECT_FALSE(ui.IsShown("EditLayout"));
    ui.Click("EditLayoutInBattle");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("CustomizeInBattle/Attack"); }, 10));
    EXPECT_FALSE(ui.IsShown("Item1Held"));
    RunSeconds(1);
    Photograph("customize-in-battle");
    EXPECT_FALSE(ui.IsShown("ControlsTab")) << "the window steps aside for the editor";
    ui.Click("Save");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("ControlsTab"); }, 10)) << "and comes back when it closes";
    EXPECT_FALSE(ui.IsShown("CustomizeInBattle/Backdrop")) << "the battle is seen again";
    // A second time: the scene that was put away opens again. The window came back on its overview.
    RunSeconds(1);
    // The window comes back on its overview, so the controls' page has to be chosen again before
    // the button can be reached.
    ui.Click("ControlsTab");
    RunFrames(2);
    ui.Click("EditLayoutInBattle");
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("CustomizeInBattle/Attack"); }, 10));
}

// The touch counterpart of the keyboard's play. The answers are the same, but the rows run a frame
// longer, because a finger acts through the on-screen device and reaches the actions a frame
// later.
TEST_F(HandheldControls, FingersOnTheHudsButtonsGiveExactInputEvents) {
    Start();
    RunSeconds(2);
    Ref<SceneObject> hud = ShowHud();
    EnterBattle();
    // The interact button shows only where the player may interact; here it stands as at such a point.
    hud->FindDescendant("Interact")->SetActive(true);
    // The centre is worked out from the HUD that is on the screen, so the steps hold for whatever
    // place the layout gives a button.
    const auto at = [&](const char* name) { return UIRect::Of(*hud->FindDescendant(name)).ScreenArea().Center(); };
    const auto finger = [](int index, TouchPhase phase, Vec2 position) {
        return DeviceEvent{TouchEvent{index, phase, position}};
    };
    const Step steps[] = {
        {"attack pressed",
         {finger(0, TouchPhase::Began, at("Attack"))},
         2,
         Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::Attack}},
        {"and guard beside it",
         {finger(1, TouchPhase::Began, at("Guard"))},
         2,
         Expected{InputEventType::ButtonInput, 0, 0, CompositeButtonCode::Attack | CompositeButtonCode::Guard}},
        {"both lifted",
         {finger(0, TouchPhase::Ended, at("Attack")), finger(1, TouchPhase::Ended, at("Guard"))},
         2,
         Expected{InputEventType::ButtonInput}},
        {"interact", {finger(0, TouchPhase::Began, at("Interact"))}, 2, Expected{InputEventType::Interact}},
        {"interact lifted", {finger(0, TouchPhase::Ended, at("Interact"))}, 2, std::nullopt},
        {"item touched", {finger(0, TouchPhase::Began, at("Item1"))}, 5, std::nullopt},
        {"item tapped",
         {finger(0, TouchPhase::Ended, at("Item1"))},
         40,
         Expected{InputEventType::UseItem, 0, 0, {}, 0}},
        {"item held",
         {finger(0, TouchPhase::Began, at("Item2"))},
         BattleInputManager::HoldItemFrames + 2,
         Expected{InputEventType::HoldItem, 0, 0, {}, 1}},
        {"held item lifted",
         {finger(0, TouchPhase::Ended, at("Item2"))},
         2,
         Expected{InputEventType::UseItem, 0, 0, {}, 1}},
    };
    // The second finger adds Guard to the Attack held by the first, and both lifted in one frame
    // give a single release. The held item gets HoldItemFrames + 2 frames, where the keyboard
    // needs one less.
    Play(steps);
    Photograph("controls-hud");
    LeaveBattle();
}

/// A player signed in on the stand-in, whose settings belong to that player.
class SignedInControls : public Controls {
protected:
    void TearDown() override {
        QuitAndLogOut("Service Disconnect");
        Controls::TearDown();
    }

    // The state changes before its screen has to be there, so the lobby's title is awaited as
    // well.
    bool WaitForLobby() {
        return WaitUntil([&] { return FlowState() == "Lobby" && ui.ShowsText("大廳"); }, 30);
    }

    // Declared before the process that works in it. Members are destroyed in reverse order, so the
    // process ends first and the directory is removed after it.
    Testing::TempDir accounts;
    Testing::StandinProcess standin{accounts.Path()};
};

/// A signed-in player on a handheld, in the lobby's square.
class HandheldLobby : public SignedInControls {
protected:
    // The same override as for the other handheld tests, made here again because this fixture
    // builds on the signed-in one.
    HandheldLobby() {
        DeviceInfo info = DeviceInfo::Query();
        info.IsHandheld = true;
        DeviceInfo::Override(info);
    }
    ~HandheldLobby() override { DeviceInfo::Override(std::nullopt); }

    // Null until the square, its player and the player's controller are there, so it can be polled
    // while the lobby loads.
    static SalonPlayerController* Avatar() {
        auto* square = Scenes::FindComponent<SalonManager>();
        return square && square->Player() ? square->Player()->PlayerController() : nullptr;
    }

    /// Where the fingers' press effects that are playing show.
    static std::vector<Vec2> PlayingPressEffects() {
        // Effects that are not playing are passed over, so a ring that has run out is not taken
        // for a new one. The list is empty while the lobby has no touch effects.
        std::vector<Vec2> shown;
        if (auto* touch = Scenes::FindComponent<MobileTouchEffectInput>())
            for (const Ref<UI::UIPressMotion>& effect : touch->Owner().GetComponent<TouchEffectManager>()->Effects())
                if (effect && effect->IsTweenPlay())
                    shown.push_back(UIRect::Of(effect->Owner()).ScreenArea().Center());
        return shown;
    }
};

TEST_F(HandheldLobby, AFingerOnTheStickWalksTheSquareAndATapRingsWhereItLanded) {
    // A fatal failure inside a helper ends the helper alone; the wrapper ends the test too, so
    // that it does not go on without a signed-in player.
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    ASSERT_TRUE(WaitUntil([&] { return Avatar() != nullptr; }, 20)) << "the avatar comes once the outfits are in";
    ASSERT_TRUE(ui.IsShown("Lobby/Stick/StickArea")) << "a handheld walks on the stick";
    RunSeconds(1);

    // A finger pushed up from the stick's middle walks away from the camera.
    const Vec3 start = Avatar()->Owner().Position();
    const Vec2 middle = UIRect::Of(*ui.Find("Lobby/Stick/StickArea")).ScreenArea().Center();
    // The finger lands in the middle, which is no push yet, and the two frames let the stick take
    // hold of it before it moves.
    Devices::Get().Post(TouchEvent{0, TouchPhase::Began, middle});
    RunFrames(2);
    Devices::Get().Post(TouchEvent{0, TouchPhase::Moved, middle + Vec2{0, 80}});
    RunSeconds(1);
    Photograph("touch-lobby-stick");
    Devices::Get().Post(TouchEvent{0, TouchPhase::Ended, middle + Vec2{0, 80}});
    RunSeconds(0.5);
    const Vec3 walked = Avatar()->Owner().Position();
    // Away from the camera is along z. The small limit on x below shows that a push straight up
    // does not drift sideways.
    EXPECT_GT(walked.z - start.z, 2) << "a second of walking ahead";
    EXPECT_LT(std::abs(walked.x - start.x), 0.5f);

    // The press effect rings where a finger taps the square.
    RunSeconds(0.5);
    // Well to the right of the stick, so that the tap falls on the square and not on the control.
    const Vec2 square = middle + Vec2{520, 40};
    Devices::Get().Post(TouchEvent{0, TouchPhase::Began, square});
    RunFrames(2);
    Devices::Get().Post(TouchEvent{0, TouchPhase::Ended, square});
    RunFrames(2);
    const std::vector<Vec2> rings = PlayingPressEffects();
    // Exactly one: the effect of the finger that was on the stick must have run out in the second
    // since it was lifted.
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(Distance(rings[0], square), 0, 1);
    Photograph("touch-lobby-tap");
}

TEST_F(SignedInControls, TheLobbyCameraTurnsByADragOnTheSquareAndNotByAMouseMovedWithNoButtonHeld) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    ASSERT_TRUE(WaitUntil([] { return SalonCameraManager::SalonCamera != nullptr; }, 20));
    RunSeconds(1);
    const auto yaw = [] { return SalonCameraManager::SalonCamera->Owner().EulerAngles().y; };
    // Takes the shorter way round the circle: from 350 to 10 degrees the difference is -340, and
    // the remainder by 360 makes it 20.
    const auto turned = [&](float from) { return std::abs(std::remainder(yaw() - from, 360.0f)); };

    const float before = yaw();
    const Vec2 middle = UIRect::Of(*ui.Find("Lobby/Window/CameraArea")).ScreenArea().Center();
    // Eight moves of 25 add up to 200, the same distance as the drag below, so the held button is
    // what makes the difference.
    for (int step = 1; step <= 8; ++step) {
        Devices::Get().Post(MouseMoveEvent{middle + Vec2{25.0f * static_cast<float>(step), 0}, {25, 0}});
        RunFrames();
    }
    RunSeconds(0.5);
    EXPECT_LT(turned(before), 1) << "a mouse passing over the square with no button held leaves the camera";

    ui.Drag("Lobby/Window/CameraArea", {200, 0});
    RunSeconds(0.5);
    EXPECT_GT(turned(before), 10) << "a drag turns it";
}

// The volume is the player's and not the device's: it must be in force once that player is in the
// lobby again, and not before.
TEST_F(SignedInControls, TheMusicVolumeSetOnTheSoundPageHoldsFromTheNextSignInOn) {
    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    ASSERT_NO_FATAL_FAILURE(CreateAccount("ann", "pass-ann"));
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    const auto music = AudioSystem::Get().FindGroup("vca:/Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Volume, 1) << "nothing stored yet";
    UI::StackableUISystem::Instance()->OpenUI(std::string(SystemSettingScreen));
    ASSERT_TRUE(RunUntil([&] { return ui.IsShown("OverviewPanel"); }, 10));
    RunSeconds(1);
    ui.Click("SoundTab");
    RunFrames(2);
    ui.SlideTo("MusicSlider", 0.3f);
    // The slider's real result is kept, and the second run is compared with it and not with the
    // 0.3 that was aimed at.
    const float volume = music->Volume;
    EXPECT_NEAR(volume, 0.3f, 0.02f);
    // Leaving the page keeps what it shows.
    ui.Click("BasicTab");
    RunFrames(2);
    QuitAndLogOut("Service Disconnect");

    ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
    // Looked up again, as the group found before belongs to the run that has ended.
    const auto again = AudioSystem::Get().FindGroup("vca:/Music");
    ASSERT_TRUE(again) << "the volume groups are there from the start";
    EXPECT_EQ(again->Volume, 1) << "before signing in the volume is no one's";
    // The account exists from the first run, so this time entering is enough and none is created.
    ui.Click("Enter");
    ASSERT_TRUE(WaitForLobby()) << FlowState();
    EXPECT_FLOAT_EQ(again->Volume, volume) << "in force in the lobby before the settings are opened";
}

} // namespace
} // namespace Dravik::ZQ
