// Tasks that move a bot: destinations, paths, steering round obstacles, and distances.

#include "battle/data/MapData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameStateUtility.h"
#include "bots/path/AStar.h"
#include "bots/tasks/BotTasks.h"
#include "bots/tasks/TaskSupport.h"
#include "bots/tree/TreeTypes.h"

namespace Dravik::ZQ::AI {
namespace {

using Math::AStar;
using Math::FixVecExtension::ToFloatVec3;

/// Plans a path once per run to `To`, which becomes the reachable goal that the path ends at.
class GetPath final : public Task {
public:
    // Links members to tree fields by name. The values behind the shared ones are reached through
    // `*` in the methods below.
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        fields.Shared("State", _state);
        fields.Shared("BorderOffset", _borderOffset);
        fields.Shared("To", _to);
        fields.Shared("Path", _path);
    }
    void OnLoad() override {
        // The pathfinder gets a callback instead of a state pointer, so it looks up the State
        // variable when it calls, not when the task loads. The callback holds `this`; the task
        // owns the pathfinder, so the callback cannot outlive what it points to.
        _aStar = std::make_unique<AStar>([this]() -> const GameState* { return *_state; });
    }
    void OnStart() override {
        // Failure is set first so that every early return below reports it, even when an earlier
        // run of this task succeeded.
        _status = TaskStatus::Failure;
        _oriTo = *_to;
        const GameState* state = *_state;
        if (!state)
            return;
        const FloatVec3 position = PlayerPosition(*state, *_self);
        const AStar::Point start{position, position, state->PlayerStandTriangleIndices[*_self]};
        // The face index must lie inside the mesh before the search may use it: with 200 faces, 0
        // to 199 pass, while -1 and 200 end the run as a failure and leave `To` alone.
        if (start.FaceIndex < 0 || start.FaceIndex >= state->Map->MeshData.FaceCount())
            return;
        // On success `To` is overwritten with the last path point, so a task that still needs the
        // goal first asked for must copy it beforehand. Taking that last point relies on a
        // successful search leaving at least one point in the path.
        if (!_aStar->TryGetPath(start, *_to, *_borderOffset, *_path))
            return;
        *_to = _path->back();
        _reachedTo = *_to;
        _status = TaskStatus::Success;
    }
    // Only reports what OnStart decided. The path is not planned again while the task keeps being
    // updated.
    TaskStatus OnUpdate() override { return _status; }

private:
    Shared<int32_t> _self;
    Shared<GameState*> _state;
    Shared<float> _borderOffset;
    Shared<FloatVec3> _to;
    Shared<std::vector<FloatVec3>> _path;
    std::unique_ptr<AStar> _aStar;
    FloatVec3 _oriTo;
    FloatVec3 _reachedTo;
    TaskStatus _status = TaskStatus::Failure;
};

/// Steers to the next point of the path that is farther than the threshold; fails once the path is used up.
class MoveTo final : public Task {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("SelfPos", _selfPos);
        fields.Shared("State", _state);
        fields.Shared("Path", _path);
        fields.Shared("ArrivalThreshold", _arrivalThreshold);
        fields.Shared("MoveDir", _moveDir);
    }
    TaskStatus OnUpdate() override {
        // A reference, not a copy: points dropped here are gone from the tree variable too, so the
        // next tick goes on from where this one stopped.
        auto& path = *_path;
        const float threshold = *_arrivalThreshold;
        // Loops because several points can be within reach at once. With a threshold of 0.5 the
        // limit is 0.25: points 0.2 and 0.4 away give 0.04 and 0.16 and are both dropped in this
        // tick, and one 2 away gives 4 and is steered to.
        while (!path.empty()) {
            const FloatVec3 d = path.front() - *_selfPos;
            // Arrival is measured in all three axes, though the direction below uses only X and Z.
            // A point straight overhead is therefore not reached until the height difference is
            // within the threshold as well.
            if (d.SqrMagnitude() <= threshold * threshold) {
                path.erase(path.begin());
                continue;
            }
            *_moveDir = FloatVec2{d.X, d.Z}.Normalized();
            return TaskStatus::Success;
        }
        *_moveDir = FloatVec2::Zero;
        // Reached when the path is empty, whether it came in that way or was used up just now. The
        // direction is zeroed first so that the bot does not keep walking along its last heading.
        return TaskStatus::Failure;
    }

private:
    Shared<FloatVec3> _selfPos;
    Shared<GameState*> _state;
    Shared<std::vector<FloatVec3>> _path;
    Shared<float> _arrivalThreshold;
    Shared<FloatVec2> _moveDir;
};

