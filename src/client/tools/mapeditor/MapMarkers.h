#pragma once

#include "client/effects/AssetReferenceEffectPack.h"
#include "client/host/ClientNames.h"
#include "client/tools/mapeditor/MapEditorData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"

#include <functional>
#include <vector>

namespace Dravik::Engine {
class BoxCollider;
}

namespace Dravik::Gameplay::ZQ::GameData {
struct EditorResurrectPoint;
}

namespace Dravik::ZQ::MapEditor {

/// The world rotation of a yaw in radians: a turn about the vertical axis.
Quat YawRotation(float rotationY);

/// Reports once per frame that its object was moved, turned, scaled or re-parented, with the index its owner gave it.
class TransformChangedManager final : public Component {
public:
    Event<int32_t> OnTransformChangedEvent;

    int32_t Index() const { return _index; }
    void SetIndex(int32_t index) { _index = index; }
    void ClearChangeEvent() { OnTransformChangedEvent.Clear(); }

    void Describe(Schema& schema) override;

protected:
    void Update() override;

private:
    int32_t _index = 0;
};

/// A box as a box marker shows it. `Size` holds full edge lengths, twice an authoring box's extent.
struct BoxSetting {
    Vec3 Position{0};
    float RotationY = 0;
    Vec3 Center{0};
    Vec3 Size{0};
};

/// Stands for one position of a map record, optionally with an effect on it.
class MapPointProjector final : public Component {
public:
    TransformChangedManager* GetTransformChangedManager() const { return _transformChangedManager; }
    void SetPoint(int32_t index, const Vec3& position, bool isPlayEffect);
    void Rotate(float rotationY);

    int32_t Index() const { return _index; }
    /// The handle of the live effect, 0 when none.
    int32_t LastEffectID() const { return _lastEffectID; }

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void DrawDebug() override;

private:
    void StartEffect();
    void StopEffect();

    int32_t _index = 0;
    Ref<TransformChangedManager> _transformChangedManager;
    /// May be left without an address.
    AssetReferenceEffectPack _effectPack;
    float _scale = 2;
    int32_t _lastEffectID = 0;
    bool _isPlayEffect = false;
};

/// Stands for one rotated box, held by a box collider that the designer edits. While the collider differs from the
/// box last set, its change is reported every frame.
class MapBoxProjector final : public Component {
public:
    Event<int32_t> OnBoxCenterChangeEvent;
    Event<int32_t> OnBoxSizeChangeEvent;

    TransformChangedManager* GetTransformChangedManager() const { return _transformChangedManager; }
    Engine::BoxCollider* BoxCollider() const { return _boxCollider; }
    void SetBox(int32_t index, const BoxSetting& boxSetting);
    void Rotate(float rotationY);

    int32_t Index() const { return _index; }

    void Describe(Schema& schema) override;

protected:
    void Update() override;
    void DrawDebug() override;

private:
    int32_t _index = 0;
    Ref<TransformChangedManager> _transformChangedManager;
    Ref<Engine::BoxCollider> _boxCollider;
    Vec3 _center{0};
    Vec3 _size{0};
};

/// Stands for one circle on the ground.
class MapAreaProjector final : public Component {
public:
    TransformChangedManager* GetTransformChangedManager() const { return _transformChangedManager; }
    void SetArea(int32_t index, const AreaSetting& areaSetting);

    int32_t Index() const { return _index; }
    float Radius() const { return _radius; }
    const Color& AreaColor() const { return _color; }

    void Describe(Schema& schema) override;

protected:
    void DrawDebug() override;

private:
    int32_t _index = 0;
    Ref<TransformChangedManager> _transformChangedManager;
    float _radius = 0;
    Color _color{1, 1, 1, 1};
};

} // namespace Dravik::ZQ::MapEditor

namespace Dravik::ZQ {

class ObjectReusePool;

namespace MapEditor {

/// Stands for one resurrect point: its activation position, its clock model and its resurrect positions with their
/// yaws. The owner calls `OnSpawn` after taking it from a pool and `OnDespawn` before returning it.
class ResurrectTemplate final : public Component {
public:
    /// The point's own index and the index of the resurrect position that moved.
    using ResurrectChanged = std::function<void(int32_t index, int32_t positionIndex)>;

    std::vector<Ref<MapPointProjector>> ResurrectPositions;

    SceneObject* ResurrectModel() const;
    SceneObject* ActivationPosition() const;
    int32_t Index() const { return _index; }

    void SetData(int32_t index, const Gameplay::ZQ::GameData::EditorResurrectPoint& resurrectPoint);
    void OnSpawn(Event<int32_t>::Handler onModelChangedEvent, Event<int32_t>::Handler onActivationChangeEvent,
                 ResurrectChanged onResurrectTransformChangedEvent);
    void OnDespawn();
    void OnResurrectTransformChanged(int32_t index);

    void Describe(Schema& schema) override;

private:
    void Release(MapPointProjector& marker);

    int32_t _index = 0;
    Ref<TransformChangedManager> _resurrectModel;
    Ref<MapPointProjector> _activationPosition;
    Ref<ObjectReusePool> _resurrectPositionPool;
    ResurrectChanged _onResurrectTransformChangedEvent;
};

} // namespace MapEditor
} // namespace Dravik::ZQ
