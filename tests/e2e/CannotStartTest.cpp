#include "app/FailureNotice.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/SystemAlert.h"
#include "engine/ui/text/Font.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

namespace Dravik::ZQ {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A game whose content is damaged, as a player's copy may be: the player reads why it cannot go on, and the run
/// ends with the failure, which the program turns into its exit status.
class CannotStart : public Testing::AppTest {
protected:
    CannotStart() {
        options.Language = "en";
        Engine::SystemAlert::Replace([this](const std::string& title, const std::string& text) {
            ++boxes;
            boxText = title + "\n" + text;
        });
    }
    ~CannotStart() override { Engine::SystemAlert::Replace({}); }

    static std::string Shipped(const std::string& file) {
        std::ifstream stream(Testing::ContentDir() / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    static UI::UIPopupConfirm* Popup() {
        UI::UIPopupConfirm* popup = Engine::Scenes::FindComponent<UI::UIPopupConfirm>();
        return popup && !popup->Info().first.empty() ? popup : nullptr;
    }

    int boxes = 0;
    std::string boxText;
};

TEST_F(CannotStart, DamagedDesignDataIsToldInThePopupWhoseConfirmEndsTheRun) {
    struct Case {
        const char* Why;
        std::string File;
        std::string Text;
        const char* Told;
    };
    const std::string bounty = Shipped("gamedata/buffs/Bounty.json");
    const std::string burn = Shipped("gamedata/buffs/Burn.json");
    const std::string crowned = Shipped("gamedata/buffs/Crowned.json");
    const Case cases[] = {
        {"a text where a number belongs", "gamedata/buffs/Bounty.json",
         std::string(bounty).replace(bounty.find("\"MaxStack\": 1"), 13, "\"MaxStack\": \"one\""),
         "gamedata/buffs/Bounty.json: MaxStack"},
        {"an id given as a word", "gamedata/buffs/Burn.json",
         std::string(burn).replace(burn.find("\"BuffID\": 15"), 12, "\"BuffID\": \"burn\""),
         "gamedata/buffs/Burn.json: BuffID"},
        {"a file cut in half", "gamedata/buffs/Crowned.json", crowned.substr(0, crowned.size() / 2),
         "gamedata/buffs/Crowned.json"},
    };
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        WriteContent(c.File, c.Text);
        Boot();
        ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 60)) << FlowState();
        RunFrames(30);
        Photograph("cannot-start-" + std::to_string(++shot));
        // A later state loading over the popup would take it away.
        ASSERT_NE(Popup(), nullptr) << "the popup is gone: " << FlowState();
        const auto [title, message] = Popup()->Info();
        EXPECT_EQ(title, "The game cannot go on");
        EXPECT_THAT(message, HasSubstr("The game has to close: "));
        EXPECT_THAT(message, HasSubstr(c.Told));
        EXPECT_FALSE(Engine::FrameLoop::IsQuitRequested()) << "not before the player has read it";

        ui.Click("OK");
        RunFrames(2);
        EXPECT_TRUE(Engine::FrameLoop::IsQuitRequested());
        ASSERT_TRUE(FailureNotice::Reason().has_value());
        EXPECT_THAT(*FailureNotice::Reason(), HasSubstr(c.Told));
        EXPECT_EQ(boxes, 0);
        EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("The scene change was abandoned")));
        Quit();
        WriteContent(c.File, Shipped(c.File));
    }
}

