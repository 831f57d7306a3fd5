/*
 * Keeps the signed-in player's item counts, purchase history and shop table, and follows an order
 * until the player learns how it ended. Follow binds this state to the current login: on a new one
 * it clears the old account's data and requests the new, which the agent's answers and notices
 * then fill in. An order starts in `_orderOut`; its answer is shown by its screen or told here, or
 * the order moves to `_unansweredOrder`, which the same player's next sign-in settles from the
 * purchase history. A copy in the data folder carries it over a closed game. Lines told here pass
 * through Tell into one popup.
 */
#include "client/meta/billing/BillingSystem.h"

#include "client/flow/steps/BundleSteps.h"
#include "client/flow/ui/InputLock.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/host/DelayDoHelper.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/billing/BillingAgent.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/ui/items/ItemUtility.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/AtomicFile.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace Dravik::ZQ {

using namespace Net::Billing;
using Net::Charge::ChargeResult;
using Net::Charge::ItemIDCount;

namespace {

constexpr int32_t kShopTitleKey = 89927024;
constexpr int32_t kOrderMadeKey = 89927032;
constexpr int32_t kOrderNotMadeKey = 89927033;
// Also used by TellWhatAnUnansweredOpeningGave when the link was lost, so its text has to fit both
// reward windows and bag openings.
constexpr int32_t kUnseenRewardsKey = 89927034;
constexpr int32_t kUnopenedBagsKey = 89927035;
// Shown when an order first becomes late and again when another purchase is pressed while it is
// still out.
constexpr int32_t kAnswerLateKey = 89927036;
constexpr int32_t kLateOrderMadeKey = 89927037;
// Shared by a late or unwatched order that was refused and by a purchase that was never sent
// (TellNotOrdered), so the text must hold for both.
constexpr int32_t kLateOrderNotMadeKey = 89927038;
constexpr int32_t kBagGaveKey = 89927041;
/// As the three above, for an order that a game closed before its answer left.
constexpr int32_t kOrderMadeBeforeClosingKey = 89927042;
constexpr int32_t kOrderNotMadeBeforeClosingKey = 89927043;
constexpr int32_t kGivenBeforeClosingKey = 89927044;

/// The order given whose answer has not been shown, in the data folder.
constexpr std::string_view kOrderOutFile = "order-out.json";

std::filesystem::path OrderOutPath() {
    return Engine::AppFolders::Data() / kOrderOutFile;
}

/// "Coins x 500, Crown x 1": the items of a count above 0, in their order, listed as the current language lists.
std::string GivenText(const std::vector<ItemIDCount>& items) {
    std::vector<std::string> named;
    for (const ItemIDCount& item : items)
        if (item.Count > 0)
            named.push_back(UI::ItemUtility::GetItemName(item.ID) + " " +
                            FormatText(UI::ItemUtility::QuantityText, item.Count));
    return UI::LocalizeUtility::JoinList(named);
}

} // namespace

// Defined here and not in the header, because the `unique_ptr` to BillingAgent needs the complete
// type to destroy it and the header only declares that class.
BillingSystem::BillingSystem() = default;
BillingSystem::~BillingSystem() = default;

void BillingSystem::Awake() {
    Singleton::Awake();
    // Looks the system up at each call instead of capturing `this`, so the source answers 0 when
    // there is no instance. An item whose count is not known also reads as 0 here, unlike in
    // TryGetItemCount, which tells the two apart.
    UI::ItemUtility::SetCountSource(UI::ItemIDBase::Currency, [](int32_t itemID) {
        int32_t count = 0;
        const auto system = BillingSystem::Instance();
        return system && system->TryGetItemCount(itemID, count) ? count : 0;
    });
    // Comes before Follow, which asks for the billing data: the answer to that request is what
    // settles the order loaded here.
    LoadOrderOut();
    Follow();
}

// Leaves the file of an order still out in place, so that LoadOrderOut finds it in the next run.
void BillingSystem::OnDestroyed() {
    DropAgent();
}

