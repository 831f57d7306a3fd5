/*
 * Runs automated play as processes that are stepped through MoveNext, which calls the subclass's
 * OnMoveNext and raises the finish once that returns false. Groups pass the step on to their
 * current child, and AutoProcessManager steps one top process per update, switching itself off
 * when nothing is left to run.
 */
#include "client/devtools/ProcessBase.h"

#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

bool ProcessBase::MoveNext() {
    if (!_isStop && OnMoveNext())
        return true;
    // Set before the finish calls, so they see IsStop() as true and a Reset made by a handler is
    // not overwritten.
    _isStop = true;
    OnFinish();
    OnFinishHandler();
    return false;
}

void ProcessBase::Reset() {
    _isStop = false;
    OnReset();
}

void ProcessBase::Stop() {
    _isStop = true;
    OnStop();
}

const Process& NullProcess::Instance() {
    // One object shared by all callers, so a handler added to its OnFinishHandler is raised for
    // every user's step.
    static const Process instance = std::make_shared<NullProcess>();
    return instance;
}

DoAndWaitProcess::DoAndWaitProcess() : _process(Execute()) {}

Engine::Routine DoAndWaitProcess::Interval() {
    co_yield Engine::Wait::NextFrame();
}

Engine::Routine DoAndWaitProcess::Execute() {
    // Made in the constructor, it runs nothing until the first step, when the subclass is complete.
    DoAction();
    while (Wait())
        co_yield Engine::Wait(Interval());
}

bool DoMsgProcess::OnMoveNext() {
    MessageManager::Broadcast(MessageKey<>{_msg});
    return false;
}

bool WaitAnyMsgProcess::OnMoveNext() {
    // Keeps later steps from subscribing again. A reset clears the flag, so the next step
    // subscribes afresh.
    if (!_isExecuted) {
        _isExecuted = true;
        _isWaiting = !_msgs.empty();
        for (const std::string& msg : _msgs)
            _subscriptions.emplace_back(MessageKey<>{msg}, this, &WaitAnyMsgProcess::OnReceiveMsg);
    }
    return _isWaiting;
}

void WaitAnyMsgProcess::OnReset() {
    _isExecuted = false;
    _isWaiting = false;
    RemoveMessage();
}

void WaitAnyMsgProcess::OnReceiveMsg() {
    RemoveMessage();
    _isWaiting = false;
}

void WaitAnyMsgProcess::RemoveMessage() {
    _subscriptions.clear();
}

ProcessBase* GroupProcess::CurrentChild() const {
    // Null both past the end and at an empty entry, so with A, null, B the group finishes after A
    // and B never runs.
    return _index < _processes.size() ? _processes[_index].get() : nullptr;
}

std::any GroupProcess::Current() const {
    const ProcessBase* child = CurrentChild();
    return child ? child->Current() : std::any();
}

bool GroupProcess::OnMoveNext() {
    // If A finishes and B wants more, one call steps both and leaves _index at B.
    while (ProcessBase* child = CurrentChild()) {
        if (child->MoveNext())
            return true;
        ++_index;
    }
    return false;
}

void GroupProcess::OnReset() {
    _index = 0;
    // Children not yet reached are reset as well.
    for (const Process& child : _processes) {
        if (child)
            child->Reset();
    }
}

void GroupProcess::OnStop() {
    // Only the current child is stopped: earlier ones have finished and later ones have not begun.
    if (ProcessBase* child = CurrentChild())
        child->Stop();
}

Process ProcessExtension::Next(Process process, Process nextProcess) {
    return std::make_shared<GroupProcess>(std::vector<Process>{std::move(process), std::move(nextProcess)});
}

void AutoProcessManager::SetCurrentProcess(Process process) {
    if (_currentProcess)
        _currentProcess->Stop();
    _currentProcess = std::move(process);
    if (_currentProcess)
        SetEnabled(true);
}

void AutoProcessManager::OnEnabled() {
    // Switching the runner on without a process switches it straight off again.
    if (!_currentProcess)
        SetEnabled(false);
}

void AutoProcessManager::Update() {
    if (!_currentProcess)
        return;
    // A finish handler may replace or drop the process while it steps.
    const Process stepping = _currentProcess;
    // Clears only the process that was stepped. If A's finish handler set B, B stays current and
    // the runner stays enabled.
    if (!stepping->MoveNext() && _currentProcess == stepping) {
        _currentProcess = nullptr;
        SetEnabled(false);
    }
}

} // namespace Dravik::ZQ
