#pragma once

#include "engine/core/EngineLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Dravik::Engine {

/// A system's place in the frame, taken when the system first has work, and again after a shutdown. For statics.
class PhaseHook {
public:
    constexpr PhaseHook(Phase phase, void (*run)(), int order = 0) : _phase(phase), _run(run), _order(order) {}

    void EnsureAdded() {
        if (std::exchange(_isAdded, true))
            return;
        FrameLoop::AddHook(_phase, _run, _order);
        FrameLoop::AddHook(Phase::Shutdown, [this] { _isAdded = false; });
    }

private:
    Phase _phase;
    void (*_run)();
    int _order;
    bool _isAdded = false;
};

/// The components on which a phase calls `Method`, in the order they were added. They may come and go meanwhile.
template <typename T, void (T::*Method)(), Phase When, int Order = 0>
class PhaseList {
public:
    static void Add(T* component) {
        _hook.EnsureAdded();
        _members.emplace_back(component);
    }

    static void Remove(const T* component) {
        const auto found = std::ranges::find(_members, component->InstanceId(), &Ref<T>::InstanceId);
        if (found != _members.end())
            found->Reset();
    }

private:
    static void Run() {
        std::erase_if(_members, [](const Ref<T>& member) { return !member; });
        for (size_t i = 0, count = _members.size(); i < count; ++i) {
            if (T* component = _members[i])
                EngineLog::Guard([&] { (component->*Method)(); }, component);
        }
    }

    static inline std::vector<Ref<T>> _members;
    static inline PhaseHook _hook{When, &Run, Order};
};

} // namespace Dravik::Engine
