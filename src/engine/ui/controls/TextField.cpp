/*
 * Edits a single line of text in a buffer and mirrors it into a label. Typing, keys, shortcuts and
 * the pointer alter _buffer, and Commit then carries the result to _value, the label and the
 * placeholder, restarts the blinking, scrolls to the caret and reports a change. Being selected
 * starts editing and being deselected ends it, so Enter, Escape and a field that turns Disabled
 * give up the selection instead of stopping directly.
 */
#include "engine/ui/controls/TextField.h"

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Window.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/DrawList.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/pointer/PointerRouter.h"
#include "engine/ui/text/GlyphPage.h"
#include "foundation/text/Utf8.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

constexpr float kBlinkPeriod = 1;
constexpr float kCaretWidth = 3;
constexpr char32_t kMask = U'•';

// Digits pass for any kind of content. The letters that Alphanumeric adds are ASCII, so an
// accented one needs Any.
bool Allows(TextContent content, char32_t code) {
    const bool isDigit = code >= U'0' && code <= U'9';
    const bool isLetter = (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
    return content == TextContent::Any || isDigit || (content == TextContent::Alphanumeric && isLetter);
}

} // namespace

void TextField::Describe(Schema& schema) {
    Control::Describe(schema);
    schema("Value", _value)("Limit", _characterLimit)("Content", _content)("Masked", _isMasked);
    schema("Label", _label)("Placeholder", _placeholder)("SelectionColor", _selectionColor);
    schema("OnValueChanged", OnValueChanged)("OnSubmit", OnSubmit)("OnEndEdit", OnEndEdit);
}

void TextField::SetValue(std::string_view value, Notify notify) {
    // The rules are set first so that the buffer has them when it takes the value. The filter
    // holds a copy of _content, so a later change of it waits for the next SetValue.
    _buffer.Limit = _characterLimit;
    _buffer.Accepts = [content = _content](char32_t code) { return Allows(content, code); };
    _buffer.SetValue(value);
    Commit(notify);
}

void TextField::SetMasked(bool masked) {
    _isMasked = masked;
    // Setting the same value again makes Commit swap the label between the text and its mask.
    SetValue(_value, Notify::No);
}

void TextField::OnEnabled() {
    Control::OnEnabled();
    // Caret and scroll are reckoned on one left-aligned line with a glyph for each character;
    // wrapping or markup would break that match.
    if (_label) {
        _label->SetRichText(false);
        _label->SetWraps(false);
        _label->SetOverflow(TextOverflow::Spill);
        _label->SetAlignment(Alignment::Left);
    }
    SetValue(_value, Notify::No);
}

void TextField::OnDisabled() {
    // Done before the base class drops the selection, so a deselection that follows finds nothing
    // to stop and raises no OnEndEdit.
    StopEditing();
    Control::OnDisabled();
}

void TextField::OnSelected() {
    Control::OnSelected();
    BeginEditing();
}

void TextField::OnDeselected() {
    Control::OnDeselected();
    if (StopEditing())
        OnEndEdit(std::string(_value));
}

void TextField::BeginEditing() {
    // A press and the selection can both lead here; the second call changes nothing.
    if (_isEditing || !IsUsable())
        return;
    _isEditing = true;
    // Brings the buffer in line with the value and the current limit and filter before the first
    // key arrives.
    SetValue(_value, Notify::No);
    if (Window* window = Window::Current()) {
        const Rect area = LayoutRect().ScreenArea();
        window->StartTextInput(
            {RoundToInt(area.X), RoundToInt(area.Y), RoundToInt(area.Width), RoundToInt(area.Height)});
    }
}

bool TextField::StopEditing() {
    // The result tells OnDeselected whether an edit really ended, which keeps OnEndEdit from being
    // raised without one.
    if (!Assign(_isEditing, false))
        return false;
    if (Window* window = Window::Current())
        window->StopTextInput();
    // With _isEditing now false, this returns the text to its start.
    ScrollToCaret();
    return true;
}

