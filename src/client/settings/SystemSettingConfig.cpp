/*
 * Turns the authored settings presets into answers for the running platform, and lets values in
 * the data exchange override the battle tuning. Once loaded, the configuration runs InitConfig,
 * which builds the platform map that the default resolution index is looked up in. The functions
 * of SystemSettingUtility work on the one installed configuration, and the tuning getters throw
 * when they need it and it is absent.
 */
#include "client/settings/SystemSettingConfig.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/host/InstalledConfig.h"
#include "engine/assets/Schema.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Dravik::ZQ {

bool IsFPSSetting(int32_t rate) {
    return rate == static_cast<int32_t>(FPSSetting::FrameRate20) ||
           rate == static_cast<int32_t>(FPSSetting::FrameRate30) ||
           rate == static_cast<int32_t>(FPSSetting::FrameRate60);
}

std::string_view RuntimePlatform() {
    return Engine::DeviceInfo::Query().IsHandheld ? "Android" : "LinuxPlayer";
}

void QualitySettingSet::Describe(Schema& schema) {
    schema("IsOutlineCtrlEnable", IsOutlineCtrlEnable)("GhostEffectCreateTimeDelayMultiple",
                                                       GhostEffectCreateTimeDelayMultiple)(
        "CameraDistance", CameraDistance)("LODDistance", LODDistance);
}

void PlatfomrSettingSet::Describe(Schema& schema) {
    schema("DefaultResolutionRateIndex", DefaultResolutionRateIndex);
}

void PlatformSettingPack::Describe(Schema& schema) {
    schema("Platform", Platform)("RuntimePlatforms", RuntimePlatforms)("Settings", Settings);
}

void SystemSettingConfig::Describe(Schema& schema) {
    schema("DefaultVolume", DefaultVolume)("DefaultSafeAreaRate", DefaultSafeAreaRate)(
        "DefaultFrameRateSetting", DefaultFrameRateSetting)("IsShadowOn", IsShadowOn);
    schema("DefaultResolutionRateIndex", _defaultResolutionRateIndex)("ResolutionOptions", _resolutionOptions)(
        "DefaultQualityIndex", DefaultQualityIndex)("QualitySettingSets", _qualitySettingSets)("PlatformSettingPresets",
                                                                                               _platformSettingPresets);
    schema("GameCount", _gameCount)("ConnectWarningDelayFrame", _connectWarningDelayFrame)("DelayFrames", _delayFrames)(
        "RollbackInterval", _rollbackInterval);
}

void SystemSettingConfig::InitConfig() {
    // Cleared first so that a second call leaves no platform of an earlier preset list behind.
    // Presets set in code through SetPlatformSettingPresets reach the lookup only here, so call
    // this after it.
    _platformSettings.clear();
    for (const PlatformSettingPack& pack : _platformSettingPresets) {
        for (const std::string& platform : pack.RuntimePlatforms)
            _platformSettings[platform] = pack.Settings;
    }
}

float SystemSettingConfig::GetResolution(int32_t index) const {
    if (_resolutionOptions.empty()) {
        FuncError("ResolutionOptions is empty.");
        return 1;
    }
    const auto last = static_cast<int32_t>(_resolutionOptions.size()) - 1;
    // With three options, index 7 gives the last, at 2, and -1 gives the first. The empty case has
    // to return earlier: last would be -1, and std::clamp requires a lower bound no greater than
    // the upper.
    return _resolutionOptions[static_cast<size_t>(std::clamp(index, 0, last))];
}

QualitySettingSet SystemSettingConfig::GetQualitySettingSet(int32_t level) const {
    if (_qualitySettingSets.empty()) {
        FuncError("QualitySettingSets is empty.");
        return {};
    }
    const auto last = static_cast<int32_t>(_qualitySettingSets.size()) - 1;
    return _qualitySettingSets[static_cast<size_t>(std::clamp(level, 0, last))];
}

bool SystemSettingConfig::OffersResolution(float rate) const {
    // A rate that went through storage may differ in its last digits, so plain equality could
    // reject it: 0.75004 matches an option of 0.75, 0.751 does not. NaN matches none.
    return std::ranges::any_of(_resolutionOptions, [rate](float option) { return std::abs(option - rate) < 1e-4f; });
}

int32_t SystemSettingConfig::DefaultResolutionRateIndex() const {
    const auto found = _platformSettings.find(RuntimePlatform());
    return found == _platformSettings.end() ? _defaultResolutionRateIndex : found->second.DefaultResolutionRateIndex;
}

namespace SystemSettingUtility {
namespace {

using Installation = InstalledConfig<SystemSettingConfig, ConfigSetKey>;

const SystemSettingConfig& Require() {
    const SystemSettingConfig* config = Installation::Installed();
    if (!config)
        throw InvalidOperationError("The settings configuration must be installed before it is read.");
    return *config;
}

} // namespace

const SystemSettingConfig* Config() {
    return Installation::Get();
}

void SetSystemSettingConfig(const SystemSettingConfig* config) {
    Installation::Install(config);
}

void ResetConfig() {
    Installation::Reset();
}

int32_t GetGameCount() {
    // The argument of value_or is evaluated before the call, so a configuration must be installed
    // even when an override is stored.
    return DataExchangeCenter::TryGetData<int32_t>(DataKeyGameCount).value_or(Require().GameCount());
}

int32_t GetConnectWarningDelayFrame() {
    // An override is returned as it is; only the configured number gets the extra frame. The
    // default 20 gives 21, a stored 20 stays 20. Require runs only without an override.
    if (const auto stored = DataExchangeCenter::TryGetData<int32_t>(DataKeyConnectWarningDelayFrame))
        return *stored;
    return Require().ConnectWarningDelayFrame() + 1;
}

std::vector<int32_t> GetDelayFrames() {
    if (auto stored = DataExchangeCenter::TryGetData<std::vector<int32_t>>(DataKeyDelays))
        return *stored;
    return Require().DelayFrames();
}

int32_t GetRollbackInterval() {
    return DataExchangeCenter::TryGetData<int32_t>(DataKeyRollbackInterval).value_or(Require().RollbackInterval());
}

const std::string& GetSoundVolumePrefKey(std::string_view busName) {
    // The map is never freed and its nodes don't move on insertion, so the returned references
    // stay valid until the process ends.
    static auto* keys = new std::map<std::string, std::string, std::less<>>;
    const auto found = keys->find(busName);
    if (found != keys->end())
        return found->second;
    return keys->emplace(std::string(busName), std::string(busName) + std::string(VolumeBasePrefKey)).first->second;
}

float GetStoredVolume(std::string_view key, float fallback) {
    const float stored = ZQPrefs::GetFloat(key, fallback);
    // The check for NaN comes first because std::clamp would pass NaN through. A stored 1.7 gives
    // 1, and -0.2 gives 0.
    return std::isnan(stored) ? fallback : std::clamp(stored, 0.0f, 1.0f);
}

} // namespace SystemSettingUtility

} // namespace Dravik::ZQ
