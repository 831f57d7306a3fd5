// The glue of authored trees: arithmetic, comparisons, copies, lists, labels, sub-trees, and tasks that write made-up
// values into a state so that a tree can be tried on it.

#include "battle/data/StaticDataManager.h"
#include "bots/agents/BehaviorTreeBrain.h"
#include "bots/tasks/BotTasks.h"
#include "bots/tasks/TaskSupport.h"
#include "bots/tree/TreeTypes.h"
#include "foundation/logging/Log.h"

#include <cstdlib>
#include <limits>

namespace Dravik::ZQ::AI {
namespace {

using GameCore::FrameUnit;
using IntList = std::vector<int32_t>;

enum class OperatorCode : int32_t { Add, Sub, Mul, Div };
ZQ_ENUM_NAMES(OperatorCode, Add, Sub, Mul, Div);
enum class SingleOperatorCode : int32_t { Abs };
ZQ_ENUM_NAMES(SingleOperatorCode, Abs);
enum class CompareCode : int32_t { Greater, Equal, Less };
ZQ_ENUM_NAMES(CompareCode, Greater, Equal, Less);

/// Integers wrap, and a division by zero gives 0; floats follow IEEE.
template <typename T>
std::optional<T> Calculate(OperatorCode code, T a, T b) {
    // Signed overflow is undefined in C++, so the integer branch adds, subtracts and multiplies in
    // the unsigned type and casts back. For int32_t, 2147483647 + 1 becomes -2147483648.
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        switch (code) {
        case OperatorCode::Add: return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
        case OperatorCode::Sub: return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
        case OperatorCode::Mul: return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
        case OperatorCode::Div:
            // Must come before a / b, because dividing an integer by zero is undefined and can end
            // the process.
            if (b == 0)
                return T{0};
            // The lowest value divided by -1 does not fit its type, so this case negates in
            // unsigned arithmetic instead. 7 gives -7, and the int32_t value -2147483648 gives
            // itself.
            if (b == -1)
                return static_cast<T>(U{0} - static_cast<U>(a));
            // Rounds toward zero, so -7 / 2 is -3.
            return static_cast<T>(a / b);
        }
    } else {
        // A float division by zero is not caught: 1 / 0 gives infinity and 0 / 0 gives NaN, and
        // Calculation stores either one and succeeds.
        switch (code) {
        case OperatorCode::Add: return a + b;
        case OperatorCode::Sub: return a - b;
        case OperatorCode::Mul: return a * b;
        case OperatorCode::Div: return a / b;
        }
    }
    // Reached only when the code holds none of the four enumerators; Calculation turns the empty
    // result into a failure.
    return std::nullopt;
}

// Equal is exact for floats too, with no tolerance. A NaN on either side makes all three
// comparisons false.
template <typename T>
std::optional<bool> Compare(CompareCode code, T a, T b) {
    switch (code) {
    case CompareCode::Greater: return a > b;
    case CompareCode::Equal: return a == b;
    case CompareCode::Less: return a < b;
    }
    // An unknown code gives no answer, which callers have to tell apart from an answer of false.
    return std::nullopt;
}

// Combines two shared values of one type into a third variable. The result is complete before the
// output is written, so Output may be the same variable as an input, for example to add a step to
// a running total.
template <typename T>
class Calculation final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value1", _value1);
        fields.Shared("Value2", _value2);
        fields.Shared("Output", _output);
        fields.Plain("Operator", _operator);
    }
    TaskStatus OnUpdate() override {
        const auto result = Calculate(_operator, *_value1, *_value2);
        // The output keeps its old value when the operator is unknown.
        if (!result)
            return TaskStatus::Failure;
        *_output = *result;
        return TaskStatus::Success;
    }
    Shared<T> _value1, _value2, _output;
    OperatorCode _operator = OperatorCode::Add;
};

