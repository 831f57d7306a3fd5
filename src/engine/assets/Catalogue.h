#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/AsyncOperation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// A load of one address, or of all that a label stands for. A failed one has no results.
class AssetLoad : public AsyncOperation {
public:
    std::vector<std::shared_ptr<Asset>> Results;

    template <typename T>
    std::shared_ptr<T> Result() const {
        return Results.empty() ? nullptr : std::dynamic_pointer_cast<T>(Results.front());
    }
};

/// The addresses and labels by which code asks for content, whatever folder holds it. They are listed by the files in
/// the folder catalogue/ of every mounted source:
///
///     { "HudWindow": "ui/hud/Window",
///       "Arena": {"Path": "scenes/Arena", "Labels": ["Maps"]},
///       "Icons/*": {"Path": "sprites/icons/*", "Labels": ["Preload"]} }    one entry for each file below the folder
///
/// A path that is not listed serves as its own address.
namespace Catalogue {

struct Entry {
    std::string Address;
    std::string Path;
    std::vector<std::string> Labels;
};

const std::vector<Entry>& Entries();
bool Contains(std::string_view address);
std::string PathOf(std::string_view address);
/// The addresses that carry the label, in the order listed; for a key that is no label, the key itself if it is listed.
std::vector<std::string> AddressesOf(std::string_view key);

/// A load of something cached completes inside the call, any other at the start of the next frame.
std::shared_ptr<AssetLoad> LoadAddresses(std::vector<std::string> addresses, AssetType type);

template <typename T>
std::shared_ptr<AssetLoad> Load(std::string address) {
    return LoadAddresses({std::move(address)}, AssetType::Of<T>());
}

template <typename T>
std::shared_ptr<AssetLoad> LoadLabel(std::string_view label) {
    return LoadAddresses(AddressesOf(label), AssetType::Of<T>());
}

/// Has the lists read again when they are next needed. Mounting a source does this.
void Invalidate();

} // namespace Catalogue

} // namespace Dravik::Engine
