/*
 * Ties the agent, the waiting callbacks and the data manager together for the life of a scene. A
 * query leaves through the agent; a failed result clears its waiting callbacks, while after a
 * success they wait on until the notification has been stored. Set changes and upgrades are
 * completed by their result alone. Awake has to run before anything else, since the read methods
 * go straight to the manager it creates.
 */
#include "client/meta/battleitem/BattleItemSystem.h"

#include "client/meta/FeaturePeers.h"
#include "client/ui/items/ItemUtility.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

using namespace Net::BattleItem;
using BattleItem::BattleItemResult;

namespace {

/// A query of a kind that is waited for takes the callback along; otherwise it is sent, and waits only with one.
template <typename Pending, typename Callback>
bool Query(Pending& pending, Callback callback) {
    if (pending.IsPending()) {
        pending.Add(std::move(callback));
        // False tells the caller not to send, because the query already out serves this callback
        // too. Three queries with callbacks before the data arrives make one command and three
        // calls.
        return false;
    }
    // An empty callback is not stored, so two such queries in a row are both sent.
    if (callback)
        pending.Add(std::move(callback));
    return true;
}

} // namespace

BattleItemSystem::BattleItemSystem() = default;
BattleItemSystem::~BattleItemSystem() = default;

void BattleItemSystem::Awake() {
    SceneSingleton::Awake();
    // Created before the peers are checked, so the read methods work without a connection; the
    // send methods test _agent instead.
    _dataManager = std::make_unique<BattleItem::BattleItemDataManager>();
    // The materials of the items are what the item panel counts of this kind.
    UI::ItemUtility::SetCountSource(UI::ItemIDBase::BattleItem, [](int32_t itemID) {
        // The system is looked up at each count rather than captured, because the source stays
        // registered when the scene ends. Without a system the count is 0.
        const auto system = BattleItemSystem::Instance();
        return system ? system->GetMaterialCount(itemID) : 0;
    });
    const auto peers = FeaturePeers::Current();
    if (!peers)
        return;
    _agent = std::make_unique<BattleItem::Agent>(peers->Lobby);
    // The agent drops what has no subscriber, so the events are bound before any request can go
    // out.
    _agent->OnGetSetDatasRespHandler.Add(this, &BattleItemSystem::OnGetSetDatasResp);
    _agent->OnGetLevelDatasRespHandler.Add(this, &BattleItemSystem::OnGetLevelDatasResp);
    _agent->OnGetMaterialDataRespHandler.Add(this, &BattleItemSystem::OnGetMaterialDataResp);
    _agent->OnChangeSetRespHandler.Add(this, &BattleItemSystem::OnChangeSetResp);
    _agent->OnUpgradeLevelRespHandler.Add(this, &BattleItemSystem::OnUpgradeResp);
    _agent->OnGetSetDatasNotifyHandler.Add(this, &BattleItemSystem::OnGetSetDatasNotify);
    _agent->OnGetLevelDatasNotifyHandler.Add(this, &BattleItemSystem::OnGetLevelDatasNotify);
    _agent->OnGetMaterialDatasNotifyHandler.Add(this, &BattleItemSystem::OnGetMaterialDatasNotify);
}

