#include "battle/steps/motion/MotionSystem.h"

#include "battle/data/ActionData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/MapData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "battle/state/GameState.h"
#include "battle/state/GameStateUtility.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/ShareLogger.h"

#include <algorithm>

namespace Dravik::ZQ::GameCore {

namespace {

using StaticDataManagerHelper::TryGetActionData;

/// The motion keys of this frame: each replaces the velocity or the acceleration, turned by `rotation`.
void HandleActionMotion(int32_t frameInAction, const ActionData& action, const FixMatrix2& rotation, FixVec3& velocity,
                        FixVec3& acceleration) {
    for (const MotionData& motion : action.Motions) {
        if (motion.Frame.LogicFrame() != frameInAction)
            continue;
        const FixVec2 turned = rotation * motion.Value;
        const FixVec3 value{turned.X, Fix16::Zero, turned.Y};
        if (motion.Type == MotionType::Velocity)
            velocity = value;
        else if (motion.Type == MotionType::Acceleration)
            acceleration = value;
    }
}

FixVec3 JoystickVelocity(const GameState& state, int32_t player, const ActionData& action) {
    const PlayerRotationState& rotation = state.PlayerRotationStates[player];
    const FixVec2 direction = rotation.JoystickRotation * (rotation.CameraRotation * FixVec2::Up);
    const Fix16 speed = state.PlayerModifiers[player].MovementSpeed.GetModifiedValue(action.MotionValue);
    FixVec3 velocity = speed * FixVec3{direction.X, Fix16::Zero, direction.Y};
    if (state.PlayerCharacterStates[player].LifePhase == LifePhase::OpeningImmortal)
        velocity = velocity * state.Setting->ImmortalMoveRatio;
    return velocity;
}

// The closed-form fall since the start frame, so that the path does not depend on how often it was sampled.
FixVec3 Gravity(int64_t simulateFrame, const GameState& state, const Projectile& projectile) {
    if (simulateFrame <= projectile.StartFrame || !projectile.Gravity)
        return FixVec3::Zero;
    const int64_t frames = simulateFrame - projectile.StartFrame;
    const Fix16 before = Fix16(static_cast<float>(frames - 1)) * state.FrameTime;
    const Fix16 now = Fix16(static_cast<float>(frames)) * state.FrameTime;

    FixVec3 lift = FixVec3::Zero;
    if (projectile.Controllable)
        lift.Y = 5_fx * Fix16::Sin(projectile.CameraTilt + Fix16::Half) * state.FrameTime;
    const FixVec3 fall = (GameConstants::GravityPreFrame * Fix16::Half) * (now * now - before * before);
    return lift + fall;
}

// A ground-following projectile rides its height above the ground, but does not climb a step that is too high.
Fix16 FixHeight(const GameState& state, const Projectile& projectile, FixVec3 position) {
    const ProjectileData* data = StaticDataManagerHelper::TryGetProjectileData(projectile.ProjectileDataID);
    if (!data || !data->FixHeight)
        return position.Y;
    const GroundPoint ground = GameStateUtility::TryGetClosestPointOnMesh(state, position);
    if (!ground)
        return position.Y;
    const Fix16 height = ground.Projection.Y + data->Height;
    return Fix16::Abs(height - position.Y) <= data->ClimbingHeightLimit ? height : position.Y;
}

/// Whether standing still breaks the line: what it keeps the player from already reaches into him.
bool IsBrokenAtRest(const FixLine2D& line) {
    return line.IsRight(FixVec2::Zero) < Fix16::Zero;
}

/// Line `index` as the solve reads it. Held, a line that standing still breaks runs through the player instead, the
/// same way: it no longer asks him to back out at once, only not to go deeper in.
FixLine2D LineAt(std::span<const FixLine2D> constraints, int32_t index, bool held) {
    const FixLine2D& line = constraints[static_cast<size_t>(index)];
    if (held && IsBrokenAtRest(line))
        return {FixVec2::Zero, line.Direction};
    return line;
}

/// Solves line `currentLine` against the lines before it, within the range. False when nothing on it is allowed.
bool LinearProgram(int32_t currentLine, std::span<const FixLine2D> constraints, FixVec2& result,
                   const FixCircle2D& range, bool held) {
    const FixLine2D line = LineAt(constraints, currentLine, held);
    const FixVec2 relative = line.Point - range.Center;
    const Fix16 dot = FixVec2::Dot(line.Direction, relative);
    const Fix16 discriminant = dot * dot + range.Radius * range.Radius - FixVec2::Dot(relative, relative);
    if (discriminant < Fix16::Zero)
        return false;

    // The part of the line inside the range is Point + t Direction for t in [left, right].
    const Fix16 root = Fix16::Sqrt(discriminant);
    Fix16 left = -dot - root;
    Fix16 right = -dot + root;
    for (int32_t index = 0; index < currentLine; ++index) {
        const FixLine2D earlier = LineAt(constraints, index, held);
        const Fix16 denominator = FixMatrix2::Determinant(line.Direction, earlier.Direction);
        const Fix16 numerator = FixMatrix2::Determinant(earlier.Direction, line.Point - earlier.Point);
        if (Fix16::Abs(denominator) <= Fix16::Epsilon) {
            // Parallel: the line lies wholly on the forbidden side of the earlier one, or wholly on its allowed side.
            if (Fix16::Abs(numerator) >= Fix16::Epsilon && numerator >= Fix16::Zero)
                return false;
            continue;
        }
        const Fix16 t = numerator / denominator;
        if (denominator > Fix16::Zero)
            left = Fix16Extension::Max(left, t);
        else
            right = Fix16Extension::Min(right, t);
        if (left > right)
            return false;
    }

    // The end of the allowed stretch that lies furthest along the wanted movement.
    const Fix16 along = FixVec2::Dot(range.Center, line.Direction) > Fix16::Zero ? right : left;
    result = line.Point + line.Direction * along;
    return true;
}

/// The lines in order, each violated one solved against those before it. False when one leaves nothing in the range.
bool Solve(const FixCircle2D& range, std::span<const FixLine2D> constraints, bool held, FixVec2& result) {
    result = range.Center + range.Center;
    for (int32_t line = 0; line < static_cast<int32_t>(constraints.size()); ++line) {
        if (LineAt(constraints, line, held).IsRight(result) < Fix16::Zero &&
            !LinearProgram(line, constraints, result, range, held))
            return false;
    }
    return true;
}

// The ground walk works in single precision inside one step; every peer does the same float operations in the same
// order, and the result goes back into fixed point.
constexpr float kEpsilon = 3e-8F;

struct Float2 {
    float X;
    float Y;
};

struct Float3 {
    float X;
    float Y;
    float Z;
};

Float2 ToFloatVec2(FixVec2 v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y)};
}

