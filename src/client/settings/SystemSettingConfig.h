#pragma once

#include "client/host/Config.h"
#include "foundation/events/Delegate.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// The running platform as the presets name it: "LinuxPlayer" on a desktop, "Android" on a handheld.
std::string_view RuntimePlatform();

/// A target frame rate; the value is the rate.
enum class FPSSetting : int32_t { FrameRate20 = 20, FrameRate30 = 30, FrameRate60 = 60 };
ZQ_ENUM_NAMES(FPSSetting, FrameRate20, FrameRate30, FrameRate60);
/// Whether the number is one of the rates the screen offers.
bool IsFPSSetting(int32_t rate);

/// What follows a quality level besides the engine's own settings.
struct QualitySettingSet {
    bool IsOutlineCtrlEnable = false;
    float GhostEffectCreateTimeDelayMultiple = 0;
    float CameraDistance = 60;
    /// Ascending band boundaries in world units; none means the defaults of the level-of-detail manager.
    std::vector<float> LODDistance;

    void Describe(Schema& schema);
};

/// The name is spelled so in stored configurations.
struct PlatfomrSettingSet {
    int32_t DefaultResolutionRateIndex = 0;

    void Describe(Schema& schema);
};

struct PlatformSettingPack {
    std::string Platform;
    /// As `RuntimePlatform` names them.
    std::vector<std::string> RuntimePlatforms;
    PlatfomrSettingSet Settings;

    void Describe(Schema& schema);
};

/// The device settings' defaults, options and quality sets, and the tuning of online battles, read from
/// config/SystemSettingConfig.json.
class SystemSettingConfig final : public Config<SystemSettingConfig> {
public:
    float DefaultVolume = 1;
    int32_t DefaultSafeAreaRate = 100;
    FPSSetting DefaultFrameRateSetting = FPSSetting::FrameRate60;
    bool IsShadowOn = true;
    int32_t DefaultQualityIndex = 2;

    void Describe(Schema& schema) override;
    void OnLoaded() override { InitConfig(); }
    /// Maps each platform of the presets to its settings; a later pack wins.
    void InitConfig();

    /// Clamped into the options; 1, with an error in the log, when there are none.
    float GetResolution(int32_t index) const;
    /// Clamped into the sets; a default set, with an error in the log, when there are none.
    QualitySettingSet GetQualitySettingSet(int32_t level) const;
    /// The running platform's preset, else the configured index.
    int32_t DefaultResolutionRateIndex() const;
    /// Whether the screen offers the rate: one of the options, as a stored float reads back.
    bool OffersResolution(float rate) const;

    int32_t GameCount() const { return _gameCount; }
    int32_t ConnectWarningDelayFrame() const { return _connectWarningDelayFrame; }
    const std::vector<int32_t>& DelayFrames() const { return _delayFrames; }
    int32_t RollbackInterval() const { return _rollbackInterval; }

    /// For tests and tools that build a configuration in code.
    void SetResolutionOptions(std::vector<float> options) { _resolutionOptions = std::move(options); }
    void SetQualitySettingSets(std::vector<QualitySettingSet> sets) { _qualitySettingSets = std::move(sets); }
    void SetPlatformSettingPresets(std::vector<PlatformSettingPack> packs) {
        _platformSettingPresets = std::move(packs);
    }
    void SetDefaultResolutionRateIndex(int32_t index) { _defaultResolutionRateIndex = index; }

private:
    int32_t _defaultResolutionRateIndex = 0;
    std::vector<float> _resolutionOptions;
    std::vector<QualitySettingSet> _qualitySettingSets;
    std::vector<PlatformSettingPack> _platformSettingPresets;
    int32_t _gameCount = 3;
    int32_t _connectWarningDelayFrame = 20;
    std::vector<int32_t> _delayFrames{0, 4, 12};
    int32_t _rollbackInterval = 0;
    std::map<std::string, PlatfomrSettingSet, std::less<>> _platformSettings;
};

/// The device settings' preference keys (all scoped to the player), the hand-off keys by which developer tools
/// override the online battle's tuning, and the installed configuration.
namespace SystemSettingUtility {

/// Asks a scene's configuration helper, if one listens, to install its settings configuration through the callback.
inline constexpr MessageKey<Delegate<const SystemSettingConfig*>> ConfigSetKey{
    "[ConfigHelper]SystemSettingConfigSetKey"};

inline constexpr std::string_view PrefKeyResolutionRate = "ResolutionRate";
inline constexpr std::string_view PrefKeyFPSSetting = "FPSSetting";
inline constexpr std::string_view PrefKeyQualityLevel = "QualityLevel";
inline constexpr std::string_view PrefKeyShadowSwitch = "ShadowSwitch";
inline constexpr std::string_view PrefKeySafeAreaRate = "SafeAreaRate";
inline constexpr std::string_view PrefKeyCustomizePrefix = "Customize";
inline constexpr std::string_view VolumeBasePrefKey = "Volume";
inline constexpr std::string_view DataKeyGameCount = "GameCount";
inline constexpr std::string_view DataKeyConnectWarningDelayFrame = "ConnectWarningDelayFrame";
inline constexpr std::string_view DataKeyDelays = "Delays";
inline constexpr std::string_view DataKeyRollbackInterval = "RollbackInterval";

/// Null until installed. The first configuration stays; later ones are ignored.
const SystemSettingConfig* Config();
void SetSystemSettingConfig(const SystemSettingConfig* config);
/// Forgets the installed configuration, and that the scene was asked for one, for a restart within one process.
void ResetConfig();

int32_t GetGameCount();
/// The stored override, or the configured frames plus one.
int32_t GetConnectWarningDelayFrame();
std::vector<int32_t> GetDelayFrames();
int32_t GetRollbackInterval();
/// The bus name followed by "Volume"; the same text for the same bus every time.
const std::string& GetSoundVolumePrefKey(std::string_view busName);
/// The volume stored under the key (`GetSoundVolumePrefKey`) held to the slider's 0 to 1, or `fallback` when none is
/// stored or it is no number.
float GetStoredVolume(std::string_view key, float fallback);

} // namespace SystemSettingUtility

} // namespace Dravik::ZQ
