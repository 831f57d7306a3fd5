/*
 * Waits through a chain of messages for a match to end, then drives the screens into the next one.
 * StartGame marks a game as running, and StartProcess builds the chain if the switches allow it
 * and hands it to the shared runner. A finished chain lowers the remaining count and clears
 * itself; it does not start another, which takes a new StartGame, StartProcess or switch change.
 * Stopping a chain leaves the count as it was.
 */
#include "client/session/AutoNextGameAgent.h"

#include "client/devsettings/DebugSettings.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

/// The five steps from the end of one match to the start of the next.
class AutoNextGameProcess final : public ProcessBase {
public:
    // Whichever of the two messages comes first ends the first wait. Game end stays beside the
    // wiped-team key for a team that is never wiped; when it is itself the start key, both entries
    // are the same.
    explicit AutoNextGameProcess(const std::string& startKey)
        : _process(std::make_shared<GroupProcess>(std::vector<Process>{
              std::make_shared<WaitAnyMsgProcess>(std::vector<std::string>{startKey, "BattleManager.MsgKeyGameEnd"}),
              std::make_shared<WaitMsgProcess>("EndGameUI.MsgKeyOpened"),
              std::make_shared<DoMsgProcess>("EndGameUI.MatchAgain"),
              std::make_shared<WaitMsgProcess>("UITeam.MsgKeyOpened"),
              std::make_shared<DoMsgProcess>("UITeam.OnStartMatch"),
          })) {}

    std::any Current() const override { return _process->Current(); }

protected:
    bool OnMoveNext() override { return _process->MoveNext(); }
    void OnReset() override { _process->Reset(); }
    void OnStop() override { _process->Stop(); }

private:
    Process _process;
};

} // namespace

AutoNextGameAgent::AutoNextGameAgent() {
    _autoNextGameEnableChangeSubscription.Listen(DebugSettingKeys::AutoNextGameEnableChange, this,
                                                 &AutoNextGameAgent::OnAutoNextGameEnableChange);
    _immediatelyAutoNextGameChangeSubscription.Listen(DebugSettingKeys::ImmediatelyAutoNextGameChange, this,
                                                      &AutoNextGameAgent::OnImmediatelyAutoNextGameChange);
}

AutoNextGameAgent::~AutoNextGameAgent() {
    Dispose();
}

void AutoNextGameAgent::StartGame() {
    _isGameRunning = true;
    StartProcess();
}

void AutoNextGameAgent::StartProcess() {
    // A process already held blocks a second one, so repeated calls do not stack up.
    if (!DebugSwitches::AutoNextGameEnable || !_isGameRunning || DebugSwitches::AutoNextGameRemain <= 0 || _process)
        return;
    const std::string startKey =
        DebugSwitches::ImmediatelyAutoNextGame ? "BattleManager.MsgKeyMyTeamWiped" : "BattleManager.MsgKeyGameEnd";
    _process = std::make_shared<AutoNextGameProcess>(startKey);
    _process->OnFinishHandler.Add(this, &AutoNextGameAgent::OnProcessFinish);
    if (const Ref<AutoProcessManager> runner = AutoProcessManager::Instance())
        runner->SetCurrentProcess(_process);
}

void AutoNextGameAgent::StopProcess() {
    if (!_process)
        return;
    // The runner may have gone on to another's process; that one is not ours to stop.
    if (const Ref<AutoProcessManager> runner = AutoProcessManager::Existing();
        runner && runner->CurrentProcess() == _process)
        runner->SetCurrentProcess(nullptr);
    _process->Stop();
    _process->OnFinishHandler.Remove(this, &AutoNextGameAgent::OnProcessFinish);
    _process = nullptr;
}

void AutoNextGameAgent::OnProcessFinish() {
    // Counts completed rounds only: with 1 remaining, this finish leaves 0 and StartProcess
    // refuses from then on.
    DebugSwitches::AutoNextGameRemain -= 1;
    if (_process)
        _process->OnFinishHandler.Remove(this, &AutoNextGameAgent::OnProcessFinish);
    _process = nullptr;
}

void AutoNextGameAgent::OnAutoNextGameEnableChange(const bool& value) {
    if (value)
        StartProcess();
    else
        StopProcess();
}

void AutoNextGameAgent::OnImmediatelyAutoNextGameChange(const bool&) {
    // The start key is fixed when a process is built, so a changed switch needs a new process,
    // which waits from the first step again. StartProcess checks its conditions anew and may start
    // nothing.
    StopProcess();
    StartProcess();
}

void AutoNextGameAgent::Dispose() {
    // An explicit Dispose is followed by the destructor's, which returns here.
    if (std::exchange(_disposed, true))
        return;
    // A process left running would press the buttons of the next match and finish into an agent that is gone.
    StopProcess();
    _isGameRunning = false;
    _autoNextGameEnableChangeSubscription.Reset();
    _immediatelyAutoNextGameChangeSubscription.Reset();
}

} // namespace Dravik::ZQ
