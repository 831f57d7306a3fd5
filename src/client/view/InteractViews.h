#pragma once

#include "battle/state/GameState.h"
#include "battle/state/events/WorldEvents.h"
#include "client/view/TrackableObjectBase.h"
#include "client/view/WorldViewCommon.h"
#include "foundation/events/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class Renderer;
class SphereCollider;
class Template;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

template <typename T>
class AssetReferenceBase;

/// The client's stand for one interact point: its flags as the battle has them, and plain events for what happens
/// there.
class ClientInteractTrigger final : public Engine::Component {
public:
    bool IsOpen = false;
    bool IsOccupied = false;
    GameCore::InteractTargetType TargetType{};
    Event<> OnStartInteract;
    Event<> OnInteractSuccess;
    Event<> OnInteractFail;
    Event<> OnReopenInteract;
    Event<bool> OnSetProximity;

    void SetTrigger(const GameCore::InteractPointEntity& interactPoint);
    void StartInteract() { OnStartInteract(); }
    void InteractSuccess() { OnInteractSuccess(); }
    void InteractFail() { OnInteractFail(); }
    void ReopenInteractPoint() { OnReopenInteract(); }
    bool HasPlayerInRange() const { return _hasPlayerInRange; }
    /// Raises `OnSetProximity` on a change only.
    void SetHasPlayerInRange(bool value);
    float Radius() const { return _radius; }
    void Clear();

private:
    bool _hasPlayerInRange = false;
    float _radius = 0;
};

/// The model of a resurrect point: a clock that turns back while someone resurrects there.
class ResurrectPointObj final : public TrackableObjectBase {
public:
    void StartResurrect();
    void ResurrectSuccess();
    void ResurrectFail();
    void ReopenResurrectPoint();
    void SetProximity(bool playerInRange);
    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void UpdateModelVisible() override;

private:
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);

    Engine::Ref<Engine::AnimStateMachine> _animState;
    float _clockNormalSpeed = 1;
    float _clockReverseSpeed = -3;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
};

/// Keeps one trigger per interact point of the battle, mirrors each point's flags into it, and places the model of
/// every resurrect point.
class InteractPointManager final : public Engine::Component {
public:
    int32_t MapID = -1;

    InteractPointManager();
    ~InteractPointManager() override;

    void UpdateInteractPoint(const GameCore::DynamicEntityStore<GameCore::InteractPointEntity>& interactPoints);
    void InitInteractPoint(const GameCore::DynamicEntityStore<GameCore::InteractPointEntity>& interactPoints);
    /// What the interact button shows for the local player at that point; true when it may interact.
    bool CheckInteractable(int32_t localPlayerID, const GameCore::GameState& state,
                           GameCore::Entity interactTargetEntity, GameCore::InteractTargetType& targetType,
                           GameCore::NotInteractableReason& intaractResult, int32_t& cooldownFrame) const;
    static bool CheckCooldown(const GameCore::DynamicEntityStore<GameCore::InteractPointCooldown>& cooldownDatas,
                              int32_t playerIndex, GameCore::Entity interactPointEntity, int32_t& cooldownFrame);
    void PlayInteractEvent(const GameCore::InteractEvent& interactEvent);
    void Clear();

    ClientInteractTrigger* Find(GameCore::Entity entity) const;
    bool IsInitialized() const { return _initialized; }
    int ResurrectPointCount() const { return static_cast<int>(_resurrectPoints.size()); }
    void Describe(Engine::Schema& schema) override;

private:
    void LoadResurrectPoint(ClientInteractTrigger& trigger, int32_t mapDataIndex);

    Engine::Ref<ClientInteractTrigger> _interactTrigger;
    bool _initialized = false;
    std::map<GameCore::Entity, ClientInteractTrigger*, EntityLess> _clientEntityObject;
    std::unique_ptr<AssetReferenceBase<Engine::Template>> _resurrectPointReference;
    std::vector<Engine::Ref<ResurrectPointObj>> _resurrectPoints;
};

} // namespace Dravik::ZQ