// Does nothing while there is no login or the bound one is still current, so it is cheap enough to
// open the public calls with. After a switch the maps stay empty until OnBillingDataResponse, so
// until then counts are unknown and goods look never bought. Receivers are kept and hear the new
// account's counts as they arrive.
void BillingSystem::Follow() {
    const auto peers = FeaturePeers::Current();
    if (!peers || peers->Owner == _login)
        return;
    // The old login's link has gone with the answer of an order still out: this sign-in tells what became of it.
    if (_orderOut && _login) {
        // Must run before `_login` and `_playerID` are overwritten below: IsNextSignInOf compares
        // the new sign-in with the one that gave the order.
        _unansweredBy = {_login, _playerID};
        _unansweredOrder = *_orderOut;
        _unansweredBag = _orderOut->IsLuckyBag ? _orderOut : std::nullopt;
    }
    _orderOut.reset();
    _isOrderLate = false;
    _isOrderLeft = false;
    DropAgent();
    _itemCounts.clear();
    _purchasedIDs.clear();
    _purchasedTimes.clear();
    // 0 goes with the design table loaded below. OnGetShopDataNotify replaces table and hash
    // together, and the two must stay a pair, since the hash is what the shop check sends.
    _commonShopAttrDataHashCode = 0;
    _commonShopAttrDatas.clear();
    _told.clear();
    _login = peers->Owner;
    _playerID = peers->PlayerID;
    _billingAgent = std::make_unique<BillingAgent>(peers->Lobby);
    _billingAgent->SendBillingDataRequest({this, &BillingSystem::OnBillingDataResponse});
    _billingAgent->OnNotifyItemCountEvent.Add(this, &BillingSystem::OnItemCountNotify);
    _billingAgent->OnNotifyPurchasedIDEvent.Add(this, &BillingSystem::OnPurchasedIDNotify);
    _billingAgent->OnNotifyPurchasedTimesEvent.Add(this, &BillingSystem::OnPurchaseTimesNotify);
    _billingAgent->OnGetShopDataNotifyEvent.Add(this, &BillingSystem::OnGetShopDataNotify);
    // Without a callback, so that it takes no slot and a screen's check may follow at once.
    _billingAgent->SendCheckShopData(_commonShopAttrDataHashCode, nullptr);
    if (const auto* table = Gameplay::AttributeData::ZQ_ShopSoParser::Instance()) {
        for (const auto& row : table->Data())
            _commonShopAttrDatas.push_back(CommonShopAttrData::Create(row));
    }
}

// Takes off the same four handlers that Follow adds; a handler added there needs its removal here.
// Does nothing before the first login, when there is no agent yet.
void BillingSystem::DropAgent() {
    if (!_billingAgent)
        return;
    _billingAgent->OnNotifyItemCountEvent.Remove(this, &BillingSystem::OnItemCountNotify);
    _billingAgent->OnNotifyPurchasedIDEvent.Remove(this, &BillingSystem::OnPurchasedIDNotify);
    _billingAgent->OnNotifyPurchasedTimesEvent.Remove(this, &BillingSystem::OnPurchaseTimesNotify);
    _billingAgent->OnGetShopDataNotifyEvent.Remove(this, &BillingSystem::OnGetShopDataNotify);
    _billingAgent->Dispose();
    _billingAgent.reset();
}

// Leaves `count` untouched when it returns false.
bool BillingSystem::TryGetItemCount(int32_t itemID, int32_t& count) {
    Follow();
    const auto found = _itemCounts.find(itemID);
    if (found == _itemCounts.end())
        return false;
    count = found->second;
    return true;
}

int32_t BillingSystem::GetPurchasedTimes(int32_t goodsID) {
    Follow();
    const auto found = _purchasedTimes.find(goodsID);
    return found == _purchasedTimes.end() ? 0 : found->second;
}

