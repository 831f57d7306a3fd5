#include "client/meta/billing/PurchaseHold.h"

#include "client/flow/ui/InputLock.h"
#include "client/meta/luckybag/LuckyBagSystem.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Dravik::ZQ {

namespace {

/// The UI lock's key of a purchase that is out.
constexpr std::string_view kPurchaseLock = "Purchase";

} // namespace

PurchaseHold::~PurchaseHold() {
    Release();
}

void PurchaseHold::Hold(int32_t goodsID, int32_t itemID) {
    if (_isHeld)
        Release();
    _isHeld = true;
    const auto billing = BillingSystem::Existing();
    _order = {goodsID, itemID, billing ? billing->GetPurchasedTimes(goodsID) : 0, false, {}};
    if (const auto bags = LuckyBagSystem::Existing()) {
        const auto& rows = bags->CommonLuckyBagAttrDatas();
        _order.IsLuckyBag =
            std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.ItemID == itemID; });
        if (const auto* opened = bags->GetLuckyBagOpenData(itemID); opened && opened->GainTimes) {
            for (const auto& [row, times] : *opened->GainTimes)
                _order.BagGains[row] = times;
        }
    }
    ZQInputConstraint::Lock(kPurchaseLock);
    _lostLink.Watch([this] { OnLinkLost(); });
}

void PurchaseHold::Release() {
    if (!std::exchange(_isHeld, false))
        return;
    ZQInputConstraint::Unlock(kPurchaseLock);
    _lostLink.Stop();
}

void PurchaseHold::OnLinkLost() {
    if (const auto billing = BillingSystem::Existing())
        billing->NoteUnansweredOrder(_order);
    // Freed, the screen lets the player answer the connection's alert.
    Release();
}

} // namespace Dravik::ZQ
