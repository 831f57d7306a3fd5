#include "client/assets/AssetBundleManagerConfig.h"

#include "client/assets/ProjectConfig.h"
#include "engine/assets/Schema.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

void AssetBundleManagerConfig::OnWebConfigUpdate(bool /*skip*/, const WebConfig& webConfig) {
    const std::string_view version = ProjectConfig::Version();
    if (webConfig.BundleBuildNumber < 1)
        DownloadUrl = webConfig.BundleUrl + "/" + std::string(version) + "/";
    else
        DownloadUrl = FormatText("{0}/{1}.{2}/", webConfig.BundleUrl, version, webConfig.BundleBuildNumber);
}

void AssetBundleManagerConfig::Describe(Schema& schema) {
    schema("DownloadUrl", DownloadUrl);
}

} // namespace Dravik::ZQ
