/*
 * Finds interface objects by a target string and plays the mouse and keyboard on them. Matches
 * collects the candidates, the visibility and raycast helpers sort out which can be seen and
 * pressed, and Aim turns the chosen object into a screen point, scrolling if it must. Input then
 * goes through Devices. An event sent with the private Post is followed by a frame, while one
 * posted to Devices directly waits and shares the next frame, so the choice between the two sets
 * the timing of each gesture.
 */
#include "tests/support/widgets/UIDriver.h"

#include "engine/platform/Devices.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/pointer/PointerRouter.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace Dravik::Testing {

using namespace Engine;

namespace {

// An object under no canvas is not visible. Where canvases are nested, the last one found on the
// way up decides.
bool IsVisible(const SceneObject& object) {
    const auto canvases = object.FindAllInParents<Canvas>();
    return !canvases.empty() && canvases.back()->Shows(object);
}

// Matches from the right: the last name must be the object's own, and the rest may match any
// ancestor, so levels can be skipped. For "Shop/Buy" on a Buy inside Row inside Shop, "Buy" fits
// the object, Row fails against "Shop", and Shop fits. If one ancestor fits but what lies above it
// does not, the search goes on upwards.
bool HasPath(const SceneObject& object, std::string_view path) {
    // Without a slash this is npos, and npos + 1 wraps to 0, so the whole path is compared.
    const size_t slash = path.rfind('/');
    if (object.Name() != path.substr(slash + 1))
        return false;
    if (slash == path.npos)
        return true;
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        if (HasPath(*above, path.substr(0, slash)))
            return true;
    }
    return false;
}

/// The active objects that the target names, topmost first.
std::vector<SceneObject*> Matches(std::string_view target) {
    std::vector<SceneObject*> matches;
    for (Canvas* canvas : Canvas::Roots()) {
        // Callers go on to measure these objects on the screen, so the layout has to be current.
        canvas->UpdateLayout();
        for (const UIRect* rect : canvas->Owner().FindAllInChildren<UIRect>()) {
            const Text* text = rect->Owner().GetComponent<Text>();
            if (HasPath(rect->Owner(), target) || (text && text->IsEnabled() && text->PlainText() == target))
                matches.push_back(&rect->Owner());
        }
    }
    std::ranges::reverse(matches);
    return matches;
}

/// Whether a press on `hit` counts as one on `object`, which may be a button, its caption or its container.
bool Reaches(const SceneObject* hit, const SceneObject& object) {
    if (!hit)
        return false;
    // If something at or above the object listens for presses, a hit anywhere within that listener
    // counts, so a caption is reached through its button's background. Without a listener, a hit
    // on a container of the object counts as well.
    const auto* listener = dynamic_cast<Component*>(object.FindInParents<IPressListener>());
    return hit->IsWithin(listener ? listener->Owner() : object) || (!listener && object.IsWithin(*hit));
}

// Tries the centre and then a point near each side, so a target that is covered only in the middle
// can still be pressed. An area at (100, 200) of size (200, 40) is probed at (200, 220) first and
// at (110, 220) next. Null means that all five points reach something else.
std::optional<Vec2> UncoveredPoint(SceneObject& object) {
    const Rect area = UIRect::Of(object).ScreenArea();
    for (const Vec2& part : {Vec2{0.5f, 0.5f}, {0.05f, 0.5f}, {0.95f, 0.5f}, {0.5f, 0.05f}, {0.5f, 0.95f}}) {
        const Vec2 point = area.Min() + area.Size() * part;
        if (Reaches(PointerRouter::Raycast(point), object))
            return point;
    }
    return std::nullopt;
}

bool IsClickable(SceneObject* object) {
    return object->FindInParents<IPressListener>() && IsVisible(*object) && UncoveredPoint(*object);
}

} // namespace

SceneObject* UIDriver::Find(std::string_view target) const {
    const auto matches = Matches(target);
    const auto found = std::ranges::find_if(matches, [](const SceneObject* object) { return IsVisible(*object); });
    return found == matches.end() ? nullptr : *found;
}

// Does not scroll, so a button outside its scroll view gives false although Click could bring it
// in. An object without a Control above it needs no usability check.
bool UIDriver::CanClick(std::string_view target) const {
    return std::ranges::any_of(Matches(target), [](SceneObject* object) {
        const Control* control = object->FindInParents<Control>();
        return IsClickable(object) && (!control || control->IsUsable());
    });
}

SceneObject& UIDriver::Require(std::string_view target) const {
    if (SceneObject* shown = Find(target))
        return *shown;
    // Nothing visible matches, but an object scrolled out of a visible view is still acceptable,
    // because Aim can reveal it.
    for (SceneObject* object : Matches(target)) {
        const ScrollView* view = object->FindInParents<ScrollView>();
        if (view && IsVisible(view->Owner()))
            return *object;
    }
    throw std::runtime_error(fmt::format("\"{}\" is not on the screen, which shows {}", target, ShownTexts()));
}

std::string UIDriver::TextOf(std::string_view target) const {
    const Text* text = Require(target).FindInChildren<Text>();
    return text ? text->PlainText() : std::string();
}

std::vector<std::string> UIDriver::ShownTexts() const {
    std::vector<std::string> texts;
    for (Canvas* canvas : Canvas::Roots()) {
        for (const Text* text : canvas->Owner().FindAllInChildren<Text>()) {
            if (text->IsEnabled() && !text->Value().empty() && text->Alpha() > 0 && canvas->Shows(text->Owner()))
                texts.push_back(text->PlainText());
        }
    }
    return texts;
}

