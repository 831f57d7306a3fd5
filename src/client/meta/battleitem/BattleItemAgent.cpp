/*
 * Turns battle item payloads from the lobby service into typed events, and typed requests into
 * commands. The constructor maps each answer and notification command to a handler; the result
 * handlers share Result, while the notification handlers decode a list and raise their own event.
 * Nothing is stored here, so a message that arrives while its event has no subscriber is dropped.
 */
#include "client/meta/battleitem/BattleItemAgent.h"

#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ::BattleItem {

using namespace Net::BattleItem;

Agent::Agent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::BattleItemManager) {
    Initialize({{GetSetDatasResp, {this, &Agent::OnGetSetDatasResp}},
                {GetSetDatasNotify, {this, &Agent::OnGetSetDatasNotify}},
                {GetLevelDatasResp, {this, &Agent::OnGetLevelDatasResp}},
                {GetLevelDatasNotify, {this, &Agent::OnGetLevelDataNotify}},
                {GetMaterialDatasResp, {this, &Agent::OnGetMaterialDataResp}},
                {GetMaterialDatasNotify, {this, &Agent::OnGetMaterialDataNotify}},
                {ChangeSetResp, {this, &Agent::OnChangeSetResp}},
                {UpgradeResp, {this, &Agent::OnUpgradeResp}}});
}

void Agent::SendChangeSetRequest(const BattleItemSetData& data) {
    SendCommand(ChangeSet, BattleItemSetDataExtension::GetBytes(data));
}

void Agent::SendUpgradeRequest(int32_t groupID) {
    SendCommand(Upgrade, ByteArrayExtension::GetBytes(groupID));
}

// The payload is one integer equal to the enumerator's position: 0 arrives as Success, 15 as
// UpgradeMaterialNotEnough.
void Agent::Result(const Event<BattleItemResult>& event, const Net::Payload& payload) {
    if (!event.IsEmpty())
        event(static_cast<BattleItemResult>(ByteArrayExtension::GetInt(payload)));
}

void Agent::OnGetSetDatasNotify(const Net::Payload& payload) {
    // The test comes first so that a list nobody listens for is not decoded at all.
    if (!OnGetSetDatasNotifyHandler.IsEmpty())
        OnGetSetDatasNotifyHandler(Net::OrEmpty(BattleItemSetDataExtension::GetBattleItemSetDataList(payload)));
}

void Agent::OnGetLevelDataNotify(const Net::Payload& payload) {
    if (!OnGetLevelDatasNotifyHandler.IsEmpty())
        OnGetLevelDatasNotifyHandler(Net::OrEmpty(BattleItemLevelDataExtension::GetBattleItemLevelDataList(payload)));
}

void Agent::OnGetMaterialDataNotify(const Net::Payload& payload) {
    if (!OnGetMaterialDatasNotifyHandler.IsEmpty())
        OnGetMaterialDatasNotifyHandler(
            Net::OrEmpty(BattleItemMaterialDataExtension::GetBattleItemMaterialDataList(payload)));
}

} // namespace Dravik::ZQ::BattleItem
