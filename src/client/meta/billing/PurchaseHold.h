#pragma once

#include "client/host/DelayDoHelper.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/billing/LostLinkWatch.h"

#include <cstdint>

namespace Dravik::ZQ {

/// Holds the screen for a purchase from its press until its last answer: the UI lock takes every input and shows its
/// waiting sign after a moment, also while the link is being retried. The order, once sent, is remembered on disk
/// until its answer, so that a game closed before it tells at the next sign-in whether the server made it.
///
/// The screen is freed before the answer in two cases. When the link is given up, the answer will not come: the order
/// is noted, so that the next sign-in tells the player whether the server made it and, for a bag, what its opening
/// gave. When the answer is later than `AnswerLimitSeconds`, the player is told that it is late, and told whether the
/// purchase went through once it comes, or at the next sign-in.
class PurchaseHold {
public:
    /// Longer than any answer of a working link, well short of the time a silent link is given up after.
    static constexpr float AnswerLimitSeconds = 20;

    PurchaseHold() = default;
    PurchaseHold(const PurchaseHold&) = delete;
    PurchaseHold& operator=(const PurchaseHold&) = delete;
    /// Stops waiting: the answers of an order that is out are told by the wallet.
    ~PurchaseHold();

    /// For an order of that goods, which gives that item. False, with the player told why, while the answer of an
    /// earlier order is still out: the server takes one order at a time.
    bool Hold(int32_t goodsID, int32_t itemID);
    /// The order goes out now.
    void NoteSent();
    /// The last answer has come and is shown: frees the screen and forgets the order, also when the answer came after
    /// the screen was freed for being late. Nothing when neither held nor waiting for an answer.
    void Release();
    /// Frees the screen; an order that is out stays remembered until its answer or the next sign-in.
    void Leave();
    /// The screen that would show the answers closes or goes: frees it, and leaves the answers of an order that is out
    /// to the wallet, which tells them to the player when they come.
    void StopWaiting();
    bool IsHeld() const { return _isHeld; }

private:
    void OnLinkLost();
    void OnLate();

    bool _isHeld = false;
    /// The order went out and its last answer has not been shown: kept once the screen is freed for being late, so that
    /// the answer that comes then still forgets the order.
    bool _isSent = false;
    LostLinkWatch _lostLink;
    RoutineHandle _limit;
    /// The goods and item held for, and how often the goods had been bought at the press.
    BillingSystem::UnansweredOrder _order;
};

} // namespace Dravik::ZQ
