/*
 * Builds a full set of design tables in memory and installs them for the game. The helpers each
 * make one kind of record with short durations and round numbers, and the records refer to one
 * another only through the constants in `Ids`. The constructor fills the tables, a test may then
 * edit or add records, and `Install` publishes them, so edits belong before that call. Several
 * helpers return a reference into a table's vector, which has to be filled in before the next
 * record of the same kind is added.
 */
#include "harness/arena/FixtureData.h"
#include "battle/data/BuffInstructionType.h"

#include "battle/data/FrameBoundDataLookup.h"
#include "battle/game/Game.h"
#include "math/GroundMeshBuilder.h"

namespace Dravik::Testing {

namespace {

// With the fist 1 ahead and both radii 0.6, a strike touches a body up to 1 + 0.6 + 0.6 = 2.2 away
// on level ground. Tests that place fighters for a hit or a miss depend on this sum.
constexpr FixSphere kBody{{0_fx, 1_fx, 0_fx}, 0.6_fx};
constexpr FixSphere kFist{{0_fx, 1_fx, 1_fx}, 0.6_fx};
constexpr FixBox3D kCube{{0_fx, 0.75_fx, 0_fx}, {0.75_fx, 0.75_fx, 0.75_fx}};
// Covers a miss, a guarded strike and a hit, so a cancel with this condition does not depend on
// how the attack went.
constexpr auto kAnyOutcome =
    ManualCancelCondition::OnWhiff | ManualCancelCondition::OnGuard | ManualCancelCondition::OnHit;
constexpr int64_t kLoopLength = 20;

// The fixture's ids start at 1, so an override of -1 names none of its actions.
HurtBoxData Body(FrameInterval interval, HitDetectFlags flags = HitDetectFlags::Standard) {
    return {.Flags = flags, .Interval = interval, .Range = kBody, .OverrideHurtActionID = -1};
}

// Carries both detection flags, because the guarding actions have a hurt box with `Guard` alone
// and the other bodies use `Standard`. Without the second flag a strike would have no flag in
// common with a guarding fighter.
HitBoxData Strike(int32_t hitID, FrameInterval interval, FixSphere range) {
    return {
        .Flags = HitDetectFlags::Standard | HitDetectFlags::Guard,
        .Attributes = AttackAttributes::Attack,
        .Interval = interval,
        .Range = range,
        .HitDataID = hitID,
    };
}

// Makes a standing action for speed 0 and a moving one for any speed above it. Both can be
// cancelled into the neutral moves during the whole loop, since the same window of 20 frames is
// given twice.
ActionData NeutralAction(int32_t id, Fix16 speed) {
    constexpr FrameInterval kAlways = Window(0, kLoopLength);
    ActionData action = PlainAction(id, kLoopLength, ActionFlags::Neutral);
    action.ManualCancels = {{kAnyOutcome, kAlways, kAlways, Ids::NeutralCancels}};
    // Only a moving action takes its motion from the stick and may turn. `Idle` keeps the plain
    // action's defaults.
    if (speed > Fix16::Zero) {
        action.MotionSource = MotionSource::Joystick;
        action.MotionValue = speed;
        action.IsMovingAction = true;
        action.ManualSteerings = {{kAlways, 12_fx}};
    }
    return action;
}

// The hit box is active in frames 3 and 4, and the steering window covers frames 0 to 2, so the
// turn is over when the strike begins. Moving one window means moving the other.
ActionData Attack(int32_t id, int32_t hitID, FixSphere range) {
    ActionData action = PlainAction(id, 10);
    action.HitBoxes = {Strike(hitID, Window(3, 2), range)};
    // Turns towards the homing target while winding up.
    action.ManualSteerings = {{Window(0, 3), 12_fx}};
    // The homing range of 3 is longer than the fist's reach of 2.2, so an attacker can turn
    // towards a target that the strike will still miss.
    action.IsHomingAction = true;
    action.HomingHeight = 2_fx;
    action.HomingDistance = 3_fx;
    action.HomingAngle = Fix16::PiOver2;
    action.IsNeedLogRecord = true;
    return action;
}

// The four directions of a gait differ only in their id, so a test sees the same speed whichever
// way a fighter moves: 3 for walking and 6 for running.
void AddNeutralActions(FixtureData& data) {
    data.Add(NeutralAction(Ids::Idle, 0_fx));
    for (const int32_t id : {Ids::Walk, Ids::WalkRight, Ids::WalkBack, Ids::WalkLeft})
        data.Add(NeutralAction(id, 3_fx));
    for (const int32_t id : {Ids::Run, Ids::RunRight, Ids::RunBack, Ids::RunLeft}) {
        ActionData& run = data.Add(NeutralAction(id, 6_fx));
        // Replaces the plain action's multiplier of 1, so that no regeneration offsets the drain.
        // At 10 per second, a full bar of 100 lasts 10 seconds of running.
        run.ApRegenMultiplier = 0_fx;
        run.APDrainPerSecond = 10_fx;
    }
}

// Short reactions end by themselves after 6 or 10 frames. States that last until something else
// ends them get 200 frames, long enough not to run out in a short test.
void AddReactions(FixtureData& data) {
    for (const int32_t id :
         {Ids::HurtUp, Ids::HurtDown, Ids::Stun, Ids::Stumble, Ids::Launched, Ids::GuardCrushed, Ids::Parried})
        data.Add(PlainAction(id, 10, ActionFlags::Hurt));
    for (const int32_t id : {Ids::Revived, Ids::UseItem, Ids::GuardRelease, Ids::Parry})
        data.Add(PlainAction(id, 6));
    // The empty list takes away the body that `PlainAction` gives by default, so a dead, reviving
    // or grinding player offers no hurt box.
    for (const int32_t id : {Ids::Dead, Ids::BeingRevived, Ids::GrindJumpOn, Ids::Grind, Ids::GrindJumpDown})
        data.Add(PlainAction(id, 200)).HurtBoxes = std::vector<HurtBoxData>();

    data.Add(PlainAction(Ids::Charge, 200, ActionFlags::GenericCharge));
    data.Add(PlainAction(Ids::HoldItem, 200, ActionFlags::ItemHold));
    // Replaces the default body with one that has only the `Guard` flag, over the full length of
    // the action. `GuardStun` does the same, so a fighter still counts as guarding while reeling
    // from a blocked strike.
    data.Add(PlainAction(Ids::Guard, 200, ActionFlags::Guard)).HurtBoxes = {
        Body(Window(0, 200), HitDetectFlags::Guard)};
    data.Add(PlainAction(Ids::GuardStun, 6, ActionFlags::Guard)).HurtBoxes = {
        Body(Window(0, 6), HitDetectFlags::Guard)};
}

// Each action is completed through its reference before the next one is added, because adding to
// the same table may move the records.
void AddAttacks(FixtureData& data) {
    // Both windows end with the action: 1 + 9 = 10 and 6 + 4 = 10. The first opens at frame 1 and
    // the second at frame 6, after the strike in frames 3 and 4 is over.
    data.Add(Attack(Ids::Punch, Ids::PunchHit, kFist)).ManualCancels = {
        {kAnyOutcome, Window(1, 9), Window(6, 4), Ids::PunchCancels}};
    // Has no cancels of its own, so the chain of attacks ends here.
    data.Add(Attack(Ids::Uppercut, Ids::UppercutHit, kFist));

    // Centred on the attacker instead of the fist, so it reaches 3 + 0.6 = 3.6 to every side, also
    // behind.
    HitBoxData shockwave = Strike(Ids::SlamHit, Window(3, 2), {kBody.Position, 3_fx});
    shockwave.HitFlags = HitFlags::BreakGuard;
    ActionData& slam = data.Add(PlainAction(Ids::Slam, 12));
    slam.HitBoxes = {shockwave};
    // Equal to the energy threshold of `SlamMove`, so the move cannot be chosen without enough to
    // pay for it. The dodge pairs its cost of 20 AP with `DodgeMove` in the same way; change each
    // pair together.
    slam.ENInitialCost = 50_fx;

    ActionData& dodge = data.Add(PlainAction(Ids::Dodge, 8));
    // The body exists only in frames 6 and 7. With no hurt box in frames 0 to 5, there is nothing
    // for a strike to touch.
    dodge.HurtBoxes = {Body(Window(6, 2))};
    dodge.Motions = {{Frames(0), MotionType::Velocity, {0_fx, 8_fx}}};
    // Lasts as long as the time without a hurt box, so a fighter can also pass through others in
    // those six frames.
    dodge.DisableUnitCollisions = {{Window(0, 6)}};
    dodge.AcceptDirection = true;
    dodge.APInitialCost = 20_fx;

    data.Add(PlainAction(Ids::Throw, 10)).Projectiles = {{Frames(3), Ids::Bolt, kFist.Position}};
    // The projectile's own action: no hurt box, and a hit box for all 30 frames. The sphere sits
    // at the projectile's origin, which starts at the fist's position.
    ActionData& flight = data.Add(PlainAction(Ids::BoltFlight, 30));
    flight.HurtBoxes = std::vector<HurtBoxData>();
    flight.HitBoxes = {Strike(Ids::BoltHit, Window(0, 30), {FixVec3::Zero, 0.4_fx})};
    flight.Motions = {{Frames(0), MotionType::Velocity, {0_fx, 10_fx}},
                      {Frames(1), MotionType::Velocity, {0_fx, 10_fx}}};
    // A limit of one hit, so a bolt does not go on to strike a second fighter behind the first.
    data.Add(ProjectileData{.ProjectileID = Ids::Bolt, .HitLimit = 1, .InitActionID = Ids::BoltFlight});
}

// Links buttons to actions. `PunchMove` and `UppercutMove` share the attack button, and the cancel
// lists keep them apart: the neutral list holds only the first and the punch's list only the
// second. Putting both into one list would make the button ambiguous.
void AddMoves(FixtureData& data) {
    const auto add = [&](int32_t id, CompositeButtonCode button, int32_t action, int32_t ap = 0, int32_t energy = 0) {
        data.Add(MoveData{
            .MoveID = id,
            .CompositeInput = button,
            .TriggerType = ButtonTriggerType::Positive,
            .MatchQuadrant = ~JoystickQuadrant::None,
            .TargetActions = {{.TargetActionID = action, .APThreshold = ap, .ENThreshold = energy}},
        });
    };
    // The thresholds default to 0, so the punch, the uppercut and the throw are available with
    // empty bars.
    add(Ids::PunchMove, CompositeButtonCode::Attack, Ids::Punch);
    add(Ids::UppercutMove, CompositeButtonCode::Attack, Ids::Uppercut);
    add(Ids::DodgeMove, CompositeButtonCode::Dodge, Ids::Dodge, 20);
    add(Ids::ThrowMove, CompositeButtonCode::Skill, Ids::Throw);
    add(Ids::SlamMove, CompositeButtonCode::ULTSkill, Ids::Slam, 0, 50);
    data.Add(CancelList{Ids::NeutralCancels, {Ids::PunchMove, Ids::DodgeMove, Ids::ThrowMove, Ids::SlamMove}});
    data.Add(CancelList{Ids::PunchCancels, {Ids::UppercutMove, Ids::DodgeMove}});
}

// Derives the other damage values from one number. The punch's 100 gives 200 from behind and 100 /
// 5 = 20 against a guard; the division is in whole numbers, so damage that is no multiple of 5 is
// rounded down. The stun frames are the same for every hit, which leaves damage and reaction as
// the only differences.
HitData Hit(int32_t id, int32_t damage, OnHitActionType reaction) {
    return {
        .HitID = id,
        .Damage = damage,
        .BackstabDamage = 2 * damage,
        .GuardDamage = damage / 5,
        .PushBackStrength = 2_fx,
        .GuardPushBackStrength = 1_fx,
        .OnHitType = reaction,
        .HitStopFrame = Frames(1),
        .HitStunFrame = Frames(6),
        .BackstabHitStunFrame = Frames(8),
        .GuardStunFrame = Frames(3),
        .GuardCrushStunFrame = Frames(10),
        .SourceENGainOnHit = 10_fx,
        .TargetENGainOnHit = 5_fx,
        .ApplyBuffID = -1,
    };
}

// The one character that all players use. Every action id named here has to exist in the action
// table, so a new reaction needs a record in `AddReactions` as well. The bars of 100 go with the
// other numbers: a punch does 20 guard damage, and five landed hits at 10 EN each pay for a slam.
CharacterData Fighter() {
    return {
        .CharacterID = Ids::Fighter,
        .MaxHP = 1000,
        .MaxAP = 100,
        .MaxEN = 100,
        .MaxGuardValue = 100_fx,
        .GuardRegenerateCoolDownFrames = Frames(10),
        .GuardDrainPerSecond = 5_fx,
        .GuardRegeneratePerSecond = 20_fx,
        .GuardRatio = 0.25_fx,
        .DamageSustainCoolDownFrames = Frames(20),
        .DamageSustainCapPercentage = 0.5_fx,
        .DamageSustainDecayPerSecond = 200,
        .LaunchedForce = 6_fx,
        .ParryFrame = Frames(4),
        .ParryCoolDown = Frames(20),
        .APPerSecond = 20_fx,
        .IdleActionID = Ids::Idle,
        .MoveActionID = Ids::Walk,
        .MoveRightActionID = Ids::WalkRight,
        .MoveBackActionID = Ids::WalkBack,
        .MoveLeftActionID = Ids::WalkLeft,
        .HurtUpActionID = Ids::HurtUp,
        .HurtDownActionID = Ids::HurtDown,
        .StunActionID = Ids::Stun,
        .DeadActionID = Ids::Dead,
        .RunActionID = Ids::Run,
        .RunRightActionID = Ids::RunRight,
        .RunBackActionID = Ids::RunBack,
        .RunLeftActionID = Ids::RunLeft,
        .StumbleActionID = Ids::Stumble,
        .LaunchedActionID = Ids::Launched,
        .BeRevivedOngoingActionID = Ids::BeingRevived,
        .BeRevivedSuccessActionID = Ids::Revived,
        .ChargeActionID = Ids::Charge,
        .UseItemActionID = Ids::UseItem,
        .HoldItemActionID = Ids::HoldItem,
        .GuardActionID = Ids::Guard,
        .GuardReleaseActionID = Ids::GuardRelease,
        .GuardStunActionID = Ids::GuardStun,
        .GuardCrushedActionID = Ids::GuardCrushed,
        .ParryActionID = Ids::Parry,
        .ParriedActionID = Ids::Parried,
        .GrindJumpOnActionID = Ids::GrindJumpOn,
        .GrindActionID = Ids::Grind,
        .GrindJumpDownActionID = Ids::GrindJumpDown,
        .DefaultItemID = {Ids::Potion, Ids::Tonic, Ids::TurretKit, Ids::TrapBomb},
    };
}

// The slot count has to match the four entries of the fighter's `DefaultItemID`. The starting
// currency of 50 covers five items at the common price of 10.
GameplaySetting Rules() {
    return {
        .SettingID = Ids::Setting,
        .PlayerItemSlotCount = 4,
        .HealFramesPerTick = Frames(10),
        .HealTicks = 3,
        .HealValue = 20,
        .RunExhaustFrames = Frames(20),
        .AssistFrameWindow = 100,
        .BackstabMultiplier = 2_fx,
        .BackstabRange = Fix16::PiOver2,
        .PlayerRadius = 0.5_fx,
        .PlayerHeight = 2_fx,
        .BoundEnlargeAmount = 0.5_fx,
        .SoulRadius = 1_fx,
        .RespawnHpPercentage = 0.5_fx,
        .CurrencyRecoveryFrame = Frames(20),
        .StartingCurrency = 50,
        .MaximumCurrency = 100,
        .LootShareRange = 5_fx,
        .ImmortalFrame = Frames(20),
        .GlobalFriction = 4_fx,
        .GlobalDamping = 4_fx,
        .ImmortalMoveRatio = 1_fx,
        .ShopItems = {Ids::Potion, Ids::Tonic, Ids::TurretKit, Ids::TrapBomb},
        .TransferPrepareFrame = 5,
        .BuffTransferRate = 0.5_fx,
        .KillAdditionalBuffs = std::vector<int32_t>(),
        .GameStartOffsetFrame = Frames(3),
        .GameEndLingeringFrame = Frames(60),
    };
}

// The value counts in ten-thousandths: 5000 is one half, and a full stack of 3 adds 3 * 5000 =
// 15000, or one and a half. The group equals the buff's own id, so different buffs do not share a
// group.
BuffData HalfAgain(int32_t id, BuffInstructionType stat) {
    return {
        .BuffID = id,
        .MaxStack = 3,
        .Duration = Frames(100),
        .Priority = {.Group = id, .Weight = 1},
        .SubGroup = std::vector<int32_t>(),
        .DetachCondition = BuffDetachCondition::Duration,
        .Instructions = {{stat, {{.ParamType = BuffParamType::Int, .IntValue = 5000}}}},
    };
}

// Takes duration, stacking and group from `HalfAgain` and replaces the whole instruction, since
// 5000 as a constant would be an amount of hit points. The second parameter is the interval of 10
// frames.
BuffData Burn() {
    BuffData burn = HalfAgain(Ids::Burn, BuffInstructionType::HPConstant);
    burn.Instructions = {{BuffInstructionType::HPConstant,
                          {{.ParamType = BuffParamType::Int, .IntValue = -20},
                           {.ParamType = BuffParamType::FrameUnit, .FrameUnitValue = Frames(10)}}}};
    return burn;
}

// The lambda fills in what the items share and returns the stored record, so each caller adds just
// the field that its effect type reads. The tonic's reference is used up before the next item is
// added.
void AddItems(FixtureData& data) {
    const auto add = [&](int32_t id, ItemEffectType effect) -> ItemData& {
        return data.Add(ItemData{
            .ItemID = id,
            .Price = 10,
            .CarryLimit = 2,
            .Cooldown = Frames(20),
            .EffectType = effect,
            .SpawnObstaclePosition = OnFloor(0_fx, 2_fx),
            .MinThrowDistance = 3,
            .MaxThrowDistance = 6,
            .UseItemActions = {{Ids::Fighter, Ids::UseItem}},
            .UsableActions = ActionFlags::Neutral | ActionFlags::ItemHold,
        });
    };
    add(Ids::Potion, ItemEffectType::HealSelf).IntValue = 200;
    add(Ids::TurretKit, ItemEffectType::SpawnObstacle).ObstacleID = Ids::Turret;
    add(Ids::TrapBomb, ItemEffectType::ThrowObstacle).ObstacleID = Ids::Trap;
    ItemData& tonic = add(Ids::Tonic, ItemEffectType::Buff);
    tonic.BuffID = Ids::Haste;
    tonic.BuffStack = 1;
    // Replaces the shared use action, so that using this item plays `Slam`.
    add(Ids::Whirl, ItemEffectType::Action).UseItemActions = {{Ids::Fighter, Ids::Slam}};

    data.Add(LootItemData{.LootItemID = Ids::MightOrb, .Radius = 0.5_fx, .BuffID = Ids::Might, .Stack = 1});
    data.Add(TreasureData{.TreasureID = Ids::Crown, .BuffID = Ids::Might, .Radius = 1});
}

/// Adds an obstacle with one trigger, and returns the trigger to be filled in.
ObstacleTriggerData& AddObstacle(FixtureData& data, int32_t id, bool solid, int32_t triggerID, TriggerType type,
                                 TriggerEffect effect) {
    // Yields one cube or an empty list. The list serves for both collision and damage, so an
    // obstacle that is not solid neither blocks nor can be struck, while its trigger below still
    // has a box.
    const std::vector<FixBox3D> boxes(solid ? 1 : 0, kCube);
    data.Add(ObstacleData{
        .ObstacleID = id,
        .Duribility = 200,
        .RotateSpeed = 0.5_fx,
        .CollisionData = {boxes},
        .HurtData = {.Boxes = boxes},
        .ObstacleTriggerID0 = triggerID,
        .ObstacleTriggerID1 = -1,
        .ObstacleTriggerID2 = -1,
        .ObstacleTriggerID3 = -1,
        .AliveFrame = Frames(400),
    });
    // Only the first of the four trigger slots is taken. The bolt is filled in for every trigger
    // but matters only for an effect that spawns projectiles. It starts 1.5 ahead, and with its
    // radius of 0.4 it begins 1.1 from the centre, clear of the cube.
    return data.Add(ObstacleTriggerData{
        .ObstacleTriggerID = triggerID,
        .Type = type,
        .TriggerEffect = effect,
        .Boxes = {kCube},
        .SpawnProjectileID = Ids::Bolt,
        .SpawnProjectileTransform = {{0_fx, 1_fx, 1.5_fx}},
        .TriggerLoopFrame = Frames(40),
        .LootCrateData = std::vector<LootCrateDropData>(),
        .TreasureCrateData = std::vector<TreasureCrateDropData>(),
    });
}

// Finishes with each returned trigger before the next `AddObstacle`, which adds to the same table
// and may leave the earlier reference dangling.
void AddObstacles(FixtureData& data) {
    auto& drop = AddObstacle(data, Ids::Crate, true, Ids::DropLoot, TriggerType::Destroy, TriggerEffect::SpawnLoot);
    // A single candidate, so the weighting has nothing to choose between and the crate's loot is
    // predictable.
    drop.LootCrateData = {{.Group = 0, .SpawnLootID = Ids::MightOrb, .Weighting = 1}};
    drop.LootScatterDistance = 1_fx;
    drop.LootScatterAngleRange = 360_fx;
    drop.LootSpawnDelay = Frames(5);

    AddObstacle(data, Ids::Turret, true, Ids::FireBolt, TriggerType::Natural, TriggerEffect::SpawnProjectile);

    // Not solid, so a fighter can walk into the trigger box instead of being stopped by the
    // obstacle.
    auto& trap = AddObstacle(data, Ids::Trap, false, Ids::SpringTrap, TriggerType::Proximity, TriggerEffect::GiveBuff);
    trap.IsCounter = true;
    trap.TriggerCounter = 1;
    trap.GiveBuffID = Ids::Haste;
    trap.GiveBuffStack = 1;

    AddObstacle(data, Ids::Fan, false, Ids::Blow, TriggerType::Natural, TriggerEffect::SpawnForceField).ForceFieldID =
        Ids::Wind;
    // The field lives for 20 frames, half of the 40 frames in the fan's trigger loop, and pushes
    // along positive z.
    data.Add(ForceFieldData{
        .ForceFieldID = Ids::Wind,
        .ShapeType = ForceFieldShapeType::Sphere,
        .ShapeValue = {2_fx, 2_fx, 2_fx},
        .ForceType = ForceFieldType::Directional,
        .ForceVector = OnFloor(0_fx, 1_fx),
        .ForceValue = 20_fx,
        .MaxVelocity = 5_fx,
        .AliveFrame = Frames(20),
    });
}

// Four steps along each axis, from -20 to 10, give 16 tiles. The loop ends exactly at 20 because
// fixed-point sums of 10 are exact. The corners go round each tile in the same order, so all faces
// point the same way.
GroundMesh FlatFloor() {
    constexpr Fix16 kTile = 10_fx;
    GroundMeshBuilder floor;
    for (Fix16 x = -20_fx; x < 20_fx; x += kTile) {
        for (Fix16 z = -20_fx; z < 20_fx; z += kTile)
            floor.AddQuad(OnFloor(x, z), OnFloor(x, z + kTile), OnFloor(x + kTile, z + kTile), OnFloor(x + kTile, z));
    }
    return floor.Build();
}

std::vector<SpawnPointData> SpawnCircle() {
    constexpr int32_t kGroups = 16;
    std::vector<SpawnPointData> points;
    for (int32_t group = 0; group < kGroups; ++group) {
        // Half a step round, so that no point lies on an edge of the floor.
        const Fix16 bearing = Fix16::Pi * Fix16(2 * group + 1) / Fix16(kGroups);
        // Sine goes to x and cosine to z, so a bearing of 0 points along positive z. Group 0 lies
        // at 180 / 16 = 11.25 degrees, and its nearest point is at about (1.2, 5.9).
        const FixVec3 outward = OnFloor(Fix16::Sin(bearing), Fix16::Cos(bearing));
        // The heading is the bearing less half a turn, which looks back at the middle. Group 0
        // faces -168.75 degrees and group 15 faces 168.75, so no heading leaves the range of half
        // a turn either way. Each group has three points, one for each member of a team of three.
        for (const Fix16 distance : {6_fx, 7.5_fx, 9_fx})
            points.push_back({outward * distance, bearing - Fix16::Pi, group});
    }
    return points;
}

// The starting radius of 40 takes in the whole floor, whose corners are about 28.3 from the
// middle, and the empty list of rings means that nothing shrinks it.
MapData EmptyArena(int32_t id) {
    const GroundMesh floor = FlatFloor();
    return {
        .MapID = id,
        .TeamSpawnPoints = SpawnCircle(),
        .InitialRingRadius = 40_fx,
        .RingDatas = std::vector<RingData>(),
        .RingHitDataID = Ids::RingHit,
        .LootItemRespawnCycle = Frames(100),
        .Vertices = floor.Vertices,
        .Faces = floor.Faces,
        .ObstacleSpawnDatas = std::vector<MapObstacleSpawnData>(),
    };
}

// Starts from the empty arena and fills in the rest, so floor and spawn points are the same on
// both maps.
MapData FullArena() {
    const auto ring = [](Fix16 radius) {
        return RingData{radius, Frames(300), Frames(200), Frames(20), 5_fx, Frames(40)};
    };
    const auto place = [](int32_t obstacle, Fix16 x, Fix16 z, int32_t group = -1) {
        return MapObstacleSpawnData{obstacle, {OnFloor(x, z)}, Frames(1), group};
    };

    MapData map = EmptyArena(Ids::FullArena);
    // Centres and rings are lists of equal length. Paired by position, each circle lies inside the
    // one before: the second reaches 2.24 + 6 = 8.24 from the first centre, within 14, and the
    // third 3.16 + 1 = 4.16 from the second, within 6.
    map.RingCenters = {FixVec3::Zero, OnFloor(2_fx, 1_fx), OnFloor(-1_fx, 2_fx)};
    map.RingDatas = {ring(14_fx), ring(6_fx), ring(1_fx)};
    map.LootItemPositions = {OnFloor(1_fx, 4_fx), OnFloor(-1_fx, -4_fx), OnFloor(12_fx, 5_fx), OnFloor(-12_fx, 5_fx)};
    map.InitialLootItems = {{Ids::MightOrb, 2}};
    map.RespawnableItemIDs = {Ids::MightOrb};
    // Group 0 is the one that the trap below is placed in, at the same spot. The other obstacles
    // keep the default group of -1.
    map.ObstacleGroupSpawnDatas = {{0, {OnFloor(-3_fx, -2_fx)}, {FixVec3::Up, {2_fx, 1_fx, 2_fx}}}};
    map.ObstacleSpawnDatas = {place(Ids::Crate, 3_fx, 1_fx), place(Ids::Crate, -3_fx, 2_fx),
                              place(Ids::Turret, 1_fx, -12_fx), place(Ids::Trap, -3_fx, -2_fx, 0),
                              place(Ids::Fan, 3_fx, -3_fx)};
    map.ArtWalls = {{{OnFloor(0_fx, 12_fx)}, {FixVec3::Up, {4_fx, 2_fx, 0.5_fx}}}};
    // The rail runs at height 2 from z = -4 to z = 6. The transfer point lies at z = -5 and its
    // landing spot at z = 7, each one unit beyond an end of the rail, so the three have to be
    // moved together.
    map.TransferPaths = {{1, {{11_fx, 2_fx, -4_fx}, {11_fx, 2_fx, 6_fx}}, 10_fx}};
    map.TransferPoints = {{{OnFloor(11_fx, -5_fx), 2_fx, Frames(5)}, OnFloor(11_fx, 7_fx), Frames(20), Frames(40), 0}};
    map.ResurrectPoints = {{{OnFloor(-11_fx, -5_fx), 2_fx, Frames(5)},
                            3,
                            Frames(40),
                            {OnFloor(-12_fx, -3_fx), OnFloor(-13_fx, -5_fx), OnFloor(-12_fx, -7_fx)},
                            {0_fx, 0_fx, 0_fx}}};
    return map;
}

} // namespace

// Base for the other actions. The hurt box and the time before the player may move both cover the
// full length, so a caller that changes the length of one by hand has to consider the other. The
// multipliers are set to 1 to leave damage and regeneration as they are.
ActionData PlainAction(int32_t id, int64_t length, ActionFlags flags) {
    return {
        .ActionID = id,
        .TotalFrame = Frames(length),
        .MovableAfterFrame = Frames(length),
        .Flags = flags,
        .HitBoxes = std::vector<HitBoxData>(),
        .HurtBoxes = {Body(Window(0, length))},
        .DamageTakenMultiplier = Fix16::One,
        .ApRegenMultiplier = Fix16::One,
        .ExhaustActionID = -1,
    };
}

// The helpers only append records and look none up, so the order of these calls is free and links
// may point to records added later.
FixtureData::FixtureData() {
    Add(Rules());
    Add(Fighter());
    AddNeutralActions(*this);
    AddReactions(*this);
    AddAttacks(*this);
    AddMoves(*this);
    Add(Hit(Ids::PunchHit, 100, OnHitActionType::HurtUp));
    Add(Hit(Ids::UppercutHit, 150, OnHitActionType::Launched));
    Add(Hit(Ids::BoltHit, 80, OnHitActionType::HurtDown));
    Add(Hit(Ids::SlamHit, 300, OnHitActionType::Stun));
    // Deals no damage and causes no reaction; it exists because the maps name it as their
    // `RingHitDataID`.
    Add(Hit(Ids::RingHit, 0, OnHitActionType::None));
    Add(HalfAgain(Ids::Might, BuffInstructionType::DamageOutputPercent));
    Add(HalfAgain(Ids::Haste, BuffInstructionType::MovementSpeedPercent));
    Add(Burn());
    AddItems(*this);
    AddObstacles(*this);
    Add(EmptyArena(Ids::EmptyArena));
    Add(FullArena());
}

// Goes through the tuple and initializes the manager of each record type, also for a table that is
// empty, so nothing stays behind from an earlier test. The frame lookup is built from the
// installed actions and therefore has to follow the tables.
void FixtureData::Install() const {
    const auto install = []<typename T>(const std::vector<T>& records) { StaticDataManager<T>::Initialize(records); };
    std::apply([&](const auto&... tables) { (install(tables), ...); }, _tables);
    FrameBoundDataLookup::InitializeByActionData();
    Game::Initialize();
}

} // namespace Dravik::Testing
