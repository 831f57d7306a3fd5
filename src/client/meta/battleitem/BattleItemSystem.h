#pragma once

#include "client/host/SceneSingleton.h"
#include "client/meta/PendingRequests.h"
#include "client/meta/battleitem/BattleItemAgent.h"
#include "client/meta/battleitem/BattleItemDataManager.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::ZQ {

/// The player's battle items: a loadout of groups per character, the level reached in each group and the upgrade
/// materials, kept from the service's notifications. It sends loadout changes and upgrades, and hands the chosen
/// character's items to the battle under "PlayerItemData". It lives with its scene; made before any login it sends
/// nothing.
class BattleItemSystem final : public SceneSingleton<BattleItemSystem> {
public:
    using BattleItemResult = BattleItem::BattleItemResult;
    template <typename T>
    using List = std::vector<Net::Wire<T>>;

    Event<> OnLevelDatasUpdate;

    BattleItemSystem();
    ~BattleItemSystem() override;

    /// The sets, the levels (handing over the chosen character's items once they are in) and the materials.
    void SendGetAllData();
    /// While one of a kind is out, a callback waits with it; a request without a callback waits for nothing.
    void SendGetSetDatasRequest(Delegate<const List<Net::BattleItem::BattleItemSetData>&> callback);
    void SendGetLevelDatasRequest(Delegate<const List<Net::BattleItem::BattleItemLevelData>&> callback);
    void SendGetMaterialDataRequest(Delegate<const List<Net::BattleItem::BattleItemMaterialData>&> callback);
    /// Always sent; only the first callback while one waits is kept, and called with whether the change went through.
    void SendChangeSetRequest(const Net::BattleItem::BattleItemSetData& data, Delegate<bool> callback);
    /// An upgrade of the group awaited shares its result; one of another group is held, sent after that result and
    /// given its own.
    void SendUpgradeRequest(int32_t groupID, Delegate<BattleItemResult> callback);
    void ClearChangeSetDataEvent() { OnChangeSetCallback = nullptr; }

    bool TryGetSetData(int32_t characterID, Net::BattleItem::BattleItemSetData& set) const;
    bool TryGetBattleItemID(int32_t groupID, int32_t& itemID) const;
    std::vector<int32_t> GetBattleItemLevelGroupIDs() const;
    std::vector<int32_t> GetBattleItemIDs(int32_t characterID) const;
    int32_t GetMaterialCount(int32_t materialID) const;
    const Net::BattleItem::BattleItemLevelData* GetLevelData(int32_t groupID) const;
    void SetExchangeData(int32_t characterID) const;
    const BattleItem::BattleItemTable& Table() const;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnGetSetDatasResp(BattleItemResult result);
    void OnGetLevelDatasResp(BattleItemResult result);
    void OnGetMaterialDataResp(BattleItemResult result);
    void OnChangeSetResp(BattleItemResult result);
    void OnUpgradeResp(BattleItemResult result);
    void OnGetSetDatasNotify(const List<Net::BattleItem::BattleItemSetData>& sets);
    void OnGetLevelDatasNotify(const List<Net::BattleItem::BattleItemLevelData>& levels);
    void OnGetMaterialDatasNotify(const List<Net::BattleItem::BattleItemMaterialData>& materials);

    PendingCallbacks<const List<Net::BattleItem::BattleItemSetData>&> OnGetSetDatasCallback;
    PendingCallbacks<const List<Net::BattleItem::BattleItemLevelData>&> OnGetGetLevelDatasCallback;
    PendingCallbacks<const List<Net::BattleItem::BattleItemMaterialData>&> OnGetMaterialDatasCallback;
    HeldRequests<int32_t, BattleItemResult> OnUpgradeLevelCallback;
    Delegate<bool> OnChangeSetCallback;
    std::unique_ptr<BattleItem::Agent> _agent;
    std::unique_ptr<BattleItem::BattleItemDataManager> _dataManager;
};

} // namespace Dravik::ZQ