Float3 ToFloatVec3(FixVec3 v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z)};
}

FixVec3 ToFixVec3(Float3 v) {
    return {Fix16(v.X), Fix16(v.Y), Fix16(v.Z)};
}

/// The unit vector and the length; zero for the zero vector.
std::pair<Float2, float> Normalize(FixVec2 v) {
    const Float2 f = ToFloatVec2(v);
    const float length = std::sqrt(f.X * f.X + f.Y * f.Y);
    if (length <= 0.0F)
        return {{0.0F, 0.0F}, 0.0F};
    return {{f.X / length, f.Y / length}, length};
}

/// The cross product of two directions, unless they are too close to parallel to meet.
std::optional<float> IsParallel(Float2 a, Float2 b) {
    const float cross = a.X * b.Y - a.Y * b.X;
    return std::abs(cross) < kEpsilon ? std::nullopt : std::optional<float>(cross);
}

float Clamp01(float value) {
    return value < 0.0F ? 0.0F : (value > 1.0F ? 1.0F : value);
}

/// The point above or below `p` on the triangle spanned by `r` and `l` from its first corner. Only faces of the mesh's
/// winding, with an area, accept a point; the tolerance lets a point on an edge in.
std::optional<FixVec3> TryProjectVertical(Float3 r, Float3 l, Float2 p) {
    const float determinant = r.X * l.Z - r.Z * l.X;
    if (determinant < kEpsilon)
        return std::nullopt;
    const float u = (l.Z * p.X - l.X * p.Y) / determinant;
    if (u < -kEpsilon)
        return std::nullopt;
    const float v = (r.X * p.Y - r.Z * p.X) / determinant;
    if (v < -kEpsilon)
        return std::nullopt;
    // In single precision 1 + eps is 1, so a point whose sum comes out as exactly 1 lies outside.
    if (u + v >= 1.0F + kEpsilon)
        return std::nullopt;
    const float cu = Clamp01(u);
    const float cv = Clamp01(v);
    return ToFixVec3({r.X * cu + l.X * cv, r.Y * cu + l.Y * cv, r.Z * cu + l.Z * cv});
}

