/*
 * Fills a reroll popup for one outfit instance, checks whether the player can pay, and passes a
 * confirmed reroll to the `SendRerollRequest` callback. The long `UpdateInfo` overload draws the
 * picture, name and material icon, then calls the short one, which stores the guid and costs that
 * the buttons depend on. A click goes through `OnRerollClick`, with a confirm dialog unless the
 * skip toggle is on, to `Confirm`, which raises the playing flag. While that flag is up both
 * buttons are locked; `UpdateInfoAndPlayAnimation` redraws the result and lowers it.
 */
#include "client/screens/customize/UIOutfitReroll.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/FormatText.h"
#include "net/records/OutfitRecords.h"

#include <array>

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_AbilityProbabilityAttrData;
using Gameplay::AttributeData::ZQ_AbilityProbabilitySoParser;
using Gameplay::AttributeData::ZQ_SkinAttrData;
using Gameplay::AttributeData::ZQ_SkinSoParser;

namespace {

// Null stands both for a missing table and for an id without a row, so test the result before
// reading it.
const ZQ_SkinAttrData* SkinRow(int32_t outfitID) {
    const ZQ_SkinAttrData* row = nullptr;
    const ZQ_SkinSoParser* table = ZQ_SkinSoParser::Instance();
    return table && table->TryGetData(outfitID, row) ? row : nullptr;
}

const ZQ_AbilityProbabilityAttrData* AbilityRow(int32_t id) {
    const ZQ_AbilityProbabilityAttrData* row = nullptr;
    const ZQ_AbilityProbabilitySoParser* table = ZQ_AbilityProbabilitySoParser::Instance();
    return table && table->TryGetData(id, row) ? row : nullptr;
}

struct BuffTypeLook {
    std::string_view Sprite;
    // This text takes the minimum and maximum stack; the one three ids further on takes only the
    // current stack.
    int32_t RangeTextID;
};

/// The icon and the range text of each ability type; the current stack's text follows its range text by three.
constexpr std::array<BuffTypeLook, 3> kBuffTypes{{{"B000001", 89925004}, {"B000002", 89925005}, {"B000003", 89925006}}};

} // namespace

void UIOutfitRerollIcon::Describe(Engine::Schema& schema) {
    schema("BuffIcon", _buffIcon)("BuffIconEffect", _buffIconEffect)("ActiveBuffText", _activeBuffText)(
        "InactiveBuffText", _inactiveBuffText);
}

// A type outside 1 to 3 changes nothing: the icon keeps what it showed before.
void UIOutfitRerollIcon::SetInfo(int32_t buffType, int32_t currentStack, int32_t minBuffStack, int32_t maxBuffStack) {
    if (buffType < 1 || buffType > static_cast<int32_t>(kBuffTypes.size()))
        return;
    // Types count from 1 and the array from 0. Type 2 reads entry 1: sprite B000002, range text
    // 89925005 and current stack text 89925008.
    const BuffTypeLook& look = kBuffTypes[static_cast<size_t>(buffType - 1)];
    if (_buffIcon)
        Customize::ShowSprite(*_buffIcon, std::string(look.Sprite));
    if (_activeBuffText)
        _activeBuffText->SetValue(
            UI::LocalizeUtility::GetLocalize(look.RangeTextID + 3, {std::to_string(currentStack)}));
    if (_inactiveBuffText)
        _inactiveBuffText->SetValue(UI::LocalizeUtility::GetLocalize(
            look.RangeTextID, {std::to_string(minBuffStack), std::to_string(maxBuffStack)}));
}

// The range text and the effect go on together, exactly when the current stack's text goes off.
void UIOutfitRerollIcon::SetBuffIconActive(bool value) {
    if (_activeBuffText)
        _activeBuffText->Owner().SetActive(value);
    if (_inactiveBuffText)
        _inactiveBuffText->Owner().SetActive(!value);
    if (_buffIconEffect)
        _buffIconEffect->SetActive(!value);
}

void RerollMaterialIconID::Describe(Engine::Schema& schema) {
    schema("ItemID", ItemID)("SpriteName", SpriteName);
}

