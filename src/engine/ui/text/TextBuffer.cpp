/*
 * Edits a line held as code points, so the caret cannot land inside a UTF-8 sequence. The
 * selection lies between caret and anchor, in either order, and is empty where they meet; both
 * stay between 0 and the length. Insert and the deleting keys go through EraseSelection, which
 * brings the two together again.
 */
#include "engine/ui/text/TextBuffer.h"

#include "foundation/text/Utf8.h"

namespace Dravik::Engine {

std::string TextBuffer::Value() const {
    return Utf8::Encode(_codes);
}

void TextBuffer::SetValue(std::string_view text) {
    // Going through Insert applies Limit and Accepts to a value set by code as well.
    SelectAll();
    Insert(text);
}

std::string TextBuffer::SelectedText() const {
    return Utf8::Encode(_codes.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextBuffer::MoveCaret(size_t position, bool extendSelection) {
    _caret = std::min(position, _codes.size());
    if (!extendSelection)
        _anchor = _caret;
}

void TextBuffer::SelectAll() {
    _anchor = 0;
    _caret = _codes.size();
}

void TextBuffer::Insert(std::string_view text) {
    EraseSelection();
    for (const char32_t code : Utf8::Decode(text)) {
        // The selection is already gone, so its room counts: with a limit of 5 and two of five
        // characters selected, two new ones fit.
        if (Limit != 0 && _codes.size() >= Limit)
            break;
        const bool isControl = code < U' ' || code == U'\x7f';
        if (!isControl && (!Accepts || Accepts(code)))
            _codes.insert(_caret++, 1, code);
    }
    _anchor = _caret;
}

void TextBuffer::Press(Key key, bool extendSelection) {
    const size_t previous = _caret > 0 ? _caret - 1 : 0;
    // Without extension, an arrow key first collapses a selection to the edge on its side instead
    // of moving one step.
    const bool collapses = HasSelection() && !extendSelection;
    switch (key) {
    case Key::LeftArrow: return MoveCaret(collapses ? SelectionBegin() : previous, extendSelection);
    case Key::RightArrow: return MoveCaret(collapses ? SelectionEnd() : _caret + 1, extendSelection);
    case Key::Home: return MoveCaret(0, extendSelection);
    case Key::End: return MoveCaret(_codes.size(), extendSelection);
    case Key::Backspace:
    case Key::Delete:
        // Without a selection, the neighbouring character is selected and then erased. At the ends
        // of the text the caret cannot move, so the selection stays empty and nothing is erased.
        if (!HasSelection())
            MoveCaret(key == Key::Backspace ? previous : _caret + 1, true);
        return EraseSelection();
    default: return;
    }
}

void TextBuffer::EraseSelection() {
    const size_t begin = SelectionBegin();
    _codes.erase(begin, SelectionEnd() - begin);
    _caret = _anchor = begin;
}

} // namespace Dravik::Engine
