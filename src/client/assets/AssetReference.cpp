/*
 * Keeps loaded references in groups keyed by a hash of the group's name, so that one call can
 * release a whole group. A reference joins its group when its load starts; a release empties the
 * group first and then calls ReleaseAsset on the members that are still alive and have an
 * operation. The sprite reference and the scene object loader at the end load through the same
 * path.
 */
#include "client/assets/AssetReference.h"

#include "engine/assets/Schema.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Dravik::ZQ {

void ReadField(const Engine::DataNode& node, AssetReferenceBase<>& reference) {
    reference.Address = node.IsNull() ? std::string() : node.AsString();
}

namespace {

// The pointer is bare and does not own the reference, so Lifetime has to be tested before it is
// followed.
struct Held {
    IReleasableReference* Reference;
    std::weak_ptr<const void> Lifetime;
};

// Static is kept out of ByHash because Release and Cleanup work on ByHash alone and so cannot
// reach it.
struct Groups {
    std::map<int32_t, std::vector<Held>> ByHash;
    std::vector<Held> Static;
};

Groups& Shared() {
    static auto* groups = new Groups;
    return *groups;
}

void Add(std::vector<Held>& list, IReleasableReference& reference) {
    // Dead entries go first: a new reference may sit at the address of a destroyed one, and the
    // comparison below would then take it for already listed.
    std::erase_if(list, [](const Held& held) { return held.Lifetime.expired(); });
    if (std::ranges::none_of(list, [&](const Held& held) { return held.Reference == &reference; }))
        list.push_back({&reference, reference.Lifetime()});
}

} // namespace

// This is 32-bit FNV-1a, with unsigned arithmetic that wraps: "a" gives 0xE40C292C, returned as
// -468965076. The cast to uint8_t keeps bytes above 127 from being sign-extended. Names with equal
// hashes share a group.
int32_t AssetReferenceManager::HashOf(std::string_view name) {
    uint32_t hash = 2166136261U;
    for (const char character : name)
        hash = (hash ^ static_cast<uint8_t>(character)) * 16777619U;
    return static_cast<int32_t>(hash);
}

int32_t AssetReferenceManager::CommonPoolHash() {
    return HashOf("Common");
}

int32_t AssetReferenceManager::StaticPoolHash() {
    return HashOf(StaticPoolName);
}

void AssetReferenceManager::AddAssetReference(IReleasableReference& reference) {
    AddAssetReference(reference, CommonPoolHash());
}

void AssetReferenceManager::AddAssetReference(IReleasableReference& reference, std::string_view poolName) {
    AddAssetReference(reference, poolName.empty() ? CommonPoolHash() : HashOf(poolName));
}

void AssetReferenceManager::AddAssetReference(IReleasableReference& reference, int32_t poolHash) {
    Add(poolHash == StaticPoolHash() ? Shared().Static : Shared().ByHash[poolHash], reference);
}

void AssetReferenceManager::Release() {
    Release(CommonPoolHash());
}

void AssetReferenceManager::Release(std::string_view poolName) {
    if (!poolName.empty())
        Release(HashOf(poolName));
}

void AssetReferenceManager::Release(int32_t poolHash) {
    const auto found = Shared().ByHash.find(poolHash);
    if (found == Shared().ByHash.end())
        return;
    // The list is taken out before the loop because ReleaseAsset calls waiting callbacks, and one
    // of them may request the asset again and so add to this group. Lifetime is tested at each
    // step, as a callback may also destroy a later member.
    for (const Held& held : std::exchange(found->second, {})) {
        if (!held.Lifetime.expired() && held.Reference->OperationIsValid())
            held.Reference->ReleaseAsset();
    }
}

void AssetReferenceManager::Cleanup() {
    for (auto& [hash, list] : std::exchange(Shared().ByHash, {})) {
        for (const Held& held : list) {
            if (!held.Lifetime.expired() && held.Reference->OperationIsValid())
                held.Reference->ReleaseAsset();
        }
    }
}

void AssetReferenceManager::Init(Event<>& sceneCleanup) {
    FuncInfo("Initialize AssetReferenceManager");
    sceneCleanup.Add([] { Release(); });
}

bool AssetReferenceManager::Holds(const IReleasableReference& reference, std::string_view poolName) {
    const int32_t hash = poolName.empty() ? CommonPoolHash() : HashOf(poolName);
    const std::vector<Held>* list = nullptr;
    if (hash == StaticPoolHash())
        list = &Shared().Static;
    else if (const auto found = Shared().ByHash.find(hash); found != Shared().ByHash.end())
        list = &found->second;
    return list && std::ranges::any_of(*list, [&](const Held& held) { return held.Reference == &reference; });
}

void AssetReferenceSpriteExt::GetAssetAsync(Callback callback, std::string_view poolName) {
    if (AssetGUID().empty() || Asset()) {
        if (callback)
            callback(Asset());
        return;
    }
    StartLoad(poolName);
    // StartLoad added the handler that stores the asset before this one is added, so Asset() is
    // read after that when handlers run in order. The lifetime test must come before any use of
    // this.
    Operation()->WhenDone([this, lifetime = Lifetime(), callback = std::move(callback)] {
        if (callback)
            callback(lifetime.expired() ? nullptr : Asset());
    });
}

void AssetReferenceSceneObjectLoader::Describe(Schema& schema) {
    schema("References", _references)("PoolName", _poolName);
}

void AssetReferenceSceneObjectLoader::LoadAll() {
    for (auto& reference : _references) {
        // The handler can run after this call has returned, so it keeps a Ref to the owner and
        // tests it before making the instance.
        reference.GetAssetAsync(
            [owner = Ref(&Owner())](std::shared_ptr<Engine::Template> made) {
                if (!made) {
                    FuncError("GetAssetAsync Fall.");
                    return;
                }
                if (owner)
                    Engine::Instantiate(made->Root(), owner.Get());
            },
            _poolName);
    }
}

} // namespace Dravik::ZQ