void TextField::Update() {
    if (!_isEditing)
        return;
    if (State() == ControlState::Disabled)
        PointerRouter::Get().Select(nullptr);
    // Lit for the first half of each period since the last edit: on at 0.3 s, off at 0.7 s. Each
    // Commit restarts the count, so the caret stays visible during typing.
    Assign(_isCaretLit, Repeat(Time::UnscaledNow() - _lastEditTime, kBlinkPeriod) < kBlinkPeriod / 2);
}

void TextField::OnKey(const KeyEvent& event) {
    if (!_isEditing)
        return;
    const KeyboardState& keyboard = Devices::Get().Keyboard();
    if (event.Code == Key::Enter || event.Code == Key::NumpadEnter) {
        // Deselecting comes first, so that a field selected by a submit handler keeps the
        // selection.
        PointerRouter::Get().Select(nullptr);
        OnSubmit(std::string(_value));
    } else if (event.Code == Key::Escape) {
        PointerRouter::Get().Select(nullptr);
    } else if (event.Code == Key::Tab) {
        SelectNextField();
    } else {
        // A shortcut changes the buffer alone; the Commit below publishes it.
        if (keyboard.IsCtrlDown())
            RunShortcut(event.Code);
        _buffer.Press(event.Code, keyboard.IsShiftDown());
        Commit(Notify::Yes);
    }
}

void TextField::RunShortcut(Key key) {
    Window* window = Window::Current();
    if (key == Key::A) {
        _buffer.SelectAll();
    } else if (key == Key::V && window) {
        _buffer.Insert(window->ClipboardText());
    } else if ((key == Key::C || key == Key::X) && window && _buffer.HasSelection() && !_isMasked) {
        // A masked field never gets here, which keeps its hidden text off the clipboard. Cutting
        // is copying and then inserting nothing over the selection.
        window->SetClipboardText(_buffer.SelectedText());
        if (key == Key::X)
            _buffer.Insert({});
    }
}

void TextField::SelectNextField() {
    Canvas* canvas = RootCanvas();
    if (!canvas)
        return;
    auto fields = canvas->Owner().FindAllInChildren<TextField>();
    // Puts this field first, so the search covers those after it and then wraps round: from B in
    // A, B, C the order is B, C, A. If no other field qualifies, the selection stays.
    std::ranges::rotate(fields, std::ranges::find(fields, this));
    const auto next = std::ranges::find_if(
        fields, [&](TextField* field) { return field != this && field->IsUsable() && canvas->Shows(field->Owner()); });
    if (next != fields.end())
        (*next)->Select();
}

void TextField::OnTextTyped(std::string_view text) {
    if (!_isEditing)
        return;
    _buffer.Insert(text);
    Commit(Notify::Yes);
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // MoveCaretTo ignores a field that is not being edited, so editing has to begin first.
    BeginEditing();
    MoveCaretTo(event.Position, Devices::Get().Keyboard().IsShiftDown());
}

void TextField::OnDrag(const PointerEvent& event) {
    MoveCaretTo(event.Position, true);
}

void TextField::MoveCaretTo(Vec2 screenPoint, bool extendSelection) {
    if (!_isEditing || !_label)
        return;
    // TextArea gives the label's unscrolled place, so the scroll is added to reach the glyph under
    // the pointer: a point at 30, an area at 10 and a scroll of 40 give 60.
    const float x = LayoutRect().ScreenToLocal(screenPoint).x - TextArea().X + _scroll;
    const TextLayout layout = _label->CurrentLayout();
    const auto isBefore = [x](const TextLayout::Glyph& glyph) { return glyph.X + glyph.Advance / 2 < x; };
    // Counts the glyphs whose middle lies left of the point, so the nearer gap wins: with advances
    // of 10, a point at 17 passes the middles 5 and 15 and puts the caret at 2.
    _buffer.MoveCaret(static_cast<size_t>(std::ranges::count_if(layout.Glyphs(), isBefore)), extendSelection);
    Commit(Notify::No);
}

