/*
 * Loads a content catalogue, downloads the bundles its keys need into a disk cache and mounts them
 * as content sources. LoadCatalogue must succeed first, since keys are resolved against the
 * catalogue it stores. Download mounts what is cached and hands the rest to DownloadAll, which
 * waits on one FetchBundle at a time; each file is checked against its digest before it is
 * mounted. Waiting is done in routines started on the singleton helper, and results come back
 * through request objects. All functions share one State, which holds the catalogue, the mounted
 * sources and the running downloads.
 */
#include "client/assets/bundles/BundleSystem.h"

#include "client/assets/bundles/BundleArchive.h"
#include "client/host/Singleton.h"
#include "engine/assets/Resources.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/HttpRequest.h"
#include "foundation/bytes/CryptoHelper.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace Dravik::ZQ::BundleSystem {
namespace {

namespace fs = std::filesystem;
using Bundle = BundleCatalogue::Bundle;

constexpr std::string_view kBundleExtension = ".bundle";
// Marks a draft. The name differs from that of a cached bundle, so IsCached and Mount never take a
// partial file for a finished one.
constexpr std::string_view kDownloadExtension = ".download";

// No lock guards this state, so the functions that touch it rely on running on one thread.
struct State {
    std::optional<BundleCatalogue> Catalogue;
    /// Where the catalogue's bundles lie, ending in a slash.
    std::string BaseUrl;
    // By bundle name. Keeps the very sources given to Resources, so that Clear can unmount exactly
    // those.
    std::map<std::string, std::shared_ptr<IContentSource>> Mounted;
    /// Downloads under way, by bundle name, so that two requests share one.
    std::map<std::string, std::shared_ptr<AsyncRequest<bool>>> Downloading;
};

State& Shared() {
    // Never deleted, so the state can still be reached while other statics are destroyed at exit.
    static auto* state = new State;
    return *state;
}

// Named by digest, not by bundle name: a bundle whose content changes gets a new file, and an
// unchanged one is found again under a later catalogue.
fs::path CachedFile(const Bundle& bundle) {
    return CacheFolder() / (bundle.Hash + std::string(kBundleExtension));
}

// A file that cannot be opened yields an empty string rather than an error; callers notice through
// the digest comparison.
std::string ReadWhole(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

std::string Digest(std::string_view bytes) {
    return CryptoHelper::GetHash(CryptoHelper::HashAlgorithm::Sha256,
                                 std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

/// Removes what is not a verified bundle: drafts and downloads of a killed process, and foreign files.
void SweepCache() {
    static const std::regex kVerified("[0-9A-F]{64}\\.bundle");
    std::error_code ignored;
    for (const auto& file : fs::directory_iterator(CacheFolder(), ignored)) {
        // Only the name is judged, so bundles of earlier catalogues stay. Mount checks the
        // content.
        if (!std::regex_match(file.path().filename().string(), kVerified))
            fs::remove_all(file.path(), ignored);
    }
}

bool IsCached(const Bundle& bundle) {
    std::error_code ignored;
    // The file's presence is enough here; its digest is not computed until Mount.
    return Shared().Mounted.contains(bundle.Name) || fs::is_regular_file(CachedFile(bundle), ignored);
}

/// Mounts a cached bundle; a cached file that turns out damaged is removed and counts as missing.
bool Mount(const Bundle& bundle) {
    if (Shared().Mounted.contains(bundle.Name))
        return true;
    const fs::path file = CachedFile(bundle);
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored))
        return false;
    const std::string bytes = ReadWhole(file);
    try {
        // Compared before the archive is parsed, so only bytes the catalogue vouches for reach
        // BundleArchive.
        if (Digest(bytes) != bundle.Hash)
            throw FormatError("its digest does not match");
        // Opening comes before mounting and recording, so an archive that throws leaves neither a
        // mounted source nor an entry in Mounted.
        auto source = std::make_shared<BundleArchive>(BundleArchive::Open(bytes));
        Resources::Mount(source);
        Shared().Mounted.emplace(bundle.Name, std::move(source));
        return true;
    } catch (const std::exception& error) {
        FuncWarn("The cached bundle {0} is damaged and was removed: {1}", bundle.Name, error.what());
        fs::remove(file, ignored);
        return false;
    }
}

// Collects the bundles behind the keys, in order of first mention. The pointers lead into the
// current catalogue and dangle once it is cleared or replaced, so whatever outlives the call must
// copy the bundles.
std::vector<const Bundle*> BundlesOf(const std::vector<std::string>& keys) {
    const BundleCatalogue* catalogue = Catalogue();
    if (!catalogue)
        throw InvalidOperationError("There is no content catalogue.");
    std::vector<const Bundle*> bundles;
    std::set<std::string> seen;
    for (const std::string& key : keys) {
        const auto entries = catalogue->Resolve(key);
        if (entries.empty())
            throw ArgumentError("The content catalogue has no address or label " + key);
        for (const BundleCatalogue::Entry* entry : entries) {
            // Built-in entries need no bundle. Two keys that both lie in "Lobby" add it once, so
            // its size is not counted twice.
            if (!entry->Bundle.empty() && seen.insert(entry->Bundle).second)
                bundles.push_back(&catalogue->Bundles.at(entry->Bundle));
        }
    }
    return bundles;
}

/// Fetches one bundle into the cache: the file appears under its digest only once it is whole and verified.
Routine FetchBundle(Bundle bundle, std::string url, std::shared_ptr<AsyncRequest<bool>> request,
                    std::shared_ptr<std::atomic<uint64_t>> received) {
    const fs::path draft = CacheFolder() / (bundle.Hash + std::string(kDownloadExtension));
    const auto http = std::make_shared<HttpRequest>(HttpOptions{.Url = url, .SaveAs = draft});
    // Each poll also publishes the byte count, which DownloadAll reads for its progress.
    const auto isDone = [http, request, received] {
        *received = http->ReceivedBytes();
        return http->IsDone();
    };
    co_yield Wait::Until(isDone);

    std::error_code ignored;
    const HttpResponse& response = http->Response();
    if (!response.Succeeded()) {
        fs::remove(draft, ignored);
        request->Fail("Cannot download " + url + ": " + response.Error);
        co_return;
    }
    // The draft is verified before it is renamed, so a failed check leaves nothing under the
    // cached name.
    if (Digest(ReadWhole(draft)) != bundle.Hash) {
        fs::remove(draft, ignored);
        request->Fail("The bundle " + bundle.Name + " from " + url + " does not match its digest.");
        co_return;
    }
    fs::rename(draft, CachedFile(bundle), ignored);
    // The rename's error code is tested first; Mount runs only when the file is in place, and
    // reads and verifies it once more.
    if (ignored || !Mount(bundle)) {
        request->Fail("The bundle " + bundle.Name + " could not be kept: " + ignored.message());
        co_return;
    }
    request->Finish(true);
}

std::shared_ptr<AsyncRequest<bool>> DownloadOne(const Bundle& bundle,
                                                const std::shared_ptr<std::atomic<uint64_t>>& received) {
    // A bundle already being fetched is not fetched again: the second caller waits on the first
    // one's request.
    if (const auto found = Shared().Downloading.find(bundle.Name); found != Shared().Downloading.end())
        return found->second;
    auto request = std::make_shared<AsyncRequest<bool>>();
    Shared().Downloading.emplace(bundle.Name, request);
    // Set before anything can end the request. The name is copied, because the bundle reference
    // need not live until then.
    request->WhenDone([name = bundle.Name] { Shared().Downloading.erase(name); });
    const auto helper = Singleton<>::Helper();
    if (!helper) {
        request->Fail("The host is gone.");
        return request;
    }
    // FetchBundle takes its arguments by value, since the routine goes on after this call has
    // returned.
    helper->StartRoutine(FetchBundle(bundle, Shared().BaseUrl + bundle.File, request, received));
    return request;
}

/// Downloads the bundles one after another and reports the bytes of all of them as one progress.
Routine DownloadAll(std::vector<Bundle> bundles, std::shared_ptr<AsyncRequest<bool>> request) {
    int64_t total = 0;
    for (const Bundle& bundle : bundles)
        total += bundle.Size;
    int64_t finished = 0;
    for (const Bundle& bundle : bundles) {
        const auto received = std::make_shared<std::atomic<uint64_t>>(0);
        const auto one = DownloadOne(bundle, received);
        const auto isDone = [one, request, received, finished, total] {
            // With bundles of 300 and 100 bytes, 50 bytes into the second, this gives 300 + 50 =
            // 350 of 400, a progress of 0.875.
            const double bytes = static_cast<double>(finished) + static_cast<double>(received->load());
            // The cap holds when more bytes arrive than the catalogue states, and a total of zero
            // skips the division.
            request->SetProgress(total > 0 ? static_cast<float>(std::min(bytes / static_cast<double>(total), 1.0)) : 0);
            return one->IsDone();
        };
        co_yield Wait::Until(isDone);
        // The first failure ends the whole request. Bundles finished before it stay mounted, so
        // another Download skips them.
        if (!one->Succeeded()) {
            request->Fail(one->ErrorText());
            co_return;
        }
        finished += bundle.Size;
    }
    request->Finish(true);
}

Routine FetchCatalogue(std::string url, std::shared_ptr<AsyncRequest<bool>> request) {
    const auto http = std::make_shared<HttpRequest>(HttpOptions{.Url = url});
    const auto isDone = [http] { return http->IsDone(); };
    co_yield Wait::Until(isDone);
    const HttpResponse& response = http->Response();
    if (!response.Succeeded()) {
        request->Fail("Cannot load the content catalogue " + url + ": " + response.Error);
        co_return;
    }
    try {
        // Assigned only after Parse has returned, so a broken catalogue leaves none in place.
        Shared().Catalogue = BundleCatalogue::Parse(response.Body);
    } catch (const std::exception& error) {
        request->Fail(error.what());
        co_return;
    }
    // Keeps everything up to the last slash: "content/v1/list.json" gives "content/v1/". Without a
    // slash, rfind's npos plus one wraps to zero and the base is empty.
    Shared().BaseUrl = url.substr(0, url.rfind('/') + 1);
    SweepCache();
    request->Finish(true);
}

} // namespace

std::shared_ptr<IAsyncRequest<bool>> LoadCatalogue(std::string url) {
    // The old catalogue and its mounts go at once, so until the new one has arrived Catalogue() is
    // null and requests by key fail.
    Clear();
    auto request = std::make_shared<AsyncRequest<bool>>();
    if (const auto helper = Singleton<>::Helper())
        helper->StartRoutine(FetchCatalogue(std::move(url), request));
    else
        request->Fail("The host is gone.");
    return request;
}

void Clear() {
    // The exchange empties Mounted before the first source is unmounted, while the temporary map
    // keeps the sources alive through the loop.
    for (const auto& [name, source] : std::exchange(Shared().Mounted, {}))
        Resources::Unmount(*source);
    Shared().Catalogue.reset();
    Shared().BaseUrl.clear();
}

// The pointer holds until Clear or the next LoadCatalogue.
const BundleCatalogue* Catalogue() {
    return Shared().Catalogue ? &*Shared().Catalogue : nullptr;
}

// Sums the stated sizes of bundles not yet cached. It throws for an unknown key or without a
// catalogue, where Download fails its request instead.
int64_t DownloadSize(const std::vector<std::string>& keys) {
    int64_t size = 0;
    for (const Bundle* bundle : BundlesOf(keys)) {
        if (!IsCached(*bundle))
            size += bundle->Size;
    }
    return size;
}

std::shared_ptr<IAsyncRequestBase> Download(const std::vector<std::string>& keys) {
    auto request = std::make_shared<AsyncRequest<bool>>();
    std::vector<Bundle> missing;
    try {
        for (const Bundle* bundle : BundlesOf(keys)) {
            // Mounting doubles as the cache check: a good cached bundle is ready at once, and a
            // damaged one is removed and joins the missing. The copy lets DownloadAll outlive the
            // catalogue's pointers.
            if (!Mount(*bundle))
                missing.push_back(*bundle);
        }
    } catch (const std::exception& error) {
        request->Fail(error.what());
        return request;
    }
    if (missing.empty()) {
        request->Finish(true);
        return request;
    }
    if (const auto helper = Singleton<>::Helper())
        helper->StartRoutine(DownloadAll(std::move(missing), request));
    else
        request->Fail("The host is gone.");
    return request;
}

// Makes the entry's bundle ready. Built-in content gets a request that is already finished, so a
// caller can wait on either kind alike.
std::shared_ptr<IAsyncRequestBase> Prepare(const BundleCatalogue::Entry& entry) {
    if (entry.Bundle.empty()) {
        auto done = std::make_shared<AsyncRequest<bool>>();
        done->Finish(true);
        return done;
    }
    return Download({entry.Address});
}

fs::path CacheFolder() {
    const fs::path folder = AppFolders::Cache() / "bundles";
    std::error_code ignored;
    // Created on every call, so the folder is back even after it was deleted from outside.
    fs::create_directories(folder, ignored);
    return folder;
}

bool ClearCache() {
    std::error_code failed;
    for (const auto& file : fs::directory_iterator(CacheFolder(), failed)) {
        // A separate code per file, because a successful removal clears the code it is given and
        // would wipe out an earlier failure. The loop goes on past a failure, and mounted bundles
        // keep serving from memory.
        std::error_code each;
        fs::remove_all(file.path(), each);
        if (each)
            failed = each;
    }
    return !failed;
}

} // namespace Dravik::ZQ::BundleSystem
