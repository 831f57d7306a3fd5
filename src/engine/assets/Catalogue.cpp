/*
 * Keeps an index from addresses to paths and labels, built from the catalogue files on first use
 * and kept until it is invalidated. Lookups by address or label read that index, and loading
 * passes addresses on to Resources. A load either finishes within the call or is posted to the
 * frame loop, and the same function fills in its results both ways.
 */
#include "engine/assets/Catalogue.h"

#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <optional>

namespace Dravik::Engine {
namespace {

using Catalogue::Entry;

// Entries stay in the order listed, and the map holds their positions instead of pointers, since
// the vector moves its contents as it grows.
class Index {
public:
    Index() {
        for (const std::string& file : Resources::ListFiles("catalogue")) {
            if (!file.ends_with(".json"))
                continue;
            for (const auto& [address, node] : Resources::ReadData(file).Members())
                Read(address, node);
        }
    }

    const std::vector<Entry>& Entries() const { return _entries; }

    const Entry* Find(std::string_view address) const {
        const auto found = _positions.find(address);
        return found == _positions.end() ? nullptr : &_entries[found->second];
    }

private:
    void Read(std::string_view address, const DataNode& node) {
        // A plain text is the path itself. An object without "Path" uses its address as the path.
        Entry entry{std::string(address), node.IsObject() ? std::string(address) : node.AsString(), {}};
        if (node.IsObject()) {
            node.AllowOnly({"Path", "Labels"});
            if (const auto path = node.Find("Path"))
                entry.Path = path->AsString();
            if (const auto labels = node.Find("Labels"))
                entry.Labels = ReadAs<std::vector<std::string>>(*labels);
        }
        if (address.ends_with('*'))
            AddFolder(entry, node);
        else
            Add(entry, node);
    }

    void AddFolder(const Entry& pattern, const DataNode& node) {
        if (!pattern.Path.ends_with("/*"))
            node.Fail("the path must end in a slash and a star");
        const std::string folder = pattern.Path.substr(0, pattern.Path.size() - 1);
        const std::string prefix = pattern.Address.substr(0, pattern.Address.size() - 1);
        for (const std::string& file : Resources::ListFiles(folder)) {
            // Cuts at the first dot after the last slash, so dots in folder names stay and
            // "Gear.a.json" becomes "Gear". Files that differ only after that dot share one entry.
            const std::string path = file.substr(0, file.find('.', file.rfind('/')));
            Add({prefix + path.substr(folder.size()), path, pattern.Labels}, node);
        }
    }

    /// An address may be listed again to give it more labels.
    void Add(const Entry& entry, const DataNode& node) {
        // The size before the insertion is the position that a new entry is about to take.
        const auto [position, isNew] = _positions.emplace(entry.Address, _entries.size());
        if (isNew)
            return _entries.push_back(entry);
        Entry& listed = _entries[position->second];
        if (listed.Path != entry.Path)
            node.Fail(fmt::format("\"{}\" already stands for \"{}\"", entry.Address, listed.Path));
        listed.Labels.insert(listed.Labels.end(), entry.Labels.begin(), entry.Labels.end());
    }

    std::vector<Entry> _entries;
    std::map<std::string, size_t, std::less<>> _positions;
};

std::optional<Index>& Cached() {
    // Allocated and not freed, so no destructor runs at exit while other static objects may still
    // ask for it.
    static auto* index = new std::optional<Index>;
    return *index;
}

const Index& Current() {
    // If building the index throws, the cache stays empty and the next call tries again.
    return Cached() ? *Cached() : Cached().emplace();
}

// All or nothing: one failing address discards the results gathered before it, and the error ends
// up in the load instead of reaching the caller.
void Perform(AssetLoad& load, const std::vector<std::string>& addresses, AssetType type) {
    try {
        for (const std::string& address : addresses)
            load.Results.push_back(Resources::LoadAsset(address, type));
    } catch (const std::exception& error) {
        load.Results.clear();
        return load.Fail(error.what());
    }
    // Outside the try block, so an exception thrown here isn't taken for a failed load.
    load.Complete();
}

} // namespace

const std::vector<Entry>& Catalogue::Entries() {
    return Current().Entries();
}

bool Catalogue::Contains(std::string_view address) {
    return Current().Find(address) != nullptr;
}

std::string Catalogue::PathOf(std::string_view address) {
    const Entry* entry = Current().Find(address);
    return entry ? entry->Path : std::string(address);
}

std::vector<std::string> Catalogue::AddressesOf(std::string_view key) {
    std::vector<std::string> addresses;
    for (const Entry& entry : Entries()) {
        if (std::ranges::find(entry.Labels, key) != entry.Labels.end())
            addresses.push_back(entry.Address);
    }
    // Labels come first: an address equal to a label in use isn't added on its own account.
    if (addresses.empty() && Contains(key))
        addresses.emplace_back(key);
    return addresses;
}

std::shared_ptr<AssetLoad> Catalogue::LoadAddresses(std::vector<std::string> addresses, AssetType type) {
    auto load = std::make_shared<AssetLoad>();
    // Also true of an empty list, which completes at once without results. The posted function
    // shares ownership of the load, so it lives on even if the caller drops it.
    if (std::ranges::all_of(addresses, Resources::IsLoaded))
        Perform(*load, addresses, type);
    else
        FrameLoop::Post([load, addresses = std::move(addresses), type] { Perform(*load, addresses, type); });
    return load;
}

void Catalogue::Invalidate() {
    // References and pointers into the old index, such as the result of Entries(), dangle after
    // this.
    Cached().reset();
}

} // namespace Dravik::Engine
