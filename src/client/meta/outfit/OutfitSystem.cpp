/*
 * Caches the player's outfit state and carries requests and answers between callers and the outfit
 * agent. A send method queues the callback and asks the agent; the agent's answer comes back to an
 * On... handler, which updates the cache where needed and then completes the waiting callbacks.
 * The closet maps guids to shared instances, while the worn table holds only guids, so each worn
 * lookup goes through both. Either of them being absent means not loaded yet, which is different
 * from loaded and empty.
 */
#include "client/meta/outfit/OutfitSystem.h"

#include "client/meta/FeaturePeers.h"
#include "client/meta/outfit/OutfitAgent.h"

namespace Dravik::ZQ {

using namespace Net::Outfit;

namespace {

// Sets which slots GetAllOutfitInstanceInUse looks at; a type left out here would be stored when
// worn data loads but would not appear in that result.
constexpr OutfitType kSlots[] = {OutfitType::Outfit, OutfitType::Head, OutfitType::Back, OutfitType::Other};

} // namespace

OutfitSystem::OutfitSystem() = default;
OutfitSystem::~OutfitSystem() = default;

void OutfitSystem::Awake() {
    SceneSingleton::Awake();
    const auto peers = FeaturePeers::Current();
    // Without peers there is no agent, and the send methods then return without queuing or calling
    // the callback they were given.
    if (!peers)
        return;
    _outfitAgent = std::make_unique<Outfit::OutfitAgent>(peers->Lobby);
    Outfit::OutfitAgent& agent = *_outfitAgent;
    agent.OnGetOutfitsInUseHandler.Add(this, &OutfitSystem::OnGetOutfitsInUse);
    agent.OnGetClosetHandler.Add(this, &OutfitSystem::OnGetCloset);
    agent.OnRerollAbilityHandler.Add(this, &OutfitSystem::OnRerollAbility);
    agent.OnSetOutfitInUseHandler.Add(this, &OutfitSystem::OnSetOutfitInUse);
    agent.OnUnequipOutfitHandler.Add(this, &OutfitSystem::OnUnequipOutfit);
    agent.OnGetOutfitMaterialHandler.Add(this, &OutfitSystem::OnGetOutfitMaterial);
    agent.OnUpdateOutfitDyeHandler.Add(this, &OutfitSystem::OnUpdateOutfitDye);
    agent.OnGiveOutfitNotifyHandler.Add(this, &OutfitSystem::OnGiveOutfitNotify);
    agent.OnUpdateOutfitMaterialNotifyHandler.Add(this, &OutfitSystem::OnUpdateOutfitMaterialNotify);
    agent.OnGetDyeRackHandler.Add(this, &OutfitSystem::OnGetDyeRack);
}

void OutfitSystem::OnDestroyed() {
    if (_outfitAgent) {
        // The agent's handlers are bound to this object, so the agent goes before the base class
        // finishes tearing down.
        _outfitAgent->Dispose();
        _outfitAgent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void OutfitSystem::SendGetOutfitData() {
    // The answer handlers for these three lists store nothing themselves. The initializers passed
    // here fill the cache, so a request made with some other callback alone delivers its list and
    // leaves the cache unchanged.
    SendGetClosetRequest({this, &OutfitSystem::ClosetInitialize});
    SendGetOutfitsInUseRequest({this, &OutfitSystem::OutfitInUseInitialize});
    SendGetOutfitMaterialRequest({this, &OutfitSystem::OutfitMaterialInitialize});
    if (_outfitAgent)
        _outfitAgent->SendGetDyeRack();
}

void OutfitSystem::SendGetClosetRequest(Delegate<const List<OutfitInstanceData>&> callback) {
    // The agent is tested before the callback is added; in the other order a callback could be
    // left waiting for a request that was not sent. Add's result tells whether this call has to
    // send or joins a request already out.
    if (_outfitAgent && OnGetClosetResponseEvent.Add(std::move(callback)))
        _outfitAgent->SendGetClosetRequest();
}

void OutfitSystem::SendGetOutfitsInUseRequest(Delegate<const List<OutfitInUseData>&> callback) {
    if (_outfitAgent && OnGetOutfitsInUseResponseEvent.Add(std::move(callback)))
        _outfitAgent->SendGetOutfitsInUseRequest();
}

void OutfitSystem::SendGetOutfitMaterialRequest(Delegate<const List<PlayerOutfitMaterial>&> callback) {
    if (_outfitAgent && OnGetOutfitMaterialResponseEvent.Add(std::move(callback)))
        _outfitAgent->SendGetOutfitMaterialRequest();
}

void OutfitSystem::SendRerollAbilityRequest(const Net::WireString& guid, Delegate<const OutfitRerollResult&> callback) {
    if (_outfitAgent && OnRerollAbilityResponseEvent.Add(std::move(callback)))
        _outfitAgent->SendRerollAbilityRequest(guid);
}

void OutfitSystem::SendGetDyeRackRequest(Delegate<const CountMap&> callback) {
    if (!_outfitAgent)
        return;
    OnGetDyeRackResponseEvent.Add(std::move(callback));
    _outfitAgent->SendGetDyeRack();
}

void OutfitSystem::SendSetOutfitInUseRequest(int32_t characterID, const Net::WireString& guid,
                                             Delegate<bool> callback) {
    if (_outfitAgent && OnSetOutfitInUseResponseEvent.Add({characterID, guid}, std::move(callback)))
        _outfitAgent->SendSetOutfitInUseRequest(characterID, guid);
}

void OutfitSystem::SendUnequipOutfitRequest(int32_t characterID, OutfitType targetOutfitType, Delegate<bool> callback) {
    if (_outfitAgent && OnUnequipOutfitResponseEvent.Add({characterID, targetOutfitType}, std::move(callback)))
        _outfitAgent->SendUnequipOutfitRequest(characterID, targetOutfitType);
}

void OutfitSystem::SendUpdateOutfitDyeRequest(const Net::WireString& guid, const std::vector<int32_t>& dyeIDs,
                                              Delegate<bool> callback) {
    if (!_outfitAgent)
        return;
    OnOutfitDyeUpdateResponseEvent.Add(std::move(callback));
    _outfitAgent->SendOutfitDyeUpdate(guid, dyeIDs);
}

void OutfitSystem::AddOnOutfitDataInitializedEvent(Delegate<> onInitialized) {
    if (!onInitialized)
        return;
    // Once loaded, the callback runs inside this call, so the caller must be ready for it before
    // registering.
    if (IsInitialized())
        onInitialized();
    else
        OnDataInitializedEvent.push_back(std::move(onInitialized));
}

std::vector<OutfitSystem::OutfitInstance> OutfitSystem::PlayerCloset() const {
    std::vector<OutfitInstance> closet;
    if (_playerCloset) {
        // Copies the pointers, not the instances, so a change made through the returned list shows
        // in the closet too.
        for (const auto& [guid, instance] : *_playerCloset)
            closet.push_back(instance);
    }
    return closet;
}

bool OutfitSystem::TryGetOutfitInstance(const std::string& guid, OutfitInstance& instance) const {
    const OutfitInstance* found = _playerCloset ? _playerCloset->TryGet(guid) : nullptr;
    if (!found)
        return false;
    instance = *found;
    return true;
}

bool OutfitSystem::TryGetOutfitInstanceInUse(int32_t characterID, OutfitType outfitType,
                                             OutfitInstance& instance) const {
    if (!_playerCloset || !_playerOutfitInUseGuids)
        return false;
    const auto* slots = _playerOutfitInUseGuids->TryGet(characterID);
    const std::string* guid = slots ? slots->TryGet(outfitType) : nullptr;
    // A guid in the worn table is not enough: if the closet has no instance for it, the slot
    // counts as unworn and the output is left untouched.
    return guid && TryGetOutfitInstance(*guid, instance);
}

OrderedMap<int32_t, OutfitSystem::SlotMap> OutfitSystem::GetAllOutfitInstanceInUse() const {
    OrderedMap<int32_t, SlotMap> worn;
    if (!_playerCloset || !_playerOutfitInUseGuids)
        return worn;
    for (const auto& [characterID, slots] : *_playerOutfitInUseGuids) {
        // Creates the character's entry before any slot is resolved, so a character in the worn
        // table with nothing found still appears, with an empty map.
        SlotMap& map = worn[characterID];
        for (const OutfitType slot : kSlots) {
            OutfitInstance instance;
            if (TryGetOutfitInstanceInUse(characterID, slot, instance))
                map.insert_or_assign(slot, instance);
        }
    }
    return worn;
}

int32_t OutfitSystem::TryGetOutfitMaterialCount(int32_t materialID) const {
    // Materials not yet loaded and a material the player lacks both give 0.
    const int32_t* count = _outfitMaterialDatas ? _outfitMaterialDatas->TryGet(materialID) : nullptr;
    return count ? *count : 0;
}

int32_t OutfitSystem::GetDyeCount(int32_t parserID) const {
    const int32_t* count = _dyeRack ? _dyeRack->TryGet(parserID) : nullptr;
    return count ? *count : 0;
}

void OutfitSystem::ClosetInitialize(const List<OutfitInstanceData>& instances) {
    // Even an empty answer creates the closet, so a player who owns nothing still counts as
    // loaded.
    auto& closet = _playerCloset ? *_playerCloset : _playerCloset.emplace();
    closet.clear();
    for (const auto& instance : instances) {
        // Each load makes new instances. A pointer obtained before a reload keeps its old object
        // alive but no longer sees changes written to the closet.
        if (instance)
            closet.insert_or_assign(instance->Guid.value_or(""), std::make_shared<OutfitInstanceData>(*instance));
    }
    CheckInitializeEvent();
}

void OutfitSystem::OutfitInUseInitialize(const List<OutfitInUseData>& inUse) {
    auto& table = _playerOutfitInUseGuids ? *_playerOutfitInUseGuids : _playerOutfitInUseGuids.emplace();
    table.clear();
    for (const auto& entry : inUse) {
        // Groups the flat list by character: entries for character 7 in Outfit and Head become one
        // entry, 7, with two slots. If a character and slot come twice, the later guid stays.
        if (entry)
            table[entry->CharacterID].insert_or_assign(entry->OutfitType, entry->OutfitInUseGuid.value_or(""));
    }
    CheckInitializeEvent();
}

// Does not check for initialization, so callbacks waiting on it can run while the materials are
// still absent.
void OutfitSystem::OutfitMaterialInitialize(const List<PlayerOutfitMaterial>& materials) {
    auto& map = _outfitMaterialDatas ? *_outfitMaterialDatas : _outfitMaterialDatas.emplace();
    map.clear();
    for (const auto& material : materials) {
        if (material)
            map.insert_or_assign(material->ItemID, material->Count);
    }
}

void OutfitSystem::CheckInitializeEvent() {
    if (!IsInitialized())
        return;
    // The list is emptied before the calls. A callback that registers another does not alter the
    // vector being walked, since that one runs at once, and a later reload does not repeat old
    // callbacks.
    for (const auto& callback : std::exchange(OnDataInitializedEvent, {}))
        callback();
}

void OutfitSystem::StoreInUse(int32_t characterID, OutfitType type, const std::string& guid) {
    // Changes before the first load are dropped. Creating the table here would make IsInitialized
    // take a single slot for the full worn data.
    if (_playerOutfitInUseGuids)
        (*_playerOutfitInUseGuids)[characterID].insert_or_assign(type, guid);
}

void OutfitSystem::OnGetOutfitsInUse(const List<OutfitInUseData>& inUse) {
    OnGetOutfitsInUseResponseEvent.Complete(inUse);
}

void OutfitSystem::OnGetCloset(const List<OutfitInstanceData>& instances) {
    OnGetClosetResponseEvent.Complete(instances);
}

void OutfitSystem::OnGetOutfitMaterial(const List<PlayerOutfitMaterial>& materials) {
    OnGetOutfitMaterialResponseEvent.Complete(materials);
}

void OutfitSystem::OnSetOutfitInUse(const SetOutfitInUseResult& result) {
    // Stored before the callbacks run, so a screen that queries what is worn from its callback
    // already sees the change.
    if (result.IsSuccessful)
        StoreInUse(result.CharacterID, result.OutfitType, result.OutfitGuid.value_or(""));
    // Completing may hand back a held request, whose callback is already queued; it therefore goes
    // straight to the agent instead of through the public method. This happens after a failed
    // answer too, so one refusal does not block the requests behind it.
    if (const auto next = OnSetOutfitInUseResponseEvent.Complete(result.IsSuccessful); next && _outfitAgent)
        _outfitAgent->SendSetOutfitInUseRequest(next->first, next->second);
}

void OutfitSystem::OnUnequipOutfit(const SetOutfitInUseResult& result) {
    if (result.IsSuccessful)
        StoreInUse(result.CharacterID, result.OutfitType, "");
    if (const auto next = OnUnequipOutfitResponseEvent.Complete(result.IsSuccessful); next && _outfitAgent)
        _outfitAgent->SendUnequipOutfitRequest(next->first, next->second);
}

void OutfitSystem::OnRerollAbility(const OutfitRerollResult& result) {
    OutfitInstance instance;
    if (result.IsSuccessful && TryGetOutfitInstance(result.Guid.value_or(""), instance)) {
        // Writes into the shared instance, so holders see the new ability without asking again,
        // and does so before the callbacks run. A failed reroll changes nothing but still
        // completes them.
        instance->AdditionalBuffIndex = result.NewAbility;
        instance->AdditionalBuffStack = result.NewStack;
    }
    OnRerollAbilityResponseEvent.Complete(result);
}

void OutfitSystem::OnUpdateOutfitDye(bool isSuccessful) {
    // The answer carries only a success flag and no guid, so order of sending is what ties it to
    // its callback.
    OnOutfitDyeUpdateResponseEvent.CompleteOldest(isSuccessful);
}

void OutfitSystem::OnGetDyeRack(const DyeRack& rack) {
    auto& map = _dyeRack ? *_dyeRack : _dyeRack.emplace();
    // Merges into the stored rack without clearing it: with {3: 2, 5: 1} stored, an answer of {3:
    // 4} leaves {3: 4, 5: 1}, and the callbacks receive that merged map.
    for (const auto& [dye, count] : Net::OrEmpty(rack.Dyes))
        map.insert_or_assign(dye, count);
    OnGetDyeRackResponseEvent.Complete(map);
}

void OutfitSystem::OnGiveOutfitNotify(const OutfitInstanceData& instance) {
    // An instance already in the closet under this guid is kept, so pointers to it stay current.
    // Before the closet has loaded the notice is ignored, as creating it here would pass for a
    // full load.
    if (_playerCloset)
        _playerCloset->try_emplace(instance.Guid.value_or(""), std::make_shared<OutfitInstanceData>(instance));
}

void OutfitSystem::OnUpdateOutfitMaterialNotify(const PlayerOutfitMaterial& material) {
    // The count is a new total, not an increase: a stored 5 and a notice of 8 give 8.
    if (_outfitMaterialDatas)
        _outfitMaterialDatas->insert_or_assign(material.ItemID, material.Count);
}

} // namespace Dravik::ZQ
