#pragma once

#include "client/flow/GameStateEvent.h"
#include "client/host/Singleton.h"
#include "net/records/LogRecords.h"
#include "net/records/ServiceRecords.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Dravik::ZQ {

using Net::LogDBSystem::ActionType;

/// Posts event entries as compact JSON to the log collector at `LogUrl`. A failed post is logged and dropped.
class RemoteLog {
public:
    std::string LogUrl;
    /// Zero until a sign-in succeeds.
    int64_t PlayerId = 0;
    std::string DeviceId;

    RemoteLog(std::string url, std::string deviceId);

    void SendLog(ActionType actionId, std::string param1 = "", std::string param2 = "", std::string param3 = "",
                 std::string param4 = "", std::string param5 = "") const;

    /// The keys in the order the collector expects: ActionId (a number), Account, Uid, Name, Ip, Param1 to Param5. The
    /// creation time stays out.
    static std::string ToJson(const Net::LogDBSystem::LogObject& entry);
};

/// Counts frames and reads the memory in use, and shows the figures in a corner when asked to.
class FrameRateCounter final : public Component {
public:
    bool Shown = false;

    /// Over the last second; zero before a second has passed.
    int AvgFrameRate() const { return _average; }
    /// Of the whole seconds since the last reset.
    int MaxFrameRate() const { return _maximum; }
    int MinFrameRate() const { return _minimum; }
    int64_t MemoryUsage() const { return _memory; }
    void ResetMinMax();

private:
    void Update() override;
    void DrawGui() override;

    double _secondStart = -1;
    int _framesThisSecond = 0;
    int _average = 0;
    int _maximum = 0;
    int _minimum = 0;
    int64_t _memory = 0;
};

/// Sends the start-up, download, scene change, sign-in and performance entries of a run, once a collector is named.
class RemoteLogHelper final : public Singleton<RemoteLogHelper> {
public:
    /// The performance figures of the periodic entry.
    class PerformanceInfo {
    public:
        virtual ~PerformanceInfo() = default;
        virtual int AvgFrameRate() = 0;
        virtual int MaxFrameRate() = 0;
        virtual int MinFrameRate() = 0;
        /// Per cent; -1 without a battery.
        virtual float BatteryLevel() = 0;
        virtual int64_t MemoryUsage() = 0;
        virtual void ResetMinMax() = 0;
    };

    /// An empty address does nothing. A repeated call replaces the sender, the source and the timer only.
    void Initialize(const std::string& url, std::shared_ptr<PerformanceInfo> info, const std::string& deviceId,
                    const std::string& info1, const std::string& info2, const std::string& info3,
                    const std::string& info4);
    /// Nothing without a collector.
    static void SendLog(ActionType actionId, std::string param1 = "", std::string param2 = "", std::string param3 = "",
                        std::string param4 = "", std::string param5 = "");

    /// Seconds between performance entries; zero sends none.
    float LogPerformaceInterval() const { return _logPerformaceInterval; }
    void SetLogPerformaceInterval(float seconds);

    const RemoteLog* Log() const { return _remoteLog.get(); }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void CheckPerformance();
    void OnBundleDownloadStart();
    void OnBundleDownloadEnd();
    void OnSceneLoadStart(const std::string& scene);
    void OnSceneLoadEnd(const std::string& scene);
    void OnLoginStart();
    void OnLoginSuccess(const int64_t& playerId);
    void OnLoginFailure(const Net::AuthResult& result);

    double _bootTime = 0;
    std::unique_ptr<RemoteLog> _remoteLog;
    bool _isInitialized = false;
    std::shared_ptr<PerformanceInfo> _performanceInfo;
    double _lastPerformanceTime = 0;
    float _logPerformaceInterval = 0;
    double _bundleDownloadStart = 0;
    double _loginStart = 0;
    double _sceneLoadStart = 0;
};

/// The loading step that sets the remote log up from the configuration in force. When that names no collector, the
/// setting ZQ_REMOTE_LOG_URL may, as for playing against a local stand-in; without either the run has no remote log.
class RemoteLogInitializer final : public GameDataLoaderHelper {
public:
    static constexpr const char* kUrlSetting = "ZQ_REMOTE_LOG_URL";

public:
    /// The figures of a `FrameRateCounter` and the device's battery.
    class PerformanceInfo final : public RemoteLogHelper::PerformanceInfo {
    public:
        explicit PerformanceInfo(Ref<FrameRateCounter> counter) : _counter(std::move(counter)) {}
        int AvgFrameRate() override;
        int MaxFrameRate() override;
        int MinFrameRate() override;
        float BatteryLevel() override { return GetBatteryLevel(); }
        int64_t MemoryUsage() override;
        void ResetMinMax() override;

    private:
        Ref<FrameRateCounter> _counter;
    };

    Routine PostloadHandler() override;

    /// The collector's address: the configuration's, else the setting's, else empty.
    static std::string CollectorUrl();
    /// "4G/3G", "Wifi" or "NotReachable".
    static std::string NetworkType();
    /// Per cent; -1 without a battery.
    static float GetBatteryLevel();
};

} // namespace Dravik::ZQ
