/*
 * Holds the player's bags, their open histories and the bag content table, and opens leftover bags
 * one after another. Follow ties the player's data to the current login. Initialize loads the
 * local table and asks for the player's data; the answer fills the lists and starts a chain in
 * which OpenNextBag sends one open and OnAutoOpened, on success, schedules the next. The utility
 * functions at the end work out limits and remaining prizes from the same table and histories.
 */
#include "client/meta/luckybag/LuckyBagSystem.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/host/DelayDoHelper.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/luckybag/LuckyBagAgent.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/ui/items/ItemUtility.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"

#include <algorithm>

namespace Dravik::ZQ {

using namespace Net::LuckyBag;
using Net::Charge::ChargeResponse;
using Net::Charge::ChargeStatus;
using Net::Charge::ItemIDCount;

LuckyBagSystem::LuckyBagSystem() = default;
LuckyBagSystem::~LuckyBagSystem() = default;

void LuckyBagSystem::Awake() {
    Singleton::Awake();
    UI::ItemUtility::SetCountSource(UI::ItemIDBase::LuckyBag, [](int32_t itemID) {
        // Looked up at each call instead of captured, because the source stays registered with
        // ItemUtility and a captured system could be gone by then.
        const auto system = LuckyBagSystem::Instance();
        return system ? system->GetLuckyBagCount(itemID) : 0;
    });
    Follow();
}

void LuckyBagSystem::OnDestroyed() {
    DropAgent();
}

void LuckyBagSystem::Follow() {
    const auto peers = FeaturePeers::Current();
    if (!peers || peers->Owner == _login)
        return;
    // The handlers go before the lists are cleared, so the former login's notifications cannot
    // fill them again.
    DropAgent();
    // Only the player's own data is forgotten; the content table and its hash are left as they
    // are.
    _luckyBags.clear();
    _luckyBagOpenDatas.clear();
    // An open that the former login left unanswered would otherwise keep OpenNextBag from starting
    // for the new one.
    _openingBagID = 0;
    _login = peers->Owner;
    _luckyBagAgent = std::make_unique<LuckyBagAgent>(peers->Lobby);
    _luckyBagAgent->OnLuckyBagCountNotifyEvent.Add(this, &LuckyBagSystem::UpdateCounts);
    _luckyBagAgent->OnLuckyBagOpenDataNotifyEvent.Add(this, &LuckyBagSystem::UpdateOpenData);
    _luckyBagAgent->OnGetLuckyBagDataNotifyEvent.Add(this, &LuckyBagSystem::OnTableNotify);
}

void LuckyBagSystem::DropAgent() {
    if (!_luckyBagAgent)
        return;
    _luckyBagAgent->OnLuckyBagCountNotifyEvent.Remove(this, &LuckyBagSystem::UpdateCounts);
    _luckyBagAgent->OnLuckyBagOpenDataNotifyEvent.Remove(this, &LuckyBagSystem::UpdateOpenData);
    _luckyBagAgent->OnGetLuckyBagDataNotifyEvent.Remove(this, &LuckyBagSystem::OnTableNotify);
    _luckyBagAgent->Dispose();
    _luckyBagAgent.reset();
}

void LuckyBagSystem::UseLocalTable() {
    std::vector<CommonLuckyBagAttrData> rows;
    if (const auto* table = Gameplay::AttributeData::ZQ_LuckyBagSoParser::Instance()) {
        for (const auto& row : table->Data())
            rows.push_back(CommonLuckyBagAttrData::Create(row));
    }
    _commonLuckyBagAttrDatas = std::move(rows);
    // The server's hash is not this table's: with it kept, the server would take the local table for its own.
    _commonLuckyBagAttrDataHashCode = 0;
    // Tells LuckyBagUtility that the limits it worked out from the former rows are out of date.
    ++_tableVersion;
}

void LuckyBagSystem::Initialize() {
    Follow();
    UseLocalTable();
    if (!_luckyBagAgent)
        return;
    _luckyBagAgent->SendGetLuckyBagDataRequest({this, &LuckyBagSystem::OnGetLuckyBagData});
    // UseLocalTable has just set the hash to 0, and with no callback the answer itself is ignored;
    // new rows come in through OnTableNotify.
    _luckyBagAgent->SendCheckLuckyBagData(_commonLuckyBagAttrDataHashCode, nullptr);
}

bool LuckyBagSystem::OpenLuckyBag(int32_t luckyBagID, int32_t count, OpenCallback callback) {
    Follow();
    // Without an agent, or with another open still out, the result is false and the callback is
    // never called.
    return _luckyBagAgent && _luckyBagAgent->SendOpenLuckyBagRequest(luckyBagID, count, std::move(callback));
}

void LuckyBagSystem::CheckLuckyBagData(CheckCallback callback) {
    Follow();
    if (_luckyBagAgent)
        _luckyBagAgent->SendCheckLuckyBagData(_commonLuckyBagAttrDataHashCode, std::move(callback));
}

int32_t LuckyBagSystem::GetLuckyBagCount(int32_t luckyBagID) {
    Follow();
    const auto found =
        std::find_if(_luckyBags.begin(), _luckyBags.end(), [&](const auto& bag) { return bag.first == luckyBagID; });
    return found == _luckyBags.end() ? 0 : found->second;
}

const PlayerLuckyBagOpenData* LuckyBagSystem::GetLuckyBagOpenData(int32_t luckyBagID) {
    Follow();
    const auto found = _luckyBagOpenDatas.find(luckyBagID);
    // Points into the kept data, which a later login change clears, so read it at once and do not
    // store it.
    return found == _luckyBagOpenDatas.end() ? nullptr : &found->second;
}

const std::vector<CommonLuckyBagAttrData>& LuckyBagSystem::CommonLuckyBagAttrDatas() {
    return _commonLuckyBagAttrDatas;
}

void LuckyBagSystem::SetCommonLuckyBagAttrDatas(std::vector<CommonLuckyBagAttrData> rows) {
    _commonLuckyBagAttrDatas = std::move(rows);
    ++_tableVersion;
}

void LuckyBagSystem::OnGetLuckyBagData(const LuckyBagDataResponse& response) {
    UpdateCounts(Net::OrEmpty(response.LuckyBagCounts));
    for (const auto& data : Net::OrEmpty(response.LuckyBagOpenDatas)) {
        if (data)
            UpdateOpenData(*data);
    }
    if (const auto billing = BillingSystem::Existing())
        billing->TellWhatAnUnansweredOpeningGave();
    // After this answer's turn is over, or the open would meet it still taken.
    DelayDoHelper::DelayDoAction({this, &LuckyBagSystem::OpenNextBag});
}

void LuckyBagSystem::UpdateCounts(const std::vector<ItemIDCount>& counts) {
    // A count replaces the one held and is not added to it: 3 held and 5 reported gives 5. Bags
    // not named keep theirs, and new ones go to the back, behind those OpenNextBag takes first.
    for (const ItemIDCount& count : counts) {
        const auto found =
            std::find_if(_luckyBags.begin(), _luckyBags.end(), [&](const auto& bag) { return bag.first == count.ID; });
        if (found == _luckyBags.end())
            _luckyBags.emplace_back(count.ID, count.Count);
        else
            found->second = count.Count;
    }
}

void LuckyBagSystem::UpdateOpenData(const PlayerLuckyBagOpenData& data) {
    _luckyBagOpenDatas.insert_or_assign(data.LuckBagID, data);
    OnUpdateLuckyBagOpenDataEvent(data.LuckBagID);
}

void LuckyBagSystem::OnTableNotify(const CommonLuckyBagAttrDataNotify& notify) {
    _commonLuckyBagAttrDataHashCode = notify.Hash;
    std::vector<CommonLuckyBagAttrData> rows;
    for (const auto& row : Net::OrEmpty(notify.AttrDatas)) {
        if (row)
            rows.push_back(*row);
    }
    // Stored before the event is raised, so its listeners already find the new rows.
    SetCommonLuckyBagAttrDatas(std::move(rows));
    OnGetLuckyBagDataNotifyEvent();
}

void LuckyBagSystem::OpenNextBag() {
    // A non-zero id means that an automatic open still waits for its answer; a second start of the
    // chain ends here.
    if (_luckyBags.empty() || !_luckyBagAgent || _openingBagID != 0)
        return;
    const auto [bag, count] = _luckyBags.front();
    // While another open is out this one is dropped, and the chain waits for the next lobby start.
    if (_luckyBagAgent->SendOpenLuckyBagRequest(bag, count, {this, &LuckyBagSystem::OnAutoOpened}))
        _openingBagID = bag;
}

void LuckyBagSystem::OnAutoOpened(const ChargeResponse& response) {
    // Freed before the status is looked at, or one failed open would block each later start of the
    // chain.
    const int32_t opened = std::exchange(_openingBagID, 0);
    // A failed bag stays in the list and nothing is scheduled, so the chain rests until the
    // player's data is answered again.
    if (response.ChargeStatus != ChargeStatus::Successful) {
        FuncError("open lucky bag error: {0}", std::string(EnumName(response.ChargeStatus)));
        return;
    }
    // The bag asked for goes whether or not the answer names it, so that the chain always ends.
    const auto& results = Net::OrEmpty(response.ChargeResult);
    // Bags left unopened were got where their prize was not shown, or not seen: it is shown now.
    if (const auto billing = BillingSystem::Existing())
        billing->TellUnopenedBagsGave(results);
    // With bag 7 opened and an answer that names item 9, both 7 and 9 leave the list.
    std::erase_if(_luckyBags, [&](const auto& bag) {
        return bag.first == opened || std::any_of(results.begin(), results.end(),
                                                  [&](const auto& result) { return result.ItemID == bag.first; });
    });
    if (!response.ChargeResult)
        return;
    DelayDoHelper::DelayDoAction({this, &LuckyBagSystem::OpenNextBag});
}

namespace LuckyBagUtility {
namespace {

struct Limits {
    uint32_t Version = 0;
    // Needed beside Version, since 0 is also the version used without a system and would match
    // before anything was built.
    bool Built = false;
    // Keyed by the bag's item id, while the gain limits below are keyed by the row's own id.
    std::map<int32_t, int32_t> LuckyBagOpenLimits;
    std::map<int32_t, int32_t> LuckyBagGainLimits;
};

const Limits& Current() {
    static Limits limits;
    const auto system = LuckyBagSystem::Existing();
    const uint32_t version = system ? system->TableVersion() : 0;
    if (limits.Built && limits.Version == version)
        return limits;
    limits = Limits{version, true, {}, {}};
    if (!system)
        return limits;
    for (const auto& row : system->CommonLuckyBagAttrDatas()) {
        if (row.MinimumRewardTimes > 0) {
            const auto [found, added] = limits.LuckyBagOpenLimits.try_emplace(row.ItemID, row.MinimumRewardTimes);
            // Among the rows of one bag the smallest minimum wins: 50 and then 10 leaves 10.
            if (!added)
                found->second = std::min(found->second, row.MinimumRewardTimes);
        }
        if (row.MaximumRewardTimes > 0)
            limits.LuckyBagGainLimits[row.ID] = row.MaximumRewardTimes;
    }
    return limits;
}

int32_t ValueOf(const std::map<int32_t, int32_t>& values, int32_t key) {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

} // namespace

int32_t GetLuckyBagOpenLimit(int32_t luckyBagID) {
    return ValueOf(Current().LuckyBagOpenLimits, luckyBagID);
}

int32_t GetLuckyBagGainLimit(int32_t rowID) {
    return ValueOf(Current().LuckyBagGainLimits, rowID);
}

int32_t GetGainedTimes(const CommonLuckyBagAttrData& row) {
    int32_t times = 0;
    const auto system = LuckyBagSystem::Existing();
    if (const auto* opened = system ? system->GetLuckyBagOpenData(row.ItemID) : nullptr; opened && opened->GainTimes) {
        if (const int32_t* given = opened->GainTimes->TryGet(row.ID))
            times = *given;
    }
    // An outfit or an accessory is the closet's: one bought in the shop counts as much as one drawn.
    const auto* items = Gameplay::AttributeData::ZQ_ItemSoParser::Instance();
    const Gameplay::AttributeData::ZQ_ItemAttrData* item = nullptr;
    const auto outfits = OutfitSystem::Existing();
    if (!items || !items->TryGetData(row.ContentID, item) || !outfits)
        return times;
    if (item->ItemType != static_cast<int32_t>(UI::ItemType::Skin) &&
        item->ItemType != static_cast<int32_t>(UI::ItemType::Accessory))
        return times;
    const bool isSkin = item->ItemType == static_cast<int32_t>(UI::ItemType::Skin);
    int32_t copies = 0;
    for (const auto& instance : outfits->PlayerCloset()) {
        // A null entry compares as not an outfit and so matches when an accessory is sought, which
        // is why the next line tests the instance again.
        const bool isSameSlot = (instance && instance->OutfitType == Net::Outfit::OutfitType::Outfit) == isSkin;
        if (instance && isSameSlot && instance->OutfitID == item->param01)
            ++copies;
    }
    // The larger of the two, not the sum, because a drawn outfit can be in both: 1 drawn and 2 in
    // the closet counts as 2.
    return std::max(times, copies);
}

bool CanStillGive(const CommonLuckyBagAttrData& row) {
    // A maximum of zero or less means no limit, and then nothing is counted. With a maximum of 2,
    // one already gained leaves the row open and two close it.
    return row.MaximumRewardTimes <= 0 || GetGainedTimes(row) < row.MaximumRewardTimes;
}

std::vector<CommonLuckyBagAttrData> RowsLeft(int32_t luckyBagID) {
    std::vector<CommonLuckyBagAttrData> rows;
    if (const auto system = LuckyBagSystem::Existing()) {
        for (const auto& row : system->CommonLuckyBagAttrDatas()) {
            if (row.ItemID == luckyBagID && CanStillGive(row))
                rows.push_back(row);
        }
    }
    return rows;
}

// Unlike GetLuckyBagOpenLimit, this leaves out rows that can give no more: with minimums of 10 and
// 50, once the row of 10 is used up the limit is 50. Zero means that no remaining row has a
// minimum.
int32_t GetGuaranteeLimit(int32_t luckyBagID) {
    int32_t limit = 0;
    for (const auto& row : RowsLeft(luckyBagID)) {
        if (row.MinimumRewardTimes > 0 && (limit == 0 || row.MinimumRewardTimes < limit))
            limit = row.MinimumRewardTimes;
    }
    return limit;
}

} // namespace LuckyBagUtility

} // namespace Dravik::ZQ