/// Turns the move direction away from the obstacle's side, the more the nearer it is.
class AvoidObstacle final : public Task {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("SelfPos", _selfPos);
        fields.Shared("State", _state);
        fields.Shared("Obstacle", _obstacle);
        fields.Shared("ObstacleDis", _obstacleDis);
        fields.Shared("MoveDir", _moveDir);
        fields.Plain("MaxDis", _maxDis);
        fields.Plain("MinDis", _minDis);
        fields.Plain("MaxOffsetRad", _maxOffsetRad);
        fields.Plain("MinOffsetRad", _minOffsetRad);
    }
    // `MoveDir` is both input and output, so a task such as MoveTo has to set it earlier in the
    // same tick. Running this twice on one direction turns it twice.
    TaskStatus OnUpdate() override {
        const GameState* state = *_state;
        if (!state)
            return TaskStatus::Success;
        const auto transform = state->ObstacleStore.TryGetComponentData<GameCore::Transform>(*_obstacle);
        // An obstacle that has no transform in the store is nothing to avoid. The task still
        // succeeds, with the direction untouched, just as it does without a state.
        if (!transform)
            return TaskStatus::Success;
        const FloatVec3 toObstacle = ToFloatVec3(transform->Position) - *_selfPos;
        // Ground directions are kept as pairs in which Y holds the world Z, the same layout as
        // `MoveDir`. Height is dropped.
        const FloatVec2 u = FloatVec2{toObstacle.X, toObstacle.Z}.Normalized();
        const float t = Math::MathUtility::Clamp((*_obstacleDis - _minDis) / (_maxDis - _minDis), 0.0f, 1.0f);
        const float offset = _minOffsetRad + (_maxOffsetRad - _minOffsetRad) * t;
        // The 2D cross product of the direction to the obstacle and the heading; its sign tells on
        // which side of the obstacle the heading passes. For an obstacle at (0, 1) and a heading
        // of (0.6, 0.8) it is 0 * 0.8 - 1 * 0.6 = -0.6. Zero, a heading straight at the obstacle,
        // falls in with the positive side, so a turn is still chosen.
        const float side = u.X * _moveDir->Y - u.Y * _moveDir->X;
        *_moveDir = FloatVec2::Rotation(*_moveDir, side >= 0 ? -offset : offset);
        return TaskStatus::Success;
    }

private:
    Shared<FloatVec3> _selfPos;
    Shared<GameState*> _state;
    Shared<Entity> _obstacle;
    Shared<float> _obstacleDis;
    Shared<FloatVec2> _moveDir;
    float _maxDis = 0;
    float _minDis = 0;
    float _maxOffsetRad = 0;
    float _minOffsetRad = 0;
};

