/*
 * Start registers for language changes and applies the text once; after that a new key or a
 * language broadcast runs ApplyLocalize again. It asks the virtual TextOf for the words, so a
 * subclass changes only the source of the text. OnDestroyed ends the registration.
 */
#include "client/ui/localization/LocalizationHelper.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ::UI {

void LocalizationHelper::SetLocalizeKey(int32_t key) {
    if (_localizeKey == key)
        return;
    _localizeKey = key;
    ApplyLocalize();
}

void LocalizationHelper::SetCurrLang(LocalizeLanguage language) {
    if (_currLang == language)
        return;
    _currLang = language;
    ApplyLocalize();
}

void LocalizationHelper::ApplyLocalize() {
    Engine::Text* target = Target();
    if (!target)
        return;
    // Key 0 is settled before the lookup, as an empty result from TextOf would otherwise print
    // "0".
    if (_localizeKey == 0) {
        target->SetValue("");
        return;
    }
    const std::string text = TextOf(_localizeKey);
    target->SetValue(text.empty() ? std::to_string(_localizeKey) : text);
}

Engine::Text* LocalizationHelper::Target() {
    if (!_target)
        _target = Owner().GetComponent<Engine::Text>();
    return _target.Get();
}

void LocalizationHelper::Describe(Engine::Schema& schema) {
    schema("LocalizeKey", _localizeKey)("CurrLang", _currLang)("Target", _target);
}

void LocalizationHelper::Start() {
    LocalizeUtility::AddLangChangeListener({this, &LocalizationHelper::OnLangChangeHandler});
    ApplyLocalize();
}

void LocalizationHelper::OnDestroyed() {
    // The object and method must be the same pair as in Start for the listener to be found.
    LocalizeUtility::RemoveLangChangeListener({this, &LocalizationHelper::OnLangChangeHandler});
}

void LocalizationHelper::OnLangChangeHandler(const LocalizeLanguage&) {
    ApplyLocalize();
}

} // namespace Dravik::ZQ::UI
