#pragma once

#include "client/host/ClientNames.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// A record whose text form is its compact JSON.
class JsonObject {
public:
    virtual ~JsonObject() = default;
    virtual std::string ToString() const = 0;
};

/// The settings that change without a new build, merged from the files that the remote index names. Each JSON key is
/// the field's name, matched without regard to case; a missing key keeps the default. Two keys keep the spelling that
/// the servers use: "AndoirdUpdaterConfig" and "LogPerformaceInterval".
class WebConfig final : public JsonObject {
public:
    struct RemoteLogSettings {
        /// Empty means no remote log.
        std::string URL;
        bool ShowFPS = false;
        /// Seconds.
        float LogPerformaceInterval = 60;

        ZQ_FIELDS(URL, ShowFPS, LogPerformaceInterval);
    };

    struct UpdaterSettings {
        int64_t CodeVersion = 0;
        int32_t BuildNumber = 0;

        ZQ_FIELDS(CodeVersion, BuildNumber);
    };

    /// The outcome of a load. The loader never produces `NotReady`.
    enum class StatusCode { Ready = 0, WebOpenError = 1, Exception = 2, NotReady = 3 };

    bool UseCloudMessage = false;
    std::vector<uint16_t> LoginServiceIds;
    float LiveSeconds = 60;
    int32_t MaxRetryCount = 5;
    int32_t RetryIntervalSeconds = 5;
    std::vector<std::string> GatewayAddress;
    bool DisableThirdPartyIOKey = false;
    RemoteLogSettings RemoteLogConfig;
    UpdaterSettings DefaultUpdaterConfig;
    UpdaterSettings AndoirdUpdaterConfig;
    UpdaterSettings IOSUpdaterConfig;
    bool IsGooglePlay = false;
    std::string ApkUrl;
    std::string IpaUrl;
    bool UseReporter = true;
    bool UseLogException = true;
    std::string BundleUrl;
    int32_t BundleBuildNumber = 0;

    ZQ_FIELDS(UseCloudMessage, LoginServiceIds, LiveSeconds, MaxRetryCount, RetryIntervalSeconds, GatewayAddress,
              DisableThirdPartyIOKey, RemoteLogConfig, DefaultUpdaterConfig, AndoirdUpdaterConfig, IOSUpdaterConfig,
              IsGooglePlay, ApkUrl, IpaUrl, UseReporter, UseLogException, BundleUrl, BundleBuildNumber);

    /// Throws a FormatError for text that is no JSON object or holds a value of the wrong kind.
    static WebConfig FromJson(std::string_view text);
    std::string ToString() const override;
};

ZQ_ENUM_NAMES(WebConfig::StatusCode, Ready, WebOpenError, Exception, NotReady);

/// The remote index: the files under `BaseUrl` that are merged, later ones winning.
struct WebConfigIndexFile {
    std::string BaseUrl;
    std::vector<std::string> Files;

    ZQ_FIELDS(BaseUrl, Files);

    static WebConfigIndexFile FromJson(std::string_view text);
};

} // namespace Dravik::ZQ
