#include "client/assets/AssetBundleHelper.h"

#include "client/assets/ProjectConfig.h"

namespace Dravik::ZQ {

std::optional<std::string> AssetBundleHelper::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::OSXPlayer: return "OSX";
    case RuntimePlatform::WindowsPlayer: return "Windows";
    case RuntimePlatform::IPhonePlayer: return "iOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::WebGLPlayer: return "WebGL";
    case RuntimePlatform::LinuxPlayer: return "Linux";
    default: return std::nullopt;
    }
}

std::optional<std::string> AssetBundleHelper::PlatformName() {
    return GetPlatformForAssetBundles(RuntimePlatform::LinuxPlayer);
}

std::string AssetBundleHelper::OutputPath() {
    return CombineAddress(CombineAddress(AssetBundlesOutputPath, ProjectConfig::Version()), PlatformName().value());
}

std::string CombineAddress(std::string_view first, std::string_view second) {
    if (first.empty())
        return std::string(second);
    return std::string(first) + (first.ends_with('/') ? "" : "/") + std::string(second);
}

} // namespace Dravik::ZQ