/// Probes ahead along the move direction for an obstacle's collision box.
class IsObstacle final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Self", _self);
        fields.Shared("SelfPos", _selfPos);
        fields.Shared("MoveDir", _moveDir);
        fields.Shared("Obstacle", _obstacle);
        fields.Shared("Dis", _dis);
        fields.Plain("Len", _len);
        fields.Plain("CheckCount", _checkCount);
        fields.Plain("OffsetY", _offsetY);
    }
    // Has to run after Bind, since it sizes the buffers from the bound `CheckCount`. A negative
    // count becomes zero, which Run treats as nothing to probe.
    void OnLoad() override {
        _checkCount = std::max(_checkCount, 0);
        _checkPoints.assign(static_cast<size_t>(_checkCount), FloatVec3::Zero);
        _results.assign(static_cast<size_t>(_checkCount), false);
    }
    // Works in two stages: the tree of bounds quickly discards obstacles that no probe point can
    // touch, then HitsBox tests the remaining ones against their real, rotated boxes.
    TaskStatus Run(const GameState& state) override {
        // Also keeps the spacing below from dividing by zero.
        if (_checkCount == 0)
            return TaskStatus::Failure;
        for (int32_t i = 0; i < _checkCount; ++i) {
            // Probes are evenly spaced from one step ahead up to the full length, with none at the
            // bot itself. A `Len` of 3 with a `CheckCount` of 3 gives points 1, 2 and 3 ahead,
            // each shifted in height by `OffsetY`.
            const float s = _len / static_cast<float>(_checkCount) * static_cast<float>(i + 1);
            _checkPoints[static_cast<size_t>(i)] = *_selfPos + FloatVec3{_moveDir->X * s, _offsetY, _moveDir->Y * s};
        }
        const auto& tree = state.ObstacleCollisionAABBTree;
        // A negative root index means there is no tree to search.
        if (tree.RootIndex() < 0)
            return TaskStatus::Failure;
        std::vector<int32_t>& stack = _stack;
        // The stack is a member so that its memory is reused between runs. It must be cleared
        // because a run that ends on a hit can leave nodes behind.
        stack.clear();
        stack.push_back(tree.RootIndex());
        while (!stack.empty()) {
            const int32_t index = stack.back();
            stack.pop_back();
            // Children are pushed without a check, so missing ones, marked by a negative index,
            // are dropped here before the tree is asked for them.
            if (index < 0)
                continue;
            const auto& node = tree.GetNode(index);
            const Math::FloatBound3D bound = Math::FloatBoundExtension::ToFloatBound3D(node.AABB.Bound);
            bool anyInside = false;
            for (size_t p = 0; p < _checkPoints.size(); ++p) {
                _results[p] = bound.Contains(_checkPoints[p]);
                anyInside |= _results[p];
            }
            // A node's bound encloses everything below it, so when no probe lies inside, the whole
            // subtree can be skipped.
            if (!anyInside)
                continue;
            // Only leaves are tested as obstacles. `Right` is pushed last and so visited first; as
            // the search stops at the first hit, this order decides which obstacle is reported
            // when the probes touch several.
            if (!node.IsLeaf()) {
                stack.push_back(node.Left);
                stack.push_back(node.Right);
                continue;
            }
            // HitsBox also leaves the index of the probe that hit in `_hitIndex`, from which the
            // distance is worked out. With a `Len` of 3, a `CheckCount` of 3 and index 1, that is
            // 3 * 2 / 3 = 2. It is the distance of the probe point, not of the box's surface.
            if (HitsBox(state, node.NodeData.Entity)) {
                *_obstacle = node.NodeData.Entity;
                *_dis = _len * static_cast<float>(_hitIndex + 1) / static_cast<float>(_checkCount);
                return TaskStatus::Success;
            }
        }
        // `Obstacle` and `Dis` keep the values of an earlier hit here, so read them only after a
        // success.
        return TaskStatus::Failure;
    }

private:
    bool HitsBox(const GameState& state, Entity entity) {
        const auto obstacle = state.ObstacleStore.TryGetComponentData<GameCore::Obstacle>(entity);
        const auto transform = state.ObstacleStore.TryGetComponentData<GameCore::Transform>(entity);
        // An entity lacking either component, or whose static data is not found, does not block
        // the way.
        if (!obstacle || !transform)
            return false;
        const auto* data = GameCore::StaticDataManagerHelper::TryGetObstacleData(obstacle->ObstacleID);
        if (!data)
            return false;
        // Obstacles that let their own team through are ignored when the owner is an ally of this
        // bot. IsObstaclePassable applies the same rule.
        if (obstacle->IgnoreSameTeam && GameCore::GameStateUtility::IsAlly(state, obstacle->OwnerIndex, *_self))
            return false;
        const FloatVec3 origin = ToFloatVec3(transform->Position);
        const auto rotation = Math::FloatMatrix2::FromYaw(static_cast<float>(transform->Rotation));
        // Boxes are the outer loop and probes the inner one, so the index stored is the nearest
        // probe inside the first box that is hit.
        for (const FixBox3D& box : data->CollisionData.Boxes) {
            const FloatVec3 extend = ToFloatVec3(box.Extend);
            for (size_t p = 0; p < _checkPoints.size(); ++p) {
                const FloatVec3 d = _checkPoints[p] - origin;
                // Takes the offset into the obstacle's own axes. Multiplying by the columns of the
                // matrix applies its transpose, which for a rotation is its inverse, so the box
                // can then be tested as if it were not turned.
                const float localX = d.X * rotation.M00 + d.Z * rotation.M10;
                const float localZ = d.X * rotation.M01 + d.Z * rotation.M11;
                // Extents count from the centre to each face, hence the absolute values, and a
                // point exactly on a face is a hit. Height needs no conversion because a yaw turns
                // only X and Z.
                if (std::abs(localX) <= extend.X && std::abs(d.Y) <= extend.Y && std::abs(localZ) <= extend.Z) {
                    _hitIndex = static_cast<int32_t>(p);
                    return true;
                }
            }
        }
        return false;
    }

    Shared<int32_t> _self;
    Shared<FloatVec3> _selfPos;
    Shared<FloatVec2> _moveDir;
    Shared<Entity> _obstacle;
    Shared<float> _dis;
    float _len = 0;
    int32_t _checkCount = 0;
    float _offsetY = 0;
    // Both buffers hold `_checkCount` entries from OnLoad on, and Run indexes them without checks,
    // so the count must not change after loading.
    std::vector<FloatVec3> _checkPoints;
    std::vector<bool> _results;
    std::vector<int32_t> _stack;
    // Only meaningful right after HitsBox has returned true.
    int32_t _hitIndex = 0;
};

