/*
 * Fills the panel that lists what a lucky bag can still give and how likely each content is.
 * OpenPanel takes the bag's remaining rows, adds up their weights and hands a featured list and a
 * full list to two templates. Each template passes its row and the shared total to a unit's
 * SetData, which turns the weight into a percentage text. Because the units read the total from
 * their template while they are filled, it has to be set before the rows are.
 */
#include "client/screens/store/UILotteryInfoPanel.h"

#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/screens/store/StoreCommon.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/widgets/ObjectPacks.h"
#include "engine/assets/Schema.h"

#include <algorithm>

namespace Dravik::ZQ {

void UILotteryInfoUnit::Describe(Engine::Schema& schema) {
    schema("Name", _name)("Probability", _probability);
}

// The weight means nothing by itself: it is divided by the sum of the weights on offer. With rows
// weighing 10, 30 and 60 the total is 100, and the first row passes 0.1 on as its ratio.
void UILotteryInfoUnit::SetData(int32_t itemID, int32_t quantity, int32_t probability, float totalProbability) {
    if (!StoreScreens::FindItem(itemID))
        return;
    if (_name)
        _name->SetValue(StoreScreens::NameWithQuantity(itemID, quantity));
    // In single precision, as the odds are published.
    const float ratio = static_cast<float>(probability) / totalProbability;
    if (_probability)
        _probability->SetValue(UI::ItemUtility::GetPercentageText(ratio));
}

void UILotteryPickUpUnit::Describe(Engine::Schema& schema) {
    UILotteryInfoUnit::Describe(schema);
    schema("OutfitIcon", _outfitIcon)("ItemIcon", _itemIcon)("Quality", _quality);
}

void UILotteryPickUpUnit::SetData(int32_t itemID, int32_t quantity, int32_t probability, float totalProbability) {
    const StoreScreens::ItemRow* item = StoreScreens::FindItem(itemID);
    if (!item)
        return;
    // The qualified name runs the base version directly; a plain SetData call would come back to
    // this override without end.
    UILotteryInfoUnit::SetData(itemID, quantity, probability, totalProbability);
    const bool isOutfit = item->ItemType == static_cast<int32_t>(UI::ItemType::Skin);
    // One icon slot is filled and the other emptied, since a unit taken from the pool may still
    // hold the picture of its last item in the other slot.
    if (_outfitIcon)
        isOutfit ? StoreScreens::ShowItemIcon(_outfitIcon.Get(), *item) : _outfitIcon->SetIcon({});
    if (_itemIcon)
        isOutfit ? _itemIcon->SetIcon({}) : StoreScreens::ShowItemIcon(_itemIcon.Get(), *item);
    if (_quality)
        _quality->SetQualityIcon(item->ItemQuality);
}

void UILotteryInfoPanel::Describe(Engine::Schema& schema) {
    UIBaseObject::Describe(schema);
    schema("LotteryPickUpUnitTemplate", _lotteryPickUpUnitTemplate)("LotteryInfoUnitTemplate",
                                                                    _lotteryInfoUnitTemplate);
    schema("Description", _description)("FeaturedLabel", _featuredLabel);
}

void UILotteryInfoPanel::OpenPanel(int32_t luckyBagID) {
    // The odds are those of what the bag can still give: a row the player has had up to its limit is drawn no more.
    std::vector<LuckyBagRow> rows = LuckyBagUtility::RowsLeft(luckyBagID);
    // Leaving here, before any widget is touched, keeps whatever the panel showed before.
    if (rows.empty())
        return;
    // The sum covers all remaining rows, featured or not, and serves both lists, so a featured
    // content shows the same chance in each of them.
    float total = 0;
    for (const auto& row : rows)
        total += static_cast<float>(row.Probability);

    std::vector<LuckyBagRow> featured;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(featured),
                 [](const LuckyBagRow& row) { return row.PickOder > 0; });
    // Ties in PickOder fall back to the ID. Rows with PickOder 2, 1, 1 and IDs 7, 9, 4 come out as
    // 4, 9, 7.
    std::stable_sort(featured.begin(), featured.end(), [](const LuckyBagRow& a, const LuckyBagRow& b) {
        return a.PickOder != b.PickOder ? a.PickOder < b.PickOder : a.ID < b.ID;
    });
    std::stable_sort(rows.begin(), rows.end(), [](const LuckyBagRow& a, const LuckyBagRow& b) { return a.ID < b.ID; });
    if (_featuredLabel)
        _featuredLabel->SetActive(!featured.empty());
    if (_lotteryPickUpUnitTemplate) {
        // FillUnit reads TotalProbability during SetData, so setting it afterwards would divide by
        // the total of the bag shown before.
        _lotteryPickUpUnitTemplate->TotalProbability = total;
        _lotteryPickUpUnitTemplate->SetData(featured);
    }
    if (_lotteryInfoUnitTemplate) {
        _lotteryInfoUnitTemplate->TotalProbability = total;
        _lotteryInfoUnitTemplate->SetData(rows);
    }
    if (_description && StoreScreens::FindItem(luckyBagID))
        _description->SetValue(UI::ItemUtility::GetItemDescription(luckyBagID));
    Owner().SetActive(true);
    OpenUI();
}

} // namespace Dravik::ZQ
