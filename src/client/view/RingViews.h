#pragma once

#include "battle/state/records/WorldRecords.h"
#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>
#include <optional>

namespace Dravik::ZQ::AI::Math {
class AStar;
}

namespace Dravik::ZQ {

class PlayerControllerManager;
class RingSound;

/// Scales and places the ring's mesh, 2 x radius across, and tells the ring sound its size.
class RingDisplayController final : public Engine::Component {
public:
    /// Touches nothing when neither the centre nor the radius changed.
    void UpdateRingState(const GameCore::RingState& ringState);
    void Refresh();
    void ActiveRingMesh(bool value);

    Fix16 CurrentRadius() const { return _currentRadius; }
    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override { Refresh(); }

private:
    Engine::Ref<SceneObject> _ringDisplayObject;
    Engine::Ref<RingSound> _ringSound;
    float _ringVerticalScale = 3000;
    Fix16 _currentRadius{};
    FixVec3 _currentCenter{};
};

/// Hands the state's ring to the display each frame and switches the screen's out-of-ring effect for the spectated
/// player.
class RingStateUpdateSystem final : public ClientUpdateSystem {
public:
    static constexpr std::string_view RingEffectKey = "BattleRingEffect";

    void PostUpdateClient() override;
    void ResetClient() override;
    void Describe(Engine::Schema& schema) override;

protected:
    void GameStartInitializeInternal() override;

private:
    void ShowRingEffect(bool show);

    Engine::Ref<RingDisplayController> _ringDisplayController;
    PlayerControllerManager* _playerControllerManager = nullptr;
    std::optional<bool> _ringEffectShown;
};

/// An arrow above the local player while it stands on or outside the safe zone (during a shrink, the zone the ring
/// shrinks to), pointing along the ground toward the zone's centre.
class NavGuideController final : public ClientUpdateSystem {
public:
    NavGuideController();
    ~NavGuideController() override;

    void PreUpdateClient() override;
    /// True on the edge and outside.
    static bool IsOutOfSafeZone(const FixVec3& ringCenter, Fix16 ringRadius, const Vec3& playerPos);
    /// The zone that the arrow leads into: the target of a shrink, the current ring otherwise.
    static std::pair<FixVec3, Fix16> SafeZone(const GameCore::GameState& state);

    const Vec3& ArrowDirection() const { return _arrowDirection; }
    bool IsArrowShown() const;
    void Describe(Engine::Schema& schema) override;

private:
    void UpdateArrow(const GameCore::GameState& state);
    void HideArrow();

    Engine::Ref<SceneObject> _arrowObject;
    float _repathTime = 0.1f;
    float _arrowRotateSpeed = 0.1f;
    std::unique_ptr<AI::Math::AStar> _path;
    Vec3 _arrowDirection{0};
    float _repathTimer = 0;
    float _playerSampleDistance = 1;
    float _targetSampleDistance = 100;
    const GameCore::GameState* _pathState = nullptr;
};

} // namespace Dravik::ZQ
