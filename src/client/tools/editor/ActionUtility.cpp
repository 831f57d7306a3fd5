/*
 * Computes the path of an action's authored motions by stepping through its frame units, and
 * prepares blank action records. Both GetMotionPositions overloads share one loop and differ only
 * in how a step is turned.
 */
#include "client/tools/editor/ActionUtility.h"

#include "battle/data/ActionData.h"
#include "battle/data/GameConstants.h"

namespace Dravik::ZQ::CharacterEditor {

using namespace Gameplay::ZQ::GameData;

namespace {

template <typename Turn>
void FillPositions(std::vector<Vec3>& positions, const Vec3& startPos, const ActionUtility::MotionDatas& motionDatas,
                   float totalFrame, Turn turn) {
    positions.clear();
    positions.push_back(startPos);
    Vec3 velocity{0};
    Vec3 acceleration{0};
    const float t = static_cast<float>(GameCore::GameConstants::FrameUnitTime);
    const auto step = [t](const EditorFixVec2& value) {
        return Vec3(static_cast<float>(value.X.Source()) * t, 0, static_cast<float>(value.Y.Source()) * t);
    };
    // A motion entry takes effect on its own frame and lasts until another of its type replaces
    // it; for two of one type on the same frame, the later in the list wins. With velocity 10 and
    // acceleration 2 from frame 0, the steps are 12t, 14t and 16t, so a total of 3 gives positions
    // 0, 12t, 26t and 42t.
    for (int64_t i = 0; static_cast<float>(i) < totalFrame; ++i) {
        for (const EditorMotionData& motion : motionDatas) {
            if (motion.Frame.RawValue != i)
                continue;
            if (motion.Type == EditorMotionType::Velocity)
                velocity = step(motion.Value);
            else if (motion.Type == EditorMotionType::Acceleration)
                acceleration = step(motion.Value);
        }
        velocity += acceleration;
        // Only the step is turned, not the stored velocity; otherwise the rotation would build up
        // from frame to frame.
        positions.push_back(positions.back() + turn(velocity));
    }
}

} // namespace

void ActionUtility::GetMotionPositions(std::vector<Vec3>& positions, const Vec3& startPos,
                                       const MotionDatas& motionDatas, float totalFrame) {
    FillPositions(positions, startPos, motionDatas, totalFrame, [](const Vec3& v) { return v; });
}

void ActionUtility::GetMotionPositions(std::vector<Vec3>& positions, const Vec3& startPos,
                                       const MotionDatas& motionDatas, float totalFrame, const Quat& rotation) {
    FillPositions(positions, startPos, motionDatas, totalFrame, [&rotation](const Vec3& v) { return rotation * v; });
}

void ActionUtility::InitializeActionData(ScriptableActionData& data, ScriptableCharacterData& characterData) {
    EditorActionData& action = data.EditorData;
    // Address, pointer and ID are set together so that all parts of the link name the same
    // character.
    action.CharacterData.Address = characterData.AssetPath();
    action.CharacterData.Target = &characterData;
    action.CharacterData.TargetID = characterData.ID();
    action.HitBoxes.clear();
    action.HurtBoxes.clear();
    action.Motions.clear();
    action.ManualCancels.clear();
    action.AutoCancels.clear();
    action.Projectiles.clear();
    action.MessageFrames.clear();
    action.Effects.clear();
    action.Audios.clear();
}

} // namespace Dravik::ZQ::CharacterEditor
