/*
 * Declares the result codes of the battle item service and the agent that exchanges commands with
 * it. A caller subscribes to the public events and then uses a Send method; the answer passes
 * through a Resp handler into Result and on to the matching event as a bare code. Data takes a
 * separate path through the Notify events, so a Success does not yet mean that the data is in.
 */
#pragma once

#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/BattleItemRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::BattleItem {

// The values come over the wire as plain integers counted up from Success at 0, so their order is
// part of the protocol. An enumerator inserted in the middle would shift each later one, moving
// UpgradeMaximum from 16 to 17.
enum class BattleItemResult : int32_t {
    Success,
    CharacterInUseEmpty,
    PlayerBattleItemEmpty,
    BattleItemSetDataEmpty,
    BattleItemLevelDataEmpty,
    BattleItemMaterialDataEmpty,
    PlayerBattleItemDataNotExist,
    BattleItemSetDataNoExist,
    BattleItemLevelDataNotExist,
    AttributeDataNotExist,
    ParameterError,
    ParameterEmpty,
    ParameterRepeat,
    ParameterNotExist,
    PlayerIDError,
    UpgradeMaterialNotEnough,
    UpgradeMaximum,
};
// Repeats the enumerators so that EnumToString can name a code in the logs; a new enumerator has
// to be added here too.
ZQ_ENUM_NAMES(BattleItemResult, Success, CharacterInUseEmpty, PlayerBattleItemEmpty, BattleItemSetDataEmpty,
              BattleItemLevelDataEmpty, BattleItemMaterialDataEmpty, PlayerBattleItemDataNotExist,
              BattleItemSetDataNoExist, BattleItemLevelDataNotExist, AttributeDataNotExist, ParameterError,
              ParameterEmpty, ParameterRepeat, ParameterNotExist, PlayerIDError, UpgradeMaterialNotEnough,
              UpgradeMaximum);

/// Speaks with the battle item service on the lobby connection: a query is answered with a result, and its data
/// follows as a notification, which may also come unasked.
class Agent final : public Net::ServiceCommandAgent, public Net::BattleItem::BattleItemCommands {
public:
    // An element may be empty, so a reader has to test it before dereferencing, as the data
    // manager's update methods do.
    template <typename T>
    using List = std::vector<Net::Wire<T>>;

    Event<BattleItemResult> OnGetSetDatasRespHandler;
    Event<BattleItemResult> OnGetLevelDatasRespHandler;
    Event<BattleItemResult> OnGetMaterialDataRespHandler;
    Event<BattleItemResult> OnChangeSetRespHandler;
    Event<BattleItemResult> OnUpgradeLevelRespHandler;
    Event<const List<Net::BattleItem::BattleItemSetData>&> OnGetSetDatasNotifyHandler;
    Event<const List<Net::BattleItem::BattleItemLevelData>&> OnGetLevelDatasNotifyHandler;
    Event<const List<Net::BattleItem::BattleItemMaterialData>&> OnGetMaterialDatasNotifyHandler;

    explicit Agent(std::shared_ptr<Net::IServicePeer> peer);

    void SendGetSetDatasRequest() { SendCommand(GetSetDatas); }
    void SendGetLevelDatasRequest() { SendCommand(GetLevelDatas); }
    void SendGetMaterialDatasRequest() { SendCommand(GetMaterialDatas); }
    void SendChangeSetRequest(const Net::BattleItem::BattleItemSetData& data);
    void SendUpgradeRequest(int32_t groupID);

private:
    void Result(const Event<BattleItemResult>& event, const Net::Payload& payload);
    void OnGetSetDatasResp(const Net::Payload& payload) { Result(OnGetSetDatasRespHandler, payload); }
    void OnGetLevelDatasResp(const Net::Payload& payload) { Result(OnGetLevelDatasRespHandler, payload); }
    void OnGetMaterialDataResp(const Net::Payload& payload) { Result(OnGetMaterialDataRespHandler, payload); }
    void OnChangeSetResp(const Net::Payload& payload) { Result(OnChangeSetRespHandler, payload); }
    void OnUpgradeResp(const Net::Payload& payload) { Result(OnUpgradeLevelRespHandler, payload); }
    void OnGetSetDatasNotify(const Net::Payload& payload);
    void OnGetLevelDataNotify(const Net::Payload& payload);
    void OnGetMaterialDataNotify(const Net::Payload& payload);
};

} // namespace Dravik::ZQ::BattleItem
