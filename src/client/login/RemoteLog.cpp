#include "client/login/RemoteLog.h"

#include "client/assets/remote/WebClientHelper.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/gui/Gui.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageEventType.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Dravik::ZQ {
namespace {

using Net::LogDBSystem::LogObject;

const MessageKey<Net::AuthResult> kClientLoginFailure{MessageEventType::ClientLoginFailure};

std::string Seconds(double seconds) {
    return fmt::format("{:.7g}", static_cast<float>(seconds));
}

} // namespace

RemoteLog::RemoteLog(std::string url, std::string deviceId) : LogUrl(std::move(url)), DeviceId(std::move(deviceId)) {}

std::string RemoteLog::ToJson(const LogObject& entry) {
    nlohmann::ordered_json json;
    json["ActionId"] = static_cast<int16_t>(entry.ActionId);
    json["Account"] = entry.Account.value_or("");
    json["Uid"] = entry.Uid;
    json["Name"] = entry.Name.value_or("");
    json["Ip"] = entry.Ip.value_or("");
    json["Param1"] = entry.Param1.value_or("");
    json["Param2"] = entry.Param2.value_or("");
    json["Param3"] = entry.Param3.value_or("");
    json["Param4"] = entry.Param4.value_or("");
    json["Param5"] = entry.Param5.value_or("");
    // Parameters come from the device and the network, so text that is not UTF-8 is replaced, not thrown over.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoteLog::SendLog(ActionType actionId, std::string param1, std::string param2, std::string param3,
                        std::string param4, std::string param5) const {
    LogObject entry;
    entry.ActionId = actionId;
    entry.Account = DeviceId;
    entry.Uid = PlayerId;
    entry.Param1 = std::move(param1);
    entry.Param2 = std::move(param2);
    entry.Param3 = std::move(param3);
    entry.Param4 = std::move(param4);
    entry.Param5 = std::move(param5);
    WebClientHelper::Post(LogUrl, ToJson(entry), [url = LogUrl](HttpResult result, const std::string&) {
        if (result != HttpResult::OK)
            FuncError("[RemoteHelper.OnResponse] URL : {0}, Status : {1}", url, static_cast<int>(result));
    });
}

void FrameRateCounter::ResetMinMax() {
    _maximum = _average;
    _minimum = _average;
}

void FrameRateCounter::Update() {
    const double now = Time::RealTime();
    if (_secondStart < 0) {
        _secondStart = now;
        _memory = DeviceInfo::Query().UsedMemoryBytes;
        return;
    }
    ++_framesThisSecond;
    if (now - _secondStart < 1)
        return;
    _average = static_cast<int>(_framesThisSecond / (now - _secondStart) + 0.5);
    const bool first = _maximum == 0 && _minimum == 0;
    _maximum = first ? _average : std::max(_maximum, _average);
    _minimum = first ? _average : std::min(_minimum, _average);
    _framesThisSecond = 0;
    _secondStart = now;
    // Once a second is cheap enough, and precise enough for a periodic entry.
    _memory = DeviceInfo::Query().UsedMemoryBytes;
}

void FrameRateCounter::DrawGui() {
    if (!Shown)
        return;
    const std::string text =
        fmt::format("FPS {0} ({1}-{2})  MEM {3} MB", _average, _minimum, _maximum, _memory / (1024 * 1024));
    Gui::Label({8, 8, 420, 24}, text, {.FontSize = 18});
}

void RemoteLogHelper::Start() {
    _bootTime = Time::RealTime();
}

void RemoteLogHelper::OnDestroyed() {
    if (_logPerformaceInterval > 0)
        Singleton<>::OnUpdate().Remove(this, &RemoteLogHelper::CheckPerformance);
}

