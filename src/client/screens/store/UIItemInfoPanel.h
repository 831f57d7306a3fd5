#pragma once

#include "client/meta/billing/BillingSystem.h"
#include "client/screens/store/StoreCommon.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::UI {
class UIIconObjectPack;
class UIItemQualityTemplate;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class UILotteryInfoPanel;

/// One item's details: name, owned count (read when it opens), quality, icon and description, and for a lucky bag the
/// way to its odds.
class UIItemInfoPanel final : public UI::UIBaseObject {
public:
    void OpenWindow(const StoreScreens::ItemRow& item);
    void OpenLotteryInfoPanel();
    int32_t ItemID() const { return _itemID; }

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::Text> _count;
    Engine::Ref<UI::UIItemQualityTemplate> _quality;
    Engine::Ref<UI::UIIconObjectPack> _outfitIcon;
    Engine::Ref<UI::UIIconObjectPack> _itemIcon;
    Engine::Ref<Engine::Text> _description;
    Engine::Ref<Engine::Button> _lotteryOpenBtn;
    Engine::Ref<UILotteryInfoPanel> _lotteryInfoPanel;
    int32_t _itemID = 0;
};

/// A text that shows the owned count of one item for as long as it is enabled.
class UIItemInfo final : public Engine::Component, public IItemCountReceiver {
public:
    void ReceiveItemCount(int32_t count) override;
    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int32_t _itemID = 0;
    Engine::Ref<Engine::Text> _count;
    bool _registered = false;
};

/// A text that shows the sum of the owned counts of several items for as long as it is enabled.
class UIItemsInfo final : public Engine::Component, public IMultiItemCountReceiver {
public:
    void ReceiveItemsCount(int32_t count) override;
    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<int32_t> _itemIDs;
    Engine::Ref<Engine::Text> _count;
    bool _registered = false;
};

/// Digits grouped by thousands, as "N0" writes them: 1234567 is "1,234,567".
std::string GroupedCount(int32_t count);

} // namespace Dravik::ZQ
