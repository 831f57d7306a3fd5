#include "client/screens/lobby/LobbyMapLoadHelper.h"

#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/outfit/OutfitExchangeData.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/salon/CharacterShowManager.h"
#include "client/salon/SalonCameraManager.h"
#include "client/session/steps/BattleMapLoadHelper.h"
#include "engine/assets/Schema.h"

namespace Dravik::ZQ {

void LobbyMapLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_mapName", _mapName)("_characterShowName", _characterShowName);
}

Routine LobbyMapLoadHelper::PostloadHandler() {
    co_yield LoadMapScene(_mapName);
    // The party room, the item sets and the outfits all read the lobby's character, so it is settled whether or
    // not the map brings a salon to walk in.
    if (const auto lobby = ZQLobbySystem::Instance())
        lobby->InitCharacter();
    Engine::Scene* showScene = Scenes::Find(_characterShowName);
    auto* cameras = Scenes::FindComponent<SalonCameraManager>(Engine::Inactive::Include);
    if (auto* show = Scenes::FindComponent<CharacterShowManager>(Engine::Inactive::Include); show && showScene)
        show->Initialize(showScene, cameras);
    if (const auto items = BattleItemSystem::Existing())
        items->SendGetAllData();
    if (const auto outfits = OutfitSystem::Existing()) {
        outfits->SendGetOutfitData();
        // What each character wears goes to the battle scene once the closet and the worn outfits are in.
        outfits->AddOnOutfitDataInitializedEvent(Delegate<>([] { OutfitExchangeData::SetExchangeData(); }));
    }
    if (const auto unlocks = FeatureUnlockSystem::Instance())
        unlocks->SendGetUnlockedFeatureData();
}

} // namespace Dravik::ZQ
