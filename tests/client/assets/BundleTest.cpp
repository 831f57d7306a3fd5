/*
 * Tests the way of bundled content from a web site through the cache to loaded assets and scenes.
 * The fixture builds one bundle in memory and serves it beside a catalogue that gives its size and
 * hash; initialising the loader fetches the catalogue, and a download then fetches the bundle.
 * Since the site answers in real time, waiting combines running frames with short sleeps. Other
 * tests cover built-in content, and two work on the catalogue parser and the archive format alone,
 * with no host.
 */
#include "client/assets/AssetManager.h"
#include "client/assets/CatalogLoadManager.h"
#include "client/assets/ProjectConfig.h"
#include "client/assets/bundles/BundleArchive.h"
#include "client/assets/bundles/BundleCatalogue.h"
#include "client/assets/bundles/BundleSystem.h"
#include "client/host/Singleton.h"
#include "engine/assets/Template.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppFolders.h"
#include "foundation/bytes/CryptoHelper.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/web/WebSite.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::TempDir;
using Testing::WebSite;

// Its result is used both as the hash in the catalogue and as the name of the cached file.
std::string Sha256(std::string_view bytes) {
    return CryptoHelper::GetHash(CryptoHelper::HashAlgorithm::Sha256,
                                 std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

/// A bundle build whose catalogue and bundles a web site serves: "Crates" holds the template "Crate", labelled
/// "FirstBundle"; "Empty" is built in.
class BundleTest : public Testing::HostTest {
protected:
    BundleTest() {
        // Points the application folders at a temporary directory, so that each test starts with
        // an empty cache.
        AppFolders::UseRoot(_data.Path());
        WriteContent("config/ProjectConfig.json", R"({"LoadType": "assetBundle"})");
        WriteContent("config/AssetBundleManagerConfig.json", fmt::format(R"({{"DownloadUrl": "{}"}})", site.Url()));
        WriteContent("scenes/Empty.json", R"({"Objects": []})");
        bundle = BundleArchive::Write({{"bundled/Crate.json", R"({"Name": "Crate", "Children": [{"Name": "Lid"}]})"},
                                       {"bundled/scenes/Yard.json", R"({"Objects": [{"Name": "Fence"}]})"}});
        site.Put("Linux/crates.bundle", bundle);
        // Published after the bundle is built, as the catalogue states its size and hash.
        PublishCatalogue(Sha256(bundle));
    }

    // Runs before the temporary directory member is destroyed, so the application folders no
    // longer point at it when it goes.
    ~BundleTest() override { AppFolders::UseRoot({}); }

    void PublishCatalogue(const std::string& hash) {
        // Doubled braces are literal ones for the formatter; only the size and the hash are filled
        // in. Crate and Yard share one bundle, so fetching either brings both, while Empty names
        // no bundle and needs no download.
        site.Put("Linux/catalog_1.0.0.json", fmt::format(R"({{
            "Bundles": {{"Crates": {{"File": "crates.bundle", "Size": {}, "Hash": "{}"}}}},
            "Entries": {{"Empty": {{"Path": "scenes/Empty"}},
                        "Crate": {{"Path": "bundled/Crate", "Bundle": "Crates", "Labels": ["FirstBundle"]}},
                        "Yard": {{"Path": "bundled/scenes/Yard", "Bundle": "Crates"}}}}}})",
                                                         bundle.size(), hash));
    }

    /// Runs frames at the pace of the real clock, for what the web site must answer.
    static bool Settle(const std::function<bool()>& condition, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so something already true succeeds without
        // running a frame. A false result means that time ran out.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            RunFrames();
            // Gives the web site time to answer between frames instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool Initialize(double patience = 10) {
        std::vector<bool> results;
        CatalogLoadManager::Init([&](bool success) { results.push_back(success); });
        Settle([&] { return !results.empty(); }, patience);
        // One more round of frames, so that a wrongly repeated callback would still be counted.
        RunFrames();
        // True only for exactly one answer that reports success. No answer within the given
        // patience, a failure or a second answer all give false.
        return results == std::vector{true};
    }

    template <typename Request>
    void Await(const std::shared_ptr<Request>& request) {
        EXPECT_TRUE(Settle([&] { return request->IsDone(); }));
    }

    int64_t SizeOf(std::vector<std::string> keys) {
        const auto request = CatalogLoadManager::GetDownloadSize(std::move(keys));
        Await(request);
        // -1 marks a failed request and so stays distinct from 0, which means that nothing needs
        // downloading.
        return request->Succeess() ? request->Result() : -1;
    }

    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        // The order of a directory listing is unspecified, so the comparisons stick to no file or
        // a single one. The folder itself must exist, or the iterator throws.
        for (const auto& file : std::filesystem::directory_iterator(BundleSystem::CacheFolder()))
            names.push_back(file.path().filename().string());
        return names;
    }

    WebSite site;
    std::string bundle;