// The one-operand counterpart of Calculation, for 64-bit integers only.
class Int64SingleCalculation final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value", _value);
        fields.Shared("Output", _output);
        fields.Plain("Operator", _operator);
    }
    TaskStatus OnUpdate() override {
        // Abs is the only operator handled, so another code fails before the output is touched.
        if (_operator != SingleOperatorCode::Abs)
            return TaskStatus::Failure;
        // The most negative value stays itself.
        const auto value = static_cast<uint64_t>(*_value);
        *_output = static_cast<int64_t>(*_value < 0 ? uint64_t{0} - value : value);
        return TaskStatus::Success;
    }
    Shared<int64_t> _value, _output;
    SingleOperatorCode _operator = SingleOperatorCode::Abs;
};

// Copies a value through a static_cast and cannot fail. Going from int64_t to int32_t keeps only
// the low 32 bits, so 4294967297 becomes 1; a tree that needs the full range has to compare the
// value first.
template <typename From, typename To>
class Conversion final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value", _value);
        fields.Shared("Output", _output);
    }
    TaskStatus OnUpdate() override {
        *_output = static_cast<To>(*_value);
        return TaskStatus::Success;
    }
    Shared<From> _value;
    Shared<To> _output;
};

// Succeeds when both flags are the same, so two false values succeed as well. IsTrue is the test
// for a single flag.
class IsCompareBool final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value1", _value1);
        fields.Shared("Value2", _value2);
    }
    TaskStatus OnUpdate() override { return ResultOf(*_value1 == *_value2); }
    Shared<bool> _value1, _value2;
};

// A condition on two shared values: the answer is given as the task's status and no variable is
// written.
template <typename T>
class IsCompare final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value1", _value1);
        fields.Shared("Value2", _value2);
        fields.Plain("Comparer", _comparer);
    }
    TaskStatus OnUpdate() override {
        const auto result = Compare(_comparer, *_value1, *_value2);
        // An unknown comparer and a comparison that is false both end as Failure, so the tree
        // cannot tell them apart.
        return ResultOf(result && *result);
    }
    Shared<T> _value1, _value2;
    CompareCode _comparer = CompareCode::Greater;
};

// Compares a frame value with a plain integer, either 32 or 64 bits wide.
template <typename T>
class IsFrameUnitCompare final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value1", _value1);
        fields.Shared("Value2", _value2);
        fields.Plain("Comparer", _comparer);
    }
    TaskStatus OnUpdate() override {
        // The left side is what LogicFrame() returns, not the RawValue that tree data fills in, so
        // Value2 has to be given in logic frames. Both sides are widened to int64_t, so one
        // comparison serves both integer widths without narrowing.
        const auto result = Compare<int64_t>(_comparer, _value1->LogicFrame(), int64_t{*_value2});
        return ResultOf(result && *result);
    }
    Shared<FrameUnit> _value1;
    Shared<T> _value2;
    CompareCode _comparer = CompareCode::Greater;
};

class IsTrue final : public Task {
    void Bind(TaskFields& fields) override { fields.Shared("Value", _value); }
    TaskStatus OnUpdate() override { return ResultOf(*_value); }
    Shared<bool> _value;
};

// Tests the label that SetBehaviorState writes. The label to look for is a plain field, fixed when
// the tree is built, while the one tested is read from its variable at each update.
class IsBehaviorState final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value", _value);
        fields.Plain("Target", _target);
    }
    TaskStatus OnUpdate() override { return ResultOf(*_value == _target); }
    Shared<BehaviorStateCode> _value;
    BehaviorStateCode _target = BehaviorStateCode::Idle;
};

// Source is a plain field and Target a shared one, so each node writes one fixed label; a tree
// uses several nodes to move between labels.
class SetBehaviorState final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Plain("Source", _source);
        fields.Shared("Target", _target);
    }
    TaskStatus OnUpdate() override {
        *_target = _source;
        return TaskStatus::Success;
    }
    BehaviorStateCode _source = BehaviorStateCode::Idle;
    Shared<BehaviorStateCode> _target;
};

