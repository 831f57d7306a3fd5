/*
 * Runs the whole client in the test process, from its start through the logo, the web
 * configuration and the first bundle download to the login. The Boot fixture packs real content
 * into bundles, serves them from a local site and puts fakes in place of the confirm popup and the
 * download screen. A test starts the app, waits for a state of the flow or for a popup, answers
 * it, and then looks at the site's request counts, the cache folder or the logged errors. Quit and
 * Start in one test stand for a restart, with the cache and the site kept between them.
 */
#include "client/assets/CatalogLoadManager.h"
#include "client/assets/ResourceFactory.h"
#include "client/assets/bundles/BundleSystem.h"
#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/flow/steps/BundleSteps.h"
#include "client/flow/ui/UISeams.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/input/InputSystemConfig.h"
#include "client/settings/SystemSettingConfig.h"
#include "client/ui/items/ItemUtility.h"
#include "engine/anim/clip/AnimClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Preferences.h"
#include "foundation/messaging/MessageEventType.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/web/WebSite.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Dravik::ZQ {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using Testing::TempDir;
using Testing::WebSite;

/// Stands in for the confirm popup of the UI framework, and keeps what it was asked to show.
class FakePopup final : public Component, public IUIPopupConfirm {
public:
    // The popup made last by the scene hook in Boot. There is none until the flow first asks for
    // one, so PopupIsShown checks this before it reads IsShown.
    static inline Ref<FakePopup> Latest;

    // Counts as showing the popup. Each call raises Shown, which lets a test tell a new question
    // from the one it has just answered.
    void SetType(PopConfirmType type) override {
        Type = type;
        IsShown = true;
        ++Shown;
    }
    void SetInfo(const std::string& title, const std::string& content) override { Text = title + " | " + content; }
    void EditButtonName(const std::string&, const std::string&) override {}
    void RegistConfirmEvent(const Delegate<>& action) override { _confirm = action; }
    // Drops the handler only if it is still the one given, so a late unregistering cannot remove a
    // handler that was registered after it.
    void UnRegistConfirmEvent(const Delegate<>& action) override {
        if (_confirm == action)
            _confirm = nullptr;
    }
    void RegistCancelEvent(const Delegate<>& action) override { _cancel = action; }
    void UnRegistCancelEvent(const Delegate<>& action) override {
        if (_cancel == action)
            _cancel = nullptr;
    }

    // The popup is marked as hidden and the handler taken out before it runs. A handler may lead
    // straight to the next question, and clearing either afterwards would wipe that one out. It
    // also means that a second Confirm does not run the same handler again.
    void Confirm() {
        IsShown = false;
        if (const auto confirm = std::exchange(_confirm, {}))
            confirm();
    }

    void Cancel() {
        IsShown = false;
        if (const auto cancel = std::exchange(_cancel, {}))
            cancel();
    }

    PopConfirmType Type = PopConfirmType::GeneralSingleBtn;
    std::string Text;
    bool IsShown = false;
    /// By all popups so far.
    static inline int Shown = 0;

private:
    Delegate<> _confirm;
    Delegate<> _cancel;
};

/// Stands in for the bundle-download screen: once the download has reached the whole, it moves the flow on.
class FakeDownloadScreen final : public Component, public IUILoading {
public:
    // Static, so that a test can read it after the screen and its scene are gone.
    static inline float HighestProgress = 0;

    float FadeInTime() const override { return 0; }
    float DelayFadeOutTime() const override { return 0.5f; }
    Event<>& OnStartFadeOutLoadingUI() override { return _fadeOut; }
    void StartScyncProgress() override { _isSyncing = true; }

private:
    // Does nothing until StartScyncProgress has been called and the progress has reached 1. The
    // flag is cleared before the event and the trigger, so the flow is moved on once and not again
    // in each later frame.
    void Update() override {
        HighestProgress = std::max(HighestProgress, CatalogLoadManager::DownloadProgress());
        if (!_isSyncing || CatalogLoadManager::DownloadProgress() < 1)
            return;
        _isSyncing = false;
        _fadeOut();
        GameFlow::Controller()->SetTrigger(GameFlow::IsFinished);
    }

