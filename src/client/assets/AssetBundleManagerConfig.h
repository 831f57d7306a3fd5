#pragma once

#include "client/assets/remote/WebConfigSetting.h"
#include "client/host/Config.h"

#include <string>

namespace Dravik::ZQ {

/// The base address of the downloadable bundles. The authored value holds until the remote configuration replaces it.
class AssetBundleManagerConfig final : public Config<AssetBundleManagerConfig>, public IWebConfigUpdate {
public:
    /// Ends in a slash when it comes from the remote configuration.
    std::string DownloadUrl;

    /// The skip flag plays no part: the address is always built anew.
    void OnWebConfigUpdate(bool skip, const WebConfig& webConfig) override;
    void Describe(Schema& schema) override;
};

} // namespace Dravik::ZQ
