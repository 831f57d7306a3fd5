/*
 * Translates device events and mouse state into writes to named controls of the input system. The
 * constructor registers a layout for each of four devices; Read then dispatches each event to the
 * Apply overload for its type. Layouts and Apply have to agree on the control names, which is why
 * both draw them from the same tables and helpers. The gamepad also keeps its own state in _pad,
 * because sticks and the directional pad combine several events into one value.
 */
#include "engine/input/HardwareInput.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>

#include <cctype>

namespace Dravik::Engine {
namespace {

// Gives the touchscreen the controls touch0 to touch9, each with a position and a press.
constexpr int kFingerCount = 10;
constexpr float kDeadZone = 0.125f;
constexpr float kFullTilt = 0.925f;

struct NamedButton {
    const char* Name;
    const char* DisplayName;
    const char* Usage = "";
};

/// In the order of `MouseButton`.
constexpr NamedButton kMouseButtons[] = {
    {"leftButton", "Left Button"}, {"rightButton", "Right Button"},     {"middleButton", "Middle Button"},
    {"backButton", "Back Button"}, {"forwardButton", "Forward Button"},
};

/// In the order of `GamepadButton`, up to the directional pad.
constexpr NamedButton kPadButtons[] = {
    {"buttonSouth", "A", "Submit"}, {"buttonEast", "B", "Cancel"}, {"buttonWest", "X"},
    {"buttonNorth", "Y"},           {"select", "Select"},          {"start", "Start"},
    {"leftStickPress", "L3"},       {"rightStickPress", "R3"},     {"leftShoulder", "LB"},
    {"rightShoulder", "RB"},
};

/// "leftShift" reads "Left Shift".
std::string SpellOut(std::string_view name) {
    // Needs a name of at least one letter.
    std::string words(1, static_cast<char>(std::toupper(name.front())));
    for (const char letter : name.substr(1)) {
        // A space goes in only after a lower-case letter, so a run of digits or capitals stays
        // together: "f12" reads "F12".
        if (!std::islower(letter) && std::islower(words.back()))
            words += ' ';
        words += letter;
    }
    return words;
}

void AddButtons(DeviceLayout& layout, std::span<const NamedButton> buttons) {
    for (const NamedButton& button : buttons)
        layout.Controls.push_back({button.Name, ControlKind::Button, button.DisplayName, button.Usage});
}

DeviceLayout KeyboardLayout() {
    DeviceLayout layout{"Keyboard"};
    for (int index = 0; index < static_cast<int>(Key::Count); ++index) {
        const auto key = static_cast<Key>(index);
        // The control takes its name from KeyName, as does the write for a key event, so the two
        // match for any key below Count.
        ControlLayout control{std::string(KeyName(key)), ControlKind::Button, SpellOut(KeyName(key))};
        if (key == Key::Enter || key == Key::NumpadEnter)
            control.Usage = "Submit";
        else if (key == Key::Escape)
            control.Usage = "Cancel";
        layout.Controls.push_back(std::move(control));
    }
    return layout;
}

DeviceLayout MouseLayout() {
    DeviceLayout layout{.Name = "Mouse",
                        .Controls = {{"position", ControlKind::Position, "Position"},
                                     {"delta", ControlKind::Delta, "Mouse"},
                                     {"scroll", ControlKind::Delta, "Scroll"}}};
    AddButtons(layout, kMouseButtons);
    return layout;
}

DeviceLayout GamepadLayout() {
    DeviceLayout layout{.Name = "Gamepad",
                        .Controls = {{"leftStick", ControlKind::Stick, "Left Stick"},
                                     {"rightStick", ControlKind::Stick, "Right Stick"},
                                     {"dpad", ControlKind::Stick, "D-Pad"},
                                     {"leftTrigger", ControlKind::Button, "LT"},
                                     {"rightTrigger", ControlKind::Button, "RT"}}};
    AddButtons(layout, kPadButtons);
    return layout;
}

std::string FingerControl(int finger, std::string_view name) {
    return fmt::format("touch{}/{}", finger, name);
}

DeviceLayout TouchscreenLayout() {
    DeviceLayout layout{"Touchscreen"};
    for (int finger = 0; finger < kFingerCount; ++finger) {
        layout.Controls.push_back({FingerControl(finger, "position"), ControlKind::Position, "Touch"});
        layout.Controls.push_back({FingerControl(finger, "press"), ControlKind::Button, "Tap"});
    }
    return layout;
}

/// A worn stick neither rests at zero nor reaches one.
Vec2 WithDeadZone(const Vec2& stick) {
    // Scales the length and not each axis, which keeps the direction. A tilt of 0.525 gives (0.525
    // - 0.125) / (0.925 - 0.125) = 0.5.
    return Normalized(stick) * InverseLerp(kDeadZone, kFullTilt, Length(stick));
}

float Level(bool isDown) {
    return isDown ? 1 : 0;
}

} // namespace

HardwareInput::HardwareInput(InputSystem& system)
    : _system(system), _keyboard(system.AddDevice(KeyboardLayout())), _mouse(system.AddDevice(MouseLayout())),
      _gamepad(system.AddDevice(GamepadLayout())), _touchscreen(system.AddDevice(TouchscreenLayout())) {
    // These three count as present from the start; only the gamepad comes and goes.
    for (InputDevice* device : {&_keyboard, &_mouse, &_touchscreen})
        system.Connect(*device);
    // Takes the present state, since a pad plugged in earlier need not announce itself again.
    Apply(GamepadConnectionEvent{Devices::Get().Gamepad().IsConnected});
}

void HardwareInput::Read(const Devices& devices) {
    for (const DeviceEvent& event : devices.Events())
        std::visit([this](const auto& specific) { Apply(specific); }, event);
    // Movement and scrolling are written on each Read, whether or not an event came, while the
    // other controls are written only in response to events.
    _system.Write(_mouse, "delta", devices.Mouse().Delta);
    _system.Write(_mouse, "scroll", devices.Mouse().Scroll);
}

void HardwareInput::Apply(const KeyEvent& event) {
    // The keys pressed into a text field are the field's: they press no game key. Their release still reaches the
    // game, so that a key held before the typing began lets go.
    if (event.IsDown && IsTypingInUI())
        return;
    _system.Write(_keyboard, KeyName(event.Code), Level(event.IsDown));
}

void HardwareInput::Apply(const MouseMoveEvent& event) {
    _system.Write(_mouse, "position", event.Position);
}

void HardwareInput::Apply(const MouseButtonEvent& event) {
    // The button's value is the index into the table, so the table must follow the enum and cover
    // each button that can arrive.
    _system.Write(_mouse, kMouseButtons[static_cast<size_t>(event.Button)].Name, Level(event.IsDown));
}

void HardwareInput::Apply(const TouchEvent& event) {
    // Written before the press, so that the position is already current when the touch goes down.
    _system.Write(_touchscreen, FingerControl(event.Finger, "position"), event.Position);
    // Each phase but Ended counts as held, so moving a finger keeps its press at 1.
    _system.Write(_touchscreen, FingerControl(event.Finger, "press"), Level(event.Phase != TouchPhase::Ended));
}

void HardwareInput::Apply(const GamepadConnectionEvent& event) {
    // A repeated report changes nothing and, above all, does not wipe the state of a pad in use.
    if (event.IsConnected == _gamepad.IsConnected())
        return;
    // Forgets what was held when the pad went away; otherwise a direction could still count as
    // pressed after it is connected again.
    _pad = {};
    if (event.IsConnected)
        _system.Connect(_gamepad);
    else
        _system.Disconnect(_gamepad);
}

void HardwareInput::Apply(const GamepadButtonEvent& event) {
    // The table covers the first ten buttons, each with a control of its own. Those beyond it are
    // taken for the directional pad, so a new button in the enum needs a matching entry in the
    // table.
    if (const auto index = static_cast<size_t>(event.Button); index < std::size(kPadButtons)) {
        _system.Write(_gamepad, kPadButtons[index].Name, Level(event.IsDown));
        return;
    }
    // An event names one direction, but the control needs all four, so they are remembered here.
    _pad.Set(event.Button, event.IsDown);
    const auto held = [this](GamepadButton button) { return Level(_pad.IsDown(button)); };
    // Opposite directions cancel out. Up and right together give (1, 1), which is normalized to
    // about (0.71, 0.71), so a diagonal is no stronger than a straight push.
    const Vec2 direction(held(GamepadButton::DpadRight) - held(GamepadButton::DpadLeft),
                         held(GamepadButton::DpadUp) - held(GamepadButton::DpadDown));
    _system.Write(_gamepad, "dpad", Normalized(direction));
}

void HardwareInput::Apply(const GamepadAxisEvent& event) {
    // An event carries a single axis, while the dead zone needs both axes of a stick. The value is
    // stored first, then both sticks and triggers are written from the stored state; for the
    // unaffected ones this repeats their last value.
    _pad.Axes[static_cast<size_t>(event.Axis)] = event.Value;
    WriteStick("leftStick", GamepadAxis::LeftX, GamepadAxis::LeftY);
    WriteStick("rightStick", GamepadAxis::RightX, GamepadAxis::RightY);
    _system.Write(_gamepad, "leftTrigger", _pad.Axis(GamepadAxis::LeftTrigger));
    _system.Write(_gamepad, "rightTrigger", _pad.Axis(GamepadAxis::RightTrigger));
}

void HardwareInput::WriteStick(std::string_view name, GamepadAxis x, GamepadAxis y) {
    _system.Write(_gamepad, name, WithDeadZone({_pad.Axis(x), _pad.Axis(y)}));
}

} // namespace Dravik::Engine