/// The half-edge through which the move from `start` along `direction` leaves the face; none when it stays inside.
std::optional<EdgeReference> FindExitEdge(const ReadOnlyHalfEdgeMesh& mesh, const Face& face, int32_t entryEdge,
                                          FixVec2 start, Float2 direction, float length) {
    const Float2 from = ToFloatVec2(start);
    for (int32_t edge = 0; edge < 3; ++edge) {
        if (edge == entryEdge)
            continue;
        const FixVec2 a = mesh.CornerPosition(face, EdgeReference::PrevEdgeIndex(edge)).XZ();
        const FixVec2 b = mesh.CornerPosition(face, edge).XZ();
        const auto [along, edgeLength] = Normalize(b - a);
        const Float2 corner = ToFloatVec2(a);
        const Float2 w{corner.X - from.X, corner.Y - from.Y};
        const std::optional<float> determinant = IsParallel(along, direction);
        if (!determinant)
            continue;
        const float onMove = (along.X * w.Y - along.Y * w.X) / *determinant;
        const float onEdge = (direction.X * w.Y - direction.Y * w.X) / *determinant;
        if (onMove > -kEpsilon && onEdge > -kEpsilon && onMove <= length + kEpsilon && onEdge <= edgeLength + kEpsilon)
            return face.Edge(edge).OppositeEdge;
    }
    return std::nullopt;
}

/// Walks from the player's face to the one that holds `target`, and puts the player on it. False when the walk fails:
/// no edge leads on, the edge is a border of the ground, or the walk goes round in a circle.
bool WalkGround(GameState& state, int32_t player, FixVec2 displacement) {
    const ReadOnlyHalfEdgeMesh& mesh = state.Map->MeshData;
    Transform& transform = state.PlayerTransforms[player];
    const FixVec2 start = transform.Position.XZ();
    const FixVec2 target = start + displacement;
    const auto [direction, length] = Normalize(displacement);

    // Only a walk in a circle can cross more edges than this.
    const int64_t crossingLimit = 3 * int64_t{mesh.FaceCount()};
    int64_t crossings = 0;
    int32_t faceIndex = state.PlayerStandTriangleIndices[player];
    int32_t entryEdge = -1;
    for (;;) {
        const Face& face = mesh.GetFace(faceIndex);
        const FixVec3 c0 = mesh.CornerPosition(face, 0);
        const FixVec3 c1 = mesh.CornerPosition(face, 1);
        const FixVec3 c2 = mesh.CornerPosition(face, 2);
        const std::optional<FixVec3> projection =
            TryProjectVertical(ToFloatVec3(c2 - c0), ToFloatVec3(c1 - c0), ToFloatVec2(target - c0.XZ()));
        if (projection) {
            transform.Position = c0 + *projection;
            state.PlayerStandTriangleIndices[player] = faceIndex;
            return true;
        }

        const std::optional<EdgeReference> exit = FindExitEdge(mesh, face, entryEdge, start, direction, length);
        if (!exit || !exit->IsValid() || ++crossings > crossingLimit)
            return false;
        faceIndex = exit->FaceIndex;
        entryEdge = exit->EdgeIndex;
    }
}

} // namespace

void MotionSystem::UpdatePlayerActionMotion(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const ActionState& actionState = state.PlayerActionStates[player];
        if (actionState.FreezeFrames > 0)
            continue;
        const ActionData* action = TryGetActionData(actionState.ActionDataID);
        if (!action)
            continue;

        PlayerCompositeMotion& motion = state.PlayerCompositeMotions[player];
        if (action->MotionSource == MotionSource::Joystick) {
            // The full speed whatever the stick's deflection; at rest the neutral choice stands the player still.
            motion.ActionVelocity = JoystickVelocity(state, player, *action);
        } else if (action->MotionSource == MotionSource::Action) {
            HandleActionMotion(actionState.FrameInAction, *action, state.PlayerRotationStates[player].FacingRotation,
                               motion.ActionVelocity, motion.ActionAcceleration);
            motion.ActionVelocity = motion.ActionVelocity + motion.ActionAcceleration * state.FrameTime;
        }
    }
}

void MotionSystem::UpdatePlayerExternalMotion(int64_t /*simulateFrame*/, GameState& state) {
    const Fix16 damping = state.Setting->GlobalDamping;
    const Fix16 friction = Fix16::FastMul(state.Setting->GlobalFriction, state.FrameTime);
    for (PlayerCompositeMotion& motion : state.PlayerCompositeMotions) {
        Fix16 speed;
        const FixVec3 direction = motion.ExternalVelocity.Normalize(speed);
        if (speed < Fix16::Epsilon)
            continue;
        const Fix16 damped = Fix16::FastMul(Fix16::FastMul(speed, damping), state.FrameTime);
        const Fix16 decay = Fix16Extension::Min(speed, Fix16Extension::Max(damped, friction));
        motion.ExternalVelocity = direction * (speed - decay);
    }
}

