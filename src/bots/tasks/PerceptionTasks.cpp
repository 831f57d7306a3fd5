// A bot's senses: facts of the battle copied into tree variables, candidate filters, tests and timers.

#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/StaticDataManagerHelper.h"
#include "bots/tasks/BotTasks.h"
#include "bots/tasks/TaskSupport.h"
#include "bots/tree/TreeTypes.h"

#include <cmath>
#include <limits>

namespace Dravik::ZQ::AI {
namespace {

using GameCore::BuffInstructionType;
using GameCore::LifePhase;
using Math::FixVecExtension::ToFloatVec3;
using IntList = std::vector<int32_t>;
using PositionList = std::vector<FloatVec3>;

/// Whether the bots believe that the player carries a buff with an instruction of that kind.
bool HasBuffInstruction(const GameStateExtensionData* data, int32_t player, BuffInstructionType type) {
    // Without the extension data no buff is known, and the answer is the same as for a player
    // without buffs. Callers that compare the result with false therefore get a match.
    if (!data)
        return false;
    const auto buffs = data->PlayerBuffs.find(player);
    if (buffs == data->PlayerBuffs.end())
        return false;
    for (const int32_t buffID : buffs->second) {
        const auto* buff = GameCore::StaticDataManagerHelper::TryGetBuffData(buffID);
        // A buff whose static data is not found is passed over, and the player's other buffs still
        // count.
        if (!buff)
            continue;
        for (const auto& instruction : buff->Instructions) {
            if (instruction.InstructionType == type)
                return true;
        }
    }
    return false;
}

// The overrides here and in the classes below are private by class default; they are called
// through the base class. `Self` must be a valid player index, as it is used without a check.
class GetTeamID final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("TeamID", _teamID);
    }
    TaskStatus Run(const GameState& state) override {
        *_teamID = state.Players[*_self].TeamID;
        return TaskStatus::Success;
    }
    Shared<int32_t> _self, _teamID;
};

/// Every other player of another team, or of the same team, in index order.
template <bool Enemies>
class GetTeamMembers final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        fields.Shared("TeamID", _teamID);
        BindState(fields);
        // The template argument selects both the comparison in Run and the field that the list is
        // bound to.
        fields.Shared(Enemies ? "Enemys" : "Teammates", _output);
    }
    TaskStatus Run(const GameState& state) override {
        // Emptied first, so that running the task every tick does not pile up old entries.
        _output->clear();
        for (int32_t i = 0; i < state.PlayerCount(); ++i) {
            // `TeamID` is an input, so GetTeamID or the like has to fill it first. With teams 1,
            // 1, 2, self 0 and a `TeamID` of 1, the enemy version yields player 2 and the other
            // one player 1. Life phase plays no part; SelectLifePhase can narrow the list later.
            if (i != *_self && (state.Players[i].TeamID != *_teamID) == Enemies)
                _output->push_back(i);
        }
        return TaskStatus::Success;
    }
    Shared<int32_t> _self, _teamID;
    Shared<IntList> _output;
};

// Copies the position at this moment. It does not follow the player, so it has to run again
// whenever a fresh value is needed.
class GetPlayerPos final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("Target", _target);
        BindState(fields);
        fields.Shared("Pos", _pos);
    }
    TaskStatus Run(const GameState& state) override {
        *_pos = PlayerPosition(state, *_target);
        return TaskStatus::Success;
    }
    Shared<int32_t> _target;
    Shared<FloatVec3> _pos;
};

// Writes one position per ID in the same order, and SelectInRange and SelectNearest rely on that
// pairing by index. Filters that shorten only the IDs, such as SelectLifePhase, SelectBots and
// SelectBuffInstructionType, must therefore run before this task, or the positions would belong to
// the wrong players.
class GetPlayerPosList final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("IDs", _ids);
        BindState(fields);
        fields.Shared("PosList", _posList);
    }
    TaskStatus Run(const GameState& state) override {
        _posList->clear();
        for (const int32_t id : *_ids)
            _posList->push_back(PlayerPosition(state, id));
        return TaskStatus::Success;
    }
    Shared<IntList> _ids;
    Shared<PositionList> _posList;
};

