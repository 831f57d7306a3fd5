#pragma once

// What the bot tasks share: the tree runtime's names, the values that tree data can write, and safe reads of the state.

#include "battle/data/BotData.h"
#include "battle/state/GameState.h"
#include "bots/agents/AIAgent.h"
#include "bots/agents/ZQAIManager.h"
#include "bots/math/FloatVec.h"
#include "bots/math/Random.h"
#include "bots/tree/Task.h"

namespace Dravik {

inline void ReadTreeValue(const AI::BehaviourTree::TreeData& data, Fix16& value) {
    value = Fix16(static_cast<float>(data.AsDouble()));
}

inline void ReadTreeValue(const AI::BehaviourTree::TreeData& data, FixVec3& value) {
    const auto items = data.Items();
    if (items.size() != 3)
        data.Fail("expected [X, Y, Z]");
    value = {Fix16(static_cast<float>(items[0].AsDouble())), Fix16(static_cast<float>(items[1].AsDouble())),
             Fix16(static_cast<float>(items[2].AsDouble()))};
}

inline void ReadTreeValue(const AI::BehaviourTree::TreeData& data, FixVec2& value) {
    const auto items = data.Items();
    if (items.size() != 2)
        data.Fail("expected [X, Y]");
    value = {Fix16(static_cast<float>(items[0].AsDouble())), Fix16(static_cast<float>(items[1].AsDouble()))};
}

namespace ZQ::GameCore {
inline void ReadTreeValue(const Dravik::AI::BehaviourTree::TreeData& data, FrameUnit& value) {
    value.RawValue = data.AsInteger();
}
} // namespace ZQ::GameCore

namespace ZQ::AI::Math {
inline void ReadTreeValue(const Dravik::AI::BehaviourTree::TreeData& data, FloatVec3& value) {
    const auto items = data.Items();
    if (items.size() != 3)
        data.Fail("expected [X, Y, Z]");
    value = {static_cast<float>(items[0].AsDouble()), static_cast<float>(items[1].AsDouble()),
             static_cast<float>(items[2].AsDouble())};
}
inline void ReadTreeValue(const Dravik::AI::BehaviourTree::TreeData& data, FloatVec2& value) {
    const auto items = data.Items();
    if (items.size() != 2)
        data.Fail("expected [X, Y]");
    value = {static_cast<float>(items[0].AsDouble()), static_cast<float>(items[1].AsDouble())};
}
} // namespace ZQ::AI::Math

namespace ZQ::AI {

/// Authoring values of the state-fixture tasks: floats that a tree's author can read, converted to fixed point when
/// used (value x 1024, rounded half away from zero).
struct VisableFix16 {
    float N{};
    explicit operator Fix16() const { return Fix16(N); }
    static VisableFix16 From(Fix16 value) { return {static_cast<float>(value)}; }
};

struct VisableFixVec2 {
    float X{};
    float Y{};
    explicit operator FixVec2() const { return {Fix16(X), Fix16(Y)}; }
    static VisableFixVec2 From(FixVec2 value) { return {static_cast<float>(value.X), static_cast<float>(value.Y)}; }
};

struct VisableFixVec3 {
    float X{};
    float Y{};
    float Z{};
    explicit operator FixVec3() const { return {Fix16(X), Fix16(Y), Fix16(Z)}; }
    static VisableFixVec3 From(FixVec3 value) {
        return {static_cast<float>(value.X), static_cast<float>(value.Y), static_cast<float>(value.Z)};
    }
};

inline void ReadTreeValue(const Dravik::AI::BehaviourTree::TreeData& data, VisableFix16& value) {
    value.N = static_cast<float>(data.AsDouble());
}
inline void ReadTreeValue(const Dravik::AI::BehaviourTree::TreeData& data, VisableFixVec2& value) {
    FixVec2 fixed;
    ReadTreeValue(data, fixed);
    value = VisableFixVec2::From(fixed);
}
inline void ReadTreeValue(const Dravik::AI::BehaviourTree::TreeData& data, VisableFixVec3& value) {
    const auto items = data.Items();
    if (items.size() != 3)
        data.Fail("expected [X, Y, Z]");
    value = {static_cast<float>(items[0].AsDouble()), static_cast<float>(items[1].AsDouble()),
             static_cast<float>(items[2].AsDouble())};
}

namespace BT = Dravik::AI::BehaviourTree;
using BT::Shared;
using BT::Task;
using BT::TaskFields;
using BT::TaskStatus;
using GameCore::Entity;
using GameCore::GameState;
using Math::FloatVec2;
using Math::FloatVec3;
using Math::Random;

/// The label that a tree keeps of what its bot is doing.
enum class BehaviorStateCode : int32_t { Idle, Move, Battle, Avoid, UseItem };
ZQ_ENUM_NAMES(BehaviorStateCode, Idle, Move, Battle, Avoid, UseItem);

inline TaskStatus ResultOf(bool success) {
    return success ? TaskStatus::Success : TaskStatus::Failure;
}

/// A player's position in floats.
inline FloatVec3 PlayerPosition(const GameState& state, int32_t player) {
    return Math::FixVecExtension::ToFloatVec3(state.PlayerTransforms[player].Position);
}

/// Writes one entry of a final action array; the tree must have made the array long enough.
inline void WriteEntry(const Dravik::AI::FloatArray& array, size_t entry, float value) {
    if (!array || entry >= array->size())
        throw OutOfRangeError("The final action array is missing or too short; run SetFinalActionSize first.");
    (*array)[entry] = value;
}

/// A task that reads the state, and fails without one.
class StateTask : public Task {
public:
    TaskStatus OnUpdate() final {
        const GameState* state = *_state;
        return state ? Run(*state) : TaskStatus::Failure;
    }

protected:
    void BindState(TaskFields& fields) { fields.Shared("State", _state); }
    /// None until the tree is given a state; for the steps other than the update.
    const GameState* State() const { return *_state; }
    virtual TaskStatus Run(const GameState& state) = 0;

private:
    Shared<GameState*> _state;
};

} // namespace ZQ::AI

} // namespace Dravik