// A file that the training needs is gone from the player's copy or damaged: the training does not start in an empty
// world, without its fighter or in silence, the popup names what is at fault and what asked for it, and its confirm
// ends the run. The arena's scene names its mesh and texture; the fighter's model is asked for once the battle has
// begun; a sound of the battle's bank takes the whole bank with it. A design table missing from the game data's loading
// stops the flow there, so that the training's scenes do not load over the popup and play on without it.
TEST_F(CannotStart, AMissingOrDamagedFileIsToldInThePopupNamingIt) {
    struct Case {
        const char* File;
        // Written in the file's place; none removes it.
        std::optional<std::string> Text;
        const char* Told;
        const char* Asker;
    };
    const std::string hit = Shipped("audio/sfx/hit.ogg");
    const std::string music = Shipped("audio/music/battle.ogg");
    const Case cases[] = {
        {"models/maps/Arena.glb", std::nullopt, "\"models/maps/Arena\"", "scenes/Arena"},
        {"sprites/rails/RailStripes.png", std::nullopt, "\"sprites/rails/RailStripes\"", "scenes/Arena"},
        {"templates/battle/avatars/BaoStreet.json", std::nullopt,
         "templates/battle/avatars/BaoStreet: there is no such", "templates/battle/avatars/BaoStreet"},
        {"models/characters/TockTin.glb", std::nullopt, "\"models/characters/TockTin\"",
         "templates/battle/avatars/TockTin"},
        {"tables/AttributeData/ZQ_CharacterSoParser.json", std::nullopt, "ZQ_CharacterSoParser",
         "ZQ_CharacterSoParser"},
        {"audio/music/battle.ogg", std::nullopt, "there is no SoundClip \"audio/music/battle\"", "Banks/Battle"},
        {"audio/sfx/hit.ogg", hit.substr(0, hit.size() / 2), "audio/sfx/hit.ogg: Not a sound file", "Banks/Battle"},
        {"audio/sfx/hit.ogg", "", "audio/sfx/hit.ogg: Not a sound file", "Banks/Battle"},
        {"audio/music/battle.ogg", music.substr(0, music.size() / 2), "audio/music/battle.ogg: The sound is cut short",
         "Banks/Battle"},
    };
    options.IsTraining = true;
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Testing::TempDir content;
        fs::copy(Testing::ContentDir(), content.Path(), fs::copy_options::recursive);
        if (c.Text)
            std::ofstream(content.Path() / c.File, std::ios::binary | std::ios::trunc) << *c.Text;
        else
            ASSERT_TRUE(fs::remove(content.Path() / c.File));
        options.ContentDir = content.Path();
        Boot();
        ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 60)) << FlowState();
        RunFrames(30);
        Photograph("cannot-start-missing-" + std::to_string(++shot));
        // A later state loading over the popup would take it away.
        ASSERT_NE(Popup(), nullptr) << "the popup is gone: " << FlowState();
        const auto [title, message] = Popup()->Info();
        EXPECT_EQ(title, "The game cannot go on");
        EXPECT_THAT(message, HasSubstr(c.Asker));
        EXPECT_THAT(message, HasSubstr(c.Told));
        EXPECT_FALSE(Engine::FrameLoop::IsQuitRequested()) << "not before the player has read it";
        ui.Click("OK");
        RunFrames(2);
        EXPECT_TRUE(Engine::FrameLoop::IsQuitRequested());
        EXPECT_EQ(boxes, 0);
        ASSERT_TRUE(FailureNotice::Reason().has_value());
        EXPECT_THAT(*FailureNotice::Reason(), HasSubstr(c.Told));
        TakeErrors();
        Quit();
    }
}

TEST_F(CannotStart, WhereThePopupCannotBeHadTheSystemsBoxTellsAndTheRunEnds) {
    const std::string bounty = Shipped("gamedata/buffs/Bounty.json");
    WriteContent("gamedata/buffs/Bounty.json", bounty.substr(0, bounty.size() / 2));
    const std::string popup = Shipped("ui/UI_PopupConfirm.json");
    WriteContent("ui/UI_PopupConfirm.json", popup.substr(0, popup.size() / 2));
    Boot();
    ASSERT_TRUE(RunUntil([] { return Engine::FrameLoop::IsQuitRequested(); }, 60)) << FlowState();
    EXPECT_EQ(boxes, 1);
    EXPECT_THAT(boxText, HasSubstr("The game cannot go on\nThe game has to close: gamedata/buffs/Bounty.json"));
    EXPECT_TRUE(FailureNotice::Reason().has_value());
    TakeErrors();
}