// Lists every entity in the loot store by its index alone, in store order.
class GetActiveLootItems final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("LootItems", _lootItems);
    }
    TaskStatus Run(const GameState& state) override {
        _lootItems->clear();
        for (const Entity entity : state.LootItemStore)
            _lootItems->push_back(entity.Index);
        return TaskStatus::Success;
    }
    Shared<IntList> _lootItems;
};

// Walks the loot store in the same order as GetActiveLootItems. Run it straight after that task,
// before a filter shortens the IDs, so that both lists line up.
class GetLootItemPosList final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("IDs", _ids);
        BindState(fields);
        fields.Shared("PosList", _posList);
    }
    TaskStatus Run(const GameState& state) override {
        _posList->clear();
        for (const Entity entity : state.LootItemStore) {
            if (const auto loot = state.LootItemStore.TryGetComponentData<GameCore::LootItem>(entity))
                _posList->push_back(ToFloatVec3(loot->Position));
        }
        return TaskStatus::Success;
    }
    Shared<IntList> _ids;
    Shared<PositionList> _posList;
};

// Fails when the obstacle has no transform in the store, for instance because it is gone. `Pos`
// then keeps its former value, so use it only after a success.
class GetObstaclePos final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("Target", _target);
        BindState(fields);
        fields.Shared("Pos", _pos);
    }
    TaskStatus Run(const GameState& state) override {
        const auto transform = state.ObstacleStore.TryGetComponentData<GameCore::Transform>(*_target);
        if (!transform)
            return TaskStatus::Failure;
        *_pos = ToFloatVec3(transform->Position);
        return TaskStatus::Success;
    }
    Shared<Entity> _target;
    Shared<FloatVec3> _pos;
};

// Turns the current ring's centre and radius into floats for the tree. Both are a snapshot of this
// tick.
class GetRing final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Center", _center);
        fields.Shared("Radius", _radius);
    }
    TaskStatus Run(const GameState& state) override {
        *_center = ToFloatVec3(state.CurrentRingState.Center);
        *_radius = static_cast<float>(state.CurrentRingState.Radius);
        return TaskStatus::Success;
    }
    Shared<FloatVec3> _center;
    Shared<float> _radius;
};

// Stores the frame as a starting point that FrameThreshold can later measure from. It stays 64
// bits wide, like the frame counter it comes from.
class GetCurrentFrame final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Frame", _frame);
    }
    TaskStatus Run(const GameState& state) override {
        *_frame = state.CurrentFrame();
        return TaskStatus::Success;
    }
    Shared<int64_t> _frame;
};

/// The frames since it last ran.
class GetDeltaFrame final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Output", _output);
    }
    TaskStatus Run(const GameState& state) override {
        const int64_t now = state.CurrentFrame();
        *_output = static_cast<int32_t>(now - _frame);
        _frame = now;
        return TaskStatus::Success;
    }
    Shared<int32_t> _output;
    // Starts at zero, so the first run reports all the frames since frame 0. Running first at
    // frame 300 and then at 306 gives 300 and then 6. Each task instance keeps its own mark.
    int64_t _frame = 0;
};

/// Drops the candidates at or beyond the radius, measured flat or in space.
template <bool Flat>
class SelectInRange final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Center", _center);
        fields.Shared("Radius", _radius);
        fields.Shared("IDs", _ids);
        fields.Shared("PosList", _posList);
    }
    TaskStatus OnUpdate() override {
        auto& ids = *_ids;
        auto& positions = *_posList;
        const float limit = *_radius * *_radius;
        // Goes from the back so that an erase shifts only entries already checked. The condition
        // tests `i` before lowering it, so the unsigned index stops after 0 instead of wrapping
        // round. If the lists differ in length, the surplus entries of the longer one are left as
        // they are.
        for (size_t i = std::min(ids.size(), positions.size()); i-- > 0;) {
            FloatVec3 d = positions[i] - *_center;
            // With a radius of 5 the limit is 25. An offset of (3, 10, 3) gives 18 when measured
            // flat and stays, but 118 in space and is dropped.
            if (Flat)
                d.Y = 0;
            if (d.SqrMagnitude() >= limit) {
                // Both lists lose the same index, which keeps each ID next to its own position.
                ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
                positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return TaskStatus::Success;
    }
    Shared<FloatVec3> _center;
    Shared<float> _radius;
    Shared<IntList> _ids;
    Shared<PositionList> _posList;
};

// Keeps only the players in exactly the phase given. It erases from the IDs alone, so fetch
// positions afterwards. Each ID is used directly as a player index and must be valid.
class SelectLifePhase final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Plain("Filter", _filter);
        fields.Shared("IDs", _ids);
    }
    TaskStatus Run(const GameState& state) override {
        std::erase_if(*_ids, [&](int32_t id) { return state.PlayerCharacterStates[id].LifePhase != _filter; });
        return TaskStatus::Success;
    }
    LifePhase _filter = LifePhase::OpeningImmortal;
    Shared<IntList> _ids;
};

