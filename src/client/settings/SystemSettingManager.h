#pragma once

#include "client/host/Singleton.h"
#include "client/settings/SystemSettingConfig.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

#include <vector>

namespace Dravik::Engine {
class Camera;
}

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

/// Has the scaled scene camera draw at a fraction of the screen while the UI stays sharp. A rate at or above the
/// threshold draws at full size, and so does everything while no camera is scaled.
class ResolutionScalingManager final : public Singleton<ResolutionScalingManager> {
public:
    static constexpr float MaxScaleUseRenderTexture = 0.75f;

    /// Clamped to 0.05..1.
    static void SetScaling(float rate);
    /// The camera whose picture is reduced and the UI camera that shows it; none for both draws at full size.
    static void SetCamera(Engine::Camera* camera, Engine::Camera* renderUICamera);
    /// The rate last applied.
    float AppliedRate() const { return _appliedRate; }
    /// Whether the applied rate reduces the picture at all.
    bool HasTexture() const { return _appliedRate < MaxScaleUseRenderTexture; }
    /// Whether the reduced picture is what the screen shows now.
    bool IsImageShown() const { return HasTexture() && _cameraToScale; }
    Engine::Camera* CameraToScale() const { return _cameraToScale.Get(); }
    Engine::Camera* UICamera() const { return _uiCamera.Get(); }

private:
    void Apply();

    float _appliedRate = 1;
    Ref<Engine::Camera> _cameraToScale;
    Ref<Engine::Camera> _uiCamera;
};

/// Put on a scene camera: the resolution rate reduces it while the component is enabled.
class ResolutionScalingCamera final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool _autoSetScaling = false;
    float _scale = 1;
    Ref<Engine::Camera> _targetUICamera;
    Ref<Engine::Camera> _camera;
};

} // namespace Dravik::ZQ
