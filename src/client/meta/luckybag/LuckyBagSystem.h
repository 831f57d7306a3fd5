#pragma once

#include "client/host/Singleton.h"
#include "foundation/events/Delegate.h"
#include "foundation/events/Event.h"
#include "net/records/ChargeRecords.h"
#include "net/records/LuckyBagRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::ZQ {

class LuckyBagAgent;

/// The lucky bags the player owns, each bag's open history and the content table in use (the design table at each
/// lobby start, until the server pushes its own). It opens bags on request and, each time the lobby is entered, every
/// bag kind the player owns, one kind at a time. It lives for the whole run; its first use under another login forgets
/// the previous account's bags and histories and speaks on the new login's lobby connection.
class LuckyBagSystem final : public Singleton<LuckyBagSystem> {
public:
    using OpenCallback = Delegate<const Net::Charge::ChargeResponse&>;
    using CheckCallback = Delegate<bool>;

    LuckyBagSystem();
    ~LuckyBagSystem() override;

    /// The lobby's start: the design table in use again, then the player's bags, whose arrival opens them, and the
    /// table check.
    void Initialize();
    /// One open at a time: another while one is out is dropped, false, and its callback never runs. Without a callback
    /// the open takes no turn, so it never holds up another.
    bool OpenLuckyBag(int32_t luckyBagID, int32_t count, OpenCallback callback);
    void CheckLuckyBagData(CheckCallback callback);

    /// 0 for a bag not owned.
    int32_t GetLuckyBagCount(int32_t luckyBagID);
    const Net::LuckyBag::PlayerLuckyBagOpenData* GetLuckyBagOpenData(int32_t luckyBagID);

    const std::vector<Net::LuckyBag::CommonLuckyBagAttrData>& CommonLuckyBagAttrDatas();
    void SetCommonLuckyBagAttrDatas(std::vector<Net::LuckyBag::CommonLuckyBagAttrData> rows);
    /// Changes whenever the table in use is replaced.
    uint32_t TableVersion() const { return _tableVersion; }

    /// A bag's open history was stored.
    Event<int32_t> OnUpdateLuckyBagOpenDataEvent;
    /// The server pushed a new table.
    Event<> OnGetLuckyBagDataNotifyEvent;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void Follow();
    void DropAgent();
    void UseLocalTable();
    void OnGetLuckyBagData(const Net::LuckyBag::LuckyBagDataResponse& response);
    void UpdateCounts(const std::vector<Net::Charge::ItemIDCount>& counts);
    void UpdateOpenData(const Net::LuckyBag::PlayerLuckyBagOpenData& data);
    void OnTableNotify(const Net::LuckyBag::CommonLuckyBagAttrDataNotify& notify);
    void OpenNextBag();
    void OnAutoOpened(const Net::Charge::ChargeResponse& response);

    std::unique_ptr<LuckyBagAgent> _luckyBagAgent;
    const void* _login = nullptr;
    /// In the order first heard of.
    std::vector<std::pair<int32_t, int32_t>> _luckyBags;
    std::map<int32_t, Net::LuckyBag::PlayerLuckyBagOpenData> _luckyBagOpenDatas;
    uint32_t _commonLuckyBagAttrDataHashCode = 0;
    std::vector<Net::LuckyBag::CommonLuckyBagAttrData> _commonLuckyBagAttrDatas;
    uint32_t _tableVersion = 0;
    /// The bag kind whose automatic open is out.
    int32_t _openingBagID = 0;
};

/// Limits that the content table in use sets: per bag the smallest positive `MinimumRewardTimes` of its rows (its open
/// limit), per row its positive `MaximumRewardTimes`. Built afresh from the table in use whenever that changes.
namespace LuckyBagUtility {

int32_t GetLuckyBagOpenLimit(int32_t luckyBagID);
int32_t GetLuckyBagGainLimit(int32_t rowID);

/// How often the player has had a content row: the times its bag gave it or, for an outfit or an accessory, the copies
/// the closet holds, however they came, whichever is more.
int32_t GetGainedTimes(const Net::LuckyBag::CommonLuckyBagAttrData& row);
/// Whether a content row can still be drawn: a row with a limit cannot once the player has had it that often.
bool CanStillGive(const Net::LuckyBag::CommonLuckyBagAttrData& row);
/// The bag's rows that can still be drawn, in table order: those whose odds the player is shown.
std::vector<Net::LuckyBag::CommonLuckyBagAttrData> RowsLeft(int32_t luckyBagID);
/// The open count that guarantees one of the bag's rows that can still be drawn, the smallest such; 0 when none is
/// left, so that no count fills towards what the bag can no longer give.
int32_t GetGuaranteeLimit(int32_t luckyBagID);

} // namespace LuckyBagUtility

} // namespace Dravik::ZQ