    Event<> _fadeOut;
    bool _isSyncing = false;
};

/// Serves the remote configuration, a content catalogue and the bundles that the packing script made of the shipped
/// content and a starter bundle that holds the template "Crate".
class Boot : public Testing::AppTest {
protected:
    // Packs before each test: the shipped content and the small extra folder go to the script as
    // two content roots and come out as one set of bundles. Publishing must follow the packing, as
    // it serves the folder that the script writes.
    Boot() {
        _extra.Write("catalogue/starter.json", R"({"Crate": {"Path": "bundled/Crate", "Labels": ["FirstBundle"]}})");
        _extra.Write("bundled/Crate.json", R"({"Name": "Crate", "Children": [{"Name": "Lid"}]})");
        _extra.Write("bundles.json", R"({"Starter": ["bundled"]})");
        const std::string command =
            fmt::format("python3 '{}' --content '{}' --content '{}' --out '{}'",
                        (Testing::SourceDir() / "scripts/pack-bundles").string(), Testing::ContentDir().string(),
                        _extra.Path().string(), (_packed.Path() / "bundles").string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        Publish(site);

        // The client asks for its UI scenes by name. A scene is built on the first request and
        // found again on later ones, and the callback runs in both cases, as the flow waits for
        // it. A name other than that of the popup gets the fake download screen.
        LoadUISceneHelper::Install([](const std::string& name, std::function<void(Scene*)> callback) {
            Scene* scene = Scenes::Find(name);
            if (!scene) {
                scene = &Scenes::Create(name);
                SceneObject& root = SceneObject::Create(name);
                root.MoveToScene(*scene);
                if (name == "UI_PopupConfirm")
                    FakePopup::Latest = &root.AddComponent<FakePopup>();
                else
                    root.AddComponent<FakeDownloadScreen>();
            }
            callback(scene);
        });
        // Gives a text for one id only, the one that the download question is checked against; for
        // other ids it has none.
        LocalizeUtility::Install([](int id) -> std::optional<std::string> {
            if (id == 89921015)
                return "Download {0} MB?";
            return std::nullopt;
        });
    }

    // The hooks outlast the fixture unless they are removed. An empty function puts the shipped
    // behaviour back, which one test below also uses to get the real screens.
    ~Boot() override {
        LoadUISceneHelper::Install({});
        LocalizeUtility::Install({});
    }

    // Puts up the bundles, the index and the one configuration file that the index names. Tests
    // call it again to undo what they overwrote with Put, and for a second site, whose addresses
    // differ and so must be written into the files anew. The doubled braces are how fmt writes a
    // single one.
    void Publish(WebSite& target) {
        target.PutFolder("bundles", (_packed.Path() / "bundles").string());
        target.Put("index.json", fmt::format(R"({{"BaseUrl": "{}", "Files": ["main.json"]}})", target.Url("web/")));
        target.Put("web/main.json",
                   fmt::format(R"({{"BundleUrl": "{}", "UseReporter": false}})", target.Url("bundles")));
    }

    // The base class has to be named, because plain Boot means this class here. Without a
    // ConfigUrl the app starts offline.
    void Start() { AppTest::Boot(); }
    void StartOnline(const WebSite& target) {
        options.ConfigUrl = target.Url("index.json");
        Start();
    }

    // Gives an empty text while there is no flow, so a condition that compares it with a state's
    // name is merely false then.
    static std::string FlowState() {
        AnimStateMachine* flow = GameFlow::Controller();
        return flow ? std::string(flow->CurrentState().Name) : std::string();
    }

    /// The logo in game time, then the web's answers at their own pace.
    bool ReachAfterTheLogo(const std::function<bool()>& condition) {
        // The result is not checked here: if the flow never gets this far, the wait that follows
        // fails in its place.
        RunUntil([] { return FlowState() == "WebConfig"; }, 20);
        return WaitUntil(condition, 30);
    }

    static bool PopupIsShown() { return FakePopup::Latest && FakePopup::Latest->IsShown; }
    /// The condition, checked after each question whether to download has been answered yes.
    static std::function<bool()> AcceptingDownloads(std::function<bool()> condition) {
        // Only questions with two buttons are answered, and before the condition is checked. With
        // PopupIsShown as the condition, the download question is hidden again by its Confirm and
        // does not end the wait, while an error popup with one button does.
        return [condition = std::move(condition)] {
            if (PopupIsShown() && FakePopup::Latest->Type == PopConfirmType::GeneralDoubleBtn)
                FakePopup::Latest->Confirm();
            return condition();
        };
    }

    // The folder must exist, as directory_iterator throws when it does not.
    static std::vector<std::string> CachedFiles() {
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(BundleSystem::CacheFolder()))
            names.push_back(file.path().filename().string());
        return names;
    }

