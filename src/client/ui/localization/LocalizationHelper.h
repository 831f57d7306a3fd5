#pragma once

#include "client/ui/localization/LocalizeUtility.h"
#include "engine/core/Component.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>

namespace Dravik::ZQ::UI {

/// Puts the text of an id into a text element, and again whenever the language changes. Key 0 shows nothing; a key
/// without text shows its digits, so that a missing text is seen and not hidden.
class LocalizationHelper : public Engine::Component {
public:
    int32_t LocalizeKey() const { return _localizeKey; }
    /// Applies again only when the key differs.
    void SetLocalizeKey(int32_t key);
    LocalizeLanguage CurrLang() const { return _currLang; }
    void SetCurrLang(LocalizeLanguage language);
    void ApplyLocalize();
    /// The authored text element, or the one on this object.
    Engine::Text* Target();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;
    /// The text of a key in the current language; empty when it has none.
    virtual std::string TextOf(int32_t key) const { return LocalizeUtility::GetLocalize(key); }

private:
    void OnLangChangeHandler(const LocalizeLanguage& language);

    int32_t _localizeKey = 0;
    LocalizeLanguage _currLang = LocalizeLanguage::None;
    Engine::Ref<Engine::Text> _target;
};

} // namespace Dravik::ZQ::UI