void UIOutfitReroll::Describe(Engine::Schema& schema) {
    schema("Tween", _tween)("OutfitImage", _outfitImage)("RarityFrameImage", _rarityFrameImage)(
        "OutfitNameText", _outfitNameText)("BuffRerollIcon", _buffRerollIcon);
    schema("MaterialRequirementText", _materialRequirementText)("CoinRequirementText", _coinRequirementText)(
        "RerollButton", _rerollButton)("RerollMaterialIcon", _rerollMaterialIcon)("SkipConfirmToggle",
                                                                                  _skipConfirmToggle);
    schema("CloseButton", _closeButton)("RerollConfirmLocalizationKey", _rerollConfirmLocalizationKey)(
        "RerollMaterialIconList", _rerollMaterialIconList);
    schema.Operation("OnRerollClick", this, &UIOutfitReroll::OnRerollClick);
    schema.Operation("OnRerollPlayComplete", this, &UIOutfitReroll::OnRerollPlayComplete);
}

void UIOutfitReroll::Start() {
    if (_rerollButton)
        _rerollButton->OnClick.Add(this, &UIOutfitReroll::OnRerollClick);
    // Until an instance's guid is stored, this leaves the reroll button disabled.
    UpdateButtons();
}

void UIOutfitReroll::OnDestroyed() {
    if (_rerollButton)
        _rerollButton->OnClick.Remove(this, &UIOutfitReroll::OnRerollClick);
}

void UIOutfitReroll::OnEnabled() {
    if (_tween)
        _tween->Restart();
}

// Finds the lowest and highest level with a weight of at least 1, where index k means level k + 1.
// Weights {0, 30, 50, 0, 20} give {2, 5}; the gap at level 4 does not show. An empty list, or one
// without a positive weight, gives {0, 0}.
std::pair<int32_t, int32_t> UIOutfitReroll::StackRange(const std::vector<int32_t>& levelWeights) {
    int32_t min = 0;
    int32_t max = 0;
    for (size_t k = 0; k < levelWeights.size(); ++k) {
        if (levelWeights[k] < 1)
            continue;
        const auto level = static_cast<int32_t>(k + 1);
        // Levels start at 1, so 0 can mean that no level has been found yet.
        if (min == 0)
            min = level;
        max = level;
    }
    return {min, max};
}

std::string UIOutfitReroll::CostText(int32_t owned, int32_t required) {
    // Owning exactly the required amount is sufficient, which matches the `>=` tests in
    // `UpdateButtons`.
    const std::string_view format = owned < required ? InsufficientFormat : SufficientFormat;
    return FormatText(format, owned, required);
}

void UIOutfitReroll::UpdateInfo(const std::string& spriteName, const std::string& frameSpriteName,
                                const std::string& nameText, const Net::Outfit::OutfitInstanceData& instance) {
    if (_outfitImage)
        Customize::ShowSprite(*_outfitImage, spriteName);
    if (_outfitNameText)
        _outfitNameText->SetValue(nameText);
    if (_rarityFrameImage)
        Customize::ShowSprite(*_rarityFrameImage, frameSpriteName);
    if (_rerollMaterialIcon) {
        // The lookup is built from the list on first use and then kept. If two entries share an
        // item id, the later one wins.
        if (_rerollMaterialIconDict.empty()) {
            for (const RerollMaterialIconID& entry : _rerollMaterialIconList)
                _rerollMaterialIconDict.insert_or_assign(entry.ItemID, entry.SpriteName);
        }
        const ZQ_SkinAttrData* row = SkinRow(instance.OutfitID);
        const auto found = row ? _rerollMaterialIconDict.find(row->RerollMaterial) : _rerollMaterialIconDict.end();
        Customize::ShowSprite(*_rerollMaterialIcon,
                              found != _rerollMaterialIconDict.end() ? found->second : std::string());
    }
    UpdateInfo(instance);
}

// The instance must have a skin row, because the row is read here without a test; both callers
// look it up first.
void UIOutfitReroll::UpdateAbilities(const Net::Outfit::OutfitInstanceData& instance) {
    const ZQ_SkinAttrData* row = SkinRow(instance.OutfitID);
    // Stops at the shorter of the two lists, so surplus icons or abilities are left alone.
    for (size_t i = 0; i < row->RerollAbilityTable.size() && i < _buffRerollIcon.size(); ++i) {
        const ZQ_AbilityProbabilityAttrData* ability = AbilityRow(row->RerollAbilityTable[i]);
        UIOutfitRerollIcon* icon = _buffRerollIcon[i].Get();
        if (!ability || !icon)
            continue;
        const auto [min, max] = StackRange(ability->Level);
        icon->SetInfo(ability->AdditionalBuffType, instance.AdditionalBuffStack, min, max);
        // The index counts from 0. One that matches no position, such as -1, leaves all the icons
        // drawn here inactive.
        icon->SetBuffIconActive(static_cast<int32_t>(i) == instance.AdditionalBuffIndex);
    }
}

