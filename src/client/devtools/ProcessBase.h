#pragma once

#include "client/host/Singleton.h"
#include "engine/core/Routine.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// What can be stepped like a process: a step that says whether there is more, a way back to the start, and the
/// element of the last step.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
    virtual std::any Current() const = 0;
};

/// A step-wise piece of automated play, stepped once a frame: it waits for bus messages, announces them, or runs
/// others in turn. A process finishes only inside MoveNext, and raises OnFinishHandler each time it does.
class ProcessBase : public IEnumerator, public std::enable_shared_from_this<ProcessBase> {
public:
    Event<> OnFinishHandler;

    /// False once the process has finished, in this step or before; an ended process runs its finish again.
    bool MoveNext() final;
    void Reset() final;
    /// Ends the process without its finish.
    void Stop();
    bool IsStop() const { return _isStop; }

protected:
    /// True while the process wants more steps.
    virtual bool OnMoveNext() = 0;
    virtual void OnReset() {}
    virtual void OnFinish() {}
    virtual void OnStop() {}

private:
    bool _isStop = false;
};

using Process = std::shared_ptr<ProcessBase>;

/// Finishes at its first step.
class NullProcess final : public ProcessBase {
public:
    static const Process& Instance();
    std::any Current() const override { return {}; }

protected:
    bool OnMoveNext() override { return false; }
};

/// Steps an enumerator; a reset leaves the enumerator where it is.
class SimpleProcess final : public ProcessBase {
public:
    explicit SimpleProcess(std::shared_ptr<IEnumerator> enumerator) : _enumerator(std::move(enumerator)) {}
    std::any Current() const override { return _enumerator ? _enumerator->Current() : std::any(); }

protected:
    bool OnMoveNext() override { return _enumerator && _enumerator->MoveNext(); }

private:
    std::shared_ptr<IEnumerator> _enumerator;
};

/// Does something once, then waits while Wait() holds, checking once a step. Its sequence is made once, so a reset
/// does not start it again.
class DoAndWaitProcess : public ProcessBase {
public:
    DoAndWaitProcess();
    std::any Current() const override { return {}; }

protected:
    virtual void DoAction() = 0;
    virtual bool Wait() = 0;
    /// What is yielded between two checks; nobody steps it.
    virtual Engine::Routine Interval();
    bool OnMoveNext() override { return _process.Step(); }

private:
    Engine::Routine Execute();

    Engine::Routine _process;
};

/// Broadcasts a bus message without arguments and finishes.
class DoMsgProcess final : public ProcessBase {
public:
    explicit DoMsgProcess(std::string msg) : _msg(std::move(msg)) {}
    std::any Current() const override { return {}; }

protected:
    bool OnMoveNext() override;

private:
    std::string _msg;
};

/// Waits, from its first step on, until one of its bus messages without arguments is broadcast; an empty list
/// finishes at once. The step after the message finishes it.
class WaitAnyMsgProcess : public ProcessBase {
public:
    explicit WaitAnyMsgProcess(std::vector<std::string> msgs) : _msgs(std::move(msgs)) {}
    /// The bus would otherwise call a process that is gone.
    ~WaitAnyMsgProcess() override { RemoveMessage(); }
    std::any Current() const override { return {}; }

protected:
    bool OnMoveNext() override;
    void OnReset() override;
    void OnStop() override { RemoveMessage(); }

private:
    void OnReceiveMsg();
    void RemoveMessage();

    std::vector<std::string> _msgs;
    bool _isExecuted = false;
    bool _isWaiting = false;

    std::vector<Subscription> _subscriptions;
};

/// Waits for one bus message.
class WaitMsgProcess final : public WaitAnyMsgProcess {
public:
    explicit WaitMsgProcess(std::string msg) : WaitAnyMsgProcess({std::move(msg)}) {}
};

/// Runs its processes in order; one that finishes hands over to the next in the same step. An empty entry ends it.
class GroupProcess final : public ProcessBase {
public:
    explicit GroupProcess(std::vector<Process> processes) : _processes(std::move(processes)) {}
    std::any Current() const override;

protected:
    bool OnMoveNext() override;
    void OnReset() override;
    void OnStop() override;

private:
    ProcessBase* CurrentChild() const;

    std::vector<Process> _processes;
    size_t _index = 0;
};

namespace ProcessExtension {
/// The two, one after the other.
Process Next(Process process, Process nextProcess);
} // namespace ProcessExtension

/// Steps the one current process once a frame until it finishes.
class AutoProcessManager final : public Singleton<AutoProcessManager> {
public:
    /// Stops the running process, which then raises no finish; null leaves the runner idle.
    void SetCurrentProcess(Process process);
    const Process& CurrentProcess() const { return _currentProcess; }

protected:
    void OnEnabled() override;

private:
    void Update() override;

    Process _currentProcess;
};

} // namespace Dravik::ZQ
