#pragma once

#include "battle/data/RecordDeclarations.h"
#include "foundation/text/EnumNames.h"

// The enumerations of authoring records are those of the battle, member for member and value for value, so content
// names them alike and conversion copies the number. They are only declared here: a file that reads one by its name or
// compares with a value includes the battle record's header.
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

template <typename... Enums>
struct EnumerationList {};
using AuthoringEnumerations =
    EnumerationList<EditorActionFlags, EditorMotionSource, EditorHitFlags, EditorHitDetectFlags, EditorAttackAttributes,
                    EditorHurtFlags, EditorMotionType, EditorManualCancelCondition, EditorAutoCancelCondition,
                    EditorCompositeButtonCode, EditorActionBuffFlags, EditorButtonActionCode, EditorBrainTypeCode,
                    EditorBuffDetachCondition, EditorBuffInstructionType, EditorBuffParamType,
                    EditorForceFieldShapeType, EditorForceFieldType, EditorOnHitActionType, EditorItemEffectType,
                    EditorButtonTriggerType, EditorJoystickQuadrant, EditorObstacleFlags, EditorTriggerType,
                    EditorTriggerCondition, EditorTriggerEffect, EditorReflectedAction>;

/// Whether every enumeration above has its names here, as a reader of authoring records needs: content names the
/// values, and a file that sees only the declarations would read none of them. Such a reader includes every record's
/// header.
template <typename... Enums>
constexpr bool AllNamed(EnumerationList<Enums...>) {
    return (NamedEnum<Enums> && ...);
}

} // namespace Dravik::Gameplay::ZQ::GameData