bool UIDriver::ShowsText(std::string_view part) const {
    return std::ranges::any_of(ShownTexts(), [&](const std::string& text) { return text.find(part) != text.npos; });
}

Vec2 UIDriver::Aim(SceneObject& object) {
    if (!UncoveredPoint(object) || !IsVisible(object)) {
        // Each enclosing view has to reveal the object, since an inner view may itself be scrolled
        // out of an outer one.
        for (ScrollView* view : object.FindAllInParents<ScrollView>())
            view->Reveal(UIRect::Of(object));
    }
    // Measured again, because scrolling moves the object.
    if (const auto point = UncoveredPoint(object))
        return *point;
    const SceneObject* hit = PointerRouter::Raycast(UIRect::Of(object).ScreenArea().Center());
    throw std::runtime_error(fmt::format("A press on {} reaches {}", object.Path(), hit ? hit->Path() : "nothing"));
}

void UIDriver::Click(std::string_view target) {
    // A title often repeats the caption of a button.
    const auto matches = Matches(target);
    const auto clickable = std::ranges::find_if(matches, IsClickable);
    // When nothing can be pressed right now, Require may still supply a match that needs
    // scrolling, or throws.
    Click(clickable != matches.end() ? **clickable : Require(target));
}

void UIDriver::Click(SceneObject& object) {
    ClickAt(Aim(object));
}

// The move shares a frame with the press, and the release gets the next one.
void UIDriver::ClickAt(Vec2 point) {
    Devices::Get().Post(MouseMoveEvent{point});
    Post(MouseButtonEvent{MouseButton::Left, true});
    Post(MouseButtonEvent{MouseButton::Left, false});
}

void UIDriver::ClickTwiceInOneFrame(std::string_view target) {
    const auto matches = Matches(target);
    const auto clickable = std::ranges::find_if(matches, IsClickable);
    // The point is fixed before the first click, so the second lands there whatever the first one
    // sets off.
    const Vec2 point = Aim(clickable != matches.end() ? **clickable : Require(target));
    Devices::Get().Post(MouseMoveEvent{point});
    for (int i = 0; i < 2; ++i) {
        Devices::Get().Post(MouseButtonEvent{MouseButton::Left, true});
        Devices::Get().Post(MouseButtonEvent{MouseButton::Left, false});
    }
    _runFrame();
}

void UIDriver::Drag(std::string_view target, Vec2 distance) {
    const Vec2 from = Aim(Require(target));
    DragBetween(from, from + distance);
}

void UIDriver::DragBetween(Vec2 from, Vec2 to) {
    constexpr int kSteps = 8;
    constexpr int kRestingFrames = 30;
    Devices::Get().Post(MouseMoveEvent{from});
    Post(MouseButtonEvent{MouseButton::Left, true});
    // The pointer travels in eight frames: a drag from x = 0 to x = 80 passes 10, 20 and so on up
    // to 80, each event carrying a step of 10.
    for (int step = 1; step <= kSteps; ++step)
        Post(MouseMoveEvent{Lerp(from, to, static_cast<float>(step) / kSteps), (to - from) / float{kSteps}});
    for (int frame = 0; frame < kRestingFrames; ++frame)
        _runFrame();
    Post(MouseButtonEvent{MouseButton::Left, false});
}

void UIDriver::Hold(std::string_view target) {
    // LetGo measures from this point, so Hold has to come first.
    _held = Aim(Require(target));
    Devices::Get().Post(MouseMoveEvent{_held});
    Post(MouseButtonEvent{MouseButton::Left, true});
}

// Moves in a single jump and releases one frame later, without the resting frames of DragBetween.
void UIDriver::LetGo(Vec2 distance) {
    Post(MouseMoveEvent{_held + distance, distance});
    Post(MouseButtonEvent{MouseButton::Left, false});
}

void UIDriver::SlideTo(std::string_view target, float fraction) {
    const Slider* slider = Require(target).FindInChildren<Slider>();
    if (!slider)
        throw std::runtime_error(fmt::format("\"{}\" has no slider", target));
    // Aim comes first because it may scroll the slider, which changes where the fraction lies on
    // the screen.
    const Vec2 grip = Aim(slider->Owner());
    DragBetween(grip, slider->ScreenPointOf(fraction));
}

void UIDriver::Wheel(std::string_view target, float notches) {
    Devices::Get().Post(MouseMoveEvent{Aim(Require(target))});
    Post(ScrollEvent{{0, notches}});
}

void UIDriver::Type(std::string_view field, std::string_view text) {
    Click(field);
    // Selects the old content so that the new text replaces it. Empty text has nothing to type, so
    // Backspace deletes the selection instead.
    PressKey(Key::A, Key::LeftCtrl);
    if (text.empty())
        PressKey(Key::Backspace);
    else
        Post(TextEvent{std::string(text)});
}

// The modifier goes down in the same frame as the key, and both come up together in the next
// frame, the modifier first.
void UIDriver::PressKey(Key key, std::optional<Key> modifier) {
    if (modifier)
        Devices::Get().Post(KeyEvent{*modifier, true});
    Post(KeyEvent{key, true});
    if (modifier)
        Devices::Get().Post(KeyEvent{*modifier, false});
    Post(KeyEvent{key, false});
}

void UIDriver::Post(const DeviceEvent& event) {
    Devices::Get().Post(event);
    _runFrame();
}

} // namespace Dravik::Testing