/// Whether the collection that a variable holds is empty. A variable that holds no collection fails, with an error.
class IsCollectionEmpty final : public Task {
    // Binds a variable of whatever type, so its type is only found out in SizeOf. The pointer can
    // be null, which both SizeOf and the error message allow for.
    void Bind(TaskFields& fields) override { _variable = fields.AnyVariable("Value"); }
    TaskStatus OnUpdate() override {
        // The condition tests whether a size was found, not whether it is above zero. An empty
        // list therefore enters the branch with size 0 and succeeds.
        if (const auto size = SizeOf(_variable))
            return ResultOf(*size == 0);
        FuncError("Variable \"{}\" holds no collection", _variable ? _variable->Name() : std::string("(none)"));
        return TaskStatus::Failure;
    }
    // Tries each supported collection type in turn, since the variable interface is not typed. A
    // new collection type needs its own branch here, or IsCollectionEmpty reports an error for it.
    static std::optional<size_t> SizeOf(BT::ISharedVariable* variable) {
        if (!variable)
            return std::nullopt;
        if (auto* list = dynamic_cast<BT::SharedVariable<IntList>*>(variable))
            return list->Value().size();
        if (auto* list = dynamic_cast<BT::SharedVariable<std::vector<FloatVec3>>*>(variable))
            return list->Value().size();
        if (auto* list = dynamic_cast<BT::SharedVariable<std::vector<FixVec3>>*>(variable))
            return list->Value().size();
        if (auto* map = dynamic_cast<BT::SharedVariable<std::map<int32_t, int64_t>>*>(variable))
            return map->Value().size();
        if (auto* array = dynamic_cast<BT::SharedVariable<Dravik::AI::FloatArray>*>(variable)) {
            // A FloatArray can be null. A null one falls through to nullopt, so it counts as no
            // collection rather than as an empty one.
            if (array->Value())
                return array->Value()->size();
        }
        return std::nullopt;
    }
    BT::ISharedVariable* _variable = nullptr;
};

// Copies by assignment, which replaces the whole value of the target. Integer lists go through
// SetIntList instead, which refills the list in place.
template <typename T>
class SetValue final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Source", _source);
        fields.Shared("Target", _target);
    }
    TaskStatus OnUpdate() override {
        *_target = *_source;
        return TaskStatus::Success;
    }
    Shared<T> _source, _target;
};

/// Keeps the target list and refills it, so a list copied onto itself ends empty.
class SetIntList final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Source", _source);
        fields.Shared("Target", _target);
    }
    TaskStatus OnUpdate() override {
        _target->clear();
        // The source iterators are taken after the clear. If both fields name the same list, the
        // range is then empty and still valid; iterators taken before the clear would dangle.
        _target->insert(_target->end(), _source->begin(), _source->end());
        return TaskStatus::Success;
    }
    Shared<IntList> _source, _target;
};

// Removes the first match only and keeps the order of the rest: taking 3 from [3, 5, 3] leaves [5,
// 3]. Failure means that the value was not in the list, which is then unchanged, so a tree can
// repeat the task until it fails to remove every copy.
class TryRemoveFromIntList final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value", _value);
        fields.Shared("List", _list);
    }
    TaskStatus OnUpdate() override {
        const auto found = std::find(_list->begin(), _list->end(), *_value);
        if (found == _list->end())
            return TaskStatus::Failure;
        _list->erase(found);
        return TaskStatus::Success;
    }
    Shared<int32_t> _value;
    Shared<IntList> _list;
};

// Steps a counter through 0 to Max - 1 and back to 0. With Max 3, a value of 0 goes to 1, then 2,
// then 0. A value already past the end is brought into range as well: 7 becomes 8 % 3 = 2.
class LoopCounter final : public Task {
    void Bind(TaskFields& fields) override {
        fields.Shared("Value", _value);
        fields.Shared("Max", _max);
    }
    TaskStatus OnUpdate() override {
        // A Max of 0 would divide by zero, and a negative value could leave a negative remainder,
        // which is no valid index. Both fail with the counter unchanged. The step itself is done
        // in 64 bits, so 2147483647 + 1 does not overflow.
        if (*_value < 0 || *_max < 1)
            return TaskStatus::Failure;
        *_value = static_cast<int32_t>((int64_t{*_value} + 1) % *_max);
        return TaskStatus::Success;
    }
    Shared<int32_t> _value, _max;
};