// Succeeds when the obstacle lets its own team through and its owner is an ally. An obstacle no
// longer in the store counts as not passable.
class IsObstaclePassable final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("Obstacle", _obstacle);
    }
    TaskStatus Run(const GameState& state) override {
        const auto obstacle = state.ObstacleStore.TryGetComponentData<GameCore::Obstacle>(*_obstacle);
        return ResultOf(obstacle && obstacle->IgnoreSameTeam &&
                        GameCore::GameStateUtility::IsAlly(state, obstacle->OwnerIndex, *_self));
    }

private:
    Shared<int32_t> _self;
    Shared<Entity> _obstacle;
};

// Succeeds when the obstacle's static data has every bit of `Flag` set, not just one. A filter of
// binary 101 accepts flags of 111 but rejects 100. A filter without bits accepts any obstacle
// whose data is found.
class IsObstacleFlagContain final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Obstacle", _obstacle);
        fields.Plain("Flag", _flag);
    }
    TaskStatus Run(const GameState& state) override {
        const auto obstacle = state.ObstacleStore.TryGetComponentData<GameCore::Obstacle>(*_obstacle);
        if (!obstacle)
            return TaskStatus::Failure;
        const auto* data = GameCore::StaticDataManagerHelper::TryGetObstacleData(obstacle->ObstacleID);
        return ResultOf(data && (data->Flags & _flag) == _flag);
    }

private:
    Shared<Entity> _obstacle;
    GameCore::ObstacleFlags _flag = GameCore::ObstacleFlags::None;
};

/// A point near the target, inside the ring where the two circles cross.
class RandomMovePos final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("TargetID", _targetID);
        BindState(fields);
        fields.Shared("RangeRadius", _rangeRadius);
        fields.Shared("Random", _random);
        fields.Shared("MovePos", _movePos);
    }
    TaskStatus Run(const GameState& state) override {
        const auto& ring = state.CurrentRingState;
        const Math::FloatCircle2D ringCircle{ToFloatVec3(ring.Center).XZ(), static_cast<float>(ring.Radius)};
        const FloatVec3 target = PlayerPosition(state, *_targetID);
        const Math::FloatCircle2D targetCircle{target.XZ(), *_rangeRadius};
        // The distance is flat: both circles lie in the X and Z plane.
        const float d = (ringCircle.Center - targetCircle.Center).Magnitude();
        FloatVec2 point;
        // True when the outlines cross or touch from inside. With a ring radius of 10 and a range
        // of 4 that means a distance from 6 up to, but not including, 14.
        if (d < ringCircle.Radius + targetCircle.Radius && !(d < std::abs(ringCircle.Radius - targetCircle.Radius))) {
            Math::IntersectCircleRandomPos2 sampler(*_random);
            sampler.Circle1 = ringCircle;
            sampler.Circle2 = targetCircle;
            point = sampler.Next();
        } else {
            // Otherwise only the circle round the target counts. In the example above this covers
            // a target 3 from the centre, whose circle lies wholly in the ring, and one 20 away,
            // whose circle does not meet it.
            Math::CircleRandomPos sampler(*_random);
            sampler.Circle = targetCircle;
            point = sampler.Next();
        }
        *_movePos = {point.X, target.Y, point.Y};
        return TaskStatus::Success;
    }

