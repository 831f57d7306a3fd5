/*
 * Translates between the outfit service's byte payloads and typed records. A send method encodes
 * its arguments and passes them to `SendCommand`; an incoming command is routed by the table set
 * up in the constructor to a private method, which decodes the payload and raises the matching
 * public event. Lists and single records differ when nothing was decoded: a missing list becomes
 * an empty one, while a missing record throws before any subscriber is called.
 */
#include "client/meta/outfit/OutfitAgent.h"

#include "foundation/common/Errors.h"
#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ::Outfit {

using namespace Net::Outfit;

namespace {

/// A record answer that is missing as a whole is as undecodable as a broken one.
template <typename T>
T Require(std::optional<T> record) {
    // Tested before the dereference, because reading an empty optional is undefined. The record is
    // then moved out of the by-value parameter, which spares a copy.
    if (!record)
        throw ArgumentError("The answer carries no record.");
    return std::move(*record);
}

} // namespace

OutfitAgent::OutfitAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::OutfitManager) {
    // Ties each incoming command to its decoder. A new answer needs an entry here besides its
    // method and event. No send method of this class asks for the last two, the notifications; the
    // others answer a request.
    Initialize({{OutfitsInUse, {this, &OutfitAgent::OnGetOutfitsInUse}},
                {SetOutfitInUseResult, {this, &OutfitAgent::OnSetOutfitInUse}},
                {UnequipOutfitResult, {this, &OutfitAgent::OnUnequipOutfit}},
                {Closet, {this, &OutfitAgent::OnGetCloset}},
                {RerollAbilityResult, {this, &OutfitAgent::OnRerollAbility}},
                {OutfitMaterial, {this, &OutfitAgent::OnGetOutfitMaterial}},
                {OutfitDyeUpdate, {this, &OutfitAgent::OnUpdateOutfitDye}},
                {DyeRack, {this, &OutfitAgent::OnGetDyeRack}},
                {GiveOutfitNotify, {this, &OutfitAgent::OnGiveOutfitNotify}},
                {UpdateOutfitMaterialNotify, {this, &OutfitAgent::OnUpdateOutfitMaterialNotify}}});
}

// The type is fixed to `OutfitType::Outfit`, so this puts on main outfits only, whereas taking off
// names its type.
void OutfitAgent::SendSetOutfitInUseRequest(int32_t characterID, const Net::WireString& guid) {
    SendCommand(SetOutfitInUse,
                OutfitInUseDataExtension::GetBytes(OutfitInUseData{0, characterID, OutfitType::Outfit, guid}));
}

void OutfitAgent::SendUnequipOutfitRequest(int32_t characterID, OutfitType outfitType) {
    // The empty text, never a missing one: that would read as no slot at all.
    SendCommand(UnequipOutfit,
                OutfitInUseDataExtension::GetBytes(OutfitInUseData{0, characterID, outfitType, std::string()}));
}

void OutfitAgent::SendRerollAbilityRequest(const Net::WireString& guid) {
    // A missing guid sends the command without a payload, which is not the same as sending an
    // empty text.
    SendCommand(RerollAbility, guid ? Net::Payload(ByteArrayExtension::GetBytes(*guid)) : std::nullopt);
}

void OutfitAgent::SendOutfitDyeUpdate(const Net::WireString& guid, const std::vector<int32_t>& dyeIDs) {
    // The record type is written with its namespace because the plain name `OutfitDyeUpdate` means
    // the command inside this class.
    SendCommand(OutfitDyeUpdate, OutfitDyeUpdateExtension::GetBytes(Net::Outfit::OutfitDyeUpdate{guid, dyeIDs}));
}

void OutfitAgent::OnGetOutfitsInUse(const Net::Payload& payload) {
    const auto list = OutfitInUseDataExtension::GetOutfitInUseDataList(payload);
    // A subscriber sees an empty list both when the service sent none and when it sent one without
    // entries.
    OnGetOutfitsInUseHandler(Net::OrEmpty(list));
}

void OutfitAgent::OnSetOutfitInUse(const Net::Payload& payload) {
    OnSetOutfitInUseHandler(Require(SetOutfitInUseResultExtension::GetSetOutfitInUseResult(payload)));
}

void OutfitAgent::OnUnequipOutfit(const Net::Payload& payload) {
    // Shares the result record of putting on, but raises its own event, so subscribers can tell
    // the two apart.
    OnUnequipOutfitHandler(Require(SetOutfitInUseResultExtension::GetSetOutfitInUseResult(payload)));
}

void OutfitAgent::OnGetCloset(const Net::Payload& payload) {
    const auto list = OutfitInstanceDataExtension::GetOutfitInstanceDataList(payload);
    OnGetClosetHandler(Net::OrEmpty(list));
}

void OutfitAgent::OnRerollAbility(const Net::Payload& payload) {
    OnRerollAbilityHandler(Require(OutfitRerollResultExtension::GetOutfitRerollResult(payload)));
}

void OutfitAgent::OnGetOutfitMaterial(const Net::Payload& payload) {
    const auto list = PlayerOutfitMaterialExtension::GetPlayerOutfitMaterialList(payload);
    OnGetOutfitMaterialHandler(Net::OrEmpty(list));
}

void OutfitAgent::OnUpdateOutfitDye(const Net::Payload& payload) {
    // The answer is a bare flag rather than a record, so it does not pass through `Require`.
    OnUpdateOutfitDyeHandler(ByteArrayExtension::GetBoolean(payload));
}

void OutfitAgent::OnGetDyeRack(const Net::Payload& payload) {
    OnGetDyeRackHandler(Require(DyeRackExtension::GetDyeRack(payload)));
}

void OutfitAgent::OnGiveOutfitNotify(const Net::Payload& payload) {
    // The record is a temporary that ends with this statement; a subscriber that needs it longer
    // must copy it.
    OnGiveOutfitNotifyHandler(Require(OutfitInstanceDataExtension::GetOutfitInstanceData(payload)));
}

void OutfitAgent::OnUpdateOutfitMaterialNotify(const Net::Payload& payload) {
    OnUpdateOutfitMaterialNotifyHandler(Require(PlayerOutfitMaterialExtension::GetPlayerOutfitMaterial(payload)));
}

} // namespace Dravik::ZQ::Outfit
