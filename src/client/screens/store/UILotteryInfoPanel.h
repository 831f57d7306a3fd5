#pragma once

#include "client/ui/widgets/RecycledLists.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/ui/graphics/Text.h"
#include "net/records/LuckyBagRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::UI {
class UIIconObjectPack;
class UIItemQualityTemplate;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

using LuckyBagRow = Net::LuckyBag::CommonLuckyBagAttrData;

/// One content of a bag with its chance.
class UILotteryInfoUnit : public Engine::Component {
public:
    /// A content missing from the item table leaves the unit as it was.
    virtual void SetData(int32_t itemID, int32_t quantity, int32_t probability, float totalProbability);
    void Describe(Engine::Schema& schema) override;

protected:
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::Text> _probability;
};

/// A featured content: its chance, icon and quality.
class UILotteryPickUpUnit final : public UILotteryInfoUnit {
public:
    void SetData(int32_t itemID, int32_t quantity, int32_t probability, float totalProbability) override;
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<UI::UIIconObjectPack> _outfitIcon;
    Engine::Ref<UI::UIIconObjectPack> _itemIcon;
    Engine::Ref<UI::UIItemQualityTemplate> _quality;
};

/// A list of contents that gives back to its pool the units it no longer needs.
template <typename Unit>
class SpawnReuseLotteryTemplate : public UI::SpawnReuseObjectTemplate<Unit, LuckyBagRow> {
public:
    float TotalProbability = 0;

protected:
    void FillUnit(Unit& unit, const LuckyBagRow& row) override {
        unit.SetData(row.ContentID, row.Quantity, row.Probability, TotalProbability);
    }
    void HideUnit(int32_t length) override {
        auto& units = this->Units();
        for (auto i = static_cast<int32_t>(units.size()) - 1; i >= std::max(length, 0); --i) {
            if (Unit* unit = units[static_cast<size_t>(i)].Get())
                this->ReturnToPool(*unit);
            units.erase(units.begin() + i);
        }
    }
};

class SpawnReuseLotteryInfoUnitTemplate final : public SpawnReuseLotteryTemplate<UILotteryInfoUnit> {};
class SpawnReuseLotteryPickUpUnitTemplate final : public SpawnReuseLotteryTemplate<UILotteryPickUpUnit> {};

/// What a lucky bag can give and with which chance, from the content table in use: the featured contents, every
/// content, and the bag's description. A bag without rows does not open it.
class UILotteryInfoPanel final : public UI::UIBaseObject {
public:
    void OpenPanel(int32_t luckyBagID);
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<SpawnReuseLotteryPickUpUnitTemplate> _lotteryPickUpUnitTemplate;
    Engine::Ref<SpawnReuseLotteryInfoUnitTemplate> _lotteryInfoUnitTemplate;
    Engine::Ref<Engine::Text> _description;
    /// The featured list's heading, shown only over featured contents that the bag can still give.
    Engine::Ref<Engine::SceneObject> _featuredLabel;
};

} // namespace Dravik::ZQ
