/*
 * Names the classes of the battle's world views to the engine's type registry in one variadic
 * call, and keeps no state of its own.
 */
#include "client/view/WorldViewModule.h"

#include "client/settings/CustomLODManager.h"
#include "client/view/ForceFieldViews.h"
#include "client/view/InteractViews.h"
#include "client/view/JudgeBoxViews.h"
#include "client/view/LockController.h"
#include "client/view/LootItemViews.h"
#include "client/view/MapAreaViews.h"
#include "client/view/ObstaclePreview.h"
#include "client/view/ObstacleViews.h"
#include "client/view/PointDataHolders.h"
#include "client/view/ProjectileViews.h"
#include "client/view/RingShrinkingSimulator.h"
#include "client/view/RingViews.h"
#include "client/view/SoulViews.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterWorldViews(Engine::TypeRegistry& types) {
    // Each class is a template argument, so its header has to be among the includes above; a new
    // view class takes both an include and an entry in this list. The function returns nothing,
    // and its one effect is on the `types` that the caller passes in.
    types.Add<CustomLODManager, ProjectileObj, ProjectileManager, ProjectileEventHandler, ObstacleObj, ObstacleManager,
              ObstacleEventHandler, LootItemObj, LootItemManager, LootItemEventHandler, TreasureObj,
              TreasureItemManager, TreasureEventHandler, ForceFieldObj, ForceFieldManager, ForceFieldEventHandler,
              WallObj, WallManager, RingDisplayController, RingStateUpdateSystem, NavGuideController, AreaObjectManager,
              AreaObjectGroup, MapAreaSubSystem, SoulObj, SoulManager, SoulEventHandler, FollowingSoulController,
              ClientInteractTrigger, ResurrectPointObj, InteractPointManager, PreviewManager,
              ObstaclePreviewUpdateSystem, JudgeBox, JudgeBoxManager, LockController, RingShrinkingSimulator>();
}

} // namespace Dravik::ZQ