    // The address of the starter bundle on the site. The same relative path leads to it below
    // _packed, since the site serves that folder under the same name.
    static constexpr std::string_view kBundle = "bundles/1.0.0/Linux/Starter.bundle";

    WebSite site;

protected:
    TempDir _extra;
    TempDir _packed;
};

// No ConfigUrl is set, so the site of the fixture stands ready and must still get no request at
// all.
TEST_F(Boot, StartsOfflineThroughTheLogoToTheLogin) {
    Start();
    // Amid the logo, which shows in full from 0.4 s to 1.1 s.
    RunSeconds(0.75);
    EXPECT_EQ(FlowState(), "Logo");
    Photograph("boot-logo");
    ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 30)) << FlowState();
    RunSeconds(1);
    Photograph("boot-login");
    EXPECT_EQ(site.TotalRequests(), 0);
    EXPECT_NE(SystemSettingUtility::Config(), nullptr) << "The flow graph's configurations are in force.";
    EXPECT_NE(InputSystemUtility::Config(), nullptr);
    EXPECT_NE(UI::ItemUtility::Config(), nullptr);
}

// A process may run the engine more than once, as a whole run of this binary does: each run puts the configurations,
// tables and data of its own content in force, and the shutdown between them leaves none of the first run's behind.
TEST_F(Boot, ASecondRunInTheSameProcessPutsItsOwnConfigurationsAndDataInForce) {
    using Gameplay::AttributeData::ZQ_UITextSoParser;
    using Gameplay::ZQ::GameData::DataTable;
    for (const int run : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        Start();
        ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 30)) << FlowState();
        // Compares with what the running engine finds in its own content, so a pointer left from
        // the first run would show in the second.
        EXPECT_EQ(UI::ItemUtility::Config(), Resources::Find<UI::ItemConfig>("config/ItemConfig"));
        EXPECT_EQ(SystemSettingUtility::Config(),
                  Resources::Find<SystemSettingConfig>("config/SystemSettingConfig").get());
        EXPECT_EQ(InputSystemUtility::Config(), Resources::Find<InputSystemConfig>("config/InputSystemConfig").get());
        EXPECT_NE(DataTable::Instance(), nullptr);
        EXPECT_EQ(ZQ_UITextSoParser::Instance(),
                  Resources::Find<ZQ_UITextSoParser>("tables/AttributeData/ZQ_UITextSoParser").get());
        Quit();
        // After the shutdown the accessors must give null again.
        EXPECT_EQ(UI::ItemUtility::Config(), nullptr);
        EXPECT_EQ(DataTable::Instance(), nullptr);
        EXPECT_FALSE(ZQ_UITextSoParser::IsLoaded());
    }
}

