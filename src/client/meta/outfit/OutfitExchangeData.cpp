#include "client/meta/outfit/OutfitExchangeData.h"

#include "foundation/messaging/DataExchangeCenter.h"

namespace Dravik::ZQ {

OutfitExchangeData OutfitExchangeData::LoadExchangeData() {
    auto data = DataExchangeCenter::TryGetData<OutfitExchangeData>(OutfitInUseExchangeKey);
    // The battle reads both lists, so a missing record or one without its lists must not reach it as it is.
    if (!data || !data->OutfitIDs || !data->DyeIDs)
        return {std::vector<int32_t>{-1, -1, -1, -1}, std::vector<int32_t>{0, 0, 0}};
    return *data;
}

} // namespace Dravik::ZQ