private:
    Shared<int32_t> _targetID;
    Shared<float> _rangeRadius;
    Shared<Random> _random;
    Shared<FloatVec3> _movePos;
};

// Picks a point from the circle round the target, as RandomMovePos does, but without regard to the
// ring. The height is copied from the target, not looked up on the map.
class RandomAttackPos final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("TargetID", _targetID);
        BindState(fields);
        fields.Shared("RangeRadius", _rangeRadius);
        fields.Shared("Random", _random);
        fields.Shared("TargetPos", _targetPos);
    }
    TaskStatus Run(const GameState& state) override {
        const FloatVec3 target = PlayerPosition(state, *_targetID);
        Math::CircleRandomPos sampler(*_random);
        sampler.Circle = {target.XZ(), *_rangeRadius};
        const FloatVec2 point = sampler.Next();
        *_targetPos = {point.X, target.Y, point.Y};
        return TaskStatus::Success;
    }

private:
    Shared<int32_t> _targetID;
    Shared<float> _rangeRadius;
    Shared<Random> _random;
    Shared<FloatVec3> _targetPos;
};

/// Whether the target is not behind the bot.
class IsFacingTarget final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("MyIndex", _myIndex);
        fields.Shared("MyPosition", _myPosition);
        fields.Shared("TaregtPosition", _targetPosition);
        BindState(fields);
    }
    TaskStatus Run(const GameState& state) override {
        const FloatVec3 v = *_targetPosition - *_myPosition;
        const auto& facing = state.PlayerRotationStates[*_myIndex].FacingRotation;
        // The second column of the rotation matrix serves as the forward direction on the ground;
        // MakeWay reads the facing the same way.
        const FloatVec3 f{static_cast<float>(facing.M01), 0, static_cast<float>(facing.M11)};
        // `v` may include a height difference, but the facing has none, so height can bring the
        // angle closer to a quarter turn without pushing it past.
        return ResultOf(FloatVec3::Angle(v.Normalized(), f.Normalized()) <= _threshold);
    }

private:
    Shared<int32_t> _myIndex;
    Shared<FloatVec3> _myPosition;
    Shared<FloatVec3> _targetPosition;
    // Pi / 2, a quarter turn in radians. It is not bound, so a tree cannot change it.
    float _threshold = 1.5707964f;
};

/// Steps out of the way of the player at `LeaderPos`: sideways off the lane ahead of them while they walk, and
/// straight away from them when nearer than `Ring`. Fails, leaving the move direction alone, when out of the way.
class MakeWay final : public StateTask {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("SelfPos", _selfPos);
        BindState(fields);
        fields.Shared("Leader", _leader);
        fields.Shared("LeaderPos", _leaderPos);
        fields.Shared("MoveDir", _moveDir);
        fields.Plain("Ring", _ring);
        fields.Plain("LaneWidth", _laneWidth);
        fields.Plain("LaneLength", _laneLength);
    }
    TaskStatus Run(const GameState& state) override {
        const int32_t leader = *_leader;
        // The index is checked before any per-player array is read with it.
        if (!state.Players.HasIndex(leader))
            return TaskStatus::Failure;
        const FloatVec3 offset3 = *_selfPos - *_leaderPos;
        const FloatVec2 offset{offset3.X, offset3.Z};
        // The lane matters only while the joystick is pushed. For a player standing still, only
        // the ring test below applies.
        if (state.PlayerJoystickStates[leader].Level > 0) {
            const auto& facing = state.PlayerRotationStates[leader].FacingRotation;
            const FloatVec2 ahead =
                FloatVec2{static_cast<float>(facing.M01), static_cast<float>(facing.M11)}.Normalized();
            // A quarter turn of `ahead`: facing (0, 1) gives (1, 0). The projections onto both
            // then tell how far the bot is in front of the player and how far to the side.
            const FloatVec2 right{ahead.Y, -ahead.X};
            const float along = offset.X * ahead.X + offset.Y * ahead.Y;
            const float across = offset.X * right.X + offset.Y * right.Y;
            // The lane starts half a ring behind the player. With the initial sizes and a player
            // facing (0, 1), a bot at offset (0.5, 2) has along 2 and across 0.5, which is inside,
            // so it moves towards (1, 0). A bot exactly on the centre line goes right.
            if (along > -_ring * 0.5f && along < _laneLength && std::abs(across) < _laneWidth) {
                // Off to the side it already leans to; the player walks on past.
                *_moveDir = across >= 0 ? right : FloatVec2{-right.X, -right.Y};
                return TaskStatus::Success;
            }
        }
        // Also reached by a bot outside the lane of a walking player, for example close behind
        // them. At offset (0.6, 0.8) the distance is 1, under a ring of 2, so it backs off along
        // (0.6, 0.8). An offset of almost no length has no usable direction, so a fixed one is
        // taken instead.
        const float distance = offset.Magnitude();
        if (distance >= _ring)
            return TaskStatus::Failure;
        *_moveDir = distance > 1e-3f ? offset.Normalized() : FloatVec2{1, 0};
        return TaskStatus::Success;
    }

