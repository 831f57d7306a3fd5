#pragma once

#include "client/host/Singleton.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"
#include "net/records/BillingRecords.h"
#include "net/records/ChargeRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class BillingAgent;

/// Told the owned count of one item.
class IItemCountReceiver {
public:
    virtual ~IItemCountReceiver() = default;
    virtual void ReceiveItemCount(int32_t count) = 0;
};

/// Told the sum of the owned counts of several items.
class IMultiItemCountReceiver {
public:
    virtual ~IMultiItemCountReceiver() = default;
    virtual void ReceiveItemsCount(int32_t counts) = 0;
};

/// The wallet and the shop: the owned count of every currency and material the billing service reports, which goods
/// were bought and how often, the shop table in use (the design table until the server sends its own, with its hash)
/// and orders. It lives for the whole run; its first use under another login forgets the previous account's counts,
/// history and table and speaks on the new login's lobby connection, keeping its receivers and subscribers.
/// Receivers are held by address: a receiver unsubscribes itself before it goes.
class BillingSystem final : public Singleton<BillingSystem> {
public:
    static constexpr int32_t DiamondItemID = 10700001;
    static constexpr int32_t RedDiamondItemID = 10700002;
    static constexpr int32_t CoinItemID = 10700003;

    using ChargeCallback = Delegate<const Net::Charge::ChargeResponse&>;
    using CheckCallback = Delegate<bool>;

    BillingSystem();
    ~BillingSystem() override;

    /// False when no count of the item is known.
    bool TryGetItemCount(int32_t itemID, int32_t& count);
    /// 0 for a goods never bought.
    int32_t GetPurchasedTimes(int32_t goodsID);
    bool CheckIsFirstBuying(int32_t goodsID);

    /// One order at a time: another while one is out is answered at once with `OtherCharging`. The answer of the order
    /// given goes to the callback while its screen waits for it; once the screen has closed or gone it is told here,
    /// and a bag bought is opened here.
    void GiveAnOrder(const Net::Billing::Order& order, ChargeCallback callback);
    /// Opens the bags that the order given bought; its answer is the order's last. False when another opening is out.
    /// Answered late, the order is forgotten before the callback is told; with the screen closed or gone, what the bags
    /// gave is told here.
    bool OpenBoughtBag(int32_t luckyBagID, int32_t count, ChargeCallback callback);
    /// Asks whether the shop table is out of date (true), in which case the new one follows as
    /// `OnGetShopDataNotifyEvent`. Dropped while another check is out, false.
    bool SendCheckShopData(CheckCallback callback);

    /// Told the count at once when it is known, then at every change.
    void RegisterItemCountNotify(int32_t itemID, IItemCountReceiver* receiver);
    void UnRegisterItemCountNotify(int32_t itemID, IItemCountReceiver* receiver);
    /// Told the sum at once, 0 for what is not known yet, then once per change of any of them.
    void RegisterItemCountNotify(const std::vector<int32_t>& itemIDs, IMultiItemCountReceiver* receiver);
    void UnRegisterItemCountNotify(IMultiItemCountReceiver* receiver);

    /// The shop table in use, rows in the order received.
    const std::vector<Net::Billing::CommonShopAttrData>& CommonShopAttrDatas();

    Event<const std::vector<Net::Billing::CommonShopAttrData>&> OnGetShopDataNotifyEvent;
    /// A purchase whose screen had closed or gone went through, as told here: what the store lists may have changed.
    Event<> OnToldPurchaseMadeEvent;

    /// An order whose answer a lost link took: the goods, its item, and how often the goods had been bought when the
    /// order was given.
    struct UnansweredOrder {
        int32_t GoodsID = 0;
        int32_t ItemID = 0;
        int32_t PurchasedTimes = 0;
        /// For a lucky bag: how often each of its content rows had been given, so that an opening whose answer the
        /// link took is told by what it gave.
        bool IsLuckyBag = false;
        std::map<int32_t, int32_t> BagGains;
    };
    /// Kept until the purchase history of the player's next sign-in says whether the server made it, which the player
    /// is told then.
    void NoteUnansweredOrder(const UnansweredOrder& order);
    /// An order that goes out: remembered in the data folder until its answer has been shown, so that a game closed or
    /// killed before then tells at the player's next sign-in whether the server made it.
    void NoteOrderGiven(const UnansweredOrder& order);
    /// The last answer of the order given has been shown.
    void NoteOrderAnswered();
    /// The screen of the order given has closed: its answers are told here when they come.
    void NoteOrderLeft();
    /// The order's answer is later than a purchase waits for: the player is told so now, and whether the purchase
    /// went through when the answer comes, or at the next sign-in.
    void NoteOrderLate();
    /// Before another purchase: true, with the player told that the last one's answer is still awaited, while an
    /// order given has had no answer and no screen waits for it.
    bool TellIfAnOrderIsOut();
    /// That a purchase pressed was never ordered, because the shop did not answer in time.
    void TellNotOrdered(int32_t itemID);
    /// What a reward window showed when a lost link covered it before the player took it in: told after the next
    /// sign-in of the player, with the items of a count above 0 in their order.
    void NoteUnseenRewards(const std::vector<Net::Charge::ChargeResult>& results);
    /// Tells what the lobby's opening of bags left unopened gave, such as a bag bought whose answer a lost link took.
    void TellUnopenedBagsGave(const std::vector<Net::Charge::ChargeResult>& results);
    /// Once the lucky bags' history of a new sign-in is in: tells what the opening of a bag whose answer a lost link
    /// took gave, by the rows given since its order.
    void TellWhatAnUnansweredOpeningGave();

