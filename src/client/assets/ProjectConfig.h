#pragma once

#include "client/host/Config.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Dravik::ZQ {

/// Where the build's assets come from: built into the application, or from downloadable bundles through the content
/// catalogue.
enum class BuildLoadType { resources = 0, assetBundle = 1 };
ZQ_ENUM_NAMES(BuildLoadType, resources, assetBundle);

/// How this build loads its assets, and which build and version it is.
class ProjectConfig final : public Config<ProjectConfig> {
public:
    BuildLoadType LoadType() const { return _loadType; }
    /// For the start-up options, which may switch a build to bundles.
    void SetLoadType(BuildLoadType type) { _loadType = type; }
    int32_t BuildNumber() const { return _buildNumber; }
    static std::string_view Version();

    void Describe(Schema& schema) override;
    void OnLoaded() override;

private:
    BuildLoadType _loadType = BuildLoadType::resources;
    int32_t _buildNumber = 200000;
};

} // namespace Dravik::ZQ