TEST_F(Boot, AsksBeforeTheFirstDownloadAndThenLoadsAPooledTemplateFromTheBundle) {
    StartOnline(site);
    ASSERT_TRUE(ReachAfterTheLogo(PopupIsShown)) << FlowState();
    EXPECT_EQ(FakePopup::Latest->Type, PopConfirmType::GeneralDoubleBtn);
    // The pattern takes sizes from 0.10 to 1.49 MB, which leaves room for the shipped sounds to
    // change a little.
    EXPECT_THAT(FakePopup::Latest->Text, testing::MatchesRegex(".*Download (0\\.[1-9]|1\\.[0-4])[0-9] MB\\?"))
        << "The shipped sound bundle and the starter bundle come to about a megabyte.";
    FakePopup::Latest->Confirm();
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; })) << FlowState();
    EXPECT_EQ(FakeDownloadScreen::HighestProgress, 1);
    EXPECT_EQ(site.Requests("index.json"), 1);

    SceneObject* crate = nullptr;
    // The instance arrives through the callback some frames later, so the test has to keep the
    // engine running until it is set.
    ResourceFactory::Instance().StartAsyncSpawnInstance<SceneObject>(
        "Crate", "Scene", [&](SceneObject* instance, const ParamArray&) { crate = instance; });
    ASSERT_TRUE(RunUntil([&] { return crate != nullptr; }, 2));
    EXPECT_EQ(crate->Child(0).Name(), "Lid");
    EXPECT_TRUE(SceneObjectManager::IsSpawnedByPool(crate, "Scene"));

    // Both counts are taken before the restart. The site and the static counter live on through
    // Quit, so equal numbers afterwards mean no new download and no new question.
    const int downloads = site.Requests(std::string(kBundle));
    const int shown = FakePopup::Shown;
    Quit();
    Start();
    ASSERT_TRUE(ReachAfterTheLogo([] { return FlowState() == "Login"; })) << FlowState();
    EXPECT_EQ(site.Requests(std::string(kBundle)), downloads) << "The next start downloads nothing.";
    EXPECT_EQ(FakePopup::Shown, shown) << "Nothing is left to ask about.";
}

TEST_F(Boot, DecliningTheFirstDownloadStartsOverAndAsksAgain) {
    StartOnline(site);
    ASSERT_TRUE(ReachAfterTheLogo(PopupIsShown)) << FlowState();
    ASSERT_EQ(FakePopup::Latest->Type, PopConfirmType::GeneralDoubleBtn);
    // Taken before Cancel, because its handler may already bring up the next popup. Waiting for a
    // greater count also keeps the old question from passing for the new one.
    const int shown = FakePopup::Shown;
    FakePopup::Latest->Cancel();
    ASSERT_TRUE(WaitUntil([&] { return FakePopup::Shown > shown; })) << FlowState();
    EXPECT_EQ(FakePopup::Latest->Type, PopConfirmType::GeneralDoubleBtn);
    EXPECT_EQ(site.Requests("index.json"), 2) << "The flow went back to the web configuration.";
    EXPECT_EQ(site.Requests(std::string(kBundle)), 0);
    EXPECT_EQ(FlowState(), "FirstBundleCheck") << "The finish step after the question never ran.";
}

TEST_F(Boot, TheShippedPopupAndDownloadScreenTakeThePlayerThroughTheFirstDownload) {
    // Takes out the fakes that the constructor installed, so that the app brings up its own popup,
    // screen and texts. This has to come before the start.
    LoadUISceneHelper::Install({});
    LocalizeUtility::Install({});
    StartOnline(site);
    ASSERT_TRUE(ReachAfterTheLogo([&] { return ui.CanClick("Confirm"); })) << FlowState();
    RunSeconds(0.5);
    Photograph("boot-first-download-asked");
    EXPECT_TRUE(ui.ShowsText("MB")) << testing::PrintToString(ui.ShownTexts());
    ui.Click("Confirm");
    // On a local site the download may be over before a frame shows its screen, so reaching the
    // login is accepted as well.
    ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("BundleDownloading") || FlowState() == "Login"; })) << FlowState();
    Photograph("boot-first-download");
    ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; })) << FlowState();
    EXPECT_EQ(CatalogLoadManager::DownloadProgress(), 1);
}