void MotionSystem::IntegratePlayerMotion(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        const PlayerCompositeMotion& parts = state.PlayerCompositeMotions[player];
        const FixVec3 velocity = parts.ActionVelocity + parts.ExternalVelocity;
        state.PlayerMotions[player].Velocity = velocity;
        const FixVec2 half = velocity.XZ() * Fix16::Half * state.FrameTime;
        state.PlayerDisplacementRanges[player] = {half, half.Magnitude()};
    }
}

void MotionSystem::UpdateProjectileVelocity(int64_t /*simulateFrame*/, GameState& state) {
    auto& store = state.ProjectileStore;
    for (const Entity entity : store) {
        Projectile projectile = store.UnsafeGetComponentData<Projectile>(entity);
        const ActionData* action = TryGetActionData(projectile.ActionState.ActionDataID);
        if (!action)
            continue;
        // Projectiles take only the velocity keys of their action.
        FixVec3 unusedAcceleration;
        HandleActionMotion(projectile.ActionState.FrameInAction, *action,
                           store.UnsafeGetComponentData<FixMatrix2>(entity), projectile.Motion.Velocity,
                           unusedAcceleration);
        store.UnsafeSetComponentData(entity, projectile);
    }
}

void MotionSystem::UpdatePlayerPosition(int64_t /*simulateFrame*/, GameState& state) {
    for (int32_t player = 0; player < state.PlayerCount(); ++player) {
        // An incorporeal player keeps even its constraints.
        if (state.PlayerCharacterStates[player].PhysicalPhase == PhysicalPhase::Incorporeal)
            continue;
        CheckedArray<FixLine2D>& constraints = state.PlayerDisplacementConstraints[player];
        if (state.PlayerActionStates[player].FreezeFrames >= 1) {
            constraints.clear();
            continue;
        }

        const FixVec2 displacement = SolveConstraints(state.PlayerDisplacementRanges[player], constraints);
        // A zero move still projects the player onto its face again.
        // A body put down off its face, such as a fallen player's, fails here in every frame: format only when
        // someone reads debug lines, so that a steady frame allocates nothing.
        if (!WalkGround(state, player, displacement) && ShareLogger::Instance()->IsEnabled(LogLevel::Debug)) {
            const FixVec3 position = state.PlayerTransforms[player].Position;
            const FixVec2 target = position.XZ() + displacement;
            FuncDebug("MoveError, From: {0},{1},{2}, To: {3},{4}, FaceID: {5}", position.X.RawValue(),
                      position.Y.RawValue(), position.Z.RawValue(), target.X.RawValue(), target.Y.RawValue(),
                      state.PlayerStandTriangleIndices[player]);
        }
        constraints.clear();
    }
}

void MotionSystem::UpdateProjectilePosition(int64_t simulateFrame, GameState& state) {
    auto& store = state.ProjectileStore;
    for (const Entity entity : store) {
        Projectile projectile = store.UnsafeGetComponentData<Projectile>(entity);
        const FixVec3 step = projectile.Motion.Velocity * state.FrameTime + Gravity(simulateFrame, state, projectile);
        const FixVec3 moved = projectile.Transform.Position + step;
        projectile.Transform.Position = {moved.X, FixHeight(state, projectile, moved), moved.Z};
        store.UnsafeSetComponentData(entity, projectile);

        TransformDirtyState dirty = store.UnsafeGetComponentData<TransformDirtyState>(entity);
        dirty.SetFlags(TransformDirtyFlags::Position);
        store.UnsafeSetComponentData(entity, dirty);
    }
}

FixVec2 MotionSystem::SolveConstraints(const FixCircle2D& range, std::span<const FixLine2D> constraints) {
    FixVec2 result;
    if (Solve(range, constraints, false, result))
        return result;
    // A box that turned or appeared on the player, or a push that put him against a wall, can reach further into him
    // than this frame's move can take him out, and then no move at all meets every line, now or in any later frame.
    // Held at the player, those lines still keep him from going deeper in, and standing still meets them all: he can
    // always step out, or along what he touches.
    if (std::ranges::none_of(constraints, IsBrokenAtRest) || !Solve(range, constraints, true, result))
        return FixVec2::Zero;
    return result;
}

} // namespace Dravik::ZQ::GameCore
