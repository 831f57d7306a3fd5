/*
 * Applies the device settings to the engine and stores them as preferences. Init reads each
 * preference, replaces an unusable value by the configured default and passes the result to the
 * setters, so it writes the preferences back as well. Resolution goes on through
 * ResolutionScalingManager, which keeps one rate and sets the render scale again when the rate or
 * the cameras change; ResolutionScalingCamera gives it the cameras when enabled and clears them
 * when disabled.
 */
#include "client/settings/SystemSettingManager.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/PostUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Quality.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

using namespace SystemSettingUtility;

const SystemSettingConfig& RequireConfig() {
    const SystemSettingConfig* config = SystemSettingUtility::Config();
    if (!config)
        throw InvalidOperationError("The settings configuration must be installed before the settings are read.");
    return *config;
}

} // namespace

void SystemSettingManager::Init() {
    // Each stored value is held to what its screen offers, or else its default: the file may hold any number.
    const SystemSettingConfig& config = RequireConfig();
    const auto defaultFrameRate = static_cast<int32_t>(config.DefaultFrameRateSetting);
    const int32_t frameRate = ZQPrefs::GetInt(PrefKeyFPSSetting, defaultFrameRate);
    SetFrameRate(IsFPSSetting(frameRate) ? frameRate : defaultFrameRate);
    // Shadows come before quality: SetQualityLevel applies the _isShadowOn that this call stores.
    // A stored number other than 1 counts as off.
    SetIsShadowOn(ZQPrefs::GetInt(PrefKeyShadowSwitch, config.IsShadowOn ? 1 : 0) == 1);
    int quality = ZQPrefs::GetInt(PrefKeyQualityLevel, config.DefaultQualityIndex);
    // The range check uses the engine's levels, not the configured sets, whose lookup clamps by
    // itself.
    if (quality < 0 || quality >= static_cast<int>(Engine::Quality::Levels().size()))
        quality = config.DefaultQualityIndex;
    SetQualityLevel(quality);
    const float defaultRate = config.GetResolution(config.DefaultResolutionRateIndex());
    const float rate = ZQPrefs::GetFloat(PrefKeyResolutionRate, defaultRate);
    SetCurrentResolutionRate(config.OffersResolution(rate) ? rate : defaultRate);
    // The safe area's slider goes from 0 to 100 %.
    const float defaultSafeArea = static_cast<float>(config.DefaultSafeAreaRate) / 100;
    const float safeArea = ZQPrefs::GetFloat(PrefKeySafeAreaRate, defaultSafeArea);
    // NaN fails the comparison and so falls back to the default too. A DefaultSafeAreaRate of 90
    // gives 0.9.
    SetSafeAreaRate(safeArea >= 0 && safeArea <= 1 ? safeArea : defaultSafeArea);
}

int SystemSettingManager::FrameRate() const {
    return Engine::Time::FrameCap();
}

void SystemSettingManager::SetFrameRate(int value) {
    Engine::Time::SetFrameCap(value);
    // Vertical sync would tie frames to the display's refresh; with it off and a render interval
    // of 1, the cap sets the pace.
    if (Engine::Window* window = Engine::Window::Current())
        window->SetVerticalSync(false);
    Engine::Time::SetRenderInterval(1);
    ZQPrefs::SetInt(PrefKeyFPSSetting, value);
    ZQPrefs::Save();
}

int SystemSettingManager::QualityLevel() const {
    return Engine::Quality::Level();
}

void SystemSettingManager::SetQualityLevel(int value) {
    // The distance in force is saved before SetLevel and written back after it, so a level change
    // doesn't alter it. ApplyShadows likewise has to run after SetLevel, to put the chosen shadow
    // switch into the settings that are then current.
    const float shadowDistance = Engine::Quality::Current().ShadowDistance;
    Engine::Quality::SetLevel(value);
    ApplyShadows();
    Engine::Quality::Current().ShadowDistance = shadowDistance;
    const QualitySettingSet set = RequireConfig().GetQualitySettingSet(value);
    OnChangeCameraDistance(set.CameraDistance);
    OnChangeLODDistances(set.LODDistance);
    OnChangeGhostEffectCreateTimeDelay(set.GhostEffectCreateTimeDelayMultiple);
    OnChangeQualityOutlineCtrlEnable(set.IsOutlineCtrlEnable);
    GlobalShaderManager::RefreshAllQuality();
    PostUtility::RefreshConfig();
    ZQPrefs::SetInt(PrefKeyQualityLevel, value);
    ZQPrefs::Save();
}

void SystemSettingManager::ApplyShadows() {
    Engine::Quality::Current().Shadows = _isShadowOn;
}

void SystemSettingManager::SetIsShadowOn(bool value) {
    // The member is the lasting copy: SetQualityLevel applies it again after switching the level.
    _isShadowOn = value;
    ApplyShadows();
    ZQPrefs::SetInt(PrefKeyShadowSwitch, value ? 1 : 0);
    ZQPrefs::Save();
}

void SystemSettingManager::SetCurrentResolutionRate(float value) {
    _currentResolutionRate = value;
    ResolutionScalingManager::SetScaling(value);
    ZQPrefs::SetFloat(PrefKeyResolutionRate, value);
    ZQPrefs::Save();
}

void SystemSettingManager::SetSafeAreaRate(float value) {
    _safeAreaRate = value;
    OnChangeSafeAreaRate(value);
    ZQPrefs::SetFloat(PrefKeySafeAreaRate, value);
    ZQPrefs::Save();
}

void ResolutionScalingManager::SetScaling(float rate) {
    const auto manager = Instance();
    if (!manager) {
        FuncError("No manager exists");
        return;
    }
    // A rate of 0.01 is applied as 0.05 and 1.5 as 1; the floor keeps the render scale above zero.
    manager->_appliedRate = std::clamp(rate, 0.05f, 1.0f);
    manager->Apply();
}

void ResolutionScalingManager::SetCamera(Engine::Camera* camera, Engine::Camera* renderUICamera) {
    const auto manager = Instance();
    if (!manager) {
        FuncError("No manager exists");
        return;
    }
    manager->_cameraToScale = camera;
    manager->_uiCamera = renderUICamera;
    manager->Apply();
}

void ResolutionScalingManager::Apply() {
    // While no image is shown the scale is 1, but _appliedRate is kept, so a later Apply can bring
    // it back.
    Engine::Quality::SetRenderScale(IsImageShown() ? _appliedRate : 1);
}

void ResolutionScalingCamera::Describe(Schema& schema) {
    schema("AutoSetScaling", _autoSetScaling)("Scale", _scale)("TargetUICamera", _targetUICamera);
}

void ResolutionScalingCamera::Awake() {
    _camera = Owner().GetComponent<Engine::Camera>();
}

void ResolutionScalingCamera::Start() {
    if (_autoSetScaling)
        ResolutionScalingManager::SetScaling(_scale);
}

void ResolutionScalingCamera::OnEnabled() {
    // Without a camera on the owner, the manager's cameras stay as they were.
    if (_camera)
        ResolutionScalingManager::SetCamera(_camera.Get(), _targetUICamera.Get());
}

void ResolutionScalingCamera::OnDisabled() {
    ResolutionScalingManager::SetCamera(nullptr, nullptr);
}

} // namespace Dravik::ZQ