TEST_F(Boot, MergesTheStandinsConfigurationDownloadsItsBundlesOnceAndStartsWithoutIt) {
    const TempDir published;
    fs::copy(_packed.Path(), published.Path(), fs::copy_options::recursive);
    // The server's port is not known until it runs, so the files carry {origin}, which it fills in
    // with its own address when it serves them.
    published.Write("index.json", R"({"BaseUrl": "{origin}/web/", "Files": ["main.json", "live.json"]})");
    published.Write("web/main.json", R"({"BundleUrl": "{origin}/bundles", "UseReporter": true})");
    // Names only one setting. The merge must change UseReporter to false and leave the BundleUrl
    // from main.json as it is.
    published.Write("web/live.json", R"({"UseReporter": false})");
    {
        // The server lives as long as this block. Both online starts happen inside it, and the
        // last start comes after it is gone.
        const auto standin = Testing::StandinProcess::ServingWeb(published.Path());
        ASSERT_NE(standin.HttpPort(), 0);
        options.ConfigUrl = standin.Url("index.json");
        Start();
        ASSERT_TRUE(ReachAfterTheLogo(PopupIsShown)) << FlowState();
        // Refers into the configuration of the running app, so it is used only before Quit.
        const auto& merged = WebConfigSetting::Instance()->RuntimeConfig()->WebConfig;
        EXPECT_EQ(merged.BundleUrl, standin.Url("bundles")) << "The files are merged in the order of the index";
        EXPECT_FALSE(merged.UseReporter) << "and the later one wins.";
        FakePopup::Latest->Confirm();
        ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; })) << FlowState();
        EXPECT_EQ(FakeDownloadScreen::HighestProgress, 1);
        SceneObject* crate = nullptr;
        ResourceFactory::Instance().StartAsyncSpawnInstance<SceneObject>(
            "Crate", "Scene", [&](SceneObject* instance, const ParamArray&) { crate = instance; });
        ASSERT_TRUE(RunUntil([&] { return crate != nullptr; }, 2));
        EXPECT_EQ(crate->Child(0).Name(), "Lid");
        const auto template_ = CatalogLoadManager::LoadAssetAsync<Template>("templates/battle/avatars/BaoStreet");
        // The part after # names one clip inside the file before it. The catalogue has to find the
        // whole file's bundle for it.
        const auto clip = CatalogLoadManager::LoadAssetAsync<AnimClip>("models/characters/PipClips#Stun");
        ASSERT_TRUE(RunUntil([&] { return template_->IsDone() && clip->IsDone(); }, 5));
        EXPECT_TRUE(template_->Result()) << "The catalogue finds an asset by its path, as the built-in content does, "
                                         << template_->ErrorMsg();
        EXPECT_TRUE(clip->Result()) << "and a part of one where its whole lies. " << clip->ErrorMsg();
        Quit();

        const int shown = FakePopup::Shown;
        Start();
        ASSERT_TRUE(ReachAfterTheLogo([] { return FlowState() == "Login"; })) << FlowState();
        EXPECT_EQ(FakePopup::Shown, shown) << "The next start has nothing to download.";
        Quit();
    }
    // With the address cleared the app starts offline and does not even try the server that has
    // ended.
    options.ConfigUrl.clear();
    Start();
    ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 30)) << "Offline once the server is gone.";
}

