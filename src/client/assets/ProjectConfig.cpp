#include "client/assets/ProjectConfig.h"

#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

std::string_view ProjectConfig::Version() {
    return ZQ_VERSION;
}

void ProjectConfig::Describe(Schema& schema) {
    schema("LoadType", _loadType)("BuildNumber", _buildNumber);
}

void ProjectConfig::OnLoaded() {
    // A desktop has no package manager that would know a version code, so the build number stands in for it.
    FuncInfo("Version Code : {0}, BundleVersionCode : {1}", _buildNumber, _buildNumber);
}

} // namespace Dravik::ZQ
