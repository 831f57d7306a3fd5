#pragma once

#include "client/host/Singleton.h"
#include "client/settings/SystemSettingConfig.h"
#include "foundation/events/Event.h"

#include <vector>

namespace Dravik::ZQ {

/// The device settings: frame rate, quality level, shadows, resolution rate and the HUD's safe-area rate. Each
/// setter applies the value, raises its events and saves the player's preference at once. Main thread only.
class SystemSettingManager final : public Singleton<SystemSettingManager> {
public:
    Event<float> OnChangeCameraDistance;
    Event<const std::vector<float>&> OnChangeLODDistances;
    Event<float> OnChangeGhostEffectCreateTimeDelay;
    Event<bool> OnChangeQualityOutlineCtrlEnable;
    Event<float> OnChangeSafeAreaRate;

    /// Loads and applies everything; run once the configuration is installed.
    void Init();

    /// The rate the engine runs at now.
    int FrameRate() const;
    void SetFrameRate(int value);
    int QualityLevel() const;
    /// The shadow switch and the shadow distance do not follow the level.
    void SetQualityLevel(int value);
    bool IsShadowOn() const { return _isShadowOn; }
    void SetIsShadowOn(bool value);
    float CurrentResolutionRate() const { return _currentResolutionRate; }
    void SetCurrentResolutionRate(float value);
    float SafeAreaRate() const { return _safeAreaRate; }
    void SetSafeAreaRate(float value);

private:
    void ApplyShadows();

    bool _isShadowOn = true;
    float _currentResolutionRate = 1;
    float _safeAreaRate = 1;
};

/// Has the scene cameras draw at a fraction of the screen while the UI stays sharp. A rate at or above the
/// threshold draws at full size.
class ResolutionScalingManager final : public Singleton<ResolutionScalingManager> {
public:
    static constexpr float MaxScaleUseRenderTexture = 0.75f;

    /// Clamped to 0.05..1.
    static void SetScaling(float rate);
    /// The rate last applied.
    float AppliedRate() const { return _appliedRate; }
    /// Whether the scene is drawn reduced and stretched.
    bool HasTexture() const { return _appliedRate < MaxScaleUseRenderTexture; }

private:
    float _appliedRate = 1;
};

} // namespace Dravik::ZQ