// Rests on the purchased IDs, not on GetPurchasedTimes. Also true for goods bought earlier while
// the billing data of a new login has not arrived.
bool BillingSystem::CheckIsFirstBuying(int32_t goodsID) {
    Follow();
    return !_purchasedIDs.contains(goodsID);
}

// Needs a bound login: without an agent nothing is sent and the callback is not called. Call
// NoteOrderGiven first, because with no `_orderOut` the handler below only passes the response to
// a waiting screen and tells nothing itself.
void BillingSystem::GiveAnOrder(const Order& order, ChargeCallback callback) {
    Follow();
    if (!_billingAgent)
        return;
    _billingAgent->SendOrderRequest(
        order,
        ChargeCallback(this, [this, callback = std::move(callback)](const Net::Charge::ChargeResponse& response) {
            // Read before anything else, since NoteOrderAnswered clears the order and the flag
            // that IsWaitedFor looks at. When the answer is on time and heard, the order stays
            // out, and NoteOrderAnswered is left to be called once the answer has been shown.
            const bool isHeard = IsWaitedFor(callback);
            // A screen that no longer waits, or is gone, leaves the answer to be told here.
            if (_orderOut && (_isOrderLate || !isHeard)) {
                // A copy, because NoteOrderAnswered empties `_orderOut` while the order's item is
                // still needed for the text and the opening.
                const UnansweredOrder given = *_orderOut;
                const bool isMade = response.ChargeStatus == Net::Charge::ChargeStatus::Successful;
                // A bag bought stays out until its opening has answered too, which says what it gave.
                const bool opensABag = isMade && given.IsLuckyBag;
                if (!opensABag)
                    NoteOrderAnswered();
                if (!isHeard && response.ChargeStatus != Net::Charge::ChargeStatus::OtherCharging) {
                    TellAnswerOf(given, isMade);
                    // Set after the possible NoteOrderAnswered above, which would reset it. The
                    // bag's opening reads it so that the purchase is not announced a second time.
                    _isOrderToldMade = isMade;
                    int32_t bags = 0;
                    // The number of bags to open is the count the response gives for the bag's own
                    // item, and stays 0 when the response does not list it.
                    for (const ChargeResult& result : Net::OrEmpty(response.ChargeResult)) {
                        if (result.ItemID == given.ItemID)
                            bags = result.Count;
                    }
                    // The opening, once answered, tells what the bag gave. Another opening out, such as the lobby's,
                    // leaves this bag to the lobby's next opening.
                    if (!opensABag || !OpenBoughtBag(given.ItemID, bags, {})) {
                        // For goods that are not a bag the order was already cleared above and
                        // this returns at once. For a bag whose opening could not start, this is
                        // the call that ends the order.
                        NoteOrderAnswered();
                        if (isMade)
                            OnToldPurchaseMadeEvent();
                    }
                }
            }
            if (isHeard)
                callback(response);
        }));
}

// Also returns false when there is no LuckyBagSystem. An empty callback, as GiveAnOrder passes,
// counts as a screen that no longer waits, so the result is told here.
bool BillingSystem::OpenBoughtBag(int32_t luckyBagID, int32_t count, ChargeCallback callback) {
    Follow();
    const auto bags = LuckyBagSystem::Instance();
    return bags &&
           bags->OpenLuckyBag(luckyBagID, count,
                              LuckyBagSystem::OpenCallback(this, [this, luckyBagID, callback = std::move(callback)](
                                                                     const Net::Charge::ChargeResponse& response) {
                                  const bool isHeard = IsWaitedFor(callback);
                                  // The item must match, so that the opening of some other bag
                                  // does not end the order that is out.
                                  if (_orderOut && _orderOut->ItemID == luckyBagID && (_isOrderLate || !isHeard)) {
                                      const UnansweredOrder bought = *_orderOut;
                                      // Kept before NoteOrderAnswered resets it. It is true when
                                      // the order's own answer already found the screen gone; if
                                      // the screen closed only between that answer and this one,
                                      // it is false and the purchase is announced now, ahead of
                                      // what the bag gave.
                                      const bool wasToldMade = _isOrderToldMade;
                                      NoteOrderAnswered();
                                      if (!isHeard) {
                                          if (!wasToldMade)
                                              TellAnswerOf(bought, true);
                                          TellOpeningOf(bought, response);
                                          OnToldPurchaseMadeEvent();
                                      }
                                  }
                                  if (isHeard)
                                      callback(response);
                              }));
}

