#pragma once

#include "client/meta/billing/LostLinkWatch.h"
#include "client/screens/store/StoreCommon.h"
#include "client/ui/widgets/RecycledLists.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/events/Event.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::UI {
class UIIconObjectPack;
class UIItemQualityTemplate;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class UIItemInfoPanel;

/// One reward: an item's icon, name, quality, count and the mark of an item not owned before.
class UIResultUnit final : public Engine::Component {
public:
    /// Raised by the unit's button with the item shown.
    Event<const StoreScreens::ItemRow&> OnOpenItemInfoPanelEvent;

    /// An item missing from the item table leaves the unit as it was.
    void SetData(int32_t itemAttrID);
    void SetData(const Net::Charge::ItemIDCount& item);
    void SetData(const Net::Charge::ChargeResult& result);
    void SetIsNew(bool isNew);
    void OpenItemInfoPanel();
    const StoreScreens::ItemRow* ItemData() const { return _itemData; }

    void Describe(Engine::Schema& schema) override;

private:
    void SetQuantity(int32_t count);

    Engine::Ref<UI::UIItemQualityTemplate> _qualityIcon;
    Engine::Ref<UI::UIIconObjectPack> _outfitIcon;
    Engine::Ref<UI::UIIconObjectPack> _itemIcon;
    Engine::Ref<Engine::SceneObject> _newFlag;
    Engine::Ref<Engine::Text> _quantity;
    Engine::Ref<Engine::Text> _name;
    const StoreScreens::ItemRow* _itemData = nullptr;
};

/// The list of every reward list: item and count per unit; a unit's click opens the item's details when the list has
/// a panel for them.
class SpawnReuseRewardUnitTemplate final : public UI::SpawnReuseObjectTemplate<UIResultUnit, Net::Charge::ItemIDCount> {
public:
    /// Throws OutOfRangeError for an index outside the units.
    void SetIsNew(int32_t index, bool isNew);
    void ClickItem(const StoreScreens::ItemRow& item);

    void Describe(Engine::Schema& schema) override;

protected:
    void WireUnit(UIResultUnit& unit) override;
    void FillUnit(UIResultUnit& unit, const Net::Charge::ItemIDCount& item) override;
    void OnDestroyed() override;

private:
    Engine::Ref<UIItemInfoPanel> _itemInfoPanel;
};

/// What a purchase or an opening gave: one unit per item with a count above 0, in the answer's order. A lost link's
/// alert that covers it before it is closed leaves what it shows to be told after the next sign-in.
class UIResultWindow final : public UI::UIBaseObject {
public:
    void Open();
    void SetData(const std::vector<Net::Charge::ChargeResult>& results);

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void Deactivate();

    Engine::Ref<SpawnReuseRewardUnitTemplate> _resultUnitTemplate;
    LostLinkWatch _lostLink;
};

} // namespace Dravik::ZQ