// Keeps the players for whom having such a buff equals `Value`: true keeps the carriers, false
// keeps the rest. Only the IDs are shortened.
class SelectBuffInstructionType final : public Task {
    void Bind(TaskFields& fields) override {
        // In this class the `State` field holds the bots' extension data, not the battle's
        // GameState. The same goes for the other tasks here that derive directly from Task and
        // bind `State`.
        fields.Shared("State", _data);
        fields.Plain("Filter", _filter);
        fields.Plain("Value", _value);
        fields.Shared("IDs", _ids);
    }
    TaskStatus OnUpdate() override {
        // Without extension data nobody counts as a carrier, so `Value` true empties the list and
        // `Value` false leaves it whole.
        std::erase_if(*_ids, [&](int32_t id) { return HasBuffInstruction(*_data, id, _filter) != _value; });
        return TaskStatus::Success;
    }
    Shared<GameStateExtensionData*> _data;
    BuffInstructionType _filter = BuffInstructionType::None;
    bool _value = false;
    Shared<IntList> _ids;
};

/// Keeps the players that bots play (`Value` true), or the humans (`Value` false).
class SelectBots final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("State", _data);
        fields.Plain("Value", _value);
        fields.Shared("IDs", _ids);
    }
    TaskStatus OnUpdate() override {
        const GameStateExtensionData* data = *_data;
        // With null data nobody counts as a bot: `Value` true then removes everyone and `Value`
        // false keeps everyone.
        std::erase_if(*_ids, [&](int32_t id) { return (data && data->Bots.contains(id)) != _value; });
        return TaskStatus::Success;
    }
    Shared<GameStateExtensionData*> _data;
    bool _value = false;
    Shared<IntList> _ids;
};

/// Whether the bot of `TargetID` plays in a human's place.
class PlaysForHuman final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("TargetID", _target);
        fields.Shared("State", _data);
    }
    TaskStatus OnUpdate() override {
        const GameStateExtensionData* data = *_data;
        // Null data gives a failure, the same answer as for a bot that plays for itself.
        return ResultOf(data && data->PlayingForHumans.contains(*_target));
    }
    Shared<int32_t> _target;
    Shared<GameStateExtensionData*> _data;
};

// Returns the ID and position of the closest candidate, measured in space. It reads the two lists
// in pairs by index and changes neither.
class SelectNearest final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Pos", _pos);
        fields.Shared("IDs", _ids);
        fields.Shared("PosList", _posList);
        fields.Shared("NearestID", _nearestID);
        fields.Shared("NearestPos", _nearestPos);
    }
    TaskStatus OnUpdate() override {
        // Only indexes present in both lists are looked at. With no pairs the task fails, and the
        // outputs keep what they held before.
        const size_t count = std::min(_ids->size(), _posList->size());
        if (count == 0)
            return TaskStatus::Failure;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < count; ++i) {
            const float d = ((*_posList)[i] - *_pos).SqrMagnitude();
            // Strictly less, so the earlier candidate wins a tie: squared distances of 9, 4 and 4
            // select the second. Squares keep the same order as the distances and save the root.
            if (d < best) {
                *_nearestID = (*_ids)[i];
                *_nearestPos = (*_posList)[i];
                best = d;
            }
        }
        return TaskStatus::Success;
    }
    Shared<FloatVec3> _pos;
    Shared<IntList> _ids;
    Shared<PositionList> _posList;
    Shared<int32_t> _nearestID;
    Shared<FloatVec3> _nearestPos;
};

// The test for a single player that SelectBuffInstructionType applies to a list. With `Value`
// false it succeeds when the player has no such buff, and also when there is no extension data.
class HasSelectBuffInstructionType final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("TargetID", _targetID);
        fields.Shared("State", _data);
        fields.Plain("Filter", _filter);
        fields.Plain("Value", _value);
    }
    TaskStatus OnUpdate() override { return ResultOf(HasBuffInstruction(*_data, *_targetID, _filter) == _value); }
    Shared<int32_t> _targetID;
    Shared<GameStateExtensionData*> _data;
    BuffInstructionType _filter = BuffInstructionType::None;
    bool _value = false;
};

