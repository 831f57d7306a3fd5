#pragma once

#include "bots/tree/Task.h"

namespace Dravik::AI::BehaviourTree {

class TreeTypes;

// The runtime's own tasks, which authored trees combine with the program's. Children that finish at once chain within
// one tick.

/// Runs its children in order until one fails.
class Sequence final : public Task {
public:
    size_t MaxChildren() const override { return SIZE_MAX; }
    void OnStart() override { _index = 0; }
    TaskStatus OnUpdate() override;

private:
    size_t _index = 0;
};

/// Runs its children in order until one succeeds.
class Selector final : public Task {
public:
    size_t MaxChildren() const override { return SIZE_MAX; }
    void OnStart() override { _index = 0; }
    TaskStatus OnUpdate() override;

private:
    size_t _index = 0;
};

/// A selector that asks its earlier children again at every tick and cuts off the running branch when one of them
/// succeeds or runs: how a tree drops what it does for something more urgent.
class PrioritySelector final : public Task {
public:
    size_t MaxChildren() const override { return SIZE_MAX; }
    void OnStart() override { _running = SIZE_MAX; }
    TaskStatus OnUpdate() override;

private:
    size_t _running = SIZE_MAX;
};

/// Ticks every unfinished child; fails as soon as one fails, succeeds when all have.
class Parallel final : public Task {
public:
    size_t MaxChildren() const override { return SIZE_MAX; }
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<bool> _isDone;
};

/// Success for failure and failure for success.
class Inverter final : public Task {
public:
    size_t MaxChildren() const override { return 1; }
    TaskStatus OnUpdate() override;
};

/// Succeeds whatever its child ends with.
class Succeeder final : public Task {
public:
    size_t MaxChildren() const override { return 1; }
    TaskStatus OnUpdate() override;
};

/// Runs its child again after each end, at most once a tick: `Count` times (0 for ever), or until it fails when
/// `EndOnFailure` is set.
class Repeater final : public Task {
public:
    size_t MaxChildren() const override { return 1; }
    void Bind(TaskFields& fields) override;
    void OnStart() override { _done = 0; }
    TaskStatus OnUpdate() override;

private:
    int32_t _count = 0;
    bool _endOnFailure = false;
    int32_t _done = 0;
};

void RegisterCompositeTasks(TreeTypes& types);

} // namespace Dravik::AI::BehaviourTree
