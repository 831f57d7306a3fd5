#pragma once

#include "battle/data/FrameCounter.h"
#include "client/host/ClientNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "foundation/events/Trackable.h"
#include "math/Fix16.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableObstacleTriggerData;
class ScriptableProjectileData;
struct EditorMotionData;
struct EditorTransform;
struct EditorTriggerObstacleSpawnData;
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {
class ObjectReusePool;
class ObstacleManager;
class ObstacleObj;
class ProjectileManager;
class ProjectileObj;
} // namespace Dravik::ZQ

namespace Dravik::ZQ::MapEditor {

class ChildProjectileMovement;
class MapPointProjector;
class TransformChangedManager;
struct ObstaclePack;

using TriggerData = Gameplay::ZQ::GameData::ScriptableObstacleTriggerData;
using TriggerObstacleRecords = std::vector<Gameplay::ZQ::GameData::EditorTriggerObstacleSpawnData>;

/// One previewed projectile: its view replays the trajectory that the projectile's first action moves it along, one
/// point per frame unit, indexed by logic frames since the preview started.
class ProjectileMovement {
public:
    using ClearEvent = std::function<void(std::vector<ChildProjectileMovement>&)>;
    using MotionDatas = std::vector<Gameplay::ZQ::GameData::EditorMotionData>;

    ProjectileMovement();
    ProjectileMovement(int32_t projectileID, int32_t entityIndex, ProjectileObj* projectile, int32_t endFrame,
                       const Vec3& basePosition, Fix16 baseRotation, ClearEvent clearEvent);
    ProjectileMovement(const ProjectileMovement&);
    ProjectileMovement(ProjectileMovement&&) noexcept;
    ProjectileMovement& operator=(const ProjectileMovement&);
    ProjectileMovement& operator=(ProjectileMovement&&) noexcept;
    virtual ~ProjectileMovement();

    int32_t ProjectileID = 0;
    int32_t EntityIndex = 0;
    Ref<ProjectileObj> Projectile;
    Ref<SceneObject> ProjectileObject;
    /// In frame units.
    int32_t EndFrame = 0;
    float RotateY = 0;
    Fix16 RotateYFix16;
    std::vector<Vec3> Positions;
    std::vector<ChildProjectileMovement> Projectiles;

    /// The trajectory from the spawn offset (not turned) plus the base position, each motion step turned by the
    /// orientation. The yaw is the base yaw plus the spawn's.
    void SetPositions(const MotionDatas& motions, const Vec3& spawnPosition, Fix16 spawnRotation, float totalFrame,
                      const Quat& orientation);
    /// Hands the children to the owner to clear, then forgets them.
    void ClearProjectiles();

    virtual void Play(bool isPlay);
    /// Whether it still plays after this frame.
    virtual bool Update(int32_t currentFrame);

    bool IsPlay() const { return _isPlay; }

protected:
    void MoveTo(size_t point);
    void SetViewActive(bool active);
    bool IsViewActive() const;

    Vec3 _basePosition{0};
    Fix16 _baseRotation;
    bool _isPlay = false;
    ClearEvent _clearEvent;
};

/// A projectile that another projectile's first action launches; it shows from its spawn frame on.
class ChildProjectileMovement final : public ProjectileMovement {
public:
    using ProjectileMovement::ProjectileMovement;

    /// In frame units.
    int32_t StartFrame = 0;

    void Play(bool isPlay) override;
    bool Update(int32_t currentFrame) override;
};

class ObstacleSpawnData;

/// The owner's four operations that a preview calls back.
struct ObstaclePreviewEvents {
    using GetProjectileMovement = std::function<std::optional<ProjectileMovement>(
        const TriggerData& trigger, const Vec3& basePosition, Fix16 rotationY, const Quat& orientation)>;
    using GetObstaclePack =
        std::function<void(TriggerData& trigger, ObstaclePack& pack, TriggerObstacleRecords& records,
                           const Vec3& basePosition, Fix16 rotationY)>;
    using ClearObstaclePack = std::function<void(ObstaclePack& pack)>;
    using ClearProjectiles = std::function<void(std::vector<ProjectileMovement>& projectiles)>;