private:
    TempDir _data;
};

TEST_F(BundleTest, DownloadsWhatALabelNeedsOnceAndThenLoadsFromTheBundle) {
    ASSERT_TRUE(Initialize());
    // The label leads to Crate, Crate to its bundle, and the size is that of the whole bundle. A
    // built-in entry and an empty list need 0 bytes, but an unknown key is a failure rather than
    // 0.
    EXPECT_EQ(SizeOf({"FirstBundle"}), static_cast<int64_t>(bundle.size()));
    EXPECT_EQ(SizeOf({"Empty"}), 0);
    EXPECT_EQ(SizeOf({}), 0);
    EXPECT_EQ(SizeOf({"Nowhere"}), -1);

    std::vector<float> progress;
    int finished = 0;
    // The 7 is passed through to the callback, which adds it up: 7 means one call, where two would
    // give 14.
    const auto download = CatalogLoadManager::DownloadDependencies(
        std::vector<std::string>{"FirstBundle"},
        [&](const ParamArray& values) { finished += std::any_cast<int>(values[0]); }, {7});
    // The condition doubles as a probe, noting the progress at every check so that it can be shown
    // never to go backwards.
    Settle([&] {
        progress.push_back(download->Progress());
        return download->IsDone();
    });
    ASSERT_TRUE(download->Succeess()) << download->ErrorMsg();
    EXPECT_EQ(download->Progress(), 1);
    EXPECT_EQ(finished, 7);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    // The cached file is named after the hash of its content, not after the file name on the site.
    EXPECT_THAT(CacheFiles(), ElementsAre(Sha256(bundle) + ".bundle"));

    const auto crate = CatalogLoadManager::LoadAssetAsync<Template>("Crate");
    Await(crate);
    EXPECT_TRUE(CatalogLoadManager::LoadAssetAsync<Template>("Crate")->IsDone()) << "A loaded asset comes at once.";
    ASSERT_TRUE(crate->Result());
    EXPECT_EQ(crate->Result()->Root().Child(0).Name(), "Lid");

    // The next start finds the bundle in the cache and asks the site for nothing but the catalogue.
    const int requests = site.Requests("Linux/crates.bundle");
    // Drops what the loader knows but not the files on disk, which is what a restart of the
    // program amounts to. The size of 0 afterwards shows that the cached bundle is recognised.
    CatalogLoadManager::Reset();
    ASSERT_TRUE(Initialize());
    EXPECT_EQ(SizeOf({"FirstBundle"}), 0);
    const auto again = CatalogLoadManager::DownloadDependencies(std::vector<std::string>{"Crate"});
    Await(again);
    EXPECT_TRUE(again->Succeess());
    // The request count has not grown, so the second download was met from the cache alone.
    EXPECT_EQ(site.Requests("Linux/crates.bundle"), requests);
}

