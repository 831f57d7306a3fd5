/*
 * Describes the combat of one frame as plain values: hits, parries, heals, kills, souls, buffs,
 * action messages and refused cancels. An event's `Key()` copies the fields that identify it into
 * a `LookupKey`, and `GetHashCode()` hashes that key for lookup. Fields left out of a key may
 * differ between two runs while the event still counts as the same one. `Key()` fills the key by
 * position, so a new key field needs a place there and in the key's `ZQ_FIELDS` list.
 */
#pragma once

#include "battle/state/Entity.h"
#include "battle/state/containers/SharedArray.h"
#include "battle/state/events/GameEvent.h"
#include "battle/state/records/Commands.h"
#include "foundation/common/Flags.h"

namespace Dravik::ZQ::GameCore {

// One bit per property, so a hit can carry several: `Backstab` with `Knockdown` is 1 | 4 = 5.
enum class HitEventFlag : int32_t {
    None = 0,
    Backstab = 1,
    Immune = 2,
    Knockdown = 4,
    Guard = 8,
    GuardCrush = 16,
    Deflect = 32,
    Counter = 64,
};
ZQ_FLAGS(HitEventFlag);

/// A player took a hit, or damage from a buff or the ring.
struct HitEvent {
    int64_t Frame;
    int32_t Damage;
    int32_t SourcePlayerIndex;
    int32_t TargetPlayerIndex;
    int32_t HitDataID;
    FixVec3 HitPos;
    FixVec3 TargetPos;
    HitEventFlag Flags;
    // The type is qualified because the member bears its name; a bare `DamageType` would change
    // its meaning inside the class, which C++ does not allow.
    GameCore::DamageType DamageType;
    /// What dealt the damage: for buff damage, the buff.
    int32_t SourceDataID;

    // Damage, positions and flags stay out: a rerun that works out 120 damage instead of 100 still
    // yields the same key, and the hit is not shown twice.
    struct LookupKey {
        int64_t Frame;
        int32_t SourcePlayerIndex;
        int32_t TargetPlayerIndex;
        int32_t HitDataID;

        ZQ_FIELDS(Frame, SourcePlayerIndex, TargetPlayerIndex, HitDataID);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    // Three of the four values are `int32_t`, so the compiler would not notice if source and
    // target changed places.
    LookupKey Key() const { return {Frame, SourcePlayerIndex, TargetPlayerIndex, HitDataID}; }

    ZQ_FIELDS(Frame, Damage, SourcePlayerIndex, TargetPlayerIndex, HitDataID, HitPos, TargetPos, Flags, DamageType,
              SourceDataID);
};

struct ProjectileHitEvent {
    int64_t Frame;
    int32_t Damage;
    int32_t ProjectileID;
    int32_t SourcePlayerIndex;
    int32_t TargetPlayerIndex;

    struct LookupKey {
        int64_t Frame;
        int32_t SourcePlayerIndex;
        int32_t TargetPlayerIndex;
        int32_t ProjectileID;

        ZQ_FIELDS(Frame, SourcePlayerIndex, TargetPlayerIndex, ProjectileID);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, SourcePlayerIndex, TargetPlayerIndex, ProjectileID}; }

    ZQ_FIELDS(Frame, Damage, ProjectileID, SourcePlayerIndex, TargetPlayerIndex);
};

/// Something struck an obstacle or a wall.
struct HitEffectEvent {
    int64_t Frame;
    int32_t HitDataID;
    FixVec3 ContactPos;
    /// Not normalised.
    FixVec3 HitDirection;

    // No player is recorded, so place and direction tell effects apart. Unlike a `HitEvent`, an
    // effect whose contact point moves in a rerun gets a new key.
    struct LookupKey {
        int32_t HitDataID;
        FixVec3 ContactPos;
        FixVec3 HitDirection;
        int64_t Frame;

        ZQ_FIELDS(HitDataID, ContactPos, HitDirection, Frame);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {HitDataID, ContactPos, HitDirection, Frame}; }

    ZQ_FIELDS(Frame, HitDataID, ContactPos, HitDirection);
};

enum class ParryEventType : int32_t { Activate, Success };

struct ParryEvent {
    int64_t Frame;
    int32_t PlayerIndex;
    ParryEventType Type;
    /// The contact point of a successful parry.
    FixVec3 Position;

    // `Type` lets an `Activate` and a `Success` of the same player in one frame both count.
    // `Position` is not compared.
    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;
        ParryEventType Type;

        ZQ_FIELDS(Frame, PlayerIndex, Type);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex, Type}; }

    ZQ_FIELDS(Frame, PlayerIndex, Type, Position);
};

struct HealEvent {
    int64_t Frame;
    int32_t SourcePlayerIndex;
    int32_t TargetPlayerIndex;
    int32_t Value;

    struct LookupKey {
        int64_t Frame;
        int32_t SourcePlayerIndex;
        int32_t TargetPlayerIndex;

        ZQ_FIELDS(Frame, SourcePlayerIndex, TargetPlayerIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, SourcePlayerIndex, TargetPlayerIndex}; }

    ZQ_FIELDS(Frame, SourcePlayerIndex, TargetPlayerIndex, Value);
};

