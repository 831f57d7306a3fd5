/*
 * Reports changes in the battle's surroundings: projectiles, obstacles, force fields, the ring and
 * the points that players interact with. Except for the state hash, each event offers a
 * `LookupKey` through `Key()`, by which a repeat after a rollback is recognised. Some keys compare
 * the whole event, others just enough to tell its subject and its kind.
 */
#pragma once

#include "battle/data/MapFeatures.h"
#include "battle/data/Transform.h"
#include "battle/state/Entity.h"
#include "battle/state/containers/SharedArray.h"
#include "battle/state/events/GameEvent.h"

namespace Dravik::ZQ::GameCore {

enum class ProjectileEventType : int32_t { Spawn, Destroy, Despawn };

struct ProjectileEvent {
    int64_t Frame;
    ProjectileEventType Type;
    int32_t TeamID;
    Entity ProjectileEntity;
    int32_t ProjectileID;

    // The entity already tells which projectile it is, so team and id stay out. `Type` keeps a
    // `Spawn` and a `Destroy` of one projectile in the same frame apart.
    struct LookupKey {
        int64_t Frame;
        Entity ProjectileEntity;
        ProjectileEventType Type;

        ZQ_FIELDS(Frame, ProjectileEntity, Type);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, ProjectileEntity, Type}; }

    ZQ_FIELDS(Frame, Type, TeamID, ProjectileEntity, ProjectileID);
};

enum class ObstacleEventType : int32_t { Spawn, Rotate, Hit, Destroy, Trigger };

/// The last three fields are set for a `Hit` only.
struct ObstacleEvent {
    int64_t Frame;
    ObstacleEventType Type;
    // Qualified because the member hides the type's name within the struct; the nested key has to
    // do the same.
    GameCore::Entity Entity;
    /// The obstacle's design id, but the trigger's for a `Trigger`.
    int32_t DataID;
    int32_t OwnerIndex;
    GameCore::Transform Transform;
    int32_t Damage;
    int32_t SourcePlayerIndex;
    int32_t HitID;

    // Compares the whole event, so hits on one obstacle in the same frame stay apart when the
    // attacker, the damage or the hit id differs. A rerun that changes any of these, or the
    // transform, yields a new event.
    struct LookupKey {
        int64_t Frame;
        ObstacleEventType Type;
        GameCore::Entity Entity;
        int32_t DataID;
        int32_t OwnerIndex;
        GameCore::Transform Transform;
        int32_t Damage;
        int32_t SourcePlayerIndex;
        int32_t HitID;

        ZQ_FIELDS(Frame, Type, Entity, DataID, OwnerIndex, Transform, Damage, SourcePlayerIndex, HitID);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const {
        // Five of these are `int32_t`, so a wrong order among them would compile unnoticed.
        return {Frame, Type, Entity, DataID, OwnerIndex, Transform, Damage, SourcePlayerIndex, HitID};
    }

    ZQ_FIELDS(Frame, Type, Entity, DataID, OwnerIndex, Transform, Damage, SourcePlayerIndex, HitID);
};

enum class ForceFieldEventType : int32_t { Spawn, Destroy };

struct ForceFieldEvent {
    int64_t Frame;
    ForceFieldEventType Type;
    GameCore::Entity Entity;
    int32_t OwnerIndex;
    int32_t DataID;
    GameCore::Transform Transform;

    struct LookupKey {
        ForceFieldEventType Type;
        int64_t Frame;
        GameCore::Entity Entity;
        int32_t OwnerIndex;
        int32_t DataID;
        GameCore::Transform Transform;

        ZQ_FIELDS(Type, Frame, Entity, OwnerIndex, DataID, Transform);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    // `Type` comes first here, as in the key, although the event begins with `Frame`.
    LookupKey Key() const { return {Type, Frame, Entity, OwnerIndex, DataID, Transform}; }

    ZQ_FIELDS(Frame, Type, Entity, OwnerIndex, DataID, Transform);
};

/// The ring entered a phase. Transfer points hear of it too, through a queue that snapshots carry.
struct RingEvent {
    enum class RingState : int32_t { BeforeStart, Start, AfterStart, Shrink, BeforeEnd, End, AfterEnd };

    int64_t Frame;
    RingState State;

    // Leaves room for one ring event per frame. `State` is not compared, so a rerun that enters
    // another phase in that frame keeps the key.
    struct LookupKey {
        int64_t Frame;

        ZQ_FIELDS(Frame);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame}; }

    ZQ_FIELDS(Frame, State);
};

enum class InteractEventType : int32_t { Start, Success, Fail, Reopen };

/// Progress at a transfer or resurrect point.
struct InteractEvent {
    int64_t Frame;
    InteractEventType Type;
    int32_t PlayerIndex;
    Entity InteracPointEntityIndex;
    GameCore::InteractTargetType InteractTargetType;
    int64_t EndFrame;
    SharedArray<int32_t> ResurrectingTarget;
    /// The index of the point's entry in the map.
    int32_t InteractTargetMapData;

    // `EndFrame` and `ResurrectingTarget` are not compared; a rerun that changes only these
    // repeats the same event.
    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;
        InteractEventType Type;
        Entity InteracPointEntityIndex;

        ZQ_FIELDS(Frame, PlayerIndex, Type, InteracPointEntityIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex, Type, InteracPointEntityIndex}; }

    ZQ_FIELDS(Frame, Type, PlayerIndex, InteracPointEntityIndex, InteractTargetType, EndFrame, ResurrectingTarget,
              InteractTargetMapData);
};

// `OK` is 0 and thus the reason in a value-initialised event.
enum class NotInteractableReason : int32_t { OK, Closed, Occupied, DoesNotHaveSoul, Cooling };

struct NotInteractableEvent {
    int64_t Frame;
    int32_t PlayerIndex;
    GameCore::InteractTargetType InteractTargetType;
    NotInteractableReason Reason;

    // The frame is part of the key, so the same refusal in frames 100 and 101 makes two events.
    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;
        GameCore::InteractTargetType InteractTargetType;
        NotInteractableReason Reason;

        ZQ_FIELDS(Frame, PlayerIndex, InteractTargetType, Reason);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex, InteractTargetType, Reason}; }

    ZQ_FIELDS(Frame, PlayerIndex, InteractTargetType, Reason);
};

// Has neither `LookupKey` nor `Key()` and so does not satisfy `IGameEvent`; code built on that
// concept cannot take it. It names no player.
struct PlayerStateHashEvent {
    int64_t Frame;
    int32_t StateHash;

    ZQ_FIELDS(Frame, StateHash);
};

} // namespace Dravik::ZQ::GameCore