    /// Applies counts as a notice of them would, in list order.
    void UpdateItemCount(const std::vector<Net::Charge::ItemIDCount>& counts);

    /// Binds to the current login's lobby connection when it is not the one bound, forgetting the old login's
    /// wallet; every use does so first.
    void Follow();

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void DropAgent();
    void OnBillingDataResponse(const Net::Billing::BillingDataResponse& response);
    void OnItemCountNotify(const std::vector<Net::Charge::ItemIDCount>& counts);
    void OnPurchasedIDNotify(int32_t goodsID);
    void OnPurchaseTimesNotify(const Net::Charge::ItemIDCount& times);
    void OnGetShopDataNotify(const Net::Billing::CommonShopAttrDataNotify& notify);
    int32_t SumOf(const std::set<int32_t>& itemIDs) const;
    /// A login and the player it signed in.
    struct SignIn {
        const void* Login = nullptr;
        int64_t PlayerID = 0;
    };
    /// Whether the current login is a later one of the same player.
    bool IsNextSignInOf(const SignIn& signIn) const;
    void TellUnansweredOrder();
    /// Whether a late order, or one whose screen has gone, was made, as its answer says.
    void TellAnswerOf(const UnansweredOrder& order, bool isMade);
    /// What the opening of a bag bought gave, when its screen has gone.
    void TellOpeningOf(const UnansweredOrder& order, const Net::Charge::ChargeResponse& response);
    /// Whether a screen waits for the answers of the order given, to show them itself.
    bool IsWaitedFor(const ChargeCallback& callback) const;
    /// The order given and not yet answered, in the data folder.
    void SaveOrderOut(const UnansweredOrder& order) const;
    void ForgetOrderOut() const;
    /// An order that a game closed before its answer left: told at that player's next sign-in.
    void LoadOrderOut();
    void TellUnseenRewards();
    /// Adds a line to what the player is told in one popup once the screen is free; a popup of this sign-in that still
    /// shows is shown again with it.
    void Tell(std::string line);
    void TellOnceTheScreenIsFree();

    std::unique_ptr<BillingAgent> _billingAgent;
    const void* _login = nullptr;
    int64_t _playerID = 0;
    std::map<int32_t, int32_t> _itemCounts;
    std::map<int32_t, std::vector<IItemCountReceiver*>> _itemCountReceivers;
    std::vector<std::pair<IMultiItemCountReceiver*, std::set<int32_t>>> _multiItemCountReceivers;
    std::set<int32_t> _purchasedIDs;
    std::map<int32_t, int32_t> _purchasedTimes;
    uint32_t _commonShopAttrDataHashCode = 0;
    std::vector<Net::Billing::CommonShopAttrData> _commonShopAttrDatas;
    /// The order given whose last answer has not come, whether it is later than its screen waited for, whether that
    /// screen has closed, and whether the player has been told that it was made.
    std::optional<UnansweredOrder> _orderOut;
    bool _isOrderLate = false;
    bool _isOrderLeft = false;
    bool _isOrderToldMade = false;
    std::optional<UnansweredOrder> _unansweredOrder;
    /// The sign-in under which the unanswered order was given.
    SignIn _unansweredBy;
    /// A bag's order of the lost link, until the next sign-in's history of its bag.
    std::optional<UnansweredOrder> _unansweredBag;
    std::vector<Net::Charge::ItemIDCount> _unseenRewards;
    /// The sign-in under which the unseen rewards were given.
    SignIn _unseenBy;
    /// Lines for the player: those waiting for the screen, then those on the popup shown, until its button.
    std::vector<std::string> _toTell;
    std::vector<std::string> _told;
    bool _isTelling = false;
};

} // namespace Dravik::ZQ
