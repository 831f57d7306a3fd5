/*
 * Shows or hides the shop window through its active flag and puts the energy on a slider and a
 * text. No open state is stored: IsOpen reads the window itself, so ClickShopButton stays right
 * however the window was last switched.
 */
#include "client/hud/ShopUIManager.h"

#include "client/hud/ShopPanel.h"
#include "engine/assets/Schema.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"

#include <string>

namespace Dravik::ZQ {

void ShopUIManager::SetEnergy(int32_t energy, int32_t maxEnergy) {
    if (Engine::Slider* slider = _energySlider.Get()) {
        // The range comes before the value, so the value is set against the new maximum. The
        // slider keeps its own minimum, and neither call notifies.
        slider->SetRange(slider->MinValue(), static_cast<float>(maxEnergy), Engine::Notify::No);
        slider->SetValue(static_cast<float>(energy), Engine::Notify::No);
    }
    if (Engine::Text* text = _energyText.Get())
        text->SetValue(std::to_string(energy) + "/" + std::to_string(maxEnergy));
}

bool ShopUIManager::IsOpen() const {
    return _shopPanel && _shopPanel->IsActiveSelf();
}

void ShopUIManager::ClickShopButton() {
    // Without a window IsOpen is false, so a click ends in OpenShop, which then does nothing.
    if (IsOpen())
        CloseShop();
    else
        OpenShop();
}

void ShopUIManager::OpenShop() {
    if (_shopPanel)
        _shopPanel->SetActive(true);
}

void ShopUIManager::CloseShop() {
    if (_shopPanel)
        _shopPanel->SetActive(false);
}

void ShopUIManager::Describe(Schema& schema) {
    schema("ItemTemplate", _itemTemplate)("ShopPanel", _shopPanel)("ItemPanel", _itemPanel)("CancelPanel",
                                                                                            _cancelPanel);
    schema("EnergySlider", _energySlider)("EnergyText", _energyText)("ItemList", _itemList);
    schema.Operation("ClickShopButton", this, &ShopUIManager::ClickShopButton);
    schema.Operation("OpenShop", this, &ShopUIManager::OpenShop);
    schema.Operation("CloseShop", this, &ShopUIManager::CloseShop);
    schema.Operation("CancelItemArea", this, &ShopUIManager::CancelItemArea);
}

} // namespace Dravik::ZQ