class LogTask final : public Task {
    void Bind(TaskFields& fields) override { fields.Shared("Message", _message); }
    TaskStatus OnUpdate() override {
        FuncInfo(*_message);
        return TaskStatus::Success;
    }
    Shared<std::string> _message;
};

// Finishes at once with Success and never reports that it is running, so it does not hold its
// branch for later ticks.
class Idle final : public Task {
    TaskStatus OnUpdate() override { return TaskStatus::Success; }
};

/// Another tree of the tree table, run as this task's child; an id without a tree logs an error and fails.
class RunSubTree final : public BT::SubTreeTask {
    // A plain field, because the id is needed while the tree is being built, before variables
    // change at run time.
    void Bind(TaskFields& fields) override { fields.Plain("TreeDataID", _treeDataID); }
    // TreeBuilder calls this once after Bind and builds the returned source as this task's child.
    // Which sub-tree runs is therefore settled at load time, not at each update.
    std::optional<BT::TreeSource> GetSource() override {
        const auto* data = GameCore::StaticDataManager<GameCore::BehaviorTreeData>::Instance().TryGetData(_treeDataID);
        if (!data) {
            FuncError("No behaviour tree {}", _treeDataID);
            // With no source the builder adds no child, and the rest of the tree still loads.
            return std::nullopt;
        }
        return Dravik::AI::BehaviourTree::BehaviorSourceLoadHelper::Load(*data);
    }
    int32_t _treeDataID = 0;
};

/// A state-fixture task: writes into the state that its variable holds.
class FixtureTask : public Task {
public:
    // Final, so that each fixture gets the same null check and only has to supply Write, which can
    // rely on a valid state.
    TaskStatus OnUpdate() final {
        GameState* state = *_state;
        if (!state)
            return TaskStatus::Failure;
        Write(*state);
        return TaskStatus::Success;
    }

protected:
    // A derived task has to call this from its own Bind, since this class does not override Bind
    // and _state is private to it.
    void BindState(TaskFields& fields) { fields.Shared("State", _state); }
    virtual void Write(GameState& state) = 0;

private:
    Shared<GameState*> _state;
};

// The fixtures for players, transforms and character states each size their own array from their
// own list. A tree that uses them together has to give lists of the same length, or the arrays
// disagree on the number of players.
class SetPlayers final : public FixtureTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Plain("TeamIDs", _teamIDs);
    }
    void Write(GameState& state) override {
        // Replaces all players with default ones, so nothing of an earlier player survives except
        // what the loop sets. An empty TeamIDs leaves no players.
        state.Players.assign(_teamIDs.size(), {});
        for (size_t i = 0; i < _teamIDs.size(); ++i)
            state.Players[static_cast<int64_t>(i)].TeamID = _teamIDs[i];
    }
    std::vector<int32_t> _teamIDs;
};

class SetPlayerTransforms final : public FixtureTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Plain("Positions", _positions);
        fields.Plain("Rotations", _rotations);
    }
    void Write(GameState& state) override {
        // Positions alone decides how many transforms there are.
        state.PlayerTransforms.assign(_positions.size(), {});
        for (size_t i = 0; i < _positions.size(); ++i) {
            auto& transform = state.PlayerTransforms[static_cast<int64_t>(i)];
            transform.Position = static_cast<FixVec3>(_positions[i]);
            // Rotations may be shorter than Positions: with three positions and one rotation, the
            // second and third players get zero. Rotations beyond the last position are ignored.
            transform.Rotation = i < _rotations.size() ? static_cast<Fix16>(_rotations[i]) : Fix16::Zero;
        }
    }
    std::vector<VisableFixVec3> _positions;
    std::vector<VisableFix16> _rotations;
};

