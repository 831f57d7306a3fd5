/*
 * Parses the JSON catalogue into bundles and entries and answers lookups on them. Parse validates
 * each node through ReadBundle or ReadEntry and reports any failure as one FormatError that names
 * the place. Bundles are read before entries, because an entry may refer only to a bundle already
 * known. Find and Resolve return pointers into the catalogue, so it must outlive them and stay
 * unchanged while they are used.
 */
#include "client/assets/bundles/BundleCatalogue.h"

#include "foundation/common/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <ranges>

namespace Dravik::ZQ {
namespace {

using Json = nlohmann::json;

constexpr size_t kHashLength = 64;

bool IsPlainFileName(std::string_view name) {
    const auto allowed = [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) || character == '.' || character == '_' ||
               character == '-';
    };
    // The allowed characters include no slash, and the leading dot is refused, so neither ".." nor
    // "a/b" passes. The name is later appended directly to the base address.
    return !name.empty() && !name.starts_with('.') && std::ranges::all_of(name, allowed);
}

bool IsContentPath(std::string_view path) {
    if (path.empty() || path.starts_with('/') || path.find('\\') != std::string_view::npos)
        return false;
    return std::ranges::none_of(std::views::split(path, '/'), [](const auto& part) {
        const std::string_view name(part.begin(), part.end());
        return name.empty() || name == "." || name == "..";
    });
}

// Brings "ab..." and "AB..." to one spelling. BundleSystem compares digests as text, names cache
// files by them and sweeps away names with lower-case digits.
std::string UpperHash(std::string hash) {
    if (hash.size() != kHashLength || !std::ranges::all_of(hash, [](char c) { return std::isxdigit(c); }))
        throw FormatError("a hash must be 64 hexadecimal digits");
    std::ranges::transform(hash, hash.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    return hash;
}

BundleCatalogue::Bundle ReadBundle(const std::string& name, const Json& node) {
    // A missing field or a wrong type throws from the JSON library, and Parse adds the bundle's
    // name to that error.
    BundleCatalogue::Bundle bundle{name, node.at("File").get<std::string>(), node.at("Size").get<int64_t>(),
                                   UpperHash(node.at("Hash").get<std::string>())};
    if (!IsPlainFileName(bundle.File))
        throw FormatError("the file of a bundle must be a plain name: " + bundle.File);
    if (bundle.Size < 0)
        throw FormatError("a size cannot be negative");
    return bundle;
}

BundleCatalogue::Entry ReadEntry(const std::string& address, const Json& node, const BundleCatalogue& catalogue) {
    BundleCatalogue::Entry entry{address, node.at("Path").get<std::string>(), node.value("Bundle", std::string()), {}};
    if (const auto labels = node.find("Labels"); labels != node.end())
        entry.Labels = labels->get<std::vector<std::string>>();
    if (!IsContentPath(entry.Path))
        throw FormatError("not a path within the content: " + entry.Path);
    // This check is what lets BundleSystem look up an entry's bundle with at() without a miss.
    if (!entry.Bundle.empty() && !catalogue.Bundles.contains(entry.Bundle))
        throw FormatError("no such bundle: " + entry.Bundle);
    return entry;
}

} // namespace

BundleCatalogue BundleCatalogue::Parse(std::string_view text) {
    BundleCatalogue catalogue;
    // Follows the loops so that the catch can name the culprit: an entry "Coin" with an unknown
    // bundle is reported at "entry Coin".
    std::string where = "the catalogue";
    try {
        const Json root = Json::parse(text);
        // An absent section counts as empty, so a catalogue may have only built-in entries or none
        // at all.
        const Json bundles = root.value("Bundles", Json::object());
        const Json entries = root.value("Entries", Json::object());
        for (const auto& [name, node] : bundles.items()) {
            where = "bundle " + name;
            catalogue.Bundles.insert_or_assign(name, ReadBundle(name, node));
        }
        for (const auto& [address, node] : entries.items()) {
            where = "entry " + address;
            catalogue.Entries.insert_or_assign(address, ReadEntry(address, node, catalogue));
        }
    } catch (const std::exception& error) {
        throw FormatError("The content catalogue is broken at " + where + ": " + error.what());
    }
    return catalogue;
}

const BundleCatalogue::Entry* BundleCatalogue::Find(std::string_view address) const {
    // An exact address wins over another entry's path; only a miss leads to the scan below.
    if (const auto found = Entries.find(std::string(address)); found != Entries.end())
        return &found->second;
    // The built-in content answers a path as well as an address, and so does this.
    for (const auto& [name, entry] : Entries) {
        // Several addresses may share a path; the first in the map's order is returned.
        if (entry.Path == address)
            return &entry;
    }
    return nullptr;
}

std::vector<const BundleCatalogue::Entry*> BundleCatalogue::Resolve(std::string_view key) const {
    std::vector<const Entry*> entries;
    for (const auto& [address, entry] : Entries) {
        if (std::ranges::find(entry.Labels, key) != entry.Labels.end())
            entries.push_back(&entry);
    }
    // Labels come first: a key that is both a label and an address yields only the labelled
    // entries. "FirstBundle" yields every entry with that label, while "Coin", if no label, falls
    // through to Find and yields one entry at most.
    if (entries.empty()) {
        if (const Entry* entry = Find(key))
            entries.push_back(entry);
    }
    return entries;
}

} // namespace Dravik::ZQ
