#pragma once

#include "battle/state/events/WorldEvents.h"
#include "client/assets/pools/ReusePools.h"
#include "client/view/GameEventHandlerBase.h"
#include "client/view/PooledViews.h"
#include "engine/math/Color.h"
#include "foundation/messaging/Subscription.h"

#include <map>
#include <vector>

namespace Dravik::ZQ {

/// Outlines for the scene editor.
namespace DrawGizmoBoundHelper {

/// The 12 edges of the box `center` ± `extend`, given in `transform`'s local space.
void DrawBox(const SceneObject& transform, const Vec3& center, const Vec3& extend, Color color);

} // namespace DrawGizmoBoundHelper

/// The view of one force field. What it looks like is its template; a child named "Shape" is sized to the field.
class ForceFieldObj final : public Engine::Component {
public:
    /// Without design data the view keeps its old pose and ids.
    void SetData(int32_t entityIndex, int32_t dataID, const Vec3& position, float rotationY);
    void Clear();
    void DrawGizmos() const;

    int32_t EntityIndex() const { return _entityIndex; }
    int32_t DataID() const { return _dataID; }

private:
    int32_t _entityIndex = 0;
    int32_t _dataID = 0;
};

/// The force field views by entity index, with their spawn frames.
class ForceFieldManager final : public Engine::Component {
public:
    /// Replaces any view of the index; with no view to give, records nothing.
    ForceFieldObj* Spawn(int64_t frame, int32_t entityIndex, int32_t dataID, const Vec3& position, float rotation);
    void Destroy(int32_t entityIndex);
    void Clear();
    void Rollback(int64_t rollbackFrame);
    void DrawGizmos() const;

    ForceFieldObj* Find(int32_t entityIndex) const { return _views.Find(entityIndex); }
    int Count() const { return _views.Count(); }
    int64_t SpawnFrameOf(int32_t entityIndex) const { return _views.SpawnFrameOf(entityIndex); }
    const std::map<int32_t, ForceFieldObj*>& Views() const { return _views.Views(); }

private:
    PooledViews<int32_t, ForceFieldObj> _views{*this};
};

class ForceFieldEventHandler final : public GameEventHandlerBase<GameCore::ForceFieldEvent> {
public:
    void ResetClient() override;
    void Rollback(int64_t rollbackFrame) override;
    void Sync() override;

    ForceFieldManager* Manager() const { return _forceFieldManager.Get(); }
    void Describe(Engine::Schema& schema) override;

protected:
    void FetchEventFromGameState(const GameCore::GameState& gameState) override;
    void Process(const GameCore::ForceFieldEvent& gameEvent) override;
    void DrawDebug() override;

private:
    Engine::Ref<ForceFieldManager> _forceFieldManager;
    bool _showGizmo = false;
};

/// The view of one of the map's walls.
class WallObj final : public Engine::Component {
public:
    void SetData(const GameCore::WallEntity& wallEntity);
    void DrawGizmo() const;

private:
    Vec3 _center{0};
    Vec3 _extend{0};
};

/// One view per wall of the state, placed at a game start.
class WallManager final : public Engine::Component {
public:
    void Initialize(const GameCore::CheckedArray<GameCore::WallEntity>& wallEntities);
    void ClearAll();
    int Count() const { return static_cast<int>(_wallObjs.size()); }
    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;
    void DrawDebug() override;

private:
    ObjectReusePool* Pool();
    /// Each battle start places the walls of its state.
    void OnGameStart(const GameCore::GameState* state);

    bool _showGizmo = false;
    ObjectReusePool* _reusePool = nullptr;
    std::vector<WallObj*> _wallObjs;

    Subscription _gameStartSubscription;
};

} // namespace Dravik::ZQ
