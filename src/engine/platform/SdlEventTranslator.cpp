/*
 * Maps each SDL input event to at most one device event and posts it to `Devices`. `Translate`
 * picks the path by event type: tables turn button and axis codes into enumerators, while
 * positions are flipped, because SDL counts y from the top and the screen from the bottom. Touches
 * pass through `_fingers`, which swaps SDL's ids for small reusable indices, and on a declared
 * handheld the mouse takes that same path. Pads have to be opened before SDL sends their events,
 * so connection events manage `_pads` as well.
 */
#include "engine/platform/SdlEventTranslator.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <iterator>

namespace Dravik::Engine {
namespace {

// Each table is in the order of our enumeration.
constexpr int kMouseButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2};
constexpr int kPadButtons[] = {SDL_CONTROLLER_BUTTON_A,
                               SDL_CONTROLLER_BUTTON_B,
                               SDL_CONTROLLER_BUTTON_X,
                               SDL_CONTROLLER_BUTTON_Y,
                               SDL_CONTROLLER_BUTTON_BACK,
                               SDL_CONTROLLER_BUTTON_START,
                               SDL_CONTROLLER_BUTTON_LEFTSTICK,
                               SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                               SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                               SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                               SDL_CONTROLLER_BUTTON_DPAD_UP,
                               SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                               SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                               SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
constexpr int kPadAxes[] = {SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,
                            SDL_CONTROLLER_AXIS_RIGHTX,      SDL_CONTROLLER_AXIS_RIGHTY,
                            SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

// The position of `code` in the table becomes the enumerator's value: `SDL_BUTTON_MIDDLE` stands
// at index 2 and gives the `MouseButton` with value 2. Reordering a table or its enumeration alone
// would silently swap buttons. A code that the table lacks, such as the pad's guide button, gives
// nothing and its event is dropped.
template <class Ours>
std::optional<Ours> FromTable(std::span<const int> table, int code) {
    const auto found = std::ranges::find(table, code);
    if (found == table.end())
        return std::nullopt;
    return static_cast<Ours>(found - table.begin());
}

void Post(DeviceEvent event) {
    Devices::Get().Post(std::move(event));
}

/// A finger id that no touch screen gives, for the mouse standing in for a finger.
constexpr SDL_FingerID kMouseFinger = -1;

// Scales points to pixels and flips y. On a screen 720 high at scale 1, SDL's top row 0 becomes
// 719 and its bottom row 719 becomes 0.
Vec2 ScreenPoint(int x, int y, float pixelsPerPoint) {
    const auto top = static_cast<float>(Screen::Height() - 1);
    return {static_cast<float>(x) * pixelsPerPoint, top - static_cast<float>(y) * pixelsPerPoint};
}

void TranslateMouseMove(const SDL_MouseMotionEvent& event, float pixelsPerPoint) {
    const auto pixels = [&](int points) { return static_cast<float>(points) * pixelsPerPoint; };
    // The movement is a difference, so its y only changes sign and needs no offset by the screen's
    // height.
    Post(MouseMoveEvent{ScreenPoint(event.x, event.y, pixelsPerPoint), {pixels(event.xrel), -pixels(event.yrel)}});
}

void TranslateAxis(const SDL_ControllerAxisEvent& event) {
    const auto axis = FromTable<GamepadAxis>(kPadAxes, event.axis);
    if (!axis)
        return;
    // The raw range is lopsided, from -32768 to 32767. Dividing by 32767 takes the lowest value
    // just past -1, hence the clamp.
    const float value = std::max(static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f);
    // SDL's stick y grows downwards; negating it makes up positive, as on the screen. Triggers and
    // x axes keep their sign.
    const bool pointsDown = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
    Post(GamepadAxisEvent{*axis, pointsDown ? -value : value});
}

} // namespace

void SdlEventTranslator::Translate(const SDL_Event& event, float pixelsPerPoint) {
    const bool isMouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    // Comes before the switch, so that a declared handheld never posts a mouse event, not even for
    // the wheel.
    if (isMouse && DeviceInfo::IsDeclaredHandheld()) {
        TranslateMouseAsFinger(event, pixelsPerPoint);
        return;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Held keys arrive as further key-down events; the last field tells these repeats from the
        // first press.
        if (const auto key = KeyFromScancode(event.key.keysym.scancode))
            Post(KeyEvent{*key, event.type == SDL_KEYDOWN, event.key.repeat != 0});
        break;
    case SDL_TEXTINPUT: Post(TextEvent{event.text.text}); break;
    case SDL_MOUSEMOTION: TranslateMouseMove(event.motion, pixelsPerPoint); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto button = FromTable<MouseButton>(kMouseButtons, event.button.button))
            Post(MouseButtonEvent{*button, event.type == SDL_MOUSEBUTTONDOWN});
        break;
    case SDL_MOUSEWHEEL: Post(ScrollEvent{{event.wheel.preciseX, event.wheel.preciseY}}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: TranslateFinger(event.tfinger); break;
    case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = FromTable<GamepadButton>(kPadButtons, event.cbutton.button))
            Post(GamepadButtonEvent{*button, event.type == SDL_CONTROLLERBUTTONDOWN});
        break;
    case SDL_CONTROLLERAXISMOTION: TranslateAxis(event.caxis); break;
    default: break;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& event) {
    // A laptop's touch pad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT)
        return;

    const int finger = FingerIndex(event.fingerId);
    TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved;
    if (event.type == SDL_FINGERUP) {
        phase = TouchPhase::Ended;
        // The index is already in `finger`, so its slot can be freed for the next touch before the
        // end is posted.
        _fingers[static_cast<size_t>(finger)].reset();
    }
    const Vec2 position{event.x * static_cast<float>(Screen::Width()),
                        (1 - event.y) * static_cast<float>(Screen::Height())};
    Post(TouchEvent{finger, phase, position});
}

void SdlEventTranslator::TranslateMouseAsFinger(const SDL_Event& event, float pixelsPerPoint) {
    // SDL's own copies of a real finger's touches come as mouse events as well; the finger has been posted already.
    if (event.type == SDL_MOUSEWHEEL || event.button.which == SDL_TOUCH_MOUSEID)
        return;
    // Finds the slot of the pressed mouse, if there is one. It doubles as the button's state:
    // motion without a held button posts nothing, and neither does a second press or a release
    // without a press.
    const auto held = std::ranges::find(_fingers, std::optional(kMouseFinger));
    if (event.type == SDL_MOUSEMOTION) {
        if (held != _fingers.end())
            Post(TouchEvent{static_cast<int>(held - _fingers.begin()), TouchPhase::Moved,
                            ScreenPoint(event.motion.x, event.motion.y, pixelsPerPoint)});
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT)
        return;
    const Vec2 position = ScreenPoint(event.button.x, event.button.y, pixelsPerPoint);
    if (event.type == SDL_MOUSEBUTTONDOWN && held == _fingers.end()) {
        // `FingerIndex` may grow `_fingers` and so invalidate `held`, which must not be used after
        // this call.
        Post(TouchEvent{FingerIndex(kMouseFinger), TouchPhase::Began, position});
    } else if (event.type == SDL_MOUSEBUTTONUP && held != _fingers.end()) {
        const int finger = static_cast<int>(held - _fingers.begin());
        held->reset();
        Post(TouchEvent{finger, TouchPhase::Ended, position});
    }
}

// Returns the index the finger already holds, else claims the lowest free one, else appends a
// slot. With fingers at 0 and 1, lifting the first frees 0, and the next touch gets 0 while the
// other stays at 1. Slots are emptied but not erased, since erasing would shift the indices of
// fingers still down.
int SdlEventTranslator::FingerIndex(SDL_FingerID id) {
    auto slot = std::ranges::find(_fingers, std::optional(id));
    if (slot == _fingers.end())
        slot = std::ranges::find(_fingers, std::optional<SDL_FingerID>());
    if (slot == _fingers.end())
        slot = _fingers.emplace(_fingers.end());
    *slot = id;
    return static_cast<int>(slot - _fingers.begin());
}

void SdlEventTranslator::OpenPad(int deviceIndex) {
    Pad pad(SDL_GameControllerOpen(deviceIndex), &SDL_GameControllerClose);
    if (!pad)
        return;
    // Tested before the pad is added, so only the first of several pads announces a connection.
    // The posted events do not say which pad they come from: all pads act as one.
    if (_pads.empty())
        Post(GamepadConnectionEvent{true});
    _pads.push_back(std::move(pad));
}

// SDL names a removed pad by its instance id, but an added one by its device index, so the pad is
// searched for by asking each open one. Erasing it closes it through the deleter.
void SdlEventTranslator::ClosePad(SDL_JoystickID id) {
    const auto closed = std::erase_if(
        _pads, [&](const Pad& pad) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == id; });
    if (closed > 0 && _pads.empty())
        Post(GamepadConnectionEvent{false});
}

} // namespace Dravik::Engine
