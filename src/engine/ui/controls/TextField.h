#pragma once

#include "engine/assets/AuthoredEvent.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/text/TextBuffer.h"

#include <string>
#include <string_view>

namespace Dravik::Engine {

class Text;

enum class TextContent { Any, Digits, Alphanumeric };
ZQ_ENUM_NAMES(TextContent, Any, Digits, Alphanumeric);

/// One line that the player types, with selection and the clipboard. It shows through a Text below it, which it
/// scrolls to keep the caret in view. A masked field shows dots and cannot be copied from.
class TextField : public Control, public IDragListener {
public:
    AuthoredEvent<const std::string&> OnValueChanged;
    /// Enter was pressed.
    AuthoredEvent<const std::string&> OnSubmit;
    /// It lost the keyboard, by Enter or otherwise.
    AuthoredEvent<const std::string&> OnEndEdit;

    const std::string& Value() const { return _value; }
    /// Filtered and cut as typing would be.
    void SetValue(std::string_view value, Notify notify = Notify::Yes);
    void SetMasked(bool masked);
    bool IsTyping() const override { return _isEditing; }

    void Influence(DrawState& state) override;
    void AddTo(DrawList& list, const DrawState& state) override;
    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnSelected() override;
    void OnDeselected() override;
    void OnKey(const KeyEvent& event) override;
    void OnTextTyped(std::string_view text) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void Update() override;

    void BeginEditing();
    bool StopEditing();
    void RunShortcut(Key key);
    void SelectNextField();
    void MoveCaretTo(Vec2 screenPoint, bool extendSelection);
    /// Takes the buffer over into the value and the label.
    void Commit(Notify notify);
    void ScrollToCaret();
    /// The distance of the gap before a character from the start of the text.
    float GapPosition(size_t index) const;
    /// Where the label rests, in this object's space.
    Rect TextArea() const;

    std::string _value;
    size_t _characterLimit = 0;
    TextContent _content = TextContent::Any;
    bool _isMasked = false;
    Ref<Text> _label;
    Ref<SceneObject> _placeholder;
    Color _selectionColor{0.3f, 0.55f, 1, 0.45f};

    TextBuffer _buffer;
    bool _isEditing = false;
    bool _isCaretLit = false;
    float _lastEditTime = 0;
    float _scroll = 0;
};

} // namespace Dravik::Engine
