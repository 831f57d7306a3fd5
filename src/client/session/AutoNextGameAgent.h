#pragma once

#include "client/devtools/ProcessBase.h"
#include "foundation/messaging/Subscription.h"

namespace Dravik::ZQ {

/// Plays online matches one after another while the developer switch is on: at the end of a match it asks the
/// end-game screen to match again and the party room to start, as many times as the switch's count allows.
class AutoNextGameAgent {
public:
    AutoNextGameAgent();
    ~AutoNextGameAgent();
    AutoNextGameAgent(const AutoNextGameAgent&) = delete;
    AutoNextGameAgent& operator=(const AutoNextGameAgent&) = delete;

    void StartGame();
    void StartProcess();
    void StopProcess();
    /// Stops the running process and hears the switches no more; the destructor does it too.
    void Dispose();
    bool HasProcess() const { return _process != nullptr; }

private:
    void OnProcessFinish();
    void OnAutoNextGameEnableChange(const bool& value);
    void OnImmediatelyAutoNextGameChange(const bool& value);

    bool _isGameRunning = false;
    Process _process;
    bool _disposed = false;

    Subscription _autoNextGameEnableChangeSubscription;
    Subscription _immediatelyAutoNextGameChangeSubscription;
};

} // namespace Dravik::ZQ