void RemoteLogHelper::Initialize(const std::string& url, std::shared_ptr<PerformanceInfo> info,
                                 const std::string& deviceId, const std::string& info1, const std::string& info2,
                                 const std::string& info3, const std::string& info4) {
    if (url.empty())
        return;
    _remoteLog = std::make_unique<RemoteLog>(url, deviceId);
    _performanceInfo = std::move(info);
    _lastPerformanceTime = Time::RealTime() - _logPerformaceInterval + 1;
    if (_isInitialized)
        return;
    _remoteLog->SendLog(ActionType::ClientAppBoot, fmt::format("{:.15g}", _bootTime), info1, info2, info3, info4);
    using namespace MessageEventType;
    MessageManager::AddListener(ClientBundleDownlaodStart, this, &RemoteLogHelper::OnBundleDownloadStart);
    MessageManager::AddListener(ClientBundleDownlaodEnd, this, &RemoteLogHelper::OnBundleDownloadEnd);
    MessageManager::AddListener(ClientSceneLoadStart, this, &RemoteLogHelper::OnSceneLoadStart);
    MessageManager::AddListener(ClientSceneLoadEnd, this, &RemoteLogHelper::OnSceneLoadEnd);
    MessageManager::AddListener(ClientLoginStart, this, &RemoteLogHelper::OnLoginStart);
    MessageManager::AddListener(ClientLoginSuccess, this, &RemoteLogHelper::OnLoginSuccess);
    MessageManager::AddListener(kClientLoginFailure, this, &RemoteLogHelper::OnLoginFailure);
    for (const std::string_view key :
         {ClientBundleDownlaodStart.Name, ClientBundleDownlaodEnd.Name, ClientSceneLoadStart.Name,
          ClientSceneLoadEnd.Name, ClientLoginStart.Name, ClientLoginSuccess.Name, kClientLoginFailure.Name})
        MessageManager::MarkAsPermanent(key);
    _isInitialized = true;
}

void RemoteLogHelper::SendLog(ActionType actionId, std::string param1, std::string param2, std::string param3,
                              std::string param4, std::string param5) {
    const Ref<RemoteLogHelper> helper = Existing();
    if (helper && helper->_remoteLog)
        helper->_remoteLog->SendLog(actionId, std::move(param1), std::move(param2), std::move(param3),
                                    std::move(param4), std::move(param5));
}

void RemoteLogHelper::SetLogPerformaceInterval(float seconds) {
    if (_logPerformaceInterval <= 0 && seconds > 0)
        Singleton<>::OnUpdate().Add(this, &RemoteLogHelper::CheckPerformance);
    else if (_logPerformaceInterval > 0 && seconds <= 0)
        Singleton<>::OnUpdate().Remove(this, &RemoteLogHelper::CheckPerformance);
    _logPerformaceInterval = seconds;
}

void RemoteLogHelper::CheckPerformance() {
    if (!_performanceInfo || !_remoteLog)
        return;
    const double now = Time::RealTime();
    if (now - _lastPerformanceTime <= _logPerformaceInterval)
        return;
    PerformanceInfo& info = *_performanceInfo;
    _remoteLog->SendLog(ActionType::ClientFrameRate, std::to_string(info.AvgFrameRate()),
                        std::to_string(info.MaxFrameRate()), std::to_string(info.MinFrameRate()),
                        Seconds(info.BatteryLevel()), std::to_string(info.MemoryUsage()));
    info.ResetMinMax();
    _lastPerformanceTime = now;
}

void RemoteLogHelper::OnBundleDownloadStart() {
    _bundleDownloadStart = Time::RealTime();
    SendLog(ActionType::ClientBundleDownlaodStart);
}

void RemoteLogHelper::OnBundleDownloadEnd() {
    SendLog(ActionType::ClientBundleDownlaodEnd, Seconds(Time::RealTime() - _bundleDownloadStart));
}

void RemoteLogHelper::OnSceneLoadStart(const std::string& scene) {
    _sceneLoadStart = Time::RealTime();
    SendLog(ActionType::ClientSceneLoadStart, scene);
}

void RemoteLogHelper::OnSceneLoadEnd(const std::string& scene) {
    SendLog(ActionType::ClientSceneLoadEnd, scene, Seconds(Time::RealTime() - _sceneLoadStart));
}

