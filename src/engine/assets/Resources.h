#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/DataNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Dravik::Engine {

class IContentSource;
class SceneObject;

/// The class that a load asks for.
struct AssetType {
    const std::type_info* Id;
    bool (*Accepts)(const Asset&);

    template <typename T>
    static AssetType Of() {
        return {&typeid(T), &IsA<T, Asset>};
    }

    bool operator()(const Describable& candidate) const {
        const auto* asset = dynamic_cast<const Asset*>(&candidate);
        return asset && Accepts(*asset);
    }
};

/// Loads content at once and keeps it. An asset's path is relative to the content and has no extension:
/// "sprites/coin", "models/hero#Run". An address of the catalogue will do as well.
namespace Resources {

/// A file in a later source hides the same file in an earlier one.
void Mount(std::shared_ptr<IContentSource> source);
void Unmount(const IContentSource& source);

/// Names the layers after config/Layers.json, a list of names from layer 0 up, if there is such a file.
void LoadLayerNames();

/// The last part of a path: "Hero" of "models/Hero".
std::string NameOf(std::string_view path);

/// These take paths with their extension.
bool FileExists(std::string_view file);
std::string ReadFile(std::string_view file);
DataNode ReadData(std::string_view file);
std::vector<std::string> ListFiles(std::string_view folder);

/// Null if there is no such file; a broken one throws a ContentError.
std::shared_ptr<Asset> FindAsset(std::string_view path, AssetType type);
/// As FindAsset, but a missing file throws too.
std::shared_ptr<Asset> LoadAsset(std::string_view path, AssetType type);
bool IsLoaded(std::string_view path);

template <typename T>
std::shared_ptr<T> Find(std::string_view path) {
    return std::static_pointer_cast<T>(FindAsset(path, AssetType::Of<T>()));
}

template <typename T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAsset(path, AssetType::Of<T>()));
}

/// The root object of a template, to be given to Instantiate.
SceneObject* FindTemplate(std::string_view path);
SceneObject& LoadTemplate(std::string_view path);

/// Puts an asset that was made in code at a path, for good.
void Provide(std::string path, std::shared_ptr<Asset> asset);
/// Drops the assets that nobody else holds. Templates stay, since a Ref does not count as holding one.
void UnloadUnused();
/// Drops every asset and every source.
void Clear();

} // namespace Resources

} // namespace Dravik::Engine
