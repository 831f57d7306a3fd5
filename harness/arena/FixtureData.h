#pragma once

#include "battle/data/ActionData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManagerHelper.h"

#include <tuple>
#include <vector>

namespace Dravik::Testing {

using namespace ZQ::GameCore;

/// A design duration of exactly `count` logic frames.
constexpr FrameUnit Frames(int64_t count) {
    return {(count * 1024 + 340) / 341};
}
constexpr FrameInterval Window(int64_t start, int64_t length) {
    return {Frames(start), Frames(length)};
}
constexpr FixVec3 OnFloor(Fix16 x, Fix16 z) {
    return {x, Fix16::Zero, z};
}

/// The ids in `FixtureData`. A test takes those of its own records from 1000 up.
namespace Ids {

inline constexpr int32_t Setting = 1;
inline constexpr int32_t Fighter = 1;

/// Both are a flat floor from -20 to 20 at height 0, with 16 spawn groups of 3 that face the middle.
enum Map : int32_t {
    /// Nothing else, and no ring.
    EmptyArena = 1,
    /// With a ring, loot, crates, a turret, a trap, a fan, a wall, a rail and a resurrect point.
    FullArena,
};

// clang-format off
enum Action : int32_t {
    Idle = 1, Walk, WalkRight, WalkBack, WalkLeft, Run, RunRight, RunBack, RunLeft,
    HurtUp, HurtDown, Stun, Stumble, Launched, Dead, BeingRevived, Revived,
    Charge, UseItem, HoldItem, Guard, GuardRelease, GuardStun, GuardCrushed, Parry, Parried,
    GrindJumpOn, Grind, GrindJumpDown,
    /// The attack button: strikes 1 ahead in frames 3 and 4 of 10. Attack again cancels it into `Uppercut`.
    Punch, Uppercut,
    /// The dodge button: 8 frames forward, untouchable for the first 6.
    Dodge,
    /// The skill button: throws a `Bolt` in frame 3.
    Throw,
    /// The ultimate button: costs 50 energy, strikes all around and breaks guards.
    Slam,
    BoltFlight,
};
// clang-format on

enum Move : int32_t { PunchMove = 1, UppercutMove, DodgeMove, ThrowMove, SlamMove };
enum Cancels : int32_t { NeutralCancels = 1, PunchCancels };

/// They deal 100, 150, 80 and 300 of a fighter's 1000 hit points.
enum Hit : int32_t { PunchHit = 1, UppercutHit, BoltHit, SlamHit, RingHit };

/// Each stack adds half to the damage dealt, or to the speed, for 100 frames. Each stack of `Burn` takes 20 hit points
/// every 10 frames, for 100 frames, and not at once.
enum Buff : int32_t { Might = 1, Haste, Burn };

/// A fighter carries one slot of each of the first four, in this order. `Whirl` plays `Slam`, and nobody carries it.
enum Item : int32_t { Potion = 1, Tonic, TurretKit, TrapBomb, Whirl };

enum Obstacle : int32_t { Crate = 1, Turret, Trap, Fan };
enum Trigger : int32_t { DropLoot = 1, FireBolt, SpringTrap, Blow };

inline constexpr int32_t Bolt = 1;
inline constexpr int32_t MightOrb = 1;
inline constexpr int32_t Crown = 1;
inline constexpr int32_t Wind = 1;

} // namespace Ids

/// A small but complete set of design tables. A test changes what it is about and hands the rest on as it is:
///
///     FixtureData data;
///     data.Get<HitData>(Ids::PunchHit).Damage = 1000;
///     TestBattle battle({}, data);
class FixtureData {
public:
    FixtureData();

    template <typename T>
    std::vector<T>& Table() {
        return std::get<std::vector<T>>(_tables);
    }

    /// The reference lasts until the next record of this kind is added.
    template <typename T>
    T& Add(T record) {
        return Table<T>().emplace_back(std::move(record));
    }

    template <typename T>
    T& Get(int32_t id) {
        for (T& record : Table<T>()) {
            if (IDOf(record) == id)
                return record;
        }
        throw KeyNotFoundError("The fixture has no such record.");
    }

    /// Replaces the process-wide tables and installs the step table.
    void Install() const;

private:
    template <typename... Records>
    using Tables = std::tuple<std::vector<Records>...>;

    Tables<ActionData, CancelList, CharacterData, BuffData, GameplaySetting, GamePreset, HitData, ItemData,
           LootItemData, TreasureData, MapData, MoveData, ObstacleData, ObstacleTriggerData, ProjectileData,
           ForceFieldData>
        _tables;
};

/// An action of `length` logic frames in which the player stands, can be hurt and cannot cancel.
ActionData PlainAction(int32_t id, int64_t length, ActionFlags flags = ActionFlags::None);

} // namespace Dravik::Testing
