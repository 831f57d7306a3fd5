#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "foundation/events/Event.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class Camera;
class CullingGroup;
struct CullingState;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Tells of every tracked world object how far it is from the target camera, in bands, and whether the camera sees
/// it. The band boundaries come from the quality level and follow its changes; each object decides what a band means.
/// The newest manager replaces an older one.
class CustomLODManager final : public Component {
public:
    /// What the manager tracks: a sphere, and the slot it holds while registered.
    class ITrackableObject {
    public:
        virtual ~ITrackableObject() = default;
        virtual int Index() const = 0;
        virtual void SetIndex(int index) = 0;
        virtual void SetDistanceBand(int band) = 0;
        virtual void SetVisible(bool visible) = 0;
        virtual Vec3 Position() const = 0;
        virtual float BoundRadius() const = 0;
    };

    static constexpr size_t InitialCapacity = 100;
    /// Used when the quality level gives fewer than four boundaries.
    static const std::vector<float>& DefaultDistances();

    CustomLODManager();
    ~CustomLODManager() override;

    static CustomLODManager* Instance() { return _instance.Get(); }

    void RegisterObject(ITrackableObject& object);
    /// Moves the last object into the freed slot. Nothing happens once the manager has been destroyed.
    void UnregisterObject(ITrackableObject& object);
    void UpdateBoundingSphere(ITrackableObject& object);

    Engine::Camera* TargetCamera() const;
    void SetTargetCamera(Engine::Camera* camera);

    const std::vector<float>& LODDistances() const { return _lodDistances; }
    int Count() const { return _count; }
    size_t Capacity() const { return _trackedObjects.size(); }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnChangeLODDistances(const std::vector<float>& distances);
    void OnStateChanged(int index, Engine::CullingState state);
    void EnsureCapacity(size_t needed);

    static inline Ref<CustomLODManager> _instance;

    std::vector<float> _lodDistances;
    Ref<Engine::Camera> _targetCamera;
    std::unique_ptr<Engine::CullingGroup> _cullingGroup;
    std::vector<ITrackableObject*> _trackedObjects;
    int _count = 0;
    Event<const std::vector<float>&>::Handler _distancesHandler;
    bool _isListening = false;
};

using ITrackableObject = CustomLODManager::ITrackableObject;

/// A point that its owner moves about to ask whether a spot is near and in view.
class DummyLOD final : public Component, public ITrackableObject {
public:
    void UpdatePosition(const Vec3& position);
    int DistanceBand() const { return _distanceBand; }
    bool IsVisible() const { return _visible; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    void SetDistanceBand(int band) override { _distanceBand = band; }
    void SetVisible(bool visible) override { _visible = visible; }
    Vec3 Position() const override;
    float BoundRadius() const override { return _boundRadius; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    float _boundRadius = 1;
    int _index = -1;
    int _distanceBand = 0;
    bool _visible = false;
    bool _isRegistered = false;
};

/// Sets its camera's culling distance of each listed layer; the others keep theirs.
class LayerCullDistances final : public Component {
public:
    struct LayerCullData {
        std::string LayerName;
        float Distance = 0;

        void Describe(Schema& schema);
    };

    void SetLayerCullDistances(std::vector<LayerCullData> datas);

    void Describe(Schema& schema) override;

private:
    void Start() override { Apply(); }
    void Apply();

    std::vector<LayerCullData> _datas;
    Ref<Engine::Camera> _target;
};

} // namespace Dravik::ZQ