// Each case breaks one thing, waits for the error popup, repairs it and confirms. The flow must
// then reach the login in the same run, without a restart.
TEST_F(Boot, EachFailureEndsInThePopupAndItsConfirmRecoversOnceTheServerIsWell) {
    const std::string bundle(kBundle);
    const std::string tampered = "ZQBUNDLE tampered";
    const std::string catalogue = "bundles/1.0.0/Linux/catalog_1.0.0.json";
    std::string escaping;
    std::string unlabelled;
    {
        std::ifstream file(_packed.Path() / "bundles/1.0.0/Linux/catalog_1.0.0.json");
        escaping.assign(std::istreambuf_iterator<char>(file), {});
        unlabelled = escaping;
        // The length 16 in the replacement below is that of "Starter.bundle" with its two quotes.
        // If the catalogue stopped writing the name this way, the test would end here instead of
        // running the case on an unchanged file.
        const size_t at = escaping.find("\"Starter.bundle\"");
        ASSERT_NE(at, std::string::npos);
        escaping.replace(at, 16, "\"../../../escape.bundle\"");
        // Replaces every occurrence. The search can go on from the same place, because the new
        // text does not contain the label; 13 is the label's length with its quotes.
        for (size_t label = unlabelled.find("\"FirstBundle\""); label != std::string::npos;
             label = unlabelled.find("\"FirstBundle\"", label))
            unlabelled.replace(label, 13, "\"Elsewhere\"");
    }
    // A name, then what breaks the site, then what repairs it. Heal undoes a failure set on an
    // address, whereas content overwritten by Put needs a new Publish. The functions hold
    // references to the texts above and run only inside the loop.
    const std::tuple<const char*, std::function<void()>, std::function<void()>> cases[] = {
        {"an HTTP error", [&] { site.FailWith("web/main.json", 500); }, [&] { site.Heal(); }},
        {"malformed JSON", [&] { site.Put("web/main.json", "{"); }, [&] { Publish(site); }},
        {"a missing catalogue", [&] { site.FailWith(catalogue, 404); }, [&] { site.Heal(); }},
        {"a catalogue name that leads out of the cache", [&] { site.Put(catalogue, escaping); },
         [&] { Publish(site); }},
        // The catalogue loads, but the size of the first download cannot be had from it: the next try must read
        // the catalogue again rather than ask the one it already holds.
        {"a catalogue without the first content's label", [&] { site.Put(catalogue, unlabelled); },
         [&] { Publish(site); }},
        {"a cut download", [&] { site.CutShort(bundle); }, [&] { site.Heal(); }},
        {"a wrong digest", [&] { site.Put(bundle, tampered); }, [&] { Publish(site); }},
    };
    for (const auto& [why, breakage, repair] : cases) {
        SCOPED_TRACE(why);
        // The case before ended with both bundles in the cache. Left there, they would need no
        // download, and the cut or altered bundle would never be asked for.
        fs::remove_all(BundleSystem::CacheFolder());
        breakage();
        StartOnline(site);
        // Some cases fail before the download question and some only after it has been answered.
        // Accepting questions on the way lets one wait serve both.
        ASSERT_TRUE(ReachAfterTheLogo(AcceptingDownloads(PopupIsShown))) << FlowState();
        EXPECT_EQ(FakePopup::Latest->Type, PopConfirmType::GeneralSingleBtn);
        // There are two bundles, and the broken one must not be kept, so at most one file may lie
        // here.
        EXPECT_THAT(CachedFiles(), testing::AllOf(testing::SizeIs(testing::Lt(2)),
                                                  testing::Each(testing::MatchesRegex("[0-9A-F]+\\.bundle"))))
            << "Nothing half-written stays in the cache, only a bundle that arrived whole.";
        // The altered name climbs three folders, so the cache folder and each folder above it up
        // to the root are searched for the file.
        for (fs::path folder = BundleSystem::CacheFolder(); folder.has_relative_path(); folder = folder.parent_path())
            EXPECT_FALSE(fs::exists(folder / "escape.bundle")) << folder;
        TakeErrors();

        // The repair has to come before the confirm, since the confirm is what sets off the next
        // try.
        repair();
        FakePopup::Latest->Confirm();
        ASSERT_TRUE(WaitUntil(AcceptingDownloads([] { return FlowState() == "Login"; }))) << FlowState();
        EXPECT_THAT(CachedFiles(), testing::SizeIs(2)) << "the shipped sound and the starter";
        Quit();
    }
}

