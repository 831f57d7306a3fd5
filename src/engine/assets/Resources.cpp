/*
 * Finds files in the mounted sources, turns them into assets and caches these by path. A request
 * passes through the Catalogue, then the cache, and on a miss goes to a registered loader or to
 * the JSON reader; an address with a '#' loads the whole file and then looks for the part in the
 * cache. All of this works on one shared State without a lock, so calls must not overlap between
 * threads. Assets may load others while being filled, which is why they enter the cache first.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/reading/HierarchyReader.h"
#include "engine/assets/reading/InstanceReader.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Layers.h"
#include "foundation/common/TypeName.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <ranges>
#include <set>

namespace Dravik::Engine {
namespace {

struct CachedAsset {
    std::shared_ptr<Asset> Value;
    // Keeps the entry through UnloadUnused; Provide and Clear still remove it.
    bool IsPermanent = false;
};

struct State {
    std::vector<std::shared_ptr<IContentSource>> Sources;
    /// One path may give several assets, such as a texture and a sprite.
    std::multimap<std::string, CachedAsset, std::less<>> Cache;
    /// The assets read from JSON, which alone can form cycles.
    std::vector<std::weak_ptr<Asset>> Described;
};

State& Shared() {
    // Never deleted, so no asset is destroyed by static destruction at exit; Clear is what
    // releases the contents.
    static auto* state = new State;
    return *state;
}

// Goes from the last mounted source to the first, so the latest one wins. The pointer is good only
// while that source stays mounted.
const IContentSource* SourceOf(std::string_view file) {
    for (const auto& source : Shared().Sources | std::views::reverse) {
        if (source->Contains(file))
            return source.get();
    }
    return nullptr;
}

// The filter tests the asset's real class, so a request for a base class also finds a derived
// asset.
std::shared_ptr<Asset> FindCached(std::string_view path, AssetType type) {
    const auto [first, last] = Shared().Cache.equal_range(path);
    const auto found = std::find_if(first, last, [&](const auto& entry) { return type(*entry.second.Value); });
    return found == last ? nullptr : found->second.Value;
}

// Adds an entry beside those already at the path and replaces none. A name that the asset already
// has is kept.
void Remember(const std::string& path, const std::shared_ptr<Asset>& asset, bool isPermanent = false) {
    asset->SetAssetPath(path);
    if (asset->AssetName().empty())
        asset->SetAssetName(Resources::NameOf(path));
    Shared().Cache.emplace(path, CachedAsset{asset, isPermanent || dynamic_cast<Template*>(asset.get())});
}

/// The asset is in the cache while it is filled, so that those it refers to can refer back to it.
template <typename Fill>
std::shared_ptr<Asset> RememberAndFill(const std::string& path, std::shared_ptr<Asset> asset, Fill fill) {
    Remember(path, asset);
    try {
        fill();
    } catch (...) {
        // Compares by asset and not by path, so other assets cached under the same path stay.
        // Without this, a later request would be given the half-filled asset.
        std::erase_if(Shared().Cache, [&](const auto& entry) { return entry.second.Value == asset; });
        throw;
    }
    return asset;
}

std::shared_ptr<Asset> LoadJson(const std::string& path, AssetType type) {
    const DataNode root = Resources::ReadData(path + ".json");
    // A request for any Asset cannot tell which class to make, so a file that names none in "Type"
    // or "Class" is taken for a template.
    const bool isUntyped = *type.Id == typeid(Asset) && !root.Find("Type") && !root.Find("Class");
    if (*type.Id == typeid(Template) || isUntyped) {
        const auto made = std::make_shared<Template>(Resources::NameOf(path));
        return RememberAndFill(path, made, [&] { HierarchyReader::ReadTemplate(root, made->Root()); });
    }

    InstanceReader reader(root, *type.Id, type);
    // Taken before it is filled, because the cache needs a shared pointer to hand out during Fill.
    const std::shared_ptr<Asset> made(static_cast<Asset*>(reader.Take().release()));
    // Held weakly, so this list keeps nothing alive, and an asset whose filling fails simply
    // expires here.
    Shared().Described.push_back(made);
    return RememberAndFill(path, made, [&] { reader.Fill(); });
}

std::shared_ptr<Asset> RunLoader(const TypeRegistry::Loader& loader, const std::string& path) {
    const std::string file = path + loader.Extension;
    std::shared_ptr<Asset> asset;
    try {
        asset = loader.Load({file, Resources::ReadFile(file)});
    } catch (const std::exception& error) {
        const std::string_view message = error.what();
        // Puts the file in front unless the message already starts with it: "bad header" becomes
        // "sprites/coin.png: bad header".
        throw ContentError(message.starts_with(file) ? std::string(message) : fmt::format("{}: {}", file, message));
    }
    // A loader may return null; that is passed on and not cached.
    if (asset)
        Remember(path, asset);
    return asset;
}

/// Prefers a loader made for that very class, then described JSON, then any loader whose result will do.
std::shared_ptr<Asset> LoadFile(const std::string& path, AssetType type) {
    const auto& loaders = TypeRegistry::Instance().Loaders();
    for (const auto& loader : loaders) {
        if (loader.Type == *type.Id && Resources::FileExists(path + loader.Extension))
            return RunLoader(loader, path);
    }
    // A JSON file ends the search, so the loaders below are not tried even if it yields an error.
    if (Resources::FileExists(path + ".json"))
        return LoadJson(path, type);
    for (const auto& loader : loaders) {
        if (!Resources::FileExists(path + loader.Extension))
            continue;
        // A result of the wrong class is passed over here, but RunLoader has already cached it, so
        // one path can hold several assets.
        if (auto asset = RunLoader(loader, path); asset && type(*asset))
            return asset;
    }
    return nullptr;
}

std::shared_ptr<Asset> FindCachedPart(std::string_view path, std::string_view name, AssetType type) {
    const auto [first, last] = Shared().Cache.equal_range(path);
    for (auto entry = first; entry != last; ++entry) {
        if (auto part = entry->second.Value->FindPart(name); part && type(*part))
            return part;
    }
    return nullptr;
}

std::shared_ptr<Asset> FindPart(std::string_view whole, std::string_view name, AssetType type) {
    // The part before the '#' may itself be an address of the catalogue, so it is resolved on its
    // own.
    const std::string path = Catalogue::PathOf(whole);
    if (auto part = FindCachedPart(path, name, type))
        return part;
    // What is cached under the path may be another face of the file, such as the template of a model.
    LoadFile(path, AssetType::Of<Asset>());
    // The load is made for what it leaves in the cache. The result is null if nothing there has a
    // part of that name and class.
    return FindCachedPart(path, name, type);
}

/// Assets in a cycle keep each other alive until their fields are emptied.
void BreakCycles() {
    // Copies the fields of a newly made object of the same class over each survivor, which drops
    // the pointers it held. If A and B hold each other and these fields default to null, emptying
    // A frees B, whose entry then no longer locks; A goes when the local pointer does.
    for (const auto& weak : std::exchange(Shared().Described, {})) {
        if (const auto asset = weak.lock()) {
            Asset& survivor = *asset;
            EngineLog::Guard([&] { CopyFields(*TypeRegistry::Instance().Create(typeid(survivor)), survivor); });
        }
    }
}

} // namespace

void Resources::Mount(std::shared_ptr<IContentSource> source) {
    Shared().Sources.push_back(std::move(source));
    // Only the catalogue is renewed. Assets already cached stay, even if the new source hides
    // their files.
    Catalogue::Invalidate();
}

void Resources::Unmount(const IContentSource& source) {
    std::erase_if(Shared().Sources, [&](const auto& mounted) { return mounted.get() == &source; });
    Catalogue::Invalidate();
}

void Resources::LoadLayerNames() {
    constexpr std::string_view kFile = "config/Layers.json";
    if (!FileExists(kFile))
        return;
    int layer = 0;
    for (const DataNode& name : ReadData(kFile).Items()) {
        // Tested before the name is set, so a list of exactly kCount names passes. Names set
        // before a failure remain.
        if (layer == Layers::kCount)
            name.Fail("too many layers");
        Layers::SetName(layer++, name.AsString());
    }
}

std::string Resources::NameOf(std::string_view path) {
    // With no slash, rfind gives npos, and adding 1 wraps to 0, so "coin" stays whole. In
    // "sprites/coin" the slash is at 7 and the name starts at 8.
    return std::string(path.substr(path.rfind('/') + 1));
}

bool Resources::FileExists(std::string_view file) {
    return SourceOf(file) != nullptr;
}

std::string Resources::ReadFile(std::string_view file) {
    const IContentSource* source = SourceOf(file);
    if (!source)
        throw ContentError(fmt::format("{}: there is no such file", file));
    return source->Read(file);
}

DataNode Resources::ReadData(std::string_view file) {
    return DataNode::Parse(ReadFile(file), std::string(file));
}

std::vector<std::string> Resources::ListFiles(std::string_view folder) {
    // The set lists a file once even if several sources have it, and sorts the result.
    std::set<std::string> files;
    for (const auto& source : Shared().Sources) {
        for (std::string& file : source->List(folder))
            files.insert(std::move(file));
    }
    return {files.begin(), files.end()};
}

std::shared_ptr<Asset> Resources::FindAsset(std::string_view address, AssetType type) {
    const std::string path = Catalogue::PathOf(address);
    // The full path is tried first, '#' included, so an asset provided under such a path is found
    // without loading a file.
    if (auto cached = FindCached(path, type))
        return cached;
    // "models/hero#Run" is split at 11 into "models/hero" and "Run".
    if (const size_t hash = path.find('#'); hash != std::string::npos)
        return FindPart(std::string_view(path).substr(0, hash), std::string_view(path).substr(hash + 1), type);
    return LoadFile(path, type);
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path, AssetType type) {
    auto asset = FindAsset(path, type);
    if (!asset)
        throw ContentError(fmt::format("{}: there is no such {}", path, ShortTypeName(*type.Id)));
    return asset;
}

bool Resources::IsLoaded(std::string_view address) {
    const std::string path = Catalogue::PathOf(address);
    // Asks about the file and not the part: "models/hero#Run" counts as loaded once anything is
    // cached for "models/hero". Without a '#', substr takes the whole path.
    return Shared().Cache.contains(path.substr(0, path.find('#')));
}

SceneObject* Resources::FindTemplate(std::string_view path) {
    const auto found = Find<Template>(path);
    // The pointer outlives the local shared pointer because the cache holds templates permanently,
    // but Clear or a Provide at the same path can end it.
    return found ? &found->Root() : nullptr;
}

SceneObject& Resources::LoadTemplate(std::string_view path) {
    return Load<Template>(path)->Root();
}

void Resources::Provide(std::string path, std::shared_ptr<Asset> asset) {
    // Removes every asset at the path, whatever its class. Those who still hold an old one keep
    // it.
    Shared().Cache.erase(path);
    Remember(path, asset, /*isPermanent=*/true);
}

void Resources::UnloadUnused() {
    const auto isUnused = [](const auto& entry) {
        // A count of 1 means that only the cache holds the asset. Assets in a cycle never get down
        // to 1 and stay until Clear.
        return !entry.second.IsPermanent && entry.second.Value.use_count() == 1;
    };
    // Dropping an asset may free those it held.
    while (std::erase_if(Shared().Cache, isUnused) > 0) {
    }
    std::erase_if(Shared().Described, [](const auto& asset) { return asset.expired(); });
}

void Resources::Clear() {
    // Moves the cache out before destroying it, so code run by the destructors meets an empty
    // cache and not one being cleared.
    std::exchange(Shared().Cache, {}).clear();
    // Has to come before the state is reset, which would lose the list of described assets. Those
    // still held from outside are emptied as well.
    BreakCycles();
    Shared() = {};
    Catalogue::Invalidate();
}

} // namespace Dravik::Engine
