/*
 * Holds the configuration in force and pushes it, together with the skip flag, to the registered
 * receivers when a setter changes either. Receivers are kept in one process-wide list as functions
 * that are called anew for each notification, so an instance may appear after its class has
 * registered.
 */
#include "client/assets/remote/WebConfigSetting.h"

#include "engine/assets/Schema.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <utility>

namespace Dravik::ZQ {
namespace {

struct Receiver {
    std::string ClassName;
    WebConfigSetting::ReceiverInstance Instance;
};

// Built on first use, so registration may run during static initialisation, and never deleted, so
// the list also outlasts static destruction.
std::vector<Receiver>& Receivers() {
    static auto* receivers = new std::vector<Receiver>;
    return *receivers;
}

} // namespace

void SiteContent::Describe(Schema& schema) {
    schema("Name", Name);
    schema("WebConfig", WebConfig);
}

void WebConfigSetting::Describe(Schema& schema) {
    schema("WebConfigIndexFileUrl", WebConfigIndexFileUrl)("SkipWebConfig", _skipWebConfig);
    schema("LocalSite", _localSites)("SelectedSite", _selectedSite);
}

void WebConfigSetting::AddReceiver(std::string_view className, ReceiverInstance instance) {
    for (const Receiver& receiver : Receivers()) {
        if (receiver.ClassName == className)
            return;
    }
    Receivers().push_back({std::string(className), instance});
}

void WebConfigSetting::SetRuntimeConfig(std::shared_ptr<const SiteContent> site) {
    if (!site)
        throw ArgumentError("RuntimeConfig");
    // Compares pointers, not contents: an equal configuration in a new object still notifies.
    if (site == _runtimeConfig)
        return;
    _runtimeConfig = std::move(site);
    NotifyReceivers();
}

void WebConfigSetting::SetRuntimeConfig(std::string_view groupTag) {
    WebConfigSetting* setting = Instance();
    if (!setting)
        return;
    for (const SiteContent& site : setting->_localSites) {
        // Each call copies the site into a new object, so choosing the same name twice notifies
        // twice.
        if (site.Name == groupTag)
            return setting->SetRuntimeConfig(std::make_shared<SiteContent>(site));
    }
    FuncInfo("GroupTag " + std::string(groupTag) + " not found");
}

void WebConfigSetting::SetSkipWebConfig(bool skip) {
    // `exchange` stores the new flag and returns the old one: true to false notifies, true to true
    // does not.
    if (std::exchange(_skipWebConfig, skip) != skip)
        NotifyReceivers();
}

std::string_view WebConfigSetting::Version() {
    return ZQ_VERSION;
}

void WebConfigSetting::NotifyReceivers() const {
    if (!_runtimeConfig)
        return;
    for (const Receiver& receiver : Receivers()) {
        IWebConfigUpdate* instance = receiver.Instance();
        if (!instance)
            continue;
        FuncInfo("<" + receiver.ClassName + "> Update RuntimeConfig");
        instance->OnWebConfigUpdate(_skipWebConfig, _runtimeConfig->WebConfig);
    }
}

} // namespace Dravik::ZQ
