/*
 * Offers the outfit service as requests that return nothing and events that bring the answers.
 * Whoever needs an answer subscribes to the matching event before sending, since the send methods
 * report no result. Two further events, for a given outfit and a changed material, are raised by
 * notifications that no request here asks for.
 */
#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"
#include "net/records/OutfitRecords.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::Outfit {

/// Speaks with the outfit service on the lobby connection: the closet, what each character wears, the outfit
/// materials and the dye rack. Characters are named by their attribute ids.
class OutfitAgent final : public Net::ServiceCommandAgent, public Net::Outfit::OutfitCommands {
public:
    // List events pass the elements in their `Net::Wire` wrapper, as decoded; events for a single
    // record pass the bare record.
    template <typename T>
    using List = std::vector<Net::Wire<T>>;

    // Events that pass a reference lend it for the call only, so a subscriber copies what it wants
    // to keep.
    Event<const List<Net::Outfit::OutfitInUseData>&> OnGetOutfitsInUseHandler;
    Event<const List<Net::Outfit::OutfitInstanceData>&> OnGetClosetHandler;
    Event<const Net::Outfit::OutfitRerollResult&> OnRerollAbilityHandler;
    Event<const Net::Outfit::SetOutfitInUseResult&> OnSetOutfitInUseHandler;
    Event<const Net::Outfit::SetOutfitInUseResult&> OnUnequipOutfitHandler;
    Event<const List<Net::Outfit::PlayerOutfitMaterial>&> OnGetOutfitMaterialHandler;
    // Carries only the service's flag, neither the guid nor the dyes, so a subscriber must
    // remember which update it sent.
    Event<bool> OnUpdateOutfitDyeHandler;
    Event<const Net::Outfit::OutfitInstanceData&> OnGiveOutfitNotifyHandler;
    Event<const Net::Outfit::PlayerOutfitMaterial&> OnUpdateOutfitMaterialNotifyHandler;
    Event<const Net::Outfit::DyeRack&> OnGetDyeRackHandler;

    explicit OutfitAgent(std::shared_ptr<Net::IServicePeer> peer);

    void SendGetOutfitsInUseRequest() { SendCommand(GetOutfitsInUse); }
    void SendSetOutfitInUseRequest(int32_t characterID, const Net::WireString& guid);
    void SendUnequipOutfitRequest(int32_t characterID, Net::Outfit::OutfitType outfitType);
    void SendGetClosetRequest() { SendCommand(GetCloset); }
    void SendRerollAbilityRequest(const Net::WireString& guid);
    void SendGetOutfitMaterialRequest() { SendCommand(GetOutfitMaterial); }
    void SendOutfitDyeUpdate(const Net::WireString& guid, const std::vector<int32_t>& dyeIDs);
    // Request and answer share the command `DyeRack`, unlike the closet, where `GetCloset` is
    // answered by `Closet`. The dye update shares one command in the same way.
    void SendGetDyeRack() { SendCommand(DyeRack); }

private:
    // Decoders for the incoming commands, called through the constructor's table; each ends by
    // raising the event named after it.
    void OnGetOutfitsInUse(const Net::Payload& payload);
    void OnSetOutfitInUse(const Net::Payload& payload);
    void OnUnequipOutfit(const Net::Payload& payload);
    void OnGetCloset(const Net::Payload& payload);
    void OnRerollAbility(const Net::Payload& payload);
    void OnGetOutfitMaterial(const Net::Payload& payload);
    void OnUpdateOutfitDye(const Net::Payload& payload);
    void OnGetDyeRack(const Net::Payload& payload);
    void OnGiveOutfitNotify(const Net::Payload& payload);
    void OnUpdateOutfitMaterialNotify(const Net::Payload& payload);
};

} // namespace Dravik::ZQ::Outfit
