#include "client/screens/lobby/LobbyMapLoadHelper.h"

#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/rendering/GlobalShaderCtrl.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/SalonEntranceManager.h"
#include "client/salon/SalonManager.h"
#include "client/services/ServicesContainer.h"
#include "client/session/steps/BattleMapLoadHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/render/post/PostVolume.h"

namespace Dravik::ZQ {

void LobbyMapLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_mapName", _mapName)("_characterShowName", _characterShowName);
}

namespace {

/// The first enabled component of that kind whose object belongs to `scene`.
template <typename T>
T* FirstIn(Engine::Scene* scene) {
    if (!scene)
        return nullptr;
    for (T* found : Scenes::FindComponents<T>(Engine::Inactive::Include))
        if (found->Owner().OwningScene() == scene)
            return found;
    return nullptr;
}

/// Starts the salon in its map and the showcase beside it, when the map brings a salon.
void StartSalon(Engine::Scene* salonMap, Engine::Scene* showScene) {
    auto* salon = Scenes::FindComponent<SalonManager>(Engine::Inactive::Include);
    if (!salon)
        return;
    const auto* entrances = Scenes::FindComponent<SalonEntranceManager>(Engine::Inactive::Include);
    const Vec3 entrancePoint = entrances ? entrances->Next() : Vec3(0);
    const ServicesContainer* services = ServicesContainer::Existing();
    salon->Initialize(services ? services->PlayerID() : 0, entrancePoint, salonMap, FirstIn<GlobalShaderCtrl>(salonMap),
                      FirstIn<Engine::PostVolume>(salonMap));
    if (auto* show = Scenes::FindComponent<CharacterShowManager>(Engine::Inactive::Include); show && showScene)
        show->Initialize(showScene, salon->ShowcaseCamera());
}

} // namespace

Routine LobbyMapLoadHelper::PostloadHandler() {
    co_yield LoadMapScene(_mapName);
    // The party room, the item sets and the outfits all read the lobby's character, so it is settled whether or
    // not the map brings a salon to walk in.
    if (const auto lobby = ZQLobbySystem::Instance())
        lobby->InitCharacter();
    StartSalon(Scenes::Find(_mapName), Scenes::Find(_characterShowName));
    if (const auto items = BattleItemSystem::Existing())
        items->SendGetAllData();
    if (const auto outfits = OutfitSystem::Existing()) {
        outfits->SendGetOutfitData();
        // Without a salon, which publishes them itself once they are in, what each character wears still goes to
        // the battle scene.
        if (!Scenes::FindComponent<SalonManager>(Engine::Inactive::Include))
            outfits->AddOnOutfitDataInitializedEvent(Delegate<>([] { OutfitExchangeData::SetExchangeData(); }));
    }
    if (const auto unlocks = FeatureUnlockSystem::Instance())
        unlocks->SendGetUnlockedFeatureData();
}

} // namespace Dravik::ZQ
