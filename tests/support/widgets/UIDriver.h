#pragma once

#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceEvent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Testing {

/// Operates the user interface as a player does: it posts device events and lets frames run.
///
/// A target is an object's name, names separated by slashes ("Shop/Buy": a Buy anywhere below a Shop), or the whole
/// of a shown text. Of several matches the topmost counts. Acting on one that is absent or covered throws, and the
/// message says what is on the screen instead.
class UIDriver {
public:
    explicit UIDriver(std::function<void()> runFrame) : _runFrame(std::move(runFrame)) {}

    /// Null unless it can be seen.
    Engine::SceneObject* Find(std::string_view target) const;
    bool IsShown(std::string_view target) const { return Find(target) != nullptr; }
    /// Whether Click would reach it as things stand.
    bool CanClick(std::string_view target) const;
    /// Of the first text at or below the target, without tags.
    std::string TextOf(std::string_view target) const;
    /// Every text that can be seen, back to front.
    std::vector<std::string> ShownTexts() const;
    bool ShowsText(std::string_view part) const;

    /// Scrolls the target into view if need be.
    void Click(std::string_view target);
    void Click(Engine::SceneObject& object);
    void ClickAt(Engine::Vec2 point);
    /// Two clicks that the same frame takes in, faster than any answer can come between them.
    void ClickTwiceInOneFrame(std::string_view target);
    /// Distances are in screen pixels. The pointer rests before it lets go, so nothing is flung.
    void Drag(std::string_view target, Engine::Vec2 distance);
    void DragBetween(Engine::Vec2 from, Engine::Vec2 to);
    /// Presses on the target and keeps the button down; LetGo moves the pointer by `distance` first and then lets go.
    void Hold(std::string_view target);
    void LetGo(Engine::Vec2 distance);
    /// Drags a slider's handle to a fraction of its range.
    void SlideTo(std::string_view slider, float fraction);
    void Wheel(std::string_view target, float notches);

    /// Clicks a text field and types over what it holds.
    void Type(std::string_view field, std::string_view text);
    void PressKey(Engine::Key key, std::optional<Engine::Key> modifier = {});

private:
    Engine::SceneObject& Require(std::string_view target) const;
    Engine::Vec2 Aim(Engine::SceneObject& object);
    void Post(const Engine::DeviceEvent& event);

    std::function<void()> _runFrame;
    Engine::Vec2 _held{};
};

} // namespace Dravik::Testing
