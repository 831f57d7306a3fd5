#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// The immediate-mode GUI of developer tools, to be called from Component::DrawGui. It lies over every canvas. Unlike
/// everywhere else, its rectangles are in pixels from the top left. A "##suffix" tells equal captions apart unseen.
namespace Dravik::Engine {
class Texture;
}

namespace Dravik::Engine::Gui {

struct Style {
    float FontSize = 20;
    Color Tint = Color::White;
    /// 0 is left, 0.5 centred and 1 right.
    float Align = 0;
};

/// Outside windows: a text from the top of an area, and a button.
void Label(const Rect& area, std::string_view text, const Style& style = {});
bool Button(const Rect& area, std::string_view caption, float fontSize = 20);
/// A whole texture stretched over an area, tinted.
void Picture(const Rect& area, const std::shared_ptr<Texture>& texture, const Color& tint = Color::White);

/// A window that the player can drag and resize; `area` follows. With `open` it has a close box. The calls below
/// belong in `content`, and stack downwards.
void Window(std::string_view title, Rect& area, const std::function<void()>& content, bool* open = nullptr);

/// Puts the next item to the right of the last.
void SameLine();
/// A size of zero fits the content.
void Label(std::string_view text, const Style& style = {}, float width = 0);
bool Button(std::string_view caption, Vec2 size = {0, 0});
/// These return whether the player changed the value.
bool Checkbox(std::string_view caption, bool& value);
bool Slider(std::string_view id, float& value, float min, float max, float width = 0);
bool TextInput(std::string_view hint, std::string& value, float width = 0);

/// Fills the rest of the window with scrolling one-line rows, of which only those in view are asked for. While
/// scrolled to the end it follows new rows.
void Rows(std::string_view id, int count, const std::function<void(int)>& drawRow);

} // namespace Dravik::Engine::Gui
