#pragma once

#include "design/gamedata/AssetReferences.h"
#include "design/gamedata/AuthoringEnums.h"
#include "design/gamedata/AuthoringValues.h"
#include "design/gamedata/MarkRecords.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the authoring records of the game data assets share: the asset classes they refer to.
namespace Dravik::Gameplay::ZQ::GameData {

class ScriptableAIActionData;
class ScriptableAIBrainData;
class ScriptableAIModeData;
class ScriptableAccessoryData;
class ScriptableActionData;
class ScriptableBehaviorTreeData;
class ScriptableBuffData;
class ScriptableCancelList;
class ScriptableCharacterData;
class ScriptableDotData;
class ScriptableDyeData;
class ScriptableForceFieldData;
class ScriptableGamePreset;
class ScriptableGameplaySetting;
class ScriptableHitData;
class ScriptableItemData;
class ScriptableItemUpgradeMaterialData;
class ScriptableLootItemData;
class ScriptableMapData;
class ScriptableMoveData;
class ScriptableObstacleData;
class ScriptableObstacleTriggerData;
class ScriptableOutfitData;
class ScriptableProjectileData;
class ScriptableTreasureData;

/// Any game data asset, for a buff parameter that names a buff or a projectile.
using AnyGameDataReference = OptionalDataReference<BaseScriptableGameData>;

} // namespace Dravik::Gameplay::ZQ::GameData
