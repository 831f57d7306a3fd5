#include "client/meta/LobbyFeaturesModule.h"

#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/broadcast/BroadcastSystem.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/luckybag/ChargeSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/party/NewTeamSystem.h"
#include "client/meta/salon/SalonSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterLobbyFeatures(Engine::TypeRegistry& types) {
    types.Add<FriendSystem, BroadcastSystem, SalonSystem, OutfitSystem, BattleItemSystem, FeatureUnlockSystem,
              NewTeamSystem>();
    types.Add<BillingSystem, LuckyBagSystem, ChargeSystem>();
}

} // namespace Dravik::ZQ
