#pragma once

#include "engine/platform/DeviceEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// One line of text under edit, with its caret and selection. Positions count characters.
class TextBuffer {
public:
    /// Zero is no limit.
    size_t Limit = 0;
    /// Characters that fail it are dropped, as control characters always are.
    std::function<bool(char32_t)> Accepts;

    std::string Value() const;
    /// Replaces everything and puts the caret at the end.
    void SetValue(std::string_view text);
    size_t Length() const { return _codes.size(); }

    size_t Caret() const { return _caret; }
    size_t SelectionBegin() const { return std::min(_caret, _anchor); }
    size_t SelectionEnd() const { return std::max(_caret, _anchor); }
    bool HasSelection() const { return _caret != _anchor; }
    std::string SelectedText() const;

    void MoveCaret(size_t position, bool extendSelection);
    void SelectAll();
    /// Replaces the selection with as much of `text` as is accepted.
    void Insert(std::string_view text);
    /// Acts on the keys that move the caret or delete; ignores the others.
    void Press(Key key, bool extendSelection);

private:
    void EraseSelection();

    std::u32string _codes;
    size_t _caret = 0;
    size_t _anchor = 0;
};

} // namespace Dravik::Engine
