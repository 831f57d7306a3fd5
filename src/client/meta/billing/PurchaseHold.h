#pragma once

#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/LostLinkWatch.h"

#include <cstdint>

namespace Dravik::ZQ {

/// Holds the screen for a purchase from its press until its last answer: the UI lock takes every input and shows its
/// waiting sign after a moment, also while the link is being retried. When the link is given up first, the answer will
/// not come: the screen is freed so that the connection's alert can be answered, and the order is noted, so that the
/// next sign-in tells the player whether the server made it and, for a bag, what its opening gave.
class PurchaseHold {
public:
    PurchaseHold() = default;
    PurchaseHold(const PurchaseHold&) = delete;
    PurchaseHold& operator=(const PurchaseHold&) = delete;
    ~PurchaseHold();

    /// For an order of that goods, which gives that item.
    void Hold(int32_t goodsID, int32_t itemID);
    /// Nothing when not held.
    void Release();
    bool IsHeld() const { return _isHeld; }

private:
    void OnLinkLost();

    bool _isHeld = false;
    LostLinkWatch _lostLink;
    /// The goods and item held for, and how often the goods had been bought at the press.
    BillingSystem::UnansweredOrder _order;
};

} // namespace Dravik::ZQ