private:
    Shared<FloatVec3> _selfPos;
    Shared<int32_t> _leader;
    Shared<FloatVec3> _leaderPos;
    Shared<FloatVec2> _moveDir;
    float _ring = 2;
    float _laneWidth = 1.5f;
    float _laneLength = 3.5f;
};

// Compares the distance over the chosen axes only. A distance equal to the threshold fails, so a
// threshold of zero cannot succeed.
class IsDistanceLessThan final : public Task {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Pos1", _pos1);
        fields.Shared("Pos2", _pos2);
        fields.Shared("Threshold", _threshold);
        fields.Plain("UseX", _useX);
        fields.Plain("UseY", _useY);
        fields.Plain("UseZ", _useZ);
    }
    TaskStatus OnUpdate() override {
        // Zeroing an axis in both points removes it from the difference. For (0, 5, 0) and (3, 0,
        // 0) with a threshold of 4, all axes give 34 against 16 and fail; without Y it is 9 and
        // succeeds.
        const auto keep = [this](FloatVec3 p) { return FloatVec3{_useX ? p.X : 0, _useY ? p.Y : 0, _useZ ? p.Z : 0}; };
        const float threshold = *_threshold;
        return ResultOf((keep(*_pos1) - keep(*_pos2)).SqrMagnitude() < threshold * threshold);
    }

private:
    Shared<FloatVec3> _pos1;
    Shared<FloatVec3> _pos2;
    Shared<float> _threshold;
    bool _useX = true;
    bool _useY = true;
    bool _useZ = true;
};

// Measures in all three axes, so a height difference adds to the result, unlike in
// IsDistanceLessThan with `UseY` off.
class GetDistance final : public Task {
public:
    void Bind(TaskFields& fields) override {
        fields.Shared("Pos1", _pos1);
        fields.Shared("Pos2", _pos2);
        fields.Shared("Distance", _distance);
    }
    TaskStatus OnUpdate() override {
        *_distance = (*_pos1 - *_pos2).Magnitude();
        return TaskStatus::Success;
    }

private:
    Shared<FloatVec3> _pos1;
    Shared<FloatVec3> _pos2;
    Shared<float> _distance;
};

} // namespace

// Trees refer to the tasks by these strings, so renaming a class is harmless but changing a string
// breaks the trees that use it.
void RegisterMovementTasks(BT::TreeTypes& types) {
    types.AddTask<GetPath>("GetPath");
    types.AddTask<MoveTo>("MoveTo");
    types.AddTask<AvoidObstacle>("AvoidObstacle");
    types.AddTask<IsObstacle>("IsObstacle");
    types.AddTask<IsObstaclePassable>("IsObstaclePassable");
    types.AddTask<IsObstacleFlagContain>("IsObstacleFlagContain");
    types.AddTask<RandomMovePos>("RandomMovePos");
    types.AddTask<RandomAttackPos>("RandomAttackPos");
    types.AddTask<IsFacingTarget>("IsFacingTarget");
    types.AddTask<MakeWay>("MakeWay");
    types.AddTask<IsDistanceLessThan>("IsDistanceLessThan");
    types.AddTask<GetDistance>("GetDistance");
}

} // namespace Dravik::ZQ::AI
