#pragma once

#include "battle/state/GameState.h"
#include "client/assets/pools/ReusePools.h"
#include "engine/math/Color.h"
#include "foundation/messaging/Subscription.h"

#include <map>
#include <utility>
#include <vector>

namespace Dravik::Engine {
class MeshRenderer;
class SphereCollider;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class BattleManager;
class PlayerControllerManager;

/// One sphere of the hit-box display, shown while its interval of the action runs.
class JudgeBox final : public Engine::Component {
public:
    /// Leaves the sphere as it was when its interval ended before `currentFrame`.
    void SetBox(Color color, int64_t actionStartFrame, int64_t duration, int64_t currentFrame, float radius,
                const Vec3& position, SceneObject& parent);
    /// Shows the sphere once its interval has begun; true once it has passed its end.
    bool UpdateBox(int64_t frame);

    int64_t StartFrame() const { return _startFrame; }
    int64_t FinalFrame() const { return _finalFrame; }

protected:
    void OnEnabled() override;

private:
    float _baseRadius = 0.5f;
    int64_t _startFrame = 0;
    int64_t _finalFrame = 0;
};

/// A developer aid: the hit and hurt spheres of the current action of every player near the local one, switched on
/// and off by the GM panel's command.
class JudgeBoxManager final : public Engine::Component {
public:
    void SwitchOnOff();
    void CheckJudgeBoxes();
    void UpdateBoxes(const GameCore::GameState& gameState);
    void SetJudgeBoxes(int32_t playerIndex, SceneObject& playerTransform, const GameCore::ActionState& actionState);
    void DisableJudgeBox(int32_t playerIndex);
    void SwitchOffJudgeBoxes();

    bool IsOn() const { return _isOn; }
    /// The spheres kept for the player: hit, then hurt.
    std::pair<int, int> BoxCount(int32_t playerIndex) const;
    int ActiveBoxCount(int32_t playerIndex) const;
    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    using Boxes = std::vector<JudgeBox*>;

    void SetList(Boxes& boxes, const std::vector<std::pair<GameCore::FrameInterval, std::pair<float, Vec3>>>& entries,
                 Color color, const GameCore::ActionState& actionState, SceneObject& parent);
    PlayerControllerManager* Players();

    Engine::Ref<ObjectReusePool> _judgeBoxPool;
    Engine::Ref<BattleManager> _battleManager;
    Engine::Ref<PlayerControllerManager> _playerControllerManager;
    float _range = 50;
    Color _hitBoxColor{1, 0.2f, 0.2f, 0.45f};
    Color _hurtBoxColor{0.2f, 0.6f, 1, 0.35f};
    bool _isOn = false;
    float _sqrtRange = 2500;
    std::map<int32_t, std::pair<Boxes, Boxes>> _judgeBoxTable;
    std::map<int32_t, int32_t> _currentActionID;
    bool _subscribed = false;

    Subscription _switchOnOffSubscription;
};

} // namespace Dravik::ZQ
