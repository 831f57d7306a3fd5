/*
 * Translates between keys, their names and SDL scancodes through one constant table, in which a
 * row's number is the value of its `Key`. Going from a key to its name is a plain index. Both ways
 * back, from a name and from a scancode, scan the table with `FindKey` and turn the row they hit
 * into a key. Nothing here changes at run time, so the lookups share no mutable state.
 */
#include "engine/platform/Controls.h"

#include "engine/platform/SdlEventTranslator.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Dravik::Engine {
namespace {

struct KeyInfo {
    std::string_view Name;
    SDL_Scancode Scancode;
};

/// In the order of `Key`.
constexpr KeyInfo kKeys[] = {
    {"a", SDL_SCANCODE_A},
    {"b", SDL_SCANCODE_B},
    {"c", SDL_SCANCODE_C},
    {"d", SDL_SCANCODE_D},
    {"e", SDL_SCANCODE_E},
    {"f", SDL_SCANCODE_F},
    {"g", SDL_SCANCODE_G},
    {"h", SDL_SCANCODE_H},
    {"i", SDL_SCANCODE_I},
    {"j", SDL_SCANCODE_J},
    {"k", SDL_SCANCODE_K},
    {"l", SDL_SCANCODE_L},
    {"m", SDL_SCANCODE_M},
    {"n", SDL_SCANCODE_N},
    {"o", SDL_SCANCODE_O},
    {"p", SDL_SCANCODE_P},
    {"q", SDL_SCANCODE_Q},
    {"r", SDL_SCANCODE_R},
    {"s", SDL_SCANCODE_S},
    {"t", SDL_SCANCODE_T},
    {"u", SDL_SCANCODE_U},
    {"v", SDL_SCANCODE_V},
    {"w", SDL_SCANCODE_W},
    {"x", SDL_SCANCODE_X},
    {"y", SDL_SCANCODE_Y},
    {"z", SDL_SCANCODE_Z},
    {"0", SDL_SCANCODE_0},
    {"1", SDL_SCANCODE_1},
    {"2", SDL_SCANCODE_2},
    {"3", SDL_SCANCODE_3},
    {"4", SDL_SCANCODE_4},
    {"5", SDL_SCANCODE_5},
    {"6", SDL_SCANCODE_6},
    {"7", SDL_SCANCODE_7},
    {"8", SDL_SCANCODE_8},
    {"9", SDL_SCANCODE_9},
    {"f1", SDL_SCANCODE_F1},
    {"f2", SDL_SCANCODE_F2},
    {"f3", SDL_SCANCODE_F3},
    {"f4", SDL_SCANCODE_F4},
    {"f5", SDL_SCANCODE_F5},
    {"f6", SDL_SCANCODE_F6},
    {"f7", SDL_SCANCODE_F7},
    {"f8", SDL_SCANCODE_F8},
    {"f9", SDL_SCANCODE_F9},
    {"f10", SDL_SCANCODE_F10},
    {"f11", SDL_SCANCODE_F11},
    {"f12", SDL_SCANCODE_F12},
    {"space", SDL_SCANCODE_SPACE},
    {"enter", SDL_SCANCODE_RETURN},
    {"escape", SDL_SCANCODE_ESCAPE},
    {"tab", SDL_SCANCODE_TAB},
    {"backspace", SDL_SCANCODE_BACKSPACE},
    {"insert", SDL_SCANCODE_INSERT},
    {"delete", SDL_SCANCODE_DELETE},
    {"home", SDL_SCANCODE_HOME},
    {"end", SDL_SCANCODE_END},
    {"pageUp", SDL_SCANCODE_PAGEUP},
    {"pageDown", SDL_SCANCODE_PAGEDOWN},
    {"leftArrow", SDL_SCANCODE_LEFT},
    {"rightArrow", SDL_SCANCODE_RIGHT},
    {"upArrow", SDL_SCANCODE_UP},
    {"downArrow", SDL_SCANCODE_DOWN},
    {"leftShift", SDL_SCANCODE_LSHIFT},
    {"rightShift", SDL_SCANCODE_RSHIFT},
    {"leftCtrl", SDL_SCANCODE_LCTRL},
    {"rightCtrl", SDL_SCANCODE_RCTRL},
    {"leftAlt", SDL_SCANCODE_LALT},
    {"rightAlt", SDL_SCANCODE_RALT},
    {"capsLock", SDL_SCANCODE_CAPSLOCK},
    {"backquote", SDL_SCANCODE_GRAVE},
    {"minus", SDL_SCANCODE_MINUS},
    {"equals", SDL_SCANCODE_EQUALS},
    {"leftBracket", SDL_SCANCODE_LEFTBRACKET},
    {"rightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {"backslash", SDL_SCANCODE_BACKSLASH},
    {"semicolon", SDL_SCANCODE_SEMICOLON},
    {"quote", SDL_SCANCODE_APOSTROPHE},
    {"comma", SDL_SCANCODE_COMMA},
    {"period", SDL_SCANCODE_PERIOD},
    {"slash", SDL_SCANCODE_SLASH},
    {"numpad0", SDL_SCANCODE_KP_0},
    {"numpad1", SDL_SCANCODE_KP_1},
    {"numpad2", SDL_SCANCODE_KP_2},
    {"numpad3", SDL_SCANCODE_KP_3},
    {"numpad4", SDL_SCANCODE_KP_4},
    {"numpad5", SDL_SCANCODE_KP_5},
    {"numpad6", SDL_SCANCODE_KP_6},
    {"numpad7", SDL_SCANCODE_KP_7},
    {"numpad8", SDL_SCANCODE_KP_8},
    {"numpad9", SDL_SCANCODE_KP_9},
    {"numpadPlus", SDL_SCANCODE_KP_PLUS},
    {"numpadMinus", SDL_SCANCODE_KP_MINUS},
    {"numpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"numpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"numpadPeriod", SDL_SCANCODE_KP_PERIOD},
    {"numpadEnter", SDL_SCANCODE_KP_ENTER},
};
// Stops the build when a key is added to the enum or the table alone. It compares only the counts:
// two rows in the wrong order still compile, and the lookups would then mix up those keys.
static_assert(std::size(kKeys) == static_cast<size_t>(Key::Count));

// Returns the first row that matches, so a name or scancode must stand in the table once; a second
// row with it would never be found.
template <class Predicate>
std::optional<Key> FindKey(Predicate matches) {
    const auto found = std::ranges::find_if(kKeys, matches);
    if (found == std::end(kKeys))
        return std::nullopt;
    // The distance from the start is the enum value: "f1" follows 26 letters and 10 digits, so it
    // is row 36, which is `Key::F1`.
    return static_cast<Key>(found - std::begin(kKeys));
}

} // namespace

// `key` must be a real key: `Key::Count` would index one past the last row. The view points at a
// string literal and stays valid for the whole run.
std::string_view KeyName(Key key) {
    return kKeys[static_cast<size_t>(key)].Name;
}

std::optional<Key> KeyFromName(std::string_view name) {
    // The parameter is unsigned because `std::tolower` is undefined for negative values other than
    // EOF, which bytes of non-ASCII text could be.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    // Both sides are lowered, since table names hold capitals too: "PAGEUP" finds "pageUp".
    // Lengths must agree, so an empty name or a mere beginning such as "page" finds nothing.
    return FindKey([&](const KeyInfo& key) { return std::ranges::equal(key.Name, name, {}, lower, lower); });
}

// Scancodes tell places, not labels: the key marked A on a French keyboard gives `Key::Q`. A
// scancode outside the table gives none.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    return FindKey([&](const KeyInfo& key) { return key.Scancode == scancode; });
}

} // namespace Dravik::Engine
