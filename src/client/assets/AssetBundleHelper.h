#pragma once

#include "client/host/ClientNames.h"

#include <optional>
#include <string>
#include <string_view>

namespace Dravik::ZQ {

enum class RuntimePlatform { OSXPlayer, WindowsPlayer, IPhonePlayer, Android, WebGLPlayer, LinuxPlayer, Editor };

/// The folders that bundles are kept in, one per platform.
namespace AssetBundleHelper {

inline constexpr std::string_view AssetBundlesOutputPath = "AssetBundles";

/// None for a platform that is not served from bundles.
std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);
/// The folder of the running platform.
std::optional<std::string> PlatformName();
/// Where the packing script writes the bundles of this version and platform.
std::string OutputPath();

} // namespace AssetBundleHelper

/// Joins two parts of an address as paths are joined: one slash between them, unless the first ends in one. An empty
/// first part gives the second.
std::string CombineAddress(std::string_view first, std::string_view second);

} // namespace Dravik::ZQ
