#pragma once

#include "client/host/Singleton.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {
class Slider;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class ShopItem;

/// A place where a dragged shop item can be dropped.
class ShopItemTrigger : public Component {};

/// Dropped here, a dragged item is put back: nothing is chosen.
class ShopCancelTrigger final : public ShopItemTrigger {};

/// The shop as one window: opens and closes it, shows the energy on a slider and keeps what a drag aims at. Its
/// operations are bound to the shop's controls; the battle screen places it beside the shop.
class ShopUIManager final : public Singleton<ShopUIManager> {
public:
    void SetEnergy(int32_t energy, int32_t maxEnergy);
    void ClickShopButton();
    void OpenShop();
    void CloseShop();
    /// The drop on the cancel area: the drag aims at nothing.
    void CancelItemArea() { TargetTrigger = nullptr; }
    bool IsOpen() const;

    Ref<ShopItemTrigger> TargetTrigger;
    Ref<ShopItem> TargetItem;

    void Describe(Schema& schema) override;

private:
    Ref<SceneObject> _itemTemplate;
    Ref<SceneObject> _shopPanel;
    Ref<SceneObject> _itemPanel;
    Ref<SceneObject> _cancelPanel;
    Ref<Engine::Slider> _energySlider;
    Ref<Engine::Text> _energyText;
    std::vector<Ref<ShopItem>> _itemList;
};

} // namespace Dravik::ZQ
