#pragma once

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"

// The enumerations of authoring records are those of the battle, member for member and value for value, so content
// names them alike and conversion copies the number.
namespace Dravik::Gameplay::ZQ::GameData {

namespace GameCore = ::Dravik::ZQ::GameCore;

using EditorActionFlags = GameCore::ActionFlags;
using EditorMotionSource = GameCore::MotionSource;
using EditorHitFlags = GameCore::HitFlags;
using EditorHitDetectFlags = GameCore::HitDetectFlags;
using EditorAttackAttributes = GameCore::AttackAttributes;
using EditorHurtFlags = GameCore::HurtFlags;
using EditorMotionType = GameCore::MotionType;
using EditorManualCancelCondition = GameCore::ManualCancelCondition;
using EditorAutoCancelCondition = GameCore::AutoCancelCondition;
using EditorCompositeButtonCode = GameCore::CompositeButtonCode;
using EditorActionBuffFlags = GameCore::ActionBuffFlags;
using EditorButtonActionCode = GameCore::ButtonActionCode;
using EditorBrainTypeCode = GameCore::BrainTypeCode;
using EditorBuffDetachCondition = GameCore::BuffDetachCondition;
using EditorBuffInstructionType = GameCore::BuffInstructionType;
using EditorBuffParamType = GameCore::BuffParamType;
using EditorForceFieldShapeType = GameCore::ForceFieldShapeType;
using EditorForceFieldType = GameCore::ForceFieldType;
using EditorOnHitActionType = GameCore::OnHitActionType;
using EditorItemEffectType = GameCore::ItemEffectType;
using EditorButtonTriggerType = GameCore::ButtonTriggerType;
using EditorJoystickQuadrant = GameCore::JoystickQuadrant;
using EditorObstacleFlags = GameCore::ObstacleFlags;
using EditorTriggerType = GameCore::TriggerType;
using EditorTriggerCondition = GameCore::TriggerCondition;
using EditorTriggerEffect = GameCore::TriggerEffect;
using EditorReflectedAction = GameCore::ReflectedAction;

} // namespace Dravik::Gameplay::ZQ::GameData