// CharacterDataIDs sets the number of entries, and the other lists are matched to it by index.
class SetPlayerCharacterStates final : public FixtureTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Plain("CharacterDataIDs", _characterDataIDs);
        fields.Plain("HPs", _hps);
        fields.Plain("RawMaxHPs", _rawMaxHPs);
        fields.Plain("MaxHPs", _maxHPs);
        fields.Plain("APs", _aps);
        fields.Plain("RawMaxAPs", _rawMaxAPs);
        fields.Plain("MaxAPs", _maxAPs);
        fields.Plain("LifePhases", _lifePhases);
        fields.Plain("PhysicalPhases", _physicalPhases);
    }
    // Fills in for lists that are shorter than CharacterDataIDs: a missing entry reads as zero,
    // and for the phase enums as the enumerator whose value is 0.
    template <typename T>
    static T At(const std::vector<T>& values, size_t i) {
        return i < values.size() ? values[i] : T{};
    }
    void Write(GameState& state) override {
        // Rebuilds each entry from defaults, so fields that the loop does not set are reset too.
        state.PlayerCharacterStates.assign(_characterDataIDs.size(), {});
        for (size_t i = 0; i < _characterDataIDs.size(); ++i) {
            auto& character = state.PlayerCharacterStates[static_cast<int64_t>(i)];
            character.CharacterDataID = _characterDataIDs[i];
            // The values are written as given, without comparing or deriving them. HP is not
            // limited to MaxHP, and a tree that gives RawMaxHPs but no MaxHPs ends with a MaxHP of
            // 0.
            character.HP = At(_hps, i);
            character.RawMaxHP = At(_rawMaxHPs, i);
            character.MaxHP = At(_maxHPs, i);
            character.AP = static_cast<Fix16>(At(_aps, i));
            character.RawMaxAP = static_cast<Fix16>(At(_rawMaxAPs, i));
            character.MaxAP = static_cast<Fix16>(At(_maxAPs, i));
            character.LifePhase = At(_lifePhases, i);
            character.PhysicalPhase = At(_physicalPhases, i);
        }
    }
    std::vector<int32_t> _characterDataIDs, _hps, _rawMaxHPs, _maxHPs;
    std::vector<VisableFix16> _aps, _rawMaxAPs, _maxAPs;
    std::vector<GameCore::LifePhase> _lifePhases;
    std::vector<GameCore::PhysicalPhase> _physicalPhases;
};

// Unlike the player fixtures, this one changes the existing ring state in place: the five fields
// below are overwritten, and whatever else the ring state holds is kept.
class SetCurrentRingState final : public FixtureTask {
    void Bind(TaskFields& fields) override {
        BindState(fields);
        fields.Plain("Center", _center);
        fields.Plain("Radius", _radius);
        fields.Plain("RingIndex", _ringIndex);
        fields.Plain("PhaseFramesRemain", _phaseFramesRemain);
        fields.Plain("Phase", _phase);
    }
    void Write(GameState& state) override {
        auto& ring = state.CurrentRingState;
        ring.Center = static_cast<FixVec3>(_center);
        ring.Radius = static_cast<Fix16>(_radius);
        ring.RingIndex = _ringIndex;
        ring.PhaseFramesRemain = _phaseFramesRemain;
        ring.Phase = _phase;
    }
    // Write copies all five members each time, so one that still has its default replaces the
    // ring's current value with zero, or with Wait for the phase.
    VisableFixVec3 _center;
    VisableFix16 _radius;
    int32_t _ringIndex = 0;
    int32_t _phaseFramesRemain = 0;
    GameCore::RingPhase _phase = GameCore::RingPhase::Wait;
};

} // namespace

