#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class Camera;
class CullingGroup;
struct CullingState;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Tracks the battle's world objects as spheres and tells each its distance band from the target camera (0 nearest,
/// one more past each boundary) and whether the camera sees it. The objects decide what a band means. One per scene:
/// a newer manager destroys the object of the older one.
class CustomLODManager final : public Engine::Component {
public:
    /// What the manager tracks. The manager writes the slot index and the two reports; nothing else.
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

    static constexpr int kInitialCapacity = 100;

    CustomLODManager();
    ~CustomLODManager() override;

    /// The current manager, or null.
    static CustomLODManager* Instance() { return _instance; }

    void RegisterObject(ITrackableObject& object);
    void UnregisterObject(ITrackableObject& object);
    void UpdateBoundingSphere(ITrackableObject& object);

    Engine::Camera* TargetCamera() const;
    void SetTargetCamera(Engine::Camera* camera);
    int Count() const { return static_cast<int>(_trackedObjects.size()); }
    /// The sphere of a slot, as the manager last wrote it.
    Vec3 SphereCenter(int index) const;
    const std::vector<float>& LODDistances() const { return _lodDistances; }

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnStateChanged(int index, Engine::CullingState state);
    void OnChangeLODDistances(const std::vector<float>& distances);
    static std::vector<float> ValidDistances(const std::vector<float>& distances);

    static inline CustomLODManager* _instance = nullptr;

    std::vector<float> _lodDistances;
    Engine::Ref<Engine::Camera> _targetCamera;
    std::unique_ptr<Engine::CullingGroup> _cullingGroup;
    std::vector<ITrackableObject*> _trackedObjects;
};

} // namespace Dravik::ZQ