void UIOutfitReroll::UpdateInfo(const Net::Outfit::OutfitInstanceData& instance) {
    const ZQ_SkinAttrData* row = SkinRow(instance.OutfitID);
    if (!row || _buffRerollIcon.empty())
        return;
    UpdateAbilities(instance);
    // An instance without a guid is stored as an empty one, which keeps the reroll button
    // disabled.
    _currentGuid = instance.Guid.value_or("");
    _currentRequiredMaterialID = row->RerollMaterial;
    _currentMaterialCost = row->RerollMaterialRequired;
    _currentCoinCost = row->RerollCoinRequired;
    // Must come after the assignments above, since it reads the new material id and both costs.
    UpdateCosts();
}

// Keeps the stored guid and costs, and refreshes only the abilities and the owned amounts. The
// buttons unlock in the last call, when the flag drops.
void UIOutfitReroll::UpdateInfoAndPlayAnimation(const Net::Outfit::OutfitInstanceData& instance) {
    if (SkinRow(instance.OutfitID) && !_buffRerollIcon.empty())
        UpdateAbilities(instance);
    UpdateCosts();
    SetRerollPlaying(false);
}

void UIOutfitReroll::UpdateCosts() {
    const OutfitSystem* outfits = OutfitSystem::Existing().Get();
    const int32_t materials = outfits ? outfits->TryGetOutfitMaterialCount(_currentRequiredMaterialID) : 0;
    // The coin count is cached here and `UpdateButtons` reuses it, while materials are counted
    // again there. A changed wallet therefore reaches the button only through this method.
    _currentCoin = Customize::WalletCount(CoinItemID);
    if (_materialRequirementText)
        _materialRequirementText->SetValue(CostText(materials, _currentMaterialCost));
    if (_coinRequirementText)
        _coinRequirementText->SetValue(CostText(_currentCoin, _currentCoinCost));
    UpdateButtons();
}

void UIOutfitReroll::UpdateButtons() {
    const OutfitSystem* outfits = OutfitSystem::Existing().Get();
    // Without an outfit system the count is 0, so any positive material cost disables the button.
    const int32_t materials = outfits ? outfits->TryGetOutfitMaterialCount(_currentRequiredMaterialID) : 0;
    // All four conditions must hold: with 300 of 300 coins but 2 of 3 materials, the button stays
    // disabled.
    if (_rerollButton)
        _rerollButton->SetInteractable(!_currentGuid.empty() && _currentCoin >= _currentCoinCost &&
                                       materials >= _currentMaterialCost && !_rerollPlaying);
    if (_closeButton)
        _closeButton->SetInteractable(!_rerollPlaying);
}

void UIOutfitReroll::SetRerollPlaying(bool playing) {
    _rerollPlaying = playing;
    UpdateButtons();
}

void UIOutfitReroll::OnRerollClick() {
    // This method is also registered as an operation, so a call need not come from the button; its
    // state is tested again here.
    if (_rerollPlaying || (_rerollButton && !_rerollButton->IsInteractable()))
        return;
    if (_skipConfirmToggle && _skipConfirmToggle->IsOn())
        return Confirm();
    // The answer comes later, when the panel may be gone, so the callback holds a `Ref` and tests
    // it before use.
    Customize::ShowConfirm("[Magic]", UI::LocalizeUtility::GetLocalize(_rerollConfirmLocalizationKey),
                           [self = Engine::Ref<UIOutfitReroll>(this)] {
                               if (self)
                                   self->Confirm();
                           });
}

void UIOutfitReroll::Confirm() {
    // A reroll may have started while a dialog was open; this stops a second request.
    if (_rerollPlaying)
        return;
    // The flag goes up before the request. If the callback answered at once through
    // `UpdateInfoAndPlayAnimation`, the reverse order would raise the flag after the answer had
    // cleared it, and the buttons would stay locked.
    SetRerollPlaying(true);
    if (SendRerollRequest)
        SendRerollRequest(_currentGuid);
}

} // namespace Dravik::ZQ