TEST_F(Boot, AFailedFirstDownloadTakesItsScreenAwayAndStillAnnouncesItsEnd) {
    // What the screen and the flow stand at when the end is announced.
    std::vector<std::string> ends;
    MessageManager::MarkAsPermanent(MessageEventType::ClientBundleDownlaodEnd);
    // The listener notes the screen and the state at the very moment of the message. Looking only
    // after the wait would be too late, as the flow may have moved on by then.
    const auto listener = MessageManager::AddListener(MessageEventType::ClientBundleDownlaodEnd, [&ends] {
        const bool isShown = Scenes::Find(PreloadBundleLoaderHelper::DownloadScreen) != nullptr;
        ends.push_back(fmt::format("{} {}", isShown ? "shown" : "gone", FlowState()));
    });
    // The catalogue and the question still work; only the starter bundle breaks off partway, so
    // the failure falls in the download step.
    site.CutShort(std::string(kBundle));
    StartOnline(site);
    ASSERT_TRUE(ReachAfterTheLogo(AcceptingDownloads(PopupIsShown))) << FlowState();
    EXPECT_THAT(FakePopup::Latest->Text, HasSubstr("Can't Load Bundle"));
    EXPECT_TRUE(ends.empty()) << "The end waits for the player's confirm.";
    TakeErrors();

    FakePopup::Latest->Confirm();
    ASSERT_TRUE(WaitUntil([&] { return !ends.empty(); })) << FlowState();
    EXPECT_THAT(ends, testing::ElementsAre("gone FirstBundleDownload"))
        << "The screen went without moving the flow on.";
    ASSERT_TRUE(WaitUntil([] { return PopupIsShown(); })) << "Back to the question: " << FlowState();
    EXPECT_EQ(FakePopup::Latest->Type, PopConfirmType::GeneralDoubleBtn);
    // The listener holds a reference to the local list, so it is removed before the list goes.
    MessageManager::TryRemoveListener(MessageEventType::ClientBundleDownlaodEnd, listener);
}

TEST_F(Boot, ASizeQueryThatFailsEndsInThePopupAndItsConfirmStartsOverFromTheWebConfiguration) {
    // A catalogue without the label of the first content: the size of the first download cannot be had.
    const std::string catalogue = "bundles/1.0.0/Linux/catalog_1.0.0.json";
    std::string unlabelled;
    {
        std::ifstream file(_packed.Path() / catalogue);
        unlabelled.assign(std::istreambuf_iterator<char>(file), {});
    }
    for (size_t at = unlabelled.find("\"FirstBundle\""); at != std::string::npos;
         at = unlabelled.find("\"FirstBundle\"", at))
        unlabelled.replace(at, 13, "\"Elsewhere\"");
    // The rest of the catalogue stays valid, so it loads, and the trouble shows only when the size
    // for the label is asked for.
    site.Put(catalogue, unlabelled);

    StartOnline(site);
    ASSERT_TRUE(ReachAfterTheLogo(PopupIsShown)) << "It is not taken for nothing to download: " << FlowState();
    EXPECT_EQ(FakePopup::Latest->Type, PopConfirmType::GeneralSingleBtn);
    EXPECT_THAT(FakePopup::Latest->Text, HasSubstr("Can't Load Bundle"));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("The size of the first download is unknown")));

    // As above, the count marks the popup that is about to be confirmed, so the wait ends only at
    // a later one. The catalogue is still broken, so the flow asks again and does not get to the
    // login.
    const int shown = FakePopup::Shown;
    FakePopup::Latest->Confirm();
    ASSERT_TRUE(WaitUntil([&] { return FakePopup::Shown > shown; })) << FlowState();
    EXPECT_EQ(site.Requests("index.json"), 2) << "The confirm ended the step and the flow began again.";
    EXPECT_NE(FlowState(), "Login");
    TakeErrors();
}

