#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Dravik::ZQ::CharacterEditor {

/// How an action's authored motion moves a character or a projectile, without the simulation: one position per
/// frame unit.
class ActionUtility final {
public:
    using MotionDatas = std::vector<Gameplay::ZQ::GameData::EditorMotionData>;

    ActionUtility() = delete;

    /// Refills `positions` with `startPos` and then one entry after each frame unit below `totalFrame`: entry k is the
    /// position after k frame units. Authored X moves along X and Y along Z; nothing moves vertically.
    static void GetMotionPositions(std::vector<Vec3>& positions, const Vec3& startPos, const MotionDatas& motionDatas,
                                   float totalFrame);
    /// The same with every step turned by `rotation` before it is added.
    static void GetMotionPositions(std::vector<Vec3>& positions, const Vec3& startPos, const MotionDatas& motionDatas,
                                   float totalFrame, const Quat& rotation);
    /// A new action record of the character, with every list empty; other fields stay.
    static void InitializeActionData(Gameplay::ZQ::GameData::ScriptableActionData& data,
                                     Gameplay::ZQ::GameData::ScriptableCharacterData& characterData);
};

} // namespace Dravik::ZQ::CharacterEditor
