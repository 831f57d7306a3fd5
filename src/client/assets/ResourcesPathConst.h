#pragma once

#include <string_view>

/// Where the catalogue's own assets lie.
namespace Dravik::ZQ::ResourcesPathConst {

inline constexpr std::string_view ABRoot = "Assets/ResourcesAB/";
inline constexpr std::string_view ProjectRoot = "Assets/ResourcesAB/ZQ/";
/// An effect pack's address is this and the pack's name.
inline constexpr std::string_view FXPackPath = "Assets/ResourcesAB/ZQ/FXPack/";

} // namespace Dravik::ZQ::ResourcesPathConst