TEST_F(BundleTest, AFailedDownloadLeavesNothingInTheCacheAndTheNextOneMayWork) {
    // Three ways to fail: an error status, a body that ends early, and a complete answer with 8
    // extra bytes that no longer matches the size and hash in the catalogue.
    const std::function<void()> breakages[] = {
        [&] { site.FailWith("Linux/crates.bundle", 500); },
        [&] { site.CutShort("Linux/crates.bundle"); },
        [&] { site.Put("Linux/crates.bundle", bundle + "tampered"); },
    };
    ASSERT_TRUE(Initialize());
    for (const auto& breakage : breakages) {
        breakage();
        const auto download = CatalogLoadManager::DownloadDependencies(std::vector<std::string>{"FirstBundle"});
        Await(download);
        EXPECT_FALSE(download->Succeess());
        EXPECT_THAT(CacheFiles(), ElementsAre());
        // Still the full size: a failed attempt must not count as partly or wholly cached.
        EXPECT_EQ(SizeOf({"FirstBundle"}), static_cast<int64_t>(bundle.size()));
        site.Heal();
        // Healing lifts the failures set on the site, but the altered bundle was stored as
        // ordinary content and has to be put back.
        site.Put("Linux/crates.bundle", bundle);
    }
    const auto download = CatalogLoadManager::DownloadDependencies(std::vector<std::string>{"FirstBundle"});
    Await(download);
    EXPECT_TRUE(download->Succeess()) << download->ErrorMsg();
}

TEST_F(BundleTest, ACatalogueThatCannotBeHadLeavesTheLoaderUninitialised) {
    site.FailWith("Linux/catalog_1.0.0.json", 404);
    EXPECT_FALSE(Initialize());
    EXPECT_FALSE(CatalogLoadManager::IsInitialized());
    // Taking the errors also clears the way for the second attempt, which must succeed in the same
    // process once the site answers again.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Failed to load remote catalog from: " + site.Url("Linux/catalog_1.0.0.json"))));

    site.Heal();
    EXPECT_TRUE(Initialize());
    // The short patience keeps the wait small, as no callback is expected and the helper has to
    // run into its time limit.
    EXPECT_FALSE(Initialize(0.2)) << "Once initialised, a further Init calls nobody back.";
}

