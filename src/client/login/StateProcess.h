#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Routine.h"
#include "foundation/common/Errors.h"
#include "foundation/common/TypeName.h"
#include "foundation/events/Event.h"
#include "foundation/logging/Log.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// One step of a process of type T: entered, worked over as many frames as its update needs, then asked for a code.
template <typename T>
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter(T& process) = 0;
    /// Advanced once a frame; the step's work is done when it ends.
    virtual Routine OnUpdate(T& process) = 0;
    /// Zero lets the run go on; any other code ends it.
    virtual int32_t OnExit(T& process) = 0;
};

/// Runs steps in order and reports the end once, through OnFinish: 0 after the last step, the first non-zero exit
/// code, or INT32_MAX for the first error in a step. T is the concrete process, created with `std::make_shared`; the
/// run keeps it alive until it has returned, even when OnFinish disposes it.
template <typename T>
class StateProcess : public std::enable_shared_from_this<T> {
public:
    using StatePtr = std::shared_ptr<IState<T>>;
    static constexpr int32_t kUnknownCode = INT32_MAX;

    Event<int32_t, T&> OnFinish;

    virtual ~StateProcess() = default;

    const std::vector<StatePtr>& States() const { return _states; }
    IState<T>* CurrentState() const { return _currentState; }

    /// The run, for the caller to drive. Without steps it raises an ArgumentError "No any state exist." out of the
    /// routine, and no OnFinish.
    Routine Start(std::vector<StatePtr> states) { return Run(this->shared_from_this(), std::move(states)); }

    void Dispose() { OnFinish.Clear(); }

private:
    static std::string NameOf(const IState<T>& state) {
        const std::string name = TypeName(typeid(state));
        return name.substr(name.rfind(':') + 1);
    }

    static Routine Run(std::shared_ptr<T> self, std::vector<StatePtr> states) {
        StateProcess& process = *self;
        if (states.empty())
            throw ArgumentError("No any state exist.");
        process._states = states;
        for (const StatePtr& state : states) {
            process._currentState = state.get();
            const std::string name = NameOf(*state);
            bool failed = false;
            Routine update;
            try {
                FuncInfo("Enter {0}.", name);
                state->OnEnter(*self);
                update = state->OnUpdate(*self);
            } catch (const std::exception& error) {
                FuncException(name, error);
                failed = true;
            }
            while (!failed) {
                bool more = false;
                try {
                    more = update.Step();
                } catch (const std::exception& error) {
                    FuncException(name, error);
                    failed = true;
                }
                if (failed || !more)
                    break;
                const Wait wait = update.Current();
                co_yield wait;
            }
            int32_t code = kUnknownCode;
            if (!failed) {
                try {
                    code = state->OnExit(*self);
                    FuncInfo("Exit {0} StatusCode : {1}.", name, code);
                } catch (const std::exception& error) {
                    FuncException(name, error);
                }
            }
            if (code != 0) {
                // The steps stay, so that the caller can run them again.
                process.OnFinish(code, *self);
                co_return;
            }
        }
        process.OnFinish(0, *self);
        process._states.clear();
        process._currentState = nullptr;
    }

    std::vector<StatePtr> _states;
    IState<T>* _currentState = nullptr;
};

} // namespace Dravik::ZQ
