#pragma once

#include "engine/core/Describable.h"
#include "foundation/events/Trackable.h"

#include <memory>
#include <string>
#include <string_view>

namespace Dravik::Engine {

/// Shared data that comes from a file, or is written inline where it is used. Held by `shared_ptr`.
class Asset : public Describable, public Trackable {
public:
    /// The file's name without folder and extension, unless it was set.
    const std::string& AssetName() const { return _name; }
    void SetAssetName(std::string name) { _name = std::move(name); }
    /// What it was loaded by; empty for one that was made in code or written inline.
    const std::string& AssetPath() const { return _path; }
    void SetAssetPath(std::string path) { _path = std::move(path); }

    /// Called once the described fields are filled. Assets that refer back to this one may still be incomplete.
    virtual void OnLoaded() {}
    /// Answers "path#name", such as a clip of a model or a sprite of an atlas.
    virtual std::shared_ptr<Asset> FindPart(std::string_view /*name*/) { return nullptr; }

private:
    std::string _name;
    std::string _path;
};

} // namespace Dravik::Engine