// Compares with `Value` instead of just returning the flag, so a tree can also ask for a player
// who cannot be targeted.
class CanBeTarget final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("TargetID", _targetID);
        BindState(fields);
        fields.Shared("Value", _value);
    }
    TaskStatus Run(const GameState& state) override {
        return ResultOf(state.PlayerCharacterStates[*_targetID].CanBeTarget == *_value);
    }
    Shared<int32_t> _targetID;
    Shared<bool> _value;
};

// Tests one player for exactly one phase. SelectLifePhase is the counterpart that filters a list.
class IsLifePhase final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("TargetID", _targetID);
        BindState(fields);
        fields.Plain("Value", _value);
    }
    TaskStatus Run(const GameState& state) override {
        return ResultOf(state.PlayerCharacterStates[*_targetID].LifePhase == _value);
    }
    Shared<int32_t> _targetID;
    LifePhase _value = LifePhase::OpeningImmortal;
};

// Having exactly the threshold is enough, despite the name. The amount is compared as a float, so
// fractional thresholds work.
class IsAPMoreThan final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("TaregtID", _targetID);
        BindState(fields);
        fields.Shared("Threshold", _threshold);
    }
    TaskStatus Run(const GameState& state) override {
        return ResultOf(static_cast<float>(state.PlayerCharacterStates[*_targetID].AP) >= *_threshold);
    }
    Shared<int32_t> _targetID;
    Shared<float> _threshold;
};

// The threshold is a fraction of the maximum, so one half is 0.5 and not 50. Exactly reaching the
// limit is enough.
class IsHPPercentageMoreThan final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("TaregtID", _targetID);
        BindState(fields);
        fields.Shared("Threshold", _threshold);
    }
    TaskStatus Run(const GameState& state) override {
        const auto& character = state.PlayerCharacterStates[*_targetID];
        // Halves round to even.
        const float limit = std::nearbyint(*_threshold * static_cast<float>(character.MaxHP));
        // The limit was rounded to a whole number first, which can lower it: 0.5 of a maximum of 5
        // is 2.5, rounds to 2, and so 2 HP pass. For a maximum of 7 it is 3.5, which rounds to 4,
        // and 3 HP fail.
        return ResultOf(static_cast<float>(character.HP) >= limit);
    }
    Shared<int32_t> _targetID;
    Shared<float> _threshold;
};

// Succeeds from the threshold upwards, equality included. Both sides are integers, so nothing is
// rounded.
class IsCurrencyMoreThan final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("TaregtID", _targetID);
        BindState(fields);
        fields.Shared("Threshold", _threshold);
    }
    TaskStatus Run(const GameState& state) override {
        return ResultOf(state.PlayerCurrencies[*_targetID] >= *_threshold);
    }
    Shared<int32_t> _targetID;
    Shared<int32_t> _threshold;
};

// Reads the charging flag of the target, which may be the bot itself or another player.
class IsItemCharging final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("TaregtID", _targetID);
        BindState(fields);
    }
    TaskStatus Run(const GameState& state) override {
        return ResultOf(state.PlayerItemChargingStates[*_targetID].IsCharging);
    }
    Shared<int32_t> _targetID;
};

/// Succeeds once per elapsed interval; one that falls behind catches up over several ticks.
class FrameIntervalTrigger final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Interval", _interval);
    }
    TaskStatus Run(const GameState& state) override {
        const int64_t now = state.CurrentFrame();
        // The first test refuses a second success in a frame already accounted for, and refuses
        // frame 0 even with an interval of zero.
        if (_lastTriggerFrame >= now || now < _lastTriggerFrame + *_interval)
            return TaskStatus::Failure;
        // Advances by one interval instead of jumping to the current frame, so the beat does not
        // drift. With an interval of 10 and a first run at frame 35, three runs in a row succeed
        // and move the mark to 10, 20 and 30; after that it fails until frame 40.
        _lastTriggerFrame += *_interval;
        return TaskStatus::Success;
    }
    Shared<int32_t> _interval;
    // Intervals are counted from frame 0, not from the moment the task first runs.
    int64_t _lastTriggerFrame = 0;
};

