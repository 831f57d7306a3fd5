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
    StopWaiting();
}

bool PurchaseHold::Hold(int32_t goodsID, int32_t itemID) {
    if (_isHeld)
        Release();
    const auto billing = BillingSystem::Existing();
    if (billing && billing->TellIfAnOrderIsOut())
        return false;
    _isHeld = true;
    _isSent = false;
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
    _limit = DelayDoHelper::DelayDoAction({&_lostLink, [this] { OnLate(); }}, AnswerLimitSeconds);
    return true;
}

void PurchaseHold::NoteSent() {
    if (!_isHeld || std::exchange(_isSent, true))
        return;
    if (const auto billing = BillingSystem::Existing())
        billing->NoteOrderGiven(_order);
}

void PurchaseHold::Release() {
    if (!_isHeld && !_isSent)
        return;
    Leave();
    if (const auto billing = BillingSystem::Existing(); billing && std::exchange(_isSent, false))
        billing->NoteOrderAnswered();
}

void PurchaseHold::Leave() {
    if (!std::exchange(_isHeld, false))
        return;
    ZQInputConstraint::Unlock(kPurchaseLock);
    _lostLink.Stop();
    DelayDoHelper::StopDelayDo(_limit);
    _limit = {};
}

void PurchaseHold::StopWaiting() {
    Leave();
    if (const auto billing = BillingSystem::Existing(); billing && std::exchange(_isSent, false))
        billing->NoteOrderLeft();
}

void PurchaseHold::OnLinkLost() {
    if (const auto billing = BillingSystem::Existing())
        billing->NoteUnansweredOrder(_order);
    _isSent = false;
    // Freed, the screen lets the player answer the connection's alert.
    Leave();
}

void PurchaseHold::OnLate() {
    _limit = {};
    if (!_isHeld)
        return;
    Leave();
    const auto billing = BillingSystem::Existing();
    if (!billing)
        return;
    // Before the order went out the shop's check is what is late: nothing was ordered. After, the order stays out until
    // its last answer, which this screen shows, or the wallet tells once the screen has closed.
    if (_isSent)
        billing->NoteOrderLate();
    else
        billing->TellNotOrdered(_order.ItemID);
}

} // namespace Dravik::ZQ