TEST_F(BundleTest, ScenesComeFromTheBuiltInContentFirstAndFromTheCatalogueAfterwards) {
    // Runs the load to its end, whatever it has to fetch on the way.
    const auto load = [](std::string name) {
        std::vector<float> fractions;
        // The progress callback writes to a local by reference, so the routine has to end before
        // the lambda returns; the wait below is there for that.
        const Engine::RoutineHandle loading = Singleton<>::Helper()->StartRoutine(
            CatalogLoadManager::LoadSceneAsync(std::move(name), true, [&fractions](const std::string&, float fraction) {
                fractions.push_back(fraction);
            }));
        EXPECT_TRUE(Settle([&] { return !loading.IsRunning(); })) << "the load never ended";
        return fractions;
    };
    // Before initialisation only built-in scenes can be found. Yard exists just inside the bundle,
    // so it fails, while Empty loads from the content folder.
    load("Yard");
    EXPECT_EQ(Scenes::Find("Yard"), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LoadSceneAsync Fail.")));
    EXPECT_FALSE(load("Empty").empty());
    ASSERT_NE(Scenes::Find("Empty"), nullptr);

    ASSERT_TRUE(Initialize());
    // The same name now works through the catalogue, and nothing was downloaded beforehand, so the
    // load fetches the bundle itself.
    load("Yard");
    ASSERT_NE(Scenes::Find("Yard"), nullptr);
    EXPECT_EQ(Scenes::Find("Yard")->Roots().front()->Name(), "Fence");
    // Without the unload, the check after the next load would find the old scene and prove
    // nothing.
    Scenes::Unload(*Scenes::Find("Yard"));
    load("bundled/scenes/Yard");
    EXPECT_NE(Scenes::Find("Yard"), nullptr) << "A path is found as the built-in content finds it.";
}

using BuiltInContentTest = Testing::HostTest;

TEST_F(BuiltInContentTest, ACatalogueThatCannotBeReadLeavesTheLoaderUninitialised) {
    WriteContent("config/ProjectConfig.json", R"({"LoadType": "resources"})");
    // The build's configuration is read at start-up, long before the catalogue.
    ASSERT_EQ(ProjectConfig::Instance()->LoadType(), BuildLoadType::resources);
    // JSON that breaks off after the colon, so the catalogue is found but cannot be parsed.
    WriteContent("catalogue/broken.json", R"({"Crate": )");
    std::vector<bool> results;
    CatalogLoadManager::Init([&](bool success) { results.push_back(success); });
    RunFrames(3);
    // One callback with false: the failure is reported once and does not leave the caller waiting.
    EXPECT_EQ(results, std::vector{false});
    EXPECT_FALSE(CatalogLoadManager::IsInitialized());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to read the built-in catalogue")));
}

TEST(BundleCatalogue, RefusesNamesThatLeadOutOfTheCache) {
    // Of accepted length, so that the cases with a bad file name can fail only because of that
    // name.
    const std::string hash(64, 'a');
    const std::tuple<const char*, std::string> cases[] = {
        {"climbing file",
         fmt::format(R"({{"Bundles": {{"B": {{"File": "../x.bundle", "Size": 1, "Hash": "{}"}}}}}})", hash)},
        {"file in a folder",
         fmt::format(R"({{"Bundles": {{"B": {{"File": "a/b", "Size": 1, "Hash": "{}"}}}}}})", hash)},
        {"hidden file", fmt::format(R"({{"Bundles": {{"B": {{"File": ".b", "Size": 1, "Hash": "{}"}}}}}})", hash)},
        {"short hash", R"({"Bundles": {"B": {"File": "b", "Size": 1, "Hash": "ab"}}})"},
        {"climbing path", R"({"Entries": {"A": {"Path": "../../etc/passwd"}}})"},
        {"absolute path", R"({"Entries": {"A": {"Path": "/etc/passwd"}}})"},
        {"unknown bundle", R"({"Entries": {"A": {"Path": "a", "Bundle": "B"}}})"},
        {"no JSON", "{"},
    };
    // The files and paths tried here would otherwise reach outside their folder, and the remaining
    // cases are a hash that is too short, an entry whose bundle is not declared and text that is
    // not JSON. Every one must be refused at parsing, before anything is fetched or written.
    for (const auto& [why, text] : cases) {
        SCOPED_TRACE(why);
        EXPECT_THROW(BundleCatalogue::Parse(text), FormatError);
    }
}

TEST(BundleArchive, ServesItsFilesAndRefusesPathsOutOfIt) {
    const auto archive = BundleArchive::Open(BundleArchive::Write({{"a/b.json", "{}"}, {"c.png", "PNG"}}));
    EXPECT_TRUE(archive.Contains("a/b.json"));
    EXPECT_EQ(archive.Read("c.png"), "PNG");
    // Listing a folder gives full paths within the archive and leaves out c.png, which lies at the
    // top.
    EXPECT_THAT(archive.List("a"), ElementsAre("a/b.json"));

    // A parent step, a leading slash, an empty segment and a dot segment. Writing and opening
    // stand in one expression, so a refusal by either satisfies the check.
    for (const char* path : {"../a", "/a", "a//b", "a/./b"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(BundleArchive::Open(BundleArchive::Write({{path, "x"}})), FormatError);
    }
    const std::string whole = BundleArchive::Write({{"a", "xyz"}});
    // One missing byte at the end is enough for a refusal, so a cut-off archive is noticed on
    // opening and not when a file is read.
    EXPECT_THROW(BundleArchive::Open(whole.substr(0, whole.size() - 1)), FormatError);
    EXPECT_THROW(BundleArchive::Open("ZQBUNDLX"), FormatError);
}

} // namespace
} // namespace Dravik::ZQ