void RemoteLogHelper::OnLoginStart() {
    _loginStart = Time::RealTime();
    SendLog(ActionType::ClientLoginStart);
}

void RemoteLogHelper::OnLoginSuccess(const int64_t& playerId) {
    SendLog(ActionType::ClientLoginSuccess, Seconds(Time::RealTime() - _loginStart), std::to_string(playerId));
    if (_remoteLog)
        _remoteLog->PlayerId = playerId;
}

void RemoteLogHelper::OnLoginFailure(const Net::AuthResult& result) {
    SendLog(ActionType::ClientLoginFailure, Seconds(Time::RealTime() - _loginStart), EnumToString(result));
    if (_remoteLog)
        _remoteLog->PlayerId = 0;
}

int RemoteLogInitializer::PerformanceInfo::AvgFrameRate() {
    return _counter ? _counter->AvgFrameRate() : 0;
}

int RemoteLogInitializer::PerformanceInfo::MaxFrameRate() {
    return _counter ? _counter->MaxFrameRate() : 0;
}

int RemoteLogInitializer::PerformanceInfo::MinFrameRate() {
    return _counter ? _counter->MinFrameRate() : 0;
}

int64_t RemoteLogInitializer::PerformanceInfo::MemoryUsage() {
    return _counter ? _counter->MemoryUsage() : 0;
}

void RemoteLogInitializer::PerformanceInfo::ResetMinMax() {
    if (_counter)
        _counter->ResetMinMax();
}

std::string RemoteLogInitializer::NetworkType() {
    switch (DeviceInfo::Query().Network) {
    case NetworkReach::CarrierData: return "4G/3G";
    case NetworkReach::LocalNetwork: return "Wifi";
    case NetworkReach::NotReachable: break;
    }
    return "NotReachable";
}

float RemoteLogInitializer::GetBatteryLevel() {
    // A desktop without a battery has no system broadcast to fall back on.
    const float level = DeviceInfo::Query().BatteryLevel;
    return level >= 0 ? level * 100 : -1;
}

std::string RemoteLogInitializer::CollectorUrl() {
    const WebConfigSetting* setting = WebConfigSetting::Instance();
    if (setting && setting->RuntimeConfig() && !setting->RuntimeConfig()->WebConfig.RemoteLogConfig.URL.empty())
        return setting->RuntimeConfig()->WebConfig.RemoteLogConfig.URL;
    const char* url = std::getenv(kUrlSetting);
    return url ? url : "";
}

Routine RemoteLogInitializer::PostloadHandler() {
    const WebConfigSetting* setting = WebConfigSetting::Instance();
    const std::string url = CollectorUrl();
    if (url.empty())
        co_return;
    WebConfig::RemoteLogSettings config;
    if (setting && setting->RuntimeConfig())
        config = setting->RuntimeConfig()->WebConfig.RemoteLogConfig;
    config.URL = url;
    const Ref<SceneObject> host = Singleton<>::Instance();
    const Ref<RemoteLogHelper> helper = RemoteLogHelper::Instance();
    if (!host || !helper)
        co_return;
    FrameRateCounter* counter = host->GetComponent<FrameRateCounter>();
    if (!counter)
        counter = &host->AddComponent<FrameRateCounter>();
    counter->Shown = config.ShowFPS;
    helper->SetLogPerformaceInterval(config.LogPerformaceInterval);

    const DeviceInfo device = DeviceInfo::Query();
    const std::string info1 = "Device : " + device.Model;
    const std::string info2 = fmt::format("OS : {0}[{1}]", device.OperatingSystem, "Linux");
    const std::string info3 = "CPU:" + device.Processor + ", GPU:" + device.GraphicsDevice;
    const std::string info4 = fmt::format("RAM : {0} MB, SCR : {1}x{2}, Network : {3}", device.MemoryMegabytes,
                                          Screen::Width(), Screen::Height(), NetworkType());
    helper->Initialize(config.URL, std::make_shared<PerformanceInfo>(Ref<FrameRateCounter>(counter)), device.UniqueId,
                       info1, info2, info3, info4);
}

} // namespace Dravik::ZQ
