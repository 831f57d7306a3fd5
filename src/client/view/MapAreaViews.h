#pragma once

#include "client/host/SceneSingleton.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/math/Curve.h"
#include "math/AABBTree.h"
#include "math/FixAABB3D.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
struct EditorMapData;
struct MapAreaData;
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {

class GlobalShaderCtrl;
class ShaderProfile;

/// Where a position stands against an area: inside it, near it (inside its widened bounds only) or away.
enum class AreaStatusCode : int32_t { In = 0, PrepareIn = 1, Out = 2 };

/// In and near both show the area.
inline bool CanVisable(AreaStatusCode code) {
    return code != AreaStatusCode::Out;
}

struct AreaStatusChangeEvent {
    int32_t ID = 0;
    AreaStatusCode Status = AreaStatusCode::In;
};

/// The payload of a leaf of the area tree: the area's id and its own box. Inner nodes carry no area.
struct AreaNodeData {
    int32_t Index = -1;
    FixBound3D InAreaBounds{};

    bool IsValid() const { return Index >= 0; }
    void SetValid(bool isValid) {
        if (!isValid)
            Index = -1;
    }
    AreaNodeData Merge(const AreaNodeData& /*other*/) const { return {}; }
};

/// When each area that has become `Out` is to be hidden, in seconds of game time.
class InvisibleTimeManager {
public:
    /// An area that already waits keeps its earlier time.
    void Add(int32_t areaID, float delay);
    void Remove(int32_t areaID) { _outTime.erase(areaID); }
    void Update();
    void Clear();
    const std::vector<int32_t>& InvisibleAreaIDs() const { return _invisibleAreaIDs; }

private:
    std::map<int32_t, float> _outTime;
    std::vector<int32_t> _invisibleAreaIDs;
};

/// What belongs to one area and is shown and hidden with it.
class IAreaObject {
public:
    virtual ~IAreaObject() = default;
    virtual int32_t AreaID() const = 0;
    virtual void SetVisable(bool value) = 0;
};

/// The scene objects of every area, by area id.
class AreaObjectManager final : public SceneSingleton<AreaObjectManager> {
public:
    class Area {
    public:
        void SetVisable(bool value);
        bool Visable() const { return _visable; }
        void Add(IAreaObject& object);
        void Remove(IAreaObject& object);

    private:
        std::vector<IAreaObject*> _objects;
        bool _visable = false;
    };

    Area& GetOrCreateArea(int32_t id);
    void Register(IAreaObject& object);
    void Unregister(IAreaObject& object);
    void SetVisable(int32_t areaID, bool value) { GetOrCreateArea(areaID).SetVisable(value); }
    void SetAllVisible(bool value);
    /// False for an area that was never made.
    bool IsVisable(int32_t areaID) const;

private:
    std::map<int32_t, Area> _areas;
};

/// Puts scene objects of the map's art into one area.
class AreaObjectGroup final : public Engine::Component, public IAreaObject {
public:
    int32_t AreaID() const override { return _areaID; }
    void SetVisable(bool value) override;
    bool Visable() const { return _visable; }
    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    int32_t _areaID = 0;
    bool _visable = false;
    std::vector<Engine::Ref<SceneObject>> _areaObjects;
    bool _registered = false;
};

/// Finds the areas that the spectated player stands in or near, shows their objects, hides them a while after the
/// player has left, and blends the look to the area the player is inside. The outdoor space is the area -1.
class MapAreaSubSystem final : public ClientUpdateSystem {
public:
    static constexpr int32_t DefaultAreaID = -1;

    MapAreaSubSystem();

    void ResetClient() override;
    void PostUpdateClient() override;

    void UpdateAreaStatus();
    void UpdateInvisibleTime();
    /// Whether the position is inside some indoor area's own box.
    bool CheckArea(const FixVec3& position);
    /// Returns whether the status changed.
    bool SetStatus(int32_t id, AreaStatusCode value);
    void SetStatusAndQueueEvent(int32_t id, AreaStatusCode value);
    /// `Out` for an area that never had a status.
    AreaStatusCode StatusOf(int32_t id) const;
    void ForceToArea(int32_t areaID);
    void Revert();
    void NormalStage();

    const ShaderProfile* CurrentProfile() const;
    void Describe(Engine::Schema& schema) override;

protected:
    void GameStartInitializeInternal() override;

private:
    const Gameplay::ZQ::GameData::EditorMapData* TryGetMap();
    const Gameplay::ZQ::GameData::MapAreaData* TryGetMapArea(int32_t areaID);
    const Curve& GetCurve(int32_t areaID) const { return areaID == DefaultAreaID ? _outdoorCurve : _indoorCurve; }
    void SetShader(const Gameplay::ZQ::GameData::MapAreaData& area);
    void HandleEvent(std::deque<AreaStatusChangeEvent>& queue);
    bool IsOutDoorVisable() const;
    GlobalShaderCtrl* ShaderCtrl();
    std::deque<AreaStatusChangeEvent>& Queue(AreaStatusCode code) { return _events[static_cast<size_t>(code)]; }

    Engine::Ref<GlobalShaderCtrl> _shaderCtrl;
    Curve _indoorCurve;
    Curve _outdoorCurve;
    float _invisibleDelay = 1.0f;
    std::map<int32_t, AreaStatusCode> _areas;
    std::map<int32_t, AreaStatusCode> _frameCache;
    std::array<std::deque<AreaStatusChangeEvent>, 3> _events;
    AABBTree<FixAABB3D, AreaNodeData> _areaTree{32, false};
    std::vector<int32_t> _inStack;
    std::vector<int32_t> _outStack;
    InvisibleTimeManager _invisibleTimeManager;
};

} // namespace Dravik::ZQ