void BattleItemSystem::OnDestroyed() {
    // The agent is missing when Awake found no peers. Once it is reset, later send calls do
    // nothing, while reads still reach the manager.
    if (_agent) {
        _agent->Dispose();
        _agent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void BattleItemSystem::SendGetAllData() {
    // The sets are asked for before the levels because the callback of the level query needs both.
    // The queries without a callback still fill the manager through their notifications.
    SendGetSetDatasRequest(nullptr);
    SendGetLevelDatasRequest({_dataManager.get(), &BattleItem::BattleItemDataManager::OnFirstGetSetData});
    SendGetMaterialDataRequest(nullptr);
}

void BattleItemSystem::SendGetSetDatasRequest(Delegate<const List<BattleItemSetData>&> callback) {
    if (_agent && Query(OnGetSetDatasCallback, std::move(callback)))
        _agent->SendGetSetDatasRequest();
}

void BattleItemSystem::SendGetLevelDatasRequest(Delegate<const List<BattleItemLevelData>&> callback) {
    if (_agent && Query(OnGetGetLevelDatasCallback, std::move(callback)))
        _agent->SendGetLevelDatasRequest();
}

void BattleItemSystem::SendGetMaterialDataRequest(Delegate<const List<BattleItemMaterialData>&> callback) {
    if (_agent && Query(OnGetMaterialDatasCallback, std::move(callback)))
        _agent->SendGetMaterialDatasRequest();
}

void BattleItemSystem::SendChangeSetRequest(const BattleItemSetData& data, Delegate<bool> callback) {
    if (!_agent)
        return;
    // If calls A and B are made before an answer, both sets of data are sent, but only A's
    // callback is kept.
    if (!OnChangeSetCallback)
        OnChangeSetCallback = std::move(callback);
    _agent->SendChangeSetRequest(data);
}

void BattleItemSystem::SendUpgradeRequest(int32_t groupID, Delegate<BattleItemResult> callback) {
    // Add returns true only when the request is to be sent now. While group 3 is out, a request
    // for 3 joins it and one for 5 is held; neither sends a command here.
    if (_agent && OnUpgradeLevelCallback.Add(groupID, std::move(callback)))
        _agent->SendUpgradeRequest(groupID);
}

bool BattleItemSystem::TryGetSetData(int32_t characterID, BattleItemSetData& set) const {
    const BattleItemSetData* found = _dataManager->FindSetData(characterID);
    // On a miss the caller's record is left as it was; on a hit it gets a copy that later updates
    // do not touch.
    if (!found)
        return false;
    set = *found;
    return true;
}

bool BattleItemSystem::TryGetBattleItemID(int32_t groupID, int32_t& itemID) const {
    // Set before the look-ups, so that a group without a level record also leaves -1 behind.
    itemID = -1;
    const BattleItemLevelData* level = _dataManager->FindLevelData(groupID);
    return level && _dataManager->Table().TryGetItemDataID(level->ParserID, itemID);
}

std::vector<int32_t> BattleItemSystem::GetBattleItemLevelGroupIDs() const {
    return _dataManager->GetLevelGroupIDs();
}

std::vector<int32_t> BattleItemSystem::GetBattleItemIDs(int32_t characterID) const {
    return _dataManager->GetCharacterBattleItemIDs(characterID);
}

int32_t BattleItemSystem::GetMaterialCount(int32_t materialID) const {
    return _dataManager->GetMaterialCount(materialID);
}

const BattleItemLevelData* BattleItemSystem::GetLevelData(int32_t groupID) const {
    return _dataManager->FindLevelData(groupID);
}

void BattleItemSystem::SetExchangeData(int32_t characterID) const {
    _dataManager->SetExchangeItemIDs(characterID);
}

const BattleItem::BattleItemTable& BattleItemSystem::Table() const {
    return _dataManager->Table();
}

void BattleItemSystem::OnGetSetDatasResp(BattleItemResult result) {
    // Success carries no data, so the callbacks keep waiting for the notification, which stores
    // the sets and then completes them.
    if (result == BattleItemResult::Success)
        return;
    FuncError("Get battle item failed. Result : {0}", EnumToString(result));
    // With no data to expect after a failure, the waiting callbacks are cleared. Otherwise the
    // next query would join this one instead of being sent.
    OnGetSetDatasCallback.Clear();
}

void BattleItemSystem::OnGetLevelDatasResp(BattleItemResult result) {
    if (result == BattleItemResult::Success)
        return;
    FuncError("Get battle item library failed. Result : {0}", EnumToString(result));
    OnGetGetLevelDatasCallback.Clear();
}

void BattleItemSystem::OnGetMaterialDataResp(BattleItemResult result) {
    if (result == BattleItemResult::Success)
        return;
    FuncError("Get battle material failed. Result : {0}", EnumToString(result));
    OnGetMaterialDatasCallback.Clear();
}

void BattleItemSystem::OnChangeSetResp(BattleItemResult result) {
    if (result != BattleItemResult::Success)
        FuncError("Change battle item failed. Result : {0}", EnumToString(result));
    // The slot is emptied before the callback runs, so a change requested inside it can store a
    // callback of its own. Clearing it afterwards would wipe that new one.
    std::exchange(OnChangeSetCallback, nullptr)(result == BattleItemResult::Success);
}

void BattleItemSystem::OnUpgradeResp(BattleItemResult result) {
    if (result != BattleItemResult::Success)
        FuncError("Upgrade battle item failed. Result : {0}", EnumToString(result));
    // The result does not say which group it is for, so upgrades go out one at a time and this
    // answer belongs to the group awaited. The agent is tested again because callbacks run in
    // between and OnDestroyed resets it.
    if (const auto next = OnUpgradeLevelCallback.Complete(result); next && _agent)
        _agent->SendUpgradeRequest(*next);
}

void BattleItemSystem::OnGetSetDatasNotify(const List<BattleItemSetData>& sets) {
    // Stored first, so that a callback reading through this system already sees the new sets.
    _dataManager->UpdateSetDatas(sets);
    OnGetSetDatasCallback.Complete(sets);
}

void BattleItemSystem::OnGetLevelDatasNotify(const List<BattleItemLevelData>& levels) {
    _dataManager->UpdateLevelDatas(levels);
    OnGetGetLevelDatasCallback.Complete(levels);
    // Raised last and on each level notification, asked for or not. By then the levels are stored
    // and the waiting callbacks, including the hand-over of the character's items, have run.
    OnLevelDatasUpdate();
}

void BattleItemSystem::OnGetMaterialDatasNotify(const List<BattleItemMaterialData>& materials) {
    _dataManager->UpdateMaterialDatas(materials);
    OnGetMaterialDatasCallback.Complete(materials);
}

} // namespace Dravik::ZQ
