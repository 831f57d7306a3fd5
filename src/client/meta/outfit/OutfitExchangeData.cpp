/*
 * Passes worn outfits from the outfit system to a later reader through the exchange store.
 * Publishing writes one record per character under a key built from its attribute id; choosing a
 * character then copies its record to the single in-use key, which the loader without arguments
 * reads. Publish before choosing: the copy is taken at that moment, and later publishing leaves it
 * as it was.
 */
#include "client/meta/outfit/OutfitExchangeData.h"

#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "foundation/messaging/DataExchangeCenter.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

OutfitExchangeData OutfitExchangeData::LoadExchangeData() {
    auto data = DataExchangeCenter::TryGetData<OutfitExchangeData>(OutfitInUseExchangeKey);
    // The battle reads both lists, so a missing record or one without its lists must not reach it as it is.
    if (!data || !data->OutfitIDs || !data->DyeIDs)
        return {std::vector<int32_t>{-1, -1, -1, -1}, std::vector<int32_t>{0, 0, 0}};
    return *data;
}

std::string OutfitExchangeData::ExchangeKeyOf(int32_t characterExcelID) {
    return fmt::format("{0}:{1}", OutfitExchangeKey, characterExcelID);
}

OutfitExchangeData OutfitExchangeData::LoadExchangeData(int32_t characterID) {
    int32_t excelID = -1;
    if (!OutfitDataHelper::TryGetCharacterParserID(characterID, excelID))
        return {};
    return DataExchangeCenter::GetData<OutfitExchangeData>(ExchangeKeyOf(excelID));
}

void OutfitExchangeData::SetExchangeData(int32_t characterID) {
    // For a character without data this stores a record with neither list, which the loader
    // without arguments replaces with its nothing-worn default.
    DataExchangeCenter::SetData<OutfitExchangeData>(OutfitInUseExchangeKey, LoadExchangeData(characterID));
}

void OutfitExchangeData::SetExchangeData() {
    const OutfitSystem* outfits = OutfitSystem::Existing().Get();
    if (!outfits)
        return;
    using Net::Outfit::OutfitType;
    for (const auto& [characterExcelID, slots] : outfits->GetAllOutfitInstanceInUse()) {
        OutfitExchangeData data{std::vector<int32_t>(4, -1), std::nullopt};
        Net::Outfit::OutfitInstanceData main{};
        // Stays -1 if the loop meets no main outfit, so the dye lookup below is not given a real
        // outfit's id.
        main.OutfitID = -1;
        for (const auto& [slot, instance] : slots) {
            const auto index = static_cast<int32_t>(slot);
            // The slot's enum value is the position in the four-element list, so it is checked
            // before the write; a skipped slot keeps its -1.
            if (!instance || index < 0 || index >= 4)
                continue;
            (*data.OutfitIDs)[index] = instance->OutfitID;
            if (slot == OutfitType::Outfit)
                main = *instance;
        }
        data.DyeIDs = OutfitDataHelper::GetDyeIDs(main.OutfitID, {main.Dye1, main.Dye2, main.Dye3});
        DataExchangeCenter::SetData<OutfitExchangeData>(ExchangeKeyOf(characterExcelID), std::move(data));
    }
}

} // namespace Dravik::ZQ