// The strings are the names that a tree's "Task" entries are looked up by, so changing one breaks
// the trees that use it. The classes are local to this file, which makes this function the only
// way to reach them.
void RegisterVariableTasks(BT::TreeTypes& types) {
    types.AddTask<Calculation<int32_t>>("IntCalculation");
    types.AddTask<Calculation<int64_t>>("Int64Calculation");
    types.AddTask<Calculation<float>>("FloatCalculation");
    types.AddTask<Int64SingleCalculation>("Int64SingleCalculation");
    types.AddTask<Conversion<int32_t, int64_t>>("IntToInt64");
    types.AddTask<Conversion<int64_t, int32_t>>("Int64ToInt");
    types.AddTask<Conversion<float, float>>("ConvertToFloat");
    types.AddTask<IsCompareBool>("IsCompareBool");
    types.AddTask<IsCompare<int32_t>>("IsCompareInt");
    types.AddTask<IsCompare<int64_t>>("IsCompareInt64");
    types.AddTask<IsCompare<float>>("IsCompareFloat");
    types.AddTask<IsFrameUnitCompare<int32_t>>("IsFrameUnitCompareInt");
    types.AddTask<IsFrameUnitCompare<int64_t>>("IsFrameUnitCompareInt64");
    types.AddTask<IsTrue>("IsTrue");
    types.AddTask<IsBehaviorState>("IsBehaviorState");
    types.AddTask<SetBehaviorState>("SetBehaviorState");
    types.AddTask<IsCollectionEmpty>("IsCollectionEmpty");
    // Each SetValue instance needs its own name, because a tree names the task and not the type.
    types.AddTask<SetValue<bool>>("SetBool");
    types.AddTask<SetValue<int32_t>>("SetInt");
    types.AddTask<SetValue<float>>("SetFloat");
    types.AddTask<SetValue<Fix16>>("SetFix16");
    types.AddTask<SetValue<FixVec2>>("SetFixVec2");
    types.AddTask<SetValue<FixVec3>>("SetFixVec3");
    types.AddTask<SetValue<FloatVec2>>("SetFloatVec2");
    types.AddTask<SetValue<FloatVec3>>("SetFloatVec3");
    types.AddTask<SetIntList>("SetIntList");
    types.AddTask<TryRemoveFromIntList>("TryRemoveFromIntList");
    types.AddTask<LoopCounter>("LoopCounter");
    types.AddTask<LogTask>("Log");
    types.AddTask<Idle>("Idle");
    types.AddTask<RunSubTree>("RunSubTree");
    types.AddTask<SetPlayers>("SetPlayers");
    types.AddTask<SetPlayerTransforms>("SetPlayerTransforms");
    types.AddTask<SetPlayerCharacterStates>("SetPlayerCharacterStates");
    types.AddTask<SetCurrentRingState>("SetCurrentRingState");
}

// Fills the type table that TreeBuilder consults, so it has to run before a tree using these names
// is built. The variable names are matched against the "Type" of a declaration.
void RegisterBotTasks(BT::TreeTypes& types) {
    types.AddVariable<GameCore::AIAction>("SharedAIAction");
    types.AddVariable<BehaviorStateCode>("SharedBehaviorStateCode");
    types.AddVariable<GameStateExtensionData*>("SharedGameStateExtensionData");
    types.AddVariable<Entity>("SharedEntity");
    types.AddVariable<int64_t>("SharedInt64");
    types.AddVariable<Fix16>("SharedFix16");
    // The integer list, the dictionary, the two vector lists and the float array are the five
    // collections that IsCollectionEmpty can measure. A further collection registered here needs a
    // branch there too.
    types.AddVariable<IntList>("SharedIntList");
    types.AddVariable<FixVec2>("SharedFixVec2");
    types.AddVariable<std::map<int32_t, int64_t>>("SharedIntLongDictionary");
    types.AddVariable<FixVec3>("SharedFixVec3");
    types.AddVariable<Math::IRandom<float>*>("SharedIRandom");
    types.AddVariable<std::vector<FixVec3>>("SharedFixVec3List");
    types.AddVariable<Random>("SharedRandom");
    types.AddVariable<Dravik::AI::FloatArray>("SharedFloatArray");
    types.AddVariable<FloatVec2>("SharedFloatVec2");
    // The variable holds a bare pointer that may be null, which is why StateTask and FixtureTask
    // check it at each update.
    types.AddVariable<GameState*>("SharedState");
    types.AddVariable<FloatVec3>("SharedFloatVec3");
    types.AddVariable<std::vector<FloatVec3>>("SharedFloatVec3List");
    types.AddVariable<FrameUnit>("SharedFrameUnit");
    RegisterActionTasks(types);
    RegisterMovementTasks(types);
    RegisterPerceptionTasks(types);
    RegisterVariableTasks(types);
}

} // namespace Dravik::ZQ::AI