/// `Left`: nobody killed the victim; the player has left the battle, and his character with him.
enum class KillSourceType : int32_t { Player, System, Left };

struct KillEvent {
    int64_t Frame;
    KillSourceType KillerType;
    int32_t KillerPlayerIndex;
    SharedArray<int32_t> AssistPlayerIndex;
    int32_t VictimPlayerIndex;
    int32_t VictimPlayerBuffRobbedStacks;
    GameCore::DamageType DamageType;
    int32_t DamageDataID;
    /// The killer's streak, this kill included.
    int32_t ContinuousKill;

    // A rerun that credits other assistants or another streak keeps the key. A changed
    // `KillerType` does not: a death that turns from `Player` to `Left` is a new event.
    struct LookupKey {
        int64_t Frame;
        KillSourceType KillerType;
        int32_t KillerPlayerIndex;
        int32_t VictimPlayerIndex;

        ZQ_FIELDS(Frame, KillerType, KillerPlayerIndex, VictimPlayerIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, KillerType, KillerPlayerIndex, VictimPlayerIndex}; }

    /// Keeps the target's list of assistants where nobody else refers to it.
    void CopyTo(KillEvent& target) const {
        // Taken out before the assignment below, which would otherwise replace the target's list
        // with a reference to this event's list.
        SharedArray<int32_t> assists = std::move(target.AssistPlayerIndex);
        AssistPlayerIndex.CopyTo(assists);
        // Copies the shared list along with the plain fields; the next line puts the target's own,
        // already filled list in its place.
        target = *this;
        target.AssistPlayerIndex = std::move(assists);
    }

    ZQ_FIELDS(Frame, KillerType, KillerPlayerIndex, AssistPlayerIndex, VictimPlayerIndex, VictimPlayerBuffRobbedStacks,
              DamageType, DamageDataID, ContinuousKill);
};

enum class SoulEventType : int32_t { Dropped, Taken, Resurrected, Destroyed };

struct SoulEvent {
    int64_t Frame;
    SoulEventType EventType;
    int32_t SoulOwnerIndex;
    int32_t CarryingPlayerIndex;

    struct LookupKey {
        int64_t Frame;
        SoulEventType EventType;
        int32_t SoulOwnerIndex;
        int32_t CarryingPlayerIndex;

        ZQ_FIELDS(Frame, EventType, SoulOwnerIndex, CarryingPlayerIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, EventType, SoulOwnerIndex, CarryingPlayerIndex}; }

    ZQ_FIELDS(Frame, EventType, SoulOwnerIndex, CarryingPlayerIndex);
};

enum class BuffEventType : int32_t { Activate, Attach, Detach };

struct BuffEvent {
    /// Null when an attach made no new buff.
    Entity BuffEntity;
    int64_t Frame;
    BuffEventType Type;
    int32_t BuffID;
    /// The change: negative for a detach.
    int32_t Stack;
    int32_t Source;
    int32_t Target;

    // Holds all the event's fields. With `Stack` among them, attaching 1 stack and then 2 of the
    // same buff in one frame gives two keys, even when `BuffEntity` is null for both.
    struct LookupKey {
        int64_t Frame;
        Entity BuffEntity;
        BuffEventType Type;
        int32_t BuffID;
        int32_t Stack;
        int32_t Source;
        int32_t Target;

        ZQ_FIELDS(Frame, BuffEntity, Type, BuffID, Stack, Source, Target);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, BuffEntity, Type, BuffID, Stack, Source, Target}; }

    ZQ_FIELDS(BuffEntity, Frame, Type, BuffID, Stack, Source, Target);
};

/// An action reached one of its message frames.
struct MessageEvent {
    int64_t Frame;
    int32_t PlayerIndex;
    int32_t ActionID;
    int32_t MessageIndex;

    // `ActionID` is left out, so a rerun that reaches the same message index through another
    // action keeps the key.
    struct LookupKey {
        int64_t Frame;
        int32_t PlayerIndex;
        int32_t MessageIndex;

        ZQ_FIELDS(Frame, PlayerIndex, MessageIndex);
        int32_t GetHashCode() const { return HashFields397(*this); }
    };

    LookupKey Key() const { return {Frame, PlayerIndex, MessageIndex}; }

    ZQ_FIELDS(Frame, PlayerIndex, ActionID, MessageIndex);
};

/// A manual cancel was refused. The event is its own key.
struct ApplyMoveFailEvent {
    using LookupKey = ApplyMoveFailEvent;

    int64_t Frame;
    int32_t PlayerIndex;
    /// The unmet conditions as bits: 1 action points, 2 energy, 4 buff group.
    int32_t Condition;

    // `Condition` takes part: a refusal for action points alone (1) differs from one for action
    // points and energy (1 + 2 = 3).
    LookupKey Key() const { return *this; }

    ZQ_FIELDS(Frame, PlayerIndex, Condition);
    // Needed on the event itself, because `IGameEvent` demands a hash of the `LookupKey` type,
    // which is this struct.
    int32_t GetHashCode() const { return HashFields397(*this); }
};

} // namespace Dravik::ZQ::GameCore