    GetProjectileMovement GetProjectileMovementEvent;
    GetObstaclePack GetObstaclePackEvent;
    ClearObstaclePack ClearObstaclePackEvent;
    ClearProjectiles ClearProjectileEvent;
};

/// The obstacles that one spawn-obstacle trigger of a preview places: element i of the four parallel lists belongs to
/// record i of the trigger's spawn list. The change reporters of its views call it back, and fall silent once it is
/// gone.
struct ObstaclePack : Trackable {
    TriggerData* ObstacleTriggerData = nullptr;
    Vec3 ParentPosition{0};
    /// The parent's yaw in radians.
    float RotationY = 0;
    std::vector<int32_t> EntityIndex;
    std::vector<Ref<ObstacleObj>> Obstacles;
    std::vector<std::unique_ptr<ObstacleSpawnData>> ObstacleSpawnDatas;
    /// In the map editor: the change reporter of each view, which writes a moved child back into the trigger.
    std::vector<Ref<TransformChangedManager>> TransformManagers;
    /// In the map data display: a point marker per record.
    std::vector<Ref<MapPointProjector>> Cubes;
    /// The obstacle ids of the preview that owns the pack and of every preview above it. A child whose own id is among
    /// them would spawn the same pack again without end, so it gets no packs.
    std::vector<int32_t> Lineage;

    /// Writes child `index`'s offset from the parent and its yaw less the parent's into record `index` of the
    /// trigger's spawn list, in memory.
    void OnTransformChanged(int32_t index);
};

/// The preview of one obstacle: the projectiles of its proximity triggers and the obstacle packs of its spawn
/// triggers. In the map editor it follows edits of its obstacle; in the map data display it is built once and
/// rebuilt only as a whole.
class ObstacleSpawnData {
public:
    enum class Kind { Editor, Display };

    ObstacleSpawnData(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY, const Quat& orientation,
                      ObstaclePreviewEvents events, Kind kind = Kind::Editor, std::vector<int32_t> ancestors = {});
    ObstacleSpawnData(const ObstacleSpawnData&) = delete;
    ObstacleSpawnData& operator=(const ObstacleSpawnData&) = delete;
    ~ObstacleSpawnData();

    void SetData(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY, const Quat& orientation);
    /// The same obstacle id, the base within the engine's vector tolerance, and the same fixed-point yaw.
    bool Equals(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY) const;
    /// `SetData` unless `Equals`.
    void CheckDatas(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY, const Quat& orientation);
    /// Rebuilds every pack made from the trigger.
    void CheckTriggerDatas(const TriggerData& trigger);

    void SwitchPlayProjectiles();
    void PlayProjectiles(bool isPlay);
    /// Restarts the clock when playing, then plays or stops every movement.
    void PlayProjectiles();
    /// Replays one frame; ends the playing once no movement plays.
    void Update();

    void ClearProjectiles();
    void ClearObstaclePack();
    /// Both of the above: packs at every depth, then the projectiles.
    void ClearAllObj();
    void SetObstacle(TriggerData& trigger, const Vec3& basePosition, Fix16 rotationY, const Quat& orientation);
    /// The scene object of child `index` of the pack made by the trigger; false when there is none.
    bool GetObstacle(const TriggerData& trigger, int32_t index, SceneObject*& obstacle) const;

