#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/time/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Dravik::ZQ {

/// The full-screen waiting indicator of the UI lock: it blocks input at once, shows its display only after a delay,
/// and keeps the display up for a minimum time once shown, so that it never flickers.
class ZQWaiting final : public Component {
public:
    bool IsActive() const { return _isActive; }
    void SetActive(bool active);

    int64_t ShowDelayMilliSec();
    int64_t MinShowMilliSec();
    void RestartStopWatch() { _stopwatchStart = Now(); }
    void StopStopWatch() { _stopwatchStart.reset(); }
    /// The lock with the common key, for the indicator's own controls.
    void LockInput();
    void UnlockInput();

    void Describe(Schema& schema) override;

private:
    static TimeSpan Now();
    double ElapsedMilliseconds() const;
    void Schedule(int64_t afterMilliseconds, void (ZQWaiting::*step)());
    void CancelPending();
    void ShowDisplay();
    void HideAll();

    float _showDelaySec = 0.5f;
    float _minShowSec = 1;
    Ref<SceneObject> _cutPanel;
    Ref<SceneObject> _uiTarget;
    std::optional<TimeSpan> _stopwatchStart;
    bool _isActive = false;
    int64_t _showDelayMilliSec = 0;
    int64_t _minShowMilliSec = 0;
    RoutineHandle _pending;
};

/// The game's UI lock, held by a set of keys: the UI is locked while any key is held. A text key stands for its hash,
/// and a key locked twice is released by one unlock. The indicator is spawned at the first lock; if that spawn fails,
/// the keys stay and the next lock spawns again.
namespace ZQInputConstraint {

inline constexpr std::string_view PoolName = "InputConstraint";
inline constexpr std::string_view CommonKey = "Common";
inline constexpr std::string_view WaitingTemplate = "ZQ/Prefabs/ZQWaiting";

void Lock();
/// Nothing for an empty key.
void Lock(std::string_view key);
void Lock(int32_t key);
void Unlock();
void Unlock(std::string_view key);
void Unlock(int32_t key);
void UnlockALL();
/// The state last applied.
bool IsLock();
int32_t HashOf(std::string_view key);

} // namespace ZQInputConstraint

} // namespace Dravik::ZQ