// The flow graph, the configurations and the texts are read as the application starts, before there is anything to
// draw with.
TEST_F(CannotStart, ABrokenFlowOrConfigurationIsToldInTheSystemsBox) {
    Testing::TempDir content;
    fs::copy(Testing::ContentDir(), content.Path(), fs::copy_options::recursive);
    options.ContentDir = content.Path();
    const std::string flow = Shipped("config/GameFlow.json");
    std::string site = Shipped("config/WebConfigSetting.json");
    site.replace(site.find("[\"127.0.0.1:13200\"]"), 19, "[13200]");
    const std::string texts = Shipped("tables/AttributeData/ZQ_UITextSoParser.json");
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"config/GameFlow.json", flow.substr(0, flow.size() / 2), "config/GameFlow.json: parse error"},
        {"config/WebConfigSetting.json", site, "GatewayAddress[0]: expected a text"},
        {"tables/AttributeData/ZQ_UITextSoParser.json", texts.substr(0, texts.size() / 2),
         "ZQ_UITextSoParser.json: parse error"},
    };
    for (const auto& [file, text, told] : cases) {
        SCOPED_TRACE(file);
        std::ofstream(content.Path() / file, std::ios::binary | std::ios::trunc) << text;
        boxes = 0;
        EXPECT_ANY_THROW(Boot());
        EXPECT_EQ(boxes, 1);
        EXPECT_THAT(boxText, HasSubstr(told));
        ASSERT_TRUE(FailureNotice::Reason().has_value());
        EXPECT_THAT(*FailureNotice::Reason(), HasSubstr(told));
        std::ofstream(content.Path() / file, std::ios::binary | std::ios::trunc) << Shipped(file);
        TakeErrors();
    }
}

// The font that every text is drawn in is missing, empty or cut short: the game would open with no word on its screens,
// so the system's box, which draws with fonts of its own, names the file, and the run ends before the window is used.
TEST_F(CannotStart, AMissingEmptyOrCutFontIsToldInTheSystemsBox) {
    std::ifstream stream(Engine::Font::DefaultFile(), std::ios::binary);
    const std::string font{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    ASSERT_GT(font.size(), 1000u);
    Testing::TempDir fonts;
    const std::tuple<const char*, fs::path, std::optional<std::string>, const char*> cases[] = {
        {"missing", fonts.Path() / "missing.ttc", std::nullopt, "the font is missing"},
        {"empty", fonts.Path() / "empty.ttc", "", "cannot load the font, which is damaged"},
        {"cut in half", fonts.Path() / "half.ttc", font.substr(0, font.size() / 2), "cannot load the font"},
        // Its directory whole, it opens, and would draw nothing.
        {"cut near its end", fonts.Path() / "cut.ttc", font.substr(0, font.size() - font.size() / 10),
         "the font is cut short"},
    };
    for (const auto& [why, file, text, told] : cases) {
        SCOPED_TRACE(why);
        if (text)
            std::ofstream(file, std::ios::binary) << *text;
        Engine::Font::UseDefaultFile(file);
        boxes = 0;
        EXPECT_ANY_THROW(Boot());
        Engine::Font::UseDefaultFile({});
        EXPECT_EQ(boxes, 1);
        EXPECT_THAT(boxText, HasSubstr("The game cannot go on\nThe game has to close: " + file.string() + ": " + told));
        ASSERT_TRUE(FailureNotice::Reason().has_value());
        EXPECT_THAT(*FailureNotice::Reason(), HasSubstr(file.string()));
        TakeErrors();
    }
}

// An allocation that fails, as under a small limit of the process's memory, on whatever thread it happens, is told as
// any failure that ends the game: a reserve keeps the game able to draw the popup.
TEST_F(CannotStart, AFailedAllocationIsToldInThePopup) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
    std::thread([] {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The sanitizers' allocators end the process on a failed allocation without calling the new-handler: call it
        // as the standard allocator does when an allocation fails.
        const std::new_handler handler = std::get_new_handler();
        ASSERT_NE(handler, nullptr);
        handler();
#else
        volatile size_t impossible = size_t{1} << 46;
        EXPECT_THROW(static_cast<void>(::operator new(impossible)), std::bad_alloc);
#endif
    }).join();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 10)) << FlowState();
    RunFrames(10);
    Photograph("cannot-start-out-of-memory");
    const auto [title, message] = Popup()->Info();
    EXPECT_EQ(title, "The game cannot go on");
    EXPECT_THAT(message, HasSubstr("The game has to close: the device has run out of memory."));
    ui.Click("OK");
    RunFrames(2);
    EXPECT_TRUE(Engine::FrameLoop::IsQuitRequested());
    EXPECT_EQ(boxes, 0);
    Quit();
}

} // namespace
} // namespace Dravik::ZQ