    bool IsPlayProjectiles() const { return _isPlayProjectiles; }
    int32_t ObstacleID() const { return _obstacleID; }
    Fix16 RotationY() const { return _rotationY; }
    const std::vector<ProjectileMovement>& Projectiles() const { return _projectiles; }
    /// Null when the trigger made no pack here.
    ObstaclePack* Pack(const TriggerData& trigger) const;
    size_t PackCount() const { return _obstaclePacks.size(); }
    /// The logic frames since the playing started.
    int32_t CurrentFrame() const;

private:
    bool _isPlayProjectiles = false;
    int32_t _obstacleID = 0;
    Vec3 _basePosition{0};
    Fix16 _rotationY;
    ObstaclePreviewEvents _events;
    /// In the order the triggers were first met.
    std::vector<std::pair<const TriggerData*, std::unique_ptr<ObstaclePack>>> _obstaclePacks;
    std::vector<ProjectileMovement> _projectiles;
    GameCore::FrameCounter _frameCounter;
    Kind _kind;
    std::vector<int32_t> _ancestors;
};

/// What the previews of one owner share: the view managers, the first-in-first-out queues of free obstacle and
/// projectile entity indexes, and the four operations that the previews call back. The map editor and the map data
/// display each own one.
class TriggerPreviewOwner {
public:
    using Kind = ObstacleSpawnData::Kind;

    TriggerPreviewOwner(Kind kind, ObstacleManager* obstacleManager, ProjectileManager* projectileManager,
                        SceneObject* mainCamera, ObjectReusePool* pointPool = nullptr);

    /// Puts a new index into the queue when it is empty, then takes the front one.
    static int32_t CheckEntityIndex(std::deque<int32_t>& pool, int32_t& newIndex);
    int32_t TakeObstacleIndex() { return CheckEntityIndex(_obstacleEntityIndexesPool, _obstacleEntityNewIndex); }
    void ReturnObstacleIndex(int32_t index) { _obstacleEntityIndexesPool.push_back(index); }
    int32_t TakeProjectileIndex() { return CheckEntityIndex(_projectileEntityIndexesPool, _projectileEntityNewIndex); }

    /// A new preview bound to this owner's operations.
    std::unique_ptr<ObstacleSpawnData> MakePreview(int32_t obstacleID, const Vec3& basePosition, Fix16 rotationY,
                                                   const Quat& orientation, std::vector<int32_t> ancestors = {});
    ObstaclePreviewEvents Events();

    /// The movement of the trigger's projectile with the children its first action launches. None when the trigger
    /// names no projectile or the projectile has no first action: no index is taken and no view spawned.
    std::optional<ProjectileMovement> GetProjectile(const TriggerData& trigger, const Vec3& basePosition,
                                                    Fix16 rotationY, const Quat& orientation);
    void GetObstclePack(TriggerData& trigger, ObstaclePack& pack, TriggerObstacleRecords& records,
                        const Vec3& basePosition, Fix16 rotationY);
    /// Clears every child of the pack, with its own packs at every depth, and empties the pack.
    void ClearTriggerObstacle(ObstaclePack& pack);
    template <typename Movement>
    void ClearProjectiles(std::vector<Movement>& projectiles) {
        for (Movement& movement : projectiles)
            DestroyProjectile(movement.EntityIndex);
    }

    const std::deque<int32_t>& ObstacleEntityIndexesPool() const { return _obstacleEntityIndexesPool; }
    const std::deque<int32_t>& ProjectileEntityIndexesPool() const { return _projectileEntityIndexesPool; }
    int32_t ProjectileEntityNewIndex() const { return _projectileEntityNewIndex; }

private:
    ProjectileObj* SpawnProjectileView(int32_t entityIndex, int32_t projectileID);
    void DestroyProjectile(int32_t entityIndex);
    /// Removes child `j` and everything it made; with the destroy effect or without.
    void RemoveChild(ObstaclePack& pack, size_t j, bool withEffect);
    void SyncCubes(ObstaclePack& pack, const TriggerObstacleRecords& records);

    Kind _kind;
    Ref<ObstacleManager> _obstacleManager;
    Ref<ProjectileManager> _projectileManager;
    Ref<SceneObject> _mainCamera;
    Ref<ObjectReusePool> _pointPool;
    std::deque<int32_t> _obstacleEntityIndexesPool;
    int32_t _obstacleEntityNewIndex = 0;
    std::deque<int32_t> _projectileEntityIndexesPool;
    int32_t _projectileEntityNewIndex = 0;
};

} // namespace Dravik::ZQ::MapEditor
