#pragma once

#include "client/host/ClientNames.h"
#include "foundation/collections/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// The remote content catalogue: the bundles of a version and the addresses that they, or the built-in content, hold.
///
///     { "Bundles": {"Lobby": {"File": "Lobby.bundle", "Size": 5120, "Hash": "<SHA-256 in hexadecimal>"}},
///       "Entries": {"UI_PopupConfirm": {"Path": "scenes/UI_PopupConfirm"},
///                   "Coin": {"Path": "templates/Coin", "Bundle": "Lobby", "Labels": ["FirstBundle"]}} }
///
/// An entry without a bundle is built into the application. A bundle's file is a plain name beside the catalogue, so
/// no name in a downloaded catalogue can lead anywhere else.
struct BundleCatalogue {
    struct Bundle {
        std::string Name;
        std::string File;
        int64_t Size = 0;
        /// Upper case.
        std::string Hash;
    };

    struct Entry {
        std::string Address;
        std::string Path;
        /// Empty for built-in content.
        std::string Bundle;
        std::vector<std::string> Labels;
    };

    OrderedMap<std::string, Bundle> Bundles;
    OrderedMap<std::string, Entry> Entries;

    /// Throws a FormatError that says what is wrong.
    static BundleCatalogue Parse(std::string_view text);

    /// By address, or else by the path of an entry, as the built-in content is found.
    const Entry* Find(std::string_view address) const;
    /// The entries of an address or of every address that carries the label; empty for an unknown key.
    std::vector<const Entry*> Resolve(std::string_view key) const;
};

} // namespace Dravik::ZQ
