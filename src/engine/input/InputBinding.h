#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// Ties an action to controls. A composite is one binding that names its kind, followed by one for each of its parts.
struct InputBinding {
    /// Stays the same from build to build: the player's overrides are stored under it.
    std::string Id;
    std::string Action;
    /// Of a part, its role ("up"); of a composite, a label.
    std::string Name;
    /// As shipped.
    std::string Path;
    std::optional<std::string> OverridePath;
    /// The kind of composite; empty for any other binding.
    std::string Composite;
    bool IsPart = false;
    std::string Interaction;
    /// The control schemes that it belongs to.
    std::vector<std::string> Groups;

    bool IsComposite() const { return !Composite.empty(); }
    const std::string& EffectivePath() const { return OverridePath ? *OverridePath : Path; }
};

} // namespace Dravik::Engine
