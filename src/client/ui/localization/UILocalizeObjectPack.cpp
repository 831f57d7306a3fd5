/*
 * Builds a text from a localized pattern and its values, then switches the owning object on or
 * off; when switching off, the lookup and formatting are skipped.
 */
#include "client/ui/localization/UILocalizeObjectPack.h"

#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ::UI {

void UILocalizeObjectPack::SetData(bool isActive, int32_t value) {
    if (isActive) {
        const std::string pattern = LocalizeUtility::GetLocalize(_textID);
        // -1 leaves the pattern unformatted, so a placeholder in it would show as written.
        Show(true, value == -1 ? pattern : FormatText(pattern, value));
    }
    // The text is written before the object is activated, so it does not appear with its former
    // words.
    Owner().SetActive(isActive);
}

void UILocalizeObjectPack::SetData(bool isActive, const std::string& value) {
    if (isActive)
        Show(true, _textID != 0 ? FormatText(LocalizeUtility::GetLocalize(_textID), value) : value);
    Owner().SetActive(isActive);
}

void UILocalizeObjectPack::SetData(bool isActive, const std::string& value1, const std::string& value2) {
    if (isActive)
        Show(true, FormatText(LocalizeUtility::GetLocalize(_textID), value1, value2));
    Owner().SetActive(isActive);
}

void UILocalizeObjectPack::Show(bool, const std::string& text) {
    if (_text)
        _text->SetValue(text);
}

void UILocalizeObjectPack::Describe(Engine::Schema& schema) {
    schema("Text", _text)("TextID", _textID);
}

} // namespace Dravik::ZQ::UI