// Succeeds in every run from `Frame` plus `Bias` on: with 100 and 30, from frame 130. Unlike
// FrameIntervalTrigger it remembers nothing, so it keeps succeeding until the tree stores a later
// frame. The sum is taken in 64 bits.
class FrameThreshold final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Frame", _frame);
        fields.Shared("Bias", _bias);
    }
    TaskStatus Run(const GameState& state) override { return ResultOf(state.CurrentFrame() >= *_frame + *_bias); }
    Shared<int64_t> _frame;
    Shared<int32_t> _bias;
};

// The same test as FrameThreshold, except that the bias is a FrameUnit, which is turned into logic
// frames before it is added.
class FrameThresholdFrameUnitBias final : public StateTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Shared("Frame", _frame);
        fields.Shared("Bias", _bias);
    }
    TaskStatus Run(const GameState& state) override {
        return ResultOf(state.CurrentFrame() >= *_frame + _bias->LogicFrame());
    }
    Shared<int64_t> _frame;
    Shared<GameCore::FrameUnit> _bias;
};

/// Seeds the bot's generator from the battle's at this moment and its own index, without drawing from the battle.
class SetRandomSeed final : public StateTask {
    void Bind(TaskFields& fields) override {
        fields.Shared("Self", _self);
        BindState(fields);
        fields.Shared("Rnd", _rnd);
    }
    TaskStatus Run(const GameState& state) override {
        // Adding the index gives bots that seed at the same moment different values: from a state
        // of 1000, bots 0 and 3 get 1000 and 1003. The seed depends on nothing else, so the same
        // battle state gives the same seed, and seeding again before that state changes restarts
        // the same sequence.
        _rnd->SetRandomSeed(state.Random.InternalState() + static_cast<uint32_t>(*_self));
        return TaskStatus::Success;
    }
    Shared<int32_t> _self;
    Shared<Random> _rnd;
};

} // namespace

// Each instance of a class template needs a line and a name of its own. The flat version of
// SelectInRange goes in as a cylinder because it ignores height altogether, and the other one as a
// sphere.
void RegisterPerceptionTasks(BT::TreeTypes& types) {
    types.AddTask<GetTeamID>("GetTeamID");
    types.AddTask<GetTeamMembers<true>>("GetEnemys");
    types.AddTask<GetTeamMembers<false>>("GetTeammates");
    types.AddTask<GetPlayerPos>("GetPlayerPos");
    types.AddTask<GetPlayerPosList>("GetPlayerPosList");
    types.AddTask<GetActiveLootItems>("GetActiveLootItems");
    types.AddTask<GetLootItemPosList>("GetLootItemPosList");
    types.AddTask<GetObstaclePos>("GetObstaclePos");
    types.AddTask<GetRing>("GetRing");
    types.AddTask<GetCurrentFrame>("GetCurrentFrame");
    types.AddTask<GetDeltaFrame>("GetDeltaFrame");
    types.AddTask<SelectInRange<true>>("SelectInCylinder");
    types.AddTask<SelectInRange<false>>("SelectInSphere");
    types.AddTask<SelectLifePhase>("SelectLifePhase");
    types.AddTask<SelectBuffInstructionType>("SelectBuffInstructionType");
    types.AddTask<SelectBots>("SelectBots");
    types.AddTask<PlaysForHuman>("PlaysForHuman");
    types.AddTask<SelectNearest>("SelectNearest");
    types.AddTask<HasSelectBuffInstructionType>("HasSelectBuffInstructionType");
    types.AddTask<CanBeTarget>("CanBeTarget");
    types.AddTask<IsLifePhase>("IsLifePhase");
    types.AddTask<IsAPMoreThan>("IsAPMoreThan");
    types.AddTask<IsHPPercentageMoreThan>("IsHPPercentageMoreThan");
    types.AddTask<IsCurrencyMoreThan>("IsCurrencyMoreThan");
    types.AddTask<IsItemCharging>("IsItemCharging");
    types.AddTask<FrameIntervalTrigger>("FrameIntervalTrigger");
    types.AddTask<FrameThreshold>("FrameThreshold");
    types.AddTask<FrameThresholdFrameUnitBias>("FrameThresholdFrameUnitBias");
    types.AddTask<SetRandomSeed>("SetRandomSeed");
}

} // namespace Dravik::ZQ::AI
