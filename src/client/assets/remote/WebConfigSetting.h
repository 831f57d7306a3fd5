#pragma once

#include "client/assets/remote/WebConfig.h"
#include "client/host/Config.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// One named configuration. Its text form is its name.
struct SiteContent {
    std::string Name;
    ZQ::WebConfig WebConfig;

    const std::string& ToString() const { return Name; }
    void Describe(Schema& schema);
};

/// A configuration object that follows the configuration in force.
class IWebConfigUpdate {
public:
    virtual ~IWebConfigUpdate() = default;
    virtual void OnWebConfigUpdate(bool skip, const WebConfig& webConfig) = 0;
};

/// Where the remote configuration comes from, and the one in force, which every reader takes from here. It tells its
/// receivers of each change.
class WebConfigSetting final : public Config<WebConfigSetting> {
public:
    using ReceiverInstance = IWebConfigUpdate* (*)();

    std::string WebConfigIndexFileUrl;

    /// Each class that follows the configuration registers how its one instance is reached, once, at start-up.
    static void AddReceiver(std::string_view className, ReceiverInstance instance);

    const std::shared_ptr<const SiteContent>& RuntimeConfig() const { return _runtimeConfig; }
    /// Throws an ArgumentError for null; the same object again changes nothing.
    void SetRuntimeConfig(std::shared_ptr<const SiteContent> site);
    /// Makes the first local site of that name the one in force.
    static void SetRuntimeConfig(std::string_view groupTag);

    bool SkipWebConfig() const { return _skipWebConfig; }
    void SetSkipWebConfig(bool skip);

    const std::vector<SiteContent>& LocalSite() const { return _localSites; }
    const std::string& SelectedSite() const { return _selectedSite; }
    /// The application's version.
    static std::string_view Version();

    void Describe(Schema& schema) override;

private:
    void NotifyReceivers() const;

    bool _skipWebConfig = true;
    std::shared_ptr<const SiteContent> _runtimeConfig = std::make_shared<SiteContent>();
    std::vector<SiteContent> _localSites;
    std::string _selectedSite;
};

} // namespace Dravik::ZQ