TEST_F(Boot, ARefusedConnectionAndAnUntrustedCertificateEndInThePopup) {
    int port = 0;
    {
        // This site lives only to the end of the block. Its port is then closed, so the address
        // kept in the options leads to a connection that is refused.
        WebSite gone;
        port = gone.Port();
        options.ConfigUrl = gone.Url("index.json");
    }
    Start();
    ASSERT_TRUE(ReachAfterTheLogo(PopupIsShown)) << FlowState();
    EXPECT_THAT(FakePopup::Latest->Text, HasSubstr("[Magic]WebConfig Error | [Magic]Exception"));
    TakeErrors();

    // Takes the same port again, so the address that the running app already holds becomes valid
    // without a restart.
    WebSite back(WebSite::Kind::Plain, port);
    Publish(back);
    FakePopup::Latest->Confirm();
    // Confirms whatever is shown, be it an error or the download question, until the login is
    // reached.
    ASSERT_TRUE(WaitUntil([] {
        if (PopupIsShown())
            FakePopup::Latest->Confirm();
        return FlowState() == "Login";
    })) << FlowState();
    Quit();

    // The app does not trust this site's certificate, so the TLS handshake fails before any HTTP
    // request can be sent and the count stays 0.
    WebSite secure(WebSite::Kind::Secure);
    Publish(secure);
    StartOnline(secure);
    ASSERT_TRUE(ReachAfterTheLogo(PopupIsShown)) << FlowState();
    EXPECT_EQ(secure.Requests("index.json"), 0) << "The exchange ends before any request is made.";
    TakeErrors();
}

// A child process saves without pause until it is killed, and the parent then opens what it left.
// The forks come before Start, so no running engine is copied into a child.
TEST_F(Boot, PreferencesSurviveAKillAtAnyMomentAndADamagedFileIsSetAside) {
    const fs::path file = options.DataDir / "preferences.json";
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t writer = fork();
        if (writer == 0) {
            Preferences& store = Preferences::Get();
            store.Open(file);
            // Never ends by itself, so the child cannot fall through into the rest of the test;
            // only the kill stops it.
            for (int count = 0;; ++count) {
                store.SetInt("Count", count);
                // The long text makes each save take a while, so that a kill can hit the middle of
                // one. Its letter changes with the count, from a to z and round again.
                store.SetString("Filler", std::string(20000, static_cast<char>('a' + count % 26)));
                store.Save();
            }
        }
        // The waits grow from 3 ms in the first round to 25 ms in the twelfth, so the kills fall
        // at different moments.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 2 * round));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up. The waitpid
        // after it makes sure that the child is gone before its file is opened.
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        Preferences& store = Preferences::Get();
        store.Open(file);
        EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
        // The file is there whole or not at all: 20000 characters after some finished save, or an
        // empty text when the kill came before the first one.
        EXPECT_EQ(store.GetString("Filler").size(), fs::exists(file) ? 20000u : 0u);
        // The next child starts as a copy of this process, store included, so the store is closed
        // first and each round opens the file afresh.
        store.Close();
    }
    for (const auto& entry : fs::directory_iterator(options.DataDir))
        EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr(".part-"))) << "No draft is left.";

    // The text breaks off inside a string, so it is not valid JSON. The temporary stream closes at
    // the end of this statement, and the file is complete before the app starts.
    std::ofstream(file) << R"({"Count": 3, "Filler": "cut sh)";
    const Testing::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 30)) << FlowState();
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    EXPECT_THAT(log.Warnings(), testing::Contains(HasSubstr("The preferences are damaged and were set aside")));
    // Count stood undamaged before the break, yet nothing is salvaged from such a file.
    EXPECT_FALSE(Preferences::Get().Has("Count"));
}

} // namespace
} // namespace Dravik::ZQ