void TextField::Commit(Notify notify) {
    const std::string value = _buffer.Value();
    const bool changed = std::exchange(_value, value) != value;
    // One mask character for each character, not each byte, keeps caret positions matching the
    // glyphs. The label must be set before ScrollToCaret measures it.
    if (_label)
        _label->SetValue(_isMasked ? Utf8::Encode(std::u32string(_buffer.Length(), kMask)) : value);
    if (_placeholder)
        _placeholder->SetActive(value.empty());
    _lastEditTime = Time::UnscaledNow();
    ScrollToCaret();
    MarkChanged();
    // Raised last, when label, caret and value agree, since a handler may set the value again.
    if (changed && notify == Notify::Yes)
        OnValueChanged(value);
}

void TextField::ScrollToCaret() {
    if (!_label)
        return;
    const float room = TextArea().Width - kCaretWidth;
    const float caret = GapPosition(_buffer.Caret());
    // Moves no further than needed to show the caret and leaves no empty room after the text. With
    // room 100, text 180 and scroll 0, a caret at 150 gives 50; going back to 30 then gives 30.
    // Text shorter than the room comes out negative and is raised to 0.
    const float wanted = std::min({std::max(_scroll, caret - room), caret, GapPosition(_buffer.Length()) - room});
    const float scroll = _isEditing ? std::max(wanted, 0.0f) : 0;
    UIRect& rect = _label->LayoutRect();
    // Applies just the difference, so the label's own offset survives.
    rect.SetOffset(rect.Offset() + Vec2{_scroll - scroll, 0});
    _scroll = scroll;
}

float TextField::GapPosition(size_t index) const {
    const TextLayout layout = _label->CurrentLayout();
    // A gap lies at the right end of the glyph before it, and gap 0 at the start. The clamp covers
    // a layout with fewer glyphs than the buffer has characters.
    index = std::min(index, layout.Glyphs().size());
    return index == 0 ? 0 : layout.Glyphs()[index - 1].X + layout.Glyphs()[index - 1].Advance;
}

Rect TextField::TextArea() const {
    const Rect onScreen = _label->LayoutRect().ScreenArea();
    Rect area =
        Rect::FromMinMax(LayoutRect().ScreenToLocal(onScreen.Min()), LayoutRect().ScreenToLocal(onScreen.Max()));
    // Takes back the shift that ScrollToCaret gave the label; callers subtract or add the scroll
    // themselves.
    area.X += _scroll;
    return area;
}

void TextField::Influence(DrawState& state) {
    Control::Influence(state);
    // A long text runs up to the field's edge; one pixel more spares the smooth rim of its background.
    ClipTo(state, Edges::All(-1 / state.PixelsPerUnit).Shrink(state.Area));
}

void TextField::AddTo(DrawList& list, const DrawState& state) {
    // A selection shows steadily; the bare caret blinks.
    if (!_isEditing || !_label || !(_isCaretLit || _buffer.HasSelection()))
        return;
    const Rect area = TextArea();
    const float height = _label->FontSize() * Font::kLineHeight;
    const float begin = GapPosition(_buffer.SelectionBegin());
    const float width = _buffer.HasSelection() ? GapPosition(_buffer.SelectionEnd()) - begin : kCaretWidth;
    const Rect mark{area.X + begin - _scroll, area.Center().y - height / 2, width, height};

    UIMesh mesh;
    // The texture rectangle has no size, so all corners sample the same white point and the quad
    // takes the plain colour.
    mesh.AddQuad(TransformedBounds(mark, state.ToScreen), Rect::FromMinSize(GlyphPage::WhiteUV(), Vec2(0)),
                 (_buffer.HasSelection() ? _selectionColor : _label->Tint()) * state.Tint);
    // A selection can reach beyond the visible part of a scrolled text, so the quad is cut to the
    // clip.
    mesh.KeepInside(state.Clip);
    list.Add(mesh, GlyphPage::Current().Picture());
}

} // namespace Dravik::Engine