// A callback whose target still lives is not enough: after NoteOrderLeft the screen counts as gone
// for as long as the order is out. With no order out that flag has no say.
bool BillingSystem::IsWaitedFor(const ChargeCallback& callback) const {
    return callback && !callback.IsExpired() && !(_orderOut && _isOrderLeft);
}

bool BillingSystem::SendCheckShopData(CheckCallback callback) {
    Follow();
    return _billingAgent && _billingAgent->SendCheckShopData(_commonShopAttrDataHashCode, std::move(callback));
}

// A receiver already registered for the item is neither added nor told again. The first count is
// given before the receiver joins the list. The reference into the map stays valid if that call
// registers something for another item, because `std::map` inserts do not move entries.
void BillingSystem::RegisterItemCountNotify(int32_t itemID, IItemCountReceiver* receiver) {
    Follow();
    auto& receivers = _itemCountReceivers[itemID];
    if (std::find(receivers.begin(), receivers.end(), receiver) != receivers.end())
        return;
    if (const auto found = _itemCounts.find(itemID); found != _itemCounts.end())
        receiver->ReceiveItemCount(found->second);
    receivers.push_back(receiver);
}

void BillingSystem::UnRegisterItemCountNotify(int32_t itemID, IItemCountReceiver* receiver) {
    if (const auto found = _itemCountReceivers.find(itemID); found != _itemCountReceivers.end())
        std::erase(found->second, receiver);
}

// A receiver has one entry here, whatever its items: a second registration with other items is
// ignored until it unregisters. The set drops repeated IDs, so {A, A, B} sums A once.
void BillingSystem::RegisterItemCountNotify(const std::vector<int32_t>& itemIDs, IMultiItemCountReceiver* receiver) {
    Follow();
    const bool registered = std::any_of(_multiItemCountReceivers.begin(), _multiItemCountReceivers.end(),
                                        [&](const auto& entry) { return entry.first == receiver; });
    if (registered)
        return;
    std::set<int32_t> ids(itemIDs.begin(), itemIDs.end());
    receiver->ReceiveItemsCount(SumOf(ids));
    _multiItemCountReceivers.emplace_back(receiver, std::move(ids));
}

void BillingSystem::UnRegisterItemCountNotify(IMultiItemCountReceiver* receiver) {
    std::erase_if(_multiItemCountReceivers, [&](const auto& entry) { return entry.first == receiver; });
}

// Refers to the live table, which a new login or a shop notice clears and refills. Copy the rows
// to keep them beyond that.
const std::vector<CommonShopAttrData>& BillingSystem::CommonShopAttrDatas() {
    Follow();
    return _commonShopAttrDatas;
}

