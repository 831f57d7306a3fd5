#pragma once

#include "battle/data/FrameUnit.h"
#include "battle/data/OnHitActionType.h"
#include "battle/state/containers/CheckedArray.h"
#include "foundation/records/Fields.h"
#include "math/FixVec3.h"
#include "math/Hash.h"

namespace Dravik::ZQ::GameCore {

enum class LifePhase : int32_t { OpeningImmortal, Alive, Dead };
enum class PhysicalPhase : int32_t { Physical, Incorporeal };

/// What the player's current action has done to others so far.
enum class PlayerActionHitState : int32_t { None, Guard, Hit };

struct Player {
    int32_t TeamID;

    ZQ_FIELDS(TeamID);
};

struct TeamInfo {
    int32_t TeamID;
    /// Player indices, ascending.
    CheckedArray<int32_t> MemberIDs;

    ZQ_FIELDS(TeamID, MemberIDs);
};

/// A player's gauges. The `Raw` maxima are those of the design record, before modifiers. Enters the state hash.
struct CharacterState {
    int32_t CharacterDataID;
    int32_t HP;
    int32_t RawMaxHP;
    int32_t MaxHP;
    int32_t RageBuffStack;
    Fix16 AP;
    Fix16 RawMaxAP;
    Fix16 MaxAP;
    Fix16 EN;
    Fix16 MaxEN;
    GameCore::LifePhase LifePhase;
    GameCore::PhysicalPhase PhysicalPhase;
    bool DisableUnitCollision;
    bool CanBeTarget;
    /// Damage leaves at least one hit point.
    bool NoDeathForTraining;

    ZQ_FIELDS(CharacterDataID, HP, RawMaxHP, MaxHP, RageBuffStack, AP, RawMaxAP, MaxAP, EN, MaxEN, LifePhase,
              PhysicalPhase, DisableUnitCollision, CanBeTarget, NoDeathForTraining);
    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// The action that a player or projectile is performing, in logic frames. Enters the state hash.
struct ActionState {
    int64_t ActionStartFrame = 0;
    int32_t ActionDataID = 0;
    int32_t FrameInAction = 0;
    int32_t PreviousActionDataID = 0;
    int32_t PreviousActionExitFrame = 0;
    /// When above 0, replaces the design length of the action.
    int32_t OverrideDuration = 0;
    /// Hit-stop frames left, during which the action does not advance.
    int32_t FreezeFrames = 0;
    bool Executed = false;
    bool IsFreeze = false;

    ActionState() = default;
    constexpr ActionState(int64_t startFrame, int32_t action, int32_t frameInAction, int32_t overrideDuration)
        : ActionStartFrame(startFrame), ActionDataID(action), FrameInAction(frameInAction),
          PreviousActionDataID(action), OverrideDuration(overrideDuration) {}

    ZQ_FIELDS(ActionStartFrame, ActionDataID, FrameInAction, PreviousActionDataID, PreviousActionExitFrame,
              OverrideDuration, FreezeFrames, Executed, IsFreeze);
    int32_t GetHashCode() const { return HashFields397(*this); }
};

/// The guard gauge, and the parry window that opens when the guard button is released.
struct GuardState {
    int64_t PressGuardFrame;
    Fix16 GuardValue;
    int32_t GuardRegenerateCoolDown;
    int32_t ParryFrame;
    int32_t ParryCoolDown;
    bool ParryCanceled;

    ZQ_FIELDS(PressGuardFrame, GuardValue, GuardRegenerateCoolDown, ParryFrame, ParryCoolDown, ParryCanceled);
};

/// A button press that matched a cancel of the current action and waits for that cancel's window.
struct ManualCancelBufferState {
    bool Buffered;
    int32_t SourceCancelIndex;
    int32_t TargetActionID;
    FrameUnit TargetFrame;

    ZQ_FIELDS(Buffered, SourceCancelIndex, TargetActionID, TargetFrame);
};

/// The strongest reaction among the hits that a player took in this frame.
struct PerFrameOnHitState {
    bool IsHitInFrame;
    GameCore::OnHitActionType OnHitActionType;
    int32_t OnHitOverrideDuration;
    int32_t OnHitStopFrames;
    int32_t OverrideHurtActionID;
    FixVec3 Impulse;

    static const PerFrameOnHitState Default;

    ZQ_FIELDS(IsHitInFrame, OnHitActionType, OnHitOverrideDuration, OnHitStopFrames, OverrideHurtActionID, Impulse);
};

inline constexpr PerFrameOnHitState PerFrameOnHitState::Default{.OverrideHurtActionID = -1};

/// Damage taken in quick succession; it decays once the hits stop.
struct DamageSustainState {
    int64_t LastBeingHitFrame;
    int32_t DamageSustained;

    ZQ_FIELDS(LastBeingHitFrame, DamageSustained);
};

struct PlayerBattleScore {
    int32_t KillCount;
    /// Kills since the player's last death.
    int32_t ContinuousKillCount;
    int32_t AssistCount;
    int32_t DamageDealt;
    int32_t DamageTaken;
    /// Teammates revived.
    int32_t ResurrectCount;
    int32_t DeathCount;
    int64_t SurviveFrame;

    static const PlayerBattleScore Default;

    ZQ_FIELDS(KillCount, ContinuousKillCount, AssistCount, DamageDealt, DamageTaken, ResurrectCount, DeathCount,
              SurviveFrame);
};

inline constexpr PlayerBattleScore PlayerBattleScore::Default{};

} // namespace Dravik::ZQ::GameCore
