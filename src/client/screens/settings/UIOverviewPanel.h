#pragma once

#include "client/battlescreen/HudKeys.h"
#include "client/screens/settings/UISystemSettingPanels.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <functional>
#include <vector>

namespace Dravik::ZQ {

namespace UI {
class AtlasImage;
}

/// One battle item: its icon, name and description. An item without data hides the unit.
class UICharacterItemInfoUnit final : public Component {
public:
    void Init(int32_t itemId);

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _itemImage;
    Ref<Engine::Text> _nameText;
    Ref<SceneObject> _infoPanel;
    Ref<Engine::Text> _description;
};

/// Sets up the first units with the battle items handed over under "PlayerItemData", in order; further units are
/// left as they are, and so are all of them while nothing has been handed over.
void SetUpItemUnits(const std::vector<Ref<UICharacterItemInfoUnit>>& units);

/// The chosen character, its skills and its battle items.
class UIOverviewPanel final : public UISystemSettingBasePanel {
public:
    static constexpr auto MessageKeyChangeSettingTreasure = HudKeys::ChangeSettingTreasureKey;

    /// Puts a treasure into a treasure display. The display is the battle HUD's, which sits above this window, so
    /// the application hands the way to it over; without it a treasure shows nowhere.
    static inline std::function<void(SceneObject& display, int32_t treasureId)> ShowTreasureIn;

    void Open() override;
    /// Shows the treasure in the treasure display, when there is one.
    void ChangeTreasure(const int32_t& treasureId);

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void ShowCharacter();

    Ref<UI::AtlasImage> _characterIcon;
    Ref<Engine::Text> _characterName;
    Ref<SceneObject> _treasureItem;
    Ref<Engine::Image> _skillList;
    std::vector<Ref<UICharacterItemInfoUnit>> _itemList;
    bool _isListening = false;

    Subscription _changeTreasureSubscription;
};

/// A language of the basic panel's row.
class UILanguageSettingUnit final : public Component {
public:
    void Init(UI::LocalizeLanguage currentLanguage, std::function<void(UI::LocalizeLanguage)> callback);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void OnValueChanged(bool isOn);

    Ref<Engine::Toggle> _toggle;
    UI::LocalizeLanguage _language = UI::LocalizeLanguage::EN;
    std::function<void(UI::LocalizeLanguage)> _callback;
    bool _isListening = false;
};

/// The language, and two switches whose effect is still open.
class UIBasicSettingPanel final : public UISystemSettingBasePanel {
public:
    void SetLanguage(UI::LocalizeLanguage language) { UI::LocalizeUtility::SetLang(language); }

    void Describe(Schema& schema) override;

private:
    void Start() override;

    std::vector<Ref<UILanguageSettingUnit>> _languageUnits;
    Ref<UIToggleSwitch> _teamPermission;
    Ref<UIToggleSwitch> _notification;
};

} // namespace Dravik::ZQ
