#pragma once

#include "client/host/SceneSingleton.h"
#include "client/meta/PendingRequests.h"
#include "foundation/collections/OrderedMap.h"
#include "net/records/OutfitRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ {

namespace Outfit {
class OutfitAgent;
}

/// The player's cosmetics as the outfit service keeps them: the closet of owned instances, what each character (by
/// attribute id) wears in each slot, the outfit materials and the dye rack. It loads them when the lobby asks, answers
/// the screens' queries and sends the player's changes. Closet instances are shared: whoever holds one sees the dyes
/// and abilities written into it later. It lives with its scene; made before any login it sends nothing.
class OutfitSystem final : public SceneSingleton<OutfitSystem> {
public:
    using OutfitType = Net::Outfit::OutfitType;
    using OutfitInstance = std::shared_ptr<Net::Outfit::OutfitInstanceData>;
    template <typename T>
    using List = std::vector<Net::Wire<T>>;
    using CountMap = OrderedMap<int32_t, int32_t>;
    using SlotMap = OrderedMap<OutfitType, OutfitInstance>;

    OutfitSystem();
    ~OutfitSystem() override;

    /// The closet, what is worn and the materials, each with its initializer, then the dye rack.
    void SendGetOutfitData();
    /// While one of these is out, a later caller shares its answer.
    void SendGetClosetRequest(Delegate<const List<Net::Outfit::OutfitInstanceData>&> callback);
    void SendGetOutfitsInUseRequest(Delegate<const List<Net::Outfit::OutfitInUseData>&> callback);
    void SendGetOutfitMaterialRequest(Delegate<const List<Net::Outfit::PlayerOutfitMaterial>&> callback);
    void SendRerollAbilityRequest(const Net::WireString& guid,
                                  Delegate<const Net::Outfit::OutfitRerollResult&> callback);
    /// Always sent; the next answer calls every waiting callback with the whole rack.
    void SendGetDyeRackRequest(Delegate<const CountMap&> callback);
    /// Only the same request shares the answer that is awaited; another is held, sent after that answer and given
    /// its own.
    void SendSetOutfitInUseRequest(int32_t characterID, const Net::WireString& guid, Delegate<bool> callback);
    void SendUnequipOutfitRequest(int32_t characterID, OutfitType targetOutfitType, Delegate<bool> callback);
    /// Always sent; each answer is the oldest update's.
    void SendUpdateOutfitDyeRequest(const Net::WireString& guid, const std::vector<int32_t>& dyeIDs,
                                    Delegate<bool> callback);
    /// At once when the closet and what is worn have loaded, else once both have.
    void AddOnOutfitDataInitializedEvent(Delegate<> onInitialized);

    bool IsInitialized() const { return _playerCloset && _playerOutfitInUseGuids; }
    /// Every closet instance, in closet order.
    std::vector<OutfitInstance> PlayerCloset() const;
    bool TryGetOutfitInstance(const std::string& guid, OutfitInstance& instance) const;
    bool TryGetOutfitInstanceInUse(int32_t characterID, OutfitType outfitType, OutfitInstance& instance) const;
    /// By character, the worn slots in slot order; empty before loading.
    OrderedMap<int32_t, SlotMap> GetAllOutfitInstanceInUse() const;
    int32_t TryGetOutfitMaterialCount(int32_t materialID) const;
    int32_t GetDyeCount(int32_t parserID) const;

    void ClosetInitialize(const List<Net::Outfit::OutfitInstanceData>& instances);
    void OutfitInUseInitialize(const List<Net::Outfit::OutfitInUseData>& inUse);
    void OutfitMaterialInitialize(const List<Net::Outfit::PlayerOutfitMaterial>& materials);

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    using SetKey = std::pair<int32_t, Net::WireString>;
    using UnequipKey = std::pair<int32_t, OutfitType>;

    void CheckInitializeEvent();
    void StoreInUse(int32_t characterID, OutfitType type, const std::string& guid);
    void OnGetOutfitsInUse(const List<Net::Outfit::OutfitInUseData>& inUse);
    void OnGetCloset(const List<Net::Outfit::OutfitInstanceData>& instances);
    void OnGetOutfitMaterial(const List<Net::Outfit::PlayerOutfitMaterial>& materials);
    void OnSetOutfitInUse(const Net::Outfit::SetOutfitInUseResult& result);
    void OnUnequipOutfit(const Net::Outfit::SetOutfitInUseResult& result);
    void OnRerollAbility(const Net::Outfit::OutfitRerollResult& result);
    void OnUpdateOutfitDye(bool isSuccessful);
    void OnGetDyeRack(const Net::Outfit::DyeRack& rack);
    void OnGiveOutfitNotify(const Net::Outfit::OutfitInstanceData& instance);
    void OnUpdateOutfitMaterialNotify(const Net::Outfit::PlayerOutfitMaterial& material);

    std::unique_ptr<Outfit::OutfitAgent> _outfitAgent;
    PendingCallbacks<const List<Net::Outfit::OutfitInUseData>&> OnGetOutfitsInUseResponseEvent;
    HeldRequests<SetKey, bool> OnSetOutfitInUseResponseEvent;
    HeldRequests<UnequipKey, bool> OnUnequipOutfitResponseEvent;
    PendingCallbacks<const List<Net::Outfit::OutfitInstanceData>&> OnGetClosetResponseEvent;
    PendingCallbacks<const Net::Outfit::OutfitRerollResult&> OnRerollAbilityResponseEvent;
    PendingCallbacks<const List<Net::Outfit::PlayerOutfitMaterial>&> OnGetOutfitMaterialResponseEvent;
    PendingCallbacks<bool> OnOutfitDyeUpdateResponseEvent;
    PendingCallbacks<const CountMap&> OnGetDyeRackResponseEvent;
    std::optional<OrderedMap<int32_t, OrderedMap<OutfitType, std::string>>> _playerOutfitInUseGuids;
    std::optional<OrderedMap<std::string, OutfitInstance>> _playerCloset;
    std::optional<CountMap> _outfitMaterialDatas;
    std::optional<CountMap> _dyeRack;
    std::vector<Delegate<>> OnDataInitializedEvent;
};

} // namespace Dravik::ZQ