// Sums in 64 bits and clamps, since counts that each fit can overflow together: 2,000,000,000 +
// 1,000,000,000 gives 2,147,483,647 instead of wrapping. Items without a known count add nothing.
int32_t BillingSystem::SumOf(const std::set<int32_t>& itemIDs) const {
    int64_t sum = 0;
    for (const int32_t id : itemIDs) {
        if (const auto found = _itemCounts.find(id); found != _itemCounts.end())
            sum += found->second;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Receivers of one item are told inside the loop, before later items are applied. Receivers of
// several are only noted there and told once afterwards, from the final counts: with A set to 5
// and B to 7, a receiver of both hears 12 and no sum in between. An item listed twice keeps its
// last count.
void BillingSystem::UpdateItemCount(const std::vector<ItemIDCount>& counts) {
    std::vector<IMultiItemCountReceiver*> noted;
    for (const ItemIDCount& item : counts) {
        _itemCounts[item.ID] = item.Count;
        if (const auto found = _itemCountReceivers.find(item.ID); found != _itemCountReceivers.end()) {
            // A copy, so that a receiver may unsubscribe while it is told.
            const auto receivers = found->second;
            for (IItemCountReceiver* receiver : receivers)
                receiver->ReceiveItemCount(item.Count);
        }
        for (const auto& [receiver, ids] : _multiItemCountReceivers) {
            if (ids.contains(item.ID) && std::find(noted.begin(), noted.end(), receiver) == noted.end())
                noted.push_back(receiver);
        }
    }
    // Looks each receiver up again by address, because one told earlier in this loop may have
    // unregistered another, which must then not be called.
    for (IMultiItemCountReceiver* receiver : noted) {
        const auto entry = std::find_if(_multiItemCountReceivers.begin(), _multiItemCountReceivers.end(),
                                        [&](const auto& candidate) { return candidate.first == receiver; });
        if (entry != _multiItemCountReceivers.end())
            receiver->ReceiveItemsCount(SumOf(entry->second));
    }
}

// The purchase history has to be stored before the unanswered order is told, as
// TellUnansweredOrder compares against the counts filled in here.
void BillingSystem::OnBillingDataResponse(const BillingDataResponse& response) {
    UpdateItemCount(Net::OrEmpty(response.ItemCounts));
    for (const int32_t goodsID : Net::OrEmpty(response.PurchasedGoodsIDs))
        _purchasedIDs.insert(goodsID);
    for (const ItemIDCount& times : Net::OrEmpty(response.PurchasedTimesDatas))
        _purchasedTimes[times.ID] = times.Count;
    if (_unansweredOrder && IsNextSignInOf(_unansweredBy))
        TellUnansweredOrder();
    if (!_unseenRewards.empty() && IsNextSignInOf(_unseenBy))
        TellUnseenRewards();
}

// What a lost link left to tell is the player's own: another account signed in on this device is told none of it, and
// it waits for the player's own next sign-in.
bool BillingSystem::IsNextSignInOf(const SignIn& signIn) const {
    // Under the same login this is false, so nothing is settled early. The null login that
    // LoadOrderOut records differs from any login that is not null, which leaves the player as the
    // deciding half.
    return signIn.Login != _login && signIn.PlayerID == _playerID;
}

// Rewards of the same player add up over several calls; those still kept for another player are
// dropped. Follow is not called, so the sign-in recorded is the one last bound, even if a newer
// login exists by now.
void BillingSystem::NoteUnseenRewards(const std::vector<ChargeResult>& results) {
    if (_unseenBy.PlayerID != _playerID)
        _unseenRewards.clear();
    for (const ChargeResult& result : results) {
        if (result.Count > 0)
            _unseenRewards.push_back({result.ItemID, result.Count});
    }
    _unseenBy = {_login, _playerID};
}

void BillingSystem::TellUnseenRewards() {
    // The exchange empties the list, so that later billing data does not tell the same rewards
    // again.
    const std::string items = GivenText(std::exchange(_unseenRewards, {}));
    FuncInfo("Rewards that a lost link covered are told: {0}.", items);
    Tell(FormatText(LocalizeUtility::GetLocalize(kUnseenRewardsKey), items));
}

void BillingSystem::TellUnopenedBagsGave(const std::vector<ChargeResult>& results) {
    std::vector<ItemIDCount> items;
    for (const ChargeResult& result : results)
        items.push_back({result.ItemID, result.Count});
    const std::string given = GivenText(items);
    if (given.empty())
        return;
    FuncInfo("Lucky bags left unopened gave: {0}.", given);
    Tell(FormatText(LocalizeUtility::GetLocalize(kUnopenedBagsKey), given));
}

// Moves the order from out to unanswered. `_orderOut` is cleared so that Follow does not record it
// again under the next login. The file is left as it is, so an order saved by NoteOrderGiven is
// still known if the game closes before that sign-in.
void BillingSystem::NoteUnansweredOrder(const UnansweredOrder& order) {
    _unansweredOrder = order;
    _unansweredBy = {_login, _playerID};
    _unansweredBag = order.IsLuckyBag ? std::optional(order) : std::nullopt;
    _orderOut.reset();
    _isOrderLate = false;
    _isOrderLeft = false;
}

void BillingSystem::NoteOrderGiven(const UnansweredOrder& order) {
    // Has to come first: if the login has changed, Follow moves an older order to
    // `_unansweredOrder` before it is overwritten below, and the file gets the right player.
    Follow();
    _orderOut = order;
    _isOrderLate = false;
    _isOrderLeft = false;
    _isOrderToldMade = false;
    SaveOrderOut(order);
}

// May be called repeatedly: without an order out it changes nothing.
void BillingSystem::NoteOrderAnswered() {
    if (!_orderOut)
        return;
    _orderOut.reset();
    _isOrderLate = false;
    _isOrderLeft = false;
    _isOrderToldMade = false;
    if (!_unansweredOrder)
        ForgetOrderOut();
}

void BillingSystem::NoteOrderLeft() {
    if (_orderOut)
        _isOrderLeft = true;
}

void BillingSystem::NoteOrderLate() {
    // The exchange sets the flag and lets only the first call for an order through, so the player
    // is told once. From then on the answer handlers clear the order themselves, even when a
    // screen still hears them.
    if (!_orderOut || std::exchange(_isOrderLate, true))
        return;
    FuncWarn("The answer of an order for goods {0} is late.", _orderOut->GoodsID);
    Tell(FormatText(LocalizeUtility::GetLocalize(kAnswerLateKey), UI::ItemUtility::GetItemName(_orderOut->ItemID)));
}

// After a change of login this returns false, since Follow has by then turned the order into an
// unanswered one.
bool BillingSystem::TellIfAnOrderIsOut() {
    Follow();
    if (!_orderOut)
        return false;
    Tell(FormatText(LocalizeUtility::GetLocalize(kAnswerLateKey), UI::ItemUtility::GetItemName(_orderOut->ItemID)));
    return true;
}

void BillingSystem::TellNotOrdered(int32_t itemID) {
    Tell(FormatText(LocalizeUtility::GetLocalize(kLateOrderNotMadeKey), UI::ItemUtility::GetItemName(itemID)));
}

void BillingSystem::TellAnswerOf(const UnansweredOrder& order, bool isMade) {
    FuncInfo("The late answer of an order for goods {0}: {1}.", order.GoodsID, isMade ? "made" : "not made");
    Tell(FormatText(LocalizeUtility::GetLocalize(isMade ? kLateOrderMadeKey : kLateOrderNotMadeKey),
                    UI::ItemUtility::GetItemName(order.ItemID)));
}

void BillingSystem::TellOpeningOf(const UnansweredOrder& order, const Net::Charge::ChargeResponse& response) {
    // Unopened, the bag is the lobby's to open at its next start, which says what it gave.
    if (response.ChargeStatus != Net::Charge::ChargeStatus::Successful)
        return;
    std::vector<ItemIDCount> items;
    for (const ChargeResult& result : Net::OrEmpty(response.ChargeResult))
        items.push_back({result.ItemID, result.Count});
    const std::string given = GivenText(items);
    if (given.empty())
        return;
    FuncInfo("The opening of bag {0}, whose screen had closed, gave: {1}.", order.ItemID, given);
    Tell(FormatText(LocalizeUtility::GetLocalize(kBagGaveKey), UI::ItemUtility::GetItemName(order.ItemID), given));
}

// The field names must match those LoadOrderOut reads. JSON object keys are strings, so a row 12
// given 3 times is stored as "12": 3 and turned back with `stoi`. A failed write is only logged:
// the order still goes out, but the file then does not hold it for a later run.
void BillingSystem::SaveOrderOut(const UnansweredOrder& order) const {
    nlohmann::json gains = nlohmann::json::object();
    for (const auto& [row, times] : order.BagGains)
        gains[std::to_string(row)] = times;
    const nlohmann::json document = {{"PlayerID", _playerID},          {"GoodsID", order.GoodsID},
                                     {"ItemID", order.ItemID},         {"PurchasedTimes", order.PurchasedTimes},
                                     {"IsLuckyBag", order.IsLuckyBag}, {"BagGains", gains}};
    try {
        Engine::AtomicFile out(OrderOutPath());
        out.Write(document.dump());
        out.Commit();
    } catch (const IoError& error) {
        FuncError("Can't keep the order given: {0}", error.what());
    }
}

void BillingSystem::ForgetOrderOut() const {
    std::error_code ignored;
    // With the error code, `remove` does not throw when it fails, and a file that does not exist
    // is no error at all.
    std::filesystem::remove(OrderOutPath(), ignored);
}

void BillingSystem::LoadOrderOut() {
    const std::filesystem::path file = OrderOutPath();
    std::ifstream in(file);
    if (!in)
        return;
    // One handler covers text that is not JSON, a missing field, a wrong type and a row that is
    // not a number, as the JSON library and `stoi` throw types derived from `std::exception`.
    try {
        const nlohmann::json document = nlohmann::json::parse(in);
        UnansweredOrder order{document.at("GoodsID").get<int32_t>(),
                              document.at("ItemID").get<int32_t>(),
                              document.at("PurchasedTimes").get<int32_t>(),
                              document.at("IsLuckyBag").get<bool>(),
                              {}};
        for (const auto& [row, times] : document.at("BagGains").items())
            order.BagGains[std::stoi(row)] = times.get<int32_t>();
        // Given under a login of an earlier run: any sign-in of the same player is the next one.
        _unansweredOrder = order;
        _unansweredBy = {nullptr, document.at("PlayerID").get<int64_t>()};
        _unansweredBag = order.IsLuckyBag ? std::optional(order) : std::nullopt;
        FuncInfo("An order for goods {0} was given before the game was closed.", order.GoodsID);
    } catch (const std::exception& error) {
        FuncWarn("The order given before the game was closed does not read: {0}", error.what());
        ForgetOrderOut();
    }
}

// Compares the bag's gain counts now with those saved in the order. A row given 3 times before and
// 5 times now, with a Quantity of 100, is told as 200 of its content.
void BillingSystem::TellWhatAnUnansweredOpeningGave() {
    Follow();
    if (!_unansweredBag || !IsNextSignInOf(_unansweredBy))
        return;
    // Taken out before the checks below, so this is tried once per order, even if the bag has no
    // history to compare.
    const UnansweredOrder order = *std::exchange(_unansweredBag, std::nullopt);
    const auto bags = LuckyBagSystem::Existing();
    const auto* opened = bags ? bags->GetLuckyBagOpenData(order.ItemID) : nullptr;
    if (!opened || !opened->GainTimes)
        return;
    // A bag bought and not opened gave nothing yet: the lobby opens it and says what it gave.
    std::vector<ItemIDCount> given;
    for (const auto& row : bags->CommonLuckyBagAttrDatas()) {
        if (row.ItemID != order.ItemID)
            continue;
        const int32_t* now = opened->GainTimes->TryGet(row.ID);
        const auto before = order.BagGains.find(row.ID);
        // A row missing on either side counts as 0, so content given for the first time since the
        // order is included.
        const int32_t more = (now ? *now : 0) - (before == order.BagGains.end() ? 0 : before->second);
        if (more > 0)
            given.push_back({row.ContentID, row.Quantity * more});
    }
    const std::string text = GivenText(given);
    if (text.empty())
        return;
    FuncInfo("An opening of bag {0} that the lost link left unanswered gave: {1}.", order.ItemID, text);
    // Under no login of this run, it was the game that went, not the link.
    const bool wasClosed = _unansweredBy.Login == nullptr;
    Tell(FormatText(LocalizeUtility::GetLocalize(wasClosed ? kGivenBeforeClosingKey : kUnseenRewardsKey), text));
}

void BillingSystem::TellUnansweredOrder() {
    // Only the order is taken. `_unansweredBy` and `_unansweredBag` stay, because
    // TellWhatAnUnansweredOpeningGave reads them and may run after this.
    const UnansweredOrder order = *std::exchange(_unansweredOrder, std::nullopt);
    // With a newer order out, the file already holds that one and has to stay.
    if (!_orderOut)
        ForgetOrderOut();
    // The server counts every purchase it makes: a count above the one before the order says that it made this one.
    const bool isMade = GetPurchasedTimes(order.GoodsID) > order.PurchasedTimes;
    FuncInfo("An order for goods {0} left unanswered was {1}.", order.GoodsID, isMade ? "made" : "not made");
    const bool wasClosed = _unansweredBy.Login == nullptr;
    const int32_t told = wasClosed ? (isMade ? kOrderMadeBeforeClosingKey : kOrderNotMadeBeforeClosingKey)
                                   : (isMade ? kOrderMadeKey : kOrderNotMadeKey);
    Tell(FormatText(LocalizeUtility::GetLocalize(told), UI::ItemUtility::GetItemName(order.ItemID)));
}

// `_isTelling` keeps a single wait running: lines added while the screen is locked only join
// `_toTell` and go out with the first.
void BillingSystem::Tell(std::string line) {
    _toTell.push_back(std::move(line));
    if (!std::exchange(_isTelling, true))
        TellOnceTheScreenIsFree();
}

void BillingSystem::TellOnceTheScreenIsFree() {
    // While the sign-in or the lobby's loading holds the screen, a popup could not be answered.
    if (ZQInputConstraint::IsLock()) {
        DelayDoHelper::DelayDoAction({this, [this] { TellOnceTheScreenIsFree(); }}, 0.5f);
        return;
    }
    // Reset before the popup shows, so that a line told while it is open starts a new round. With
    // A on the popup, a later B gives "A" and "B" on two lines.
    _isTelling = false;
    // One popup says it all: a line that comes while it shows joins those on it.
    std::move(_toTell.begin(), _toTell.end(), std::back_inserter(_told));
    // Moving the strings out leaves their emptied entries in the vector, which would otherwise be
    // added again as blank lines next time.
    _toTell.clear();
    std::string text;
    for (const std::string& line : _told)
        text += (text.empty() ? "" : "\n") + line;
    // The button clears the lines shown, so the next popup starts without them.
    ShowSingleButtonPopup(LocalizeUtility::GetLocalize(kShopTitleKey), text, [this] { _told.clear(); });
}

void BillingSystem::OnItemCountNotify(const std::vector<ItemIDCount>& counts) {
    UpdateItemCount(counts);
}

void BillingSystem::OnPurchasedIDNotify(int32_t goodsID) {
    _purchasedIDs.insert(goodsID);
}

void BillingSystem::OnPurchaseTimesNotify(const ItemIDCount& times) {
    // The count replaces the known one and is not added to it; TellUnansweredOrder relies on it
    // being a total.
    _purchasedTimes[times.ID] = times.Count;
}

// Replaces the whole table and skips null rows. The hash is stored before the event is raised, so
// a subscriber that checks the shop at once sends the hash of the table it was just given.
void BillingSystem::OnGetShopDataNotify(const CommonShopAttrDataNotify& notify) {
    FuncInfo("update common shop attr data");
    _commonShopAttrDatas.clear();
    for (const auto& row : Net::OrEmpty(notify.AttrDatas)) {
        if (row)
            _commonShopAttrDatas.push_back(*row);
    }
    _commonShopAttrDataHashCode = notify.Hash;
    OnGetShopDataNotifyEvent(_commonShopAttrDatas);
}

} // namespace Dravik::ZQ
