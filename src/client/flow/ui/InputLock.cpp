/*
 * Holds the UI lock as a set of integer keys and turns it into one on/off state for a spawned
 * waiting indicator. Key changes reach ZQWaiting::SetActive through Recompute and ApplyLock; a
 * lock taken while there is no indicator only records its key and sees that a spawn is under way,
 * and the spawn's callback recomputes from the keys held by then. ZQWaiting turns the on/off calls
 * into timed steps, using one stopwatch and one pending routine.
 */
#include "client/flow/ui/InputLock.h"

#include "client/assets/ResourceFactory.h"
#include "client/host/DelayDoHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "foundation/collections/ConcurrentList.h"
#include "foundation/time/TimeX.h"

namespace Dravik::ZQ {
namespace {

struct LockState {
    Ref<ZQWaiting> WaitingUI;
    bool IsLock = false;
    bool IsLoading = false;
    ConcurrentList<int32_t> ConstrainKeys;
    bool HasShutdownHook = false;
};

LockState& Shared() {
    static auto* state = new LockState;
    // One hook is registered per run; the hook clears this flag, so the first use after a shutdown
    // registers it again.
    if (!state->HasShutdownHook) {
        state->HasShutdownHook = true;
        // A key held when the engine stops would lock the next run's UI before it shows anything.
        FrameLoop::AddHook(Phase::Shutdown, [] {
            state->WaitingUI.Reset();
            state->IsLock = false;
            state->IsLoading = false;
            state->ConstrainKeys.Clear();
            state->HasShutdownHook = false;
        });
    }
    return *state;
}

void ApplyLock(bool locked) {
    Shared().IsLock = locked;
    // SetActive ignores a state it already has, so recomputing without a change does not restart
    // the indicator's timing.
    if (ZQWaiting* waiting = Shared().WaitingUI)
        waiting->SetActive(locked);
}

void Recompute() {
    ApplyLock(Shared().ConstrainKeys.Count() > 0);
}

Routine WaitUntilElapsed(Ref<ZQWaiting> waiting, std::function<double()> elapsed, int64_t target) {
    // The reference is tested first, so `elapsed`, which reads the indicator, is not called once
    // the indicator is gone.
    while (waiting && elapsed() <= static_cast<double>(target))
        co_yield Wait::NextFrame();
}

} // namespace

TimeSpan ZQWaiting::Now() {
    return TimeX::Elapsed();
}

double ZQWaiting::ElapsedMilliseconds() const {
    return _stopwatchStart ? (Now() - *_stopwatchStart).TotalMilliseconds() : 0;
}

void ZQWaiting::Describe(Schema& schema) {
    schema("ShowDelaySec", _showDelaySec)("MinShowSec", _minShowSec)("CutPanel", _cutPanel)("UITarget", _uiTarget);
}

int64_t ZQWaiting::ShowDelayMilliSec() {
    // Zero means not yet computed. The first non-zero result is kept, 0.5 seconds giving 500, so
    // later changes to the seconds have no effect.
    if (_showDelayMilliSec == 0)
        _showDelayMilliSec = static_cast<int64_t>(_showDelaySec * 1000);
    return _showDelayMilliSec;
}

int64_t ZQWaiting::MinShowMilliSec() {
    if (_minShowMilliSec == 0)
        _minShowMilliSec = static_cast<int64_t>(_minShowSec * 1000);
    return _minShowMilliSec;
}

void ZQWaiting::LockInput() {
    ZQInputConstraint::Lock();
}

void ZQWaiting::UnlockInput() {
    ZQInputConstraint::Unlock();
}

// The wait counts from the stopwatch's start, not from this call, so a step whose time has already
// passed does not wait for further frames.
void ZQWaiting::Schedule(int64_t afterMilliseconds, void (ZQWaiting::*step)()) {
    _pending = DelayDoHelper::DelayDoAction({this, [this, step] { (this->*step)(); }},
                                            WaitUntilElapsed(
                                                this, [this] { return ElapsedMilliseconds(); }, afterMilliseconds));
}

void ZQWaiting::CancelPending() {
    DelayDoHelper::StopDelayDo(_pending);
    _pending = {};
}

void ZQWaiting::ShowDisplay() {
    if (_uiTarget)
        _uiTarget->SetActive(true);
    // Restarted here so that the minimum show time counts from the moment the display appears, not
    // from the lock.
    RestartStopWatch();
    _pending = {};
}

void ZQWaiting::HideAll() {
    if (_cutPanel)
        _cutPanel->SetActive(false);
    if (_uiTarget)
        _uiTarget->SetActive(false);
    StopStopWatch();
    _pending = {};
}

// While inactive, a pending step can only be HideAll; while active, only ShowDisplay. With a delay
// of 500 ms and a minimum of 1000 ms, a lock released after 300 ms never shows the display. One
// released after 700 ms has shown it since about 500 ms, so it hides at about 1500 ms.
void ZQWaiting::SetActive(bool active) {
    if (active == _isActive)
        return;
    _isActive = active;
    const bool isPending = _pending.IsRunning();
    if (active) {
        if (_cutPanel)
            _cutPanel->SetActive(true);
        // The display is still up from the previous lock, so dropping the hide is enough, and the
        // stopwatch keeps counting from when it was shown.
        if (isPending)
            return CancelPending();
        RestartStopWatch();
        return Schedule(ShowDelayMilliSec(), &ZQWaiting::ShowDisplay);
    }
    // The display has not appeared yet, so there is no minimum time to honour and input is freed
    // at once.
    if (isPending) {
        if (_cutPanel)
            _cutPanel->SetActive(false);
        CancelPending();
        StopStopWatch();
        return;
    }
    Schedule(MinShowMilliSec(), &ZQWaiting::HideAll);
}

namespace ZQInputConstraint {

// FNV-1a over the bytes; the unsigned product wraps modulo 2^32. The cast to uint8_t gives the
// same hash whether char is signed or not. Texts with equal hashes share one key, as does an
// integer key of that value.
int32_t HashOf(std::string_view key) {
    uint32_t hash = 2166136261U;
    for (const char character : key)
        hash = (hash ^ static_cast<uint8_t>(character)) * 16777619U;
    return static_cast<int32_t>(hash);
}

void Lock() {
    Lock(CommonKey);
}

void Lock(std::string_view key) {
    if (!key.empty())
        Lock(HashOf(key));
}

void Lock(int32_t key) {
    LockState& state = Shared();
    // Keeps each key in the list once, which is why a single unlock releases it.
    if (!state.ConstrainKeys.Contains(key))
        state.ConstrainKeys.Add(key);
    if (state.WaitingUI)
        return Recompute();
    // The key is already recorded, and the callback of the running spawn will take it into
    // account.
    if (state.IsLoading)
        return;
    state.IsLoading = true;
    ResourceFactory::Instance().StartAsyncSpawnInstance<ZQWaiting>(std::string(WaitingTemplate), std::string(PoolName),
                                                                   [](ZQWaiting* waiting, const ParamArray&) {
                                                                       // A failed spawn keeps the keys and the state,
                                                                       // and the next lock tries again.
                                                                       if (waiting) {
                                                                           // Stored before Recompute, because ApplyLock reaches
                                                                           // the indicator through the shared state.
                                                                           Shared().WaitingUI = waiting;
                                                                           waiting->Owner().SetParent(nullptr);
                                                                           Recompute();
                                                                       }
                                                                       Shared().IsLoading = false;
                                                                   });
}

void Unlock() {
    Unlock(CommonKey);
}

void Unlock(std::string_view key) {
    if (!key.empty())
        Unlock(HashOf(key));
}

void Unlock(int32_t key) {
    Shared().ConstrainKeys.Remove(key);
    // The lock stays on while other keys remain.
    Recompute();
}

void UnlockALL() {
    Shared().ConstrainKeys.Clear();
    Recompute();
}

bool IsLock() {
    return Shared().IsLock;
}

} // namespace ZQInputConstraint

} // namespace Dravik::ZQ
