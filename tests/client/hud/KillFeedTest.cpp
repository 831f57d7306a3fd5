/*
 * Sends kills, feed entries and hints through the static calls of the information widgets and
 * checks texts, icons and fades over simulated time. The fixture spawns a root with an
 * InfoManager, a left group that takes its feed lines from a reuse pool, and a top group with one
 * announcement and one hint. The static calls have to find these spawned widgets, so the fixture
 * runs frames before a test begins. Tweens and countdowns end what is shown, so the tests look
 * shortly before and after the durations set in the JSON or in the call.
 */
#include "client/hud/KillFeed.h"

#include "client/assets/AssetsModule.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/hud/HudModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::AttributeData::ZQ_UITextSoParser;

class KillFeedTest : public Testing::HostTest {
protected:
    KillFeedTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        Engine::RegisterUI(Types());
        Engine::RegisterAudio(Types());
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        Engine::StartAudio(Engine::AudioOutput::Silent);
        // The IDs are the TitleKeys used in the top group's config below. An announcement puts the
        // killer's name before the text, as in "P1 First Blood".
        WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": 11, "TextEN": "First Blood"}, {"ID": 12, "TextEN": "Double Kill"},
            {"ID": 13, "TextEN": "Triple Kill"}, {"ID": 14, "TextEN": "On A Streak"}]})");
        // Rows and cached texts are static and can outlast a test, so the old ones go before the
        // new file is read.
        ZQ_UITextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        // Each line and each announcement opens in 0.5 s, then closes in 0.5 s.
        const std::string tweens = R"("Tween": [{"Id": "Open", "Property": "Alpha", "From": 0, "To": 1, "Duration": 0.5,
                                                 "OnComplete": {"RestartById": "Close"}},
                                                {"Id": "Close", "Property": "Alpha", "From": 1, "To": 0, "Duration": 0.5}],
                                      "CanvasGroup": 1)";
        // The title lists are read at the kill count itself, starting from 0: a double kill takes
        // entry 2 with key 12, a triple entry 3 with key 13, and a streak gets its title from
        // entry 3 on. Entries with key 0 announce nothing. The inactive "Line" is the pool's
        // pattern, and the lines in use are placed under "Lines".
        root = &Spawn(R"({"Name": "Info", "Canvas": {}, "InfoManager": {"LeftInfoGroup": "Left", "TopInfoGroup": "Top"},
          "Children": [
            {"Name": "Left", "LeftInfoGroup": {"ReusePool": "Left"},
             "ObjectReusePool": {"Parent": "Left/Lines", "Base": "Left/Line"},
             "Children": [{"Name": "Lines"},
                {"Name": "Line", "Active": false, "KillLogItem": {"SourceName": "Left/Line/Killer", "TargetName": "Left/Line/Victim",
                                                                  "InfoIcon": "Left/Line/Icon", "ItemTween": "Left/Line"}, )" +
                      tweens + R"(,
                 "Children": [{"Name": "Killer", "Text": {}}, {"Name": "Icon", "AtlasImage": {"Sprite": "kit/Star", "Atlas": "kills"}},
                              {"Name": "Victim", "Text": {}}]}]},
            {"Name": "Top", "TopInfoGroup": {"KillAnnounceItem": "Top/Announce", "HintInfoText": "Top/Hint",
               "KillAnnounceConfig": {"FirstKillTitle": {"TitleKey": 11},
                 "ContinueKillTitle": [{"TitleKey": 0}, {"TitleKey": 0}, {"TitleKey": 0},
                                       {"TitleKey": 14, "PlayerNameColor": "#ff8000"}],
                 "MultipleKillTitle": [{"TitleKey": 0}, {"TitleKey": 0}, {"TitleKey": 12}, {"TitleKey": 13}]}},
             "Children": [
                {"Name": "Announce", "Active": false, "KillAnnounceItem": {"SourceName": "Top/Announce/Text", "ItemTween": "Top/Announce"}, )" +
                      tweens + R"(,
                 "Children": [{"Name": "Text", "Text": {}}]},
                {"Name": "Hint", "Active": false, "Text": {}}]}]})");
        RunFrames();
        top = root->FindChild("Top")->GetComponent<TopInfoGroup>();
        manager = root->GetComponent<InfoManager>();
    }
    ~KillFeedTest() override { UI::LocalizeUtility::ResetCache(); }

    // The streak is whatever the test passes in. How many kills fell close together is not set
    // here, so the order of the calls and the time between them decide on a multiple kill.
    static KillAnnounceInfo Kill(int32_t killer, int32_t streak) {
        KillAnnounceInfo info;
        info.KillerIndex = killer;
        info.KillerName = "P" + std::to_string(killer);
        info.VictimIndex = 9;
        info.ContinuousKill = streak;
        return info;
    }
    /// The texts that the announcement showed, once each, frame by frame for the given time.
    std::vector<std::string> Announced(double seconds) const {
        // Calling this moves time on, which counts towards later expectations. A text is noted
        // only while the announcement is active and differs from the last one noted, so the same
        // text shown twice in a row appears once.
        std::vector<std::string> seen;
        auto* announce = root->FindChild("Top/Announce");
        for (double t = 0; t < seconds; t += kFrameSeconds) {
            RunFrames();
            const std::string& text = announce->FindChild("Text")->GetComponent<Engine::Text>()->Value();
            if (announce->IsActiveSelf() && (seen.empty() || seen.back() != text))
                seen.push_back(text);
        }
        return seen;
    }
    // Finished lines stay in the pool's parent as inactive children, so the active ones are
    // counted and not the children.
    int ShownLines() const {
        auto* lines = root->FindChild("Left/Lines");
        int shown = 0;
        for (int i = 0; i < lines->ChildCount(); ++i)
            shown += lines->Child(i).IsActiveSelf() ? 1 : 0;
        return shown;
    }
    Engine::SceneObject* Hint() const { return root->FindChild("Top/Hint"); }

    Engine::SceneObject* root = nullptr;
    TopInfoGroup* top = nullptr;
    InfoManager* manager = nullptr;
};

TEST_F(KillFeedTest, ABurstOfKillsShowsOnlyItsHighestMultipleKillAndTheWindowEnds) {
    // No frame runs between these four calls, so all of them arrive before anything is shown.
    // Player 2's first kill finds key 0, the second key 12 and the third key 13, and only the last
    // is left to follow the first blood.
    InfoManager::PlayKillAnnounce(Kill(1, 1));
    for (int kill = 1; kill <= 3; ++kill)
        InfoManager::PlayKillAnnounce(Kill(2, kill));
    EXPECT_THAT(Announced(3), testing::ElementsAre("P1 First Blood", "P2 Triple Kill"))
        << "the first kill announces no streak; the double kill gives way to the triple";

    RunSeconds(31);
    // A streak of 4 is past the list's end and is held to entry 3, key 14. The 1.5 s that follow
    // cover the whole second of one showing.
    InfoManager::PlayKillAnnounce(Kill(2, 4));
    EXPECT_THAT(Announced(1.5), testing::ElementsAre("P2 On A Streak")) << "the window has passed: no multiple kill";

    // A killer index of -1 stands for a death that no player caused, and it must bring up no
    // announcement.
    KillAnnounceInfo arena = Kill(-1, 0);
    InfoManager::PlayKillAnnounce(arena);
    EXPECT_TRUE(Announced(1.5).empty());
}

TEST_F(KillFeedTest, TitleListsAreReadAtTheCountHeldToTheListAndStreakColoursDefaultToMagenta) {
    KillAnnounceConfig& config = top->Config();
    const struct {
        // With four entries, 7 is held to 3 and -2 to 0, while 3 and 0 are read as they are.
        int32_t index;
        int32_t key;
    } cases[] = {{7, 14}, {3, 14}, {0, 0}, {-2, 0}};
    for (const auto& [index, key] : cases) {
        ASSERT_NE(config.GetContinueKillData(index), nullptr);
        EXPECT_EQ(config.GetContinueKillData(index)->TitleKey, key) << index;
    }
    EXPECT_EQ(manager->GetContinueKillPlayerNameColor(5), *Engine::Color::Parse("#ff8000"));
    // Config() hands out the group's own config, so emptying the list here also changes what the
    // manager finds. No entry is left to hold the index to, hence the null and the default colour.
    config.ContinueKillTitle.clear();
    EXPECT_EQ(config.GetContinueKillData(1), nullptr);
    EXPECT_EQ(manager->GetContinueKillPlayerNameColor(5), Engine::Color(1, 0, 1, 1));
    // A manager without a top group has no config to ask and must still give the default colour.
    Engine::SceneObject& bare = Spawn(R"({"InfoManager": {}})");
    RunFrames();
    EXPECT_EQ(bare.GetComponent<InfoManager>()->GetContinueKillPlayerNameColor(3), Engine::Color(1, 0, 1, 1));
}

TEST_F(KillFeedTest, EachKillGetsItsOwnFeedLineUntilItsCloseTweenEndsWithTheBlowsIconOnlyWhenItHasOne) {
    // The ring's kill has no picture of its blow, a trap's names one that the atlas lacks, a fighter's has its own.
    InfoManager::PlayKillLog({"Chaos", "", "P3"});
    InfoManager::PlayKillLog({"Trap", "icon_trap", "P6"});
    InfoManager::PlayKillLog({"P1", "kill_brawler", "P4"});
    EXPECT_EQ(ShownLines(), 3);
    const auto line = [this](int index) { return &root->FindChild("Left/Lines")->Child(index); };
    const auto icon = [&](int index) { return line(index)->FindChild("Icon"); };
    EXPECT_EQ(line(0)->FindChild("Killer")->GetComponent<Engine::Text>()->Value(), "Chaos");
    EXPECT_FALSE(icon(0)->IsActiveSelf()) << "no empty square between the names";
    EXPECT_FALSE(icon(1)->IsActiveSelf());
    ASSERT_TRUE(icon(2)->IsActiveSelf());
    EXPECT_NE(icon(2)->GetComponent<UI::AtlasImage>()->OverrideSprite(), nullptr);
    // A line lasts 1 s: at 0.8 s all three are still closing, and at 1.2 s they are gone.
    RunSeconds(0.8);
    EXPECT_EQ(ShownLines(), 3);
    RunSeconds(0.4);
    EXPECT_EQ(ShownLines(), 0);
    // This kill takes over the first line, whose icon was switched off for the ring. The icon has
    // to be switched on again, or the line would keep the state of its former kill.
    InfoManager::PlayKillLog({"P2", "kill_brawler", "P5"});
    EXPECT_EQ(ShownLines(), 1);
    EXPECT_EQ(root->FindChild("Left/Lines")->ChildCount(), 3) << "lines are reused";
    EXPECT_TRUE(icon(0)->IsActiveSelf()) << "the ring's line, reused for a blow, shows the blow's icon";
    EXPECT_NE(icon(0)->GetComponent<UI::AtlasImage>()->OverrideSprite(), nullptr);
}

TEST_F(KillFeedTest, ANewHintReplacesTheShownOneAndUndoesItsFade) {
    auto* text = Hint()->GetComponent<Engine::Text>();
    TopInfoGroup::SendHintInfo("Ring closing", 1);
    EXPECT_TRUE(Hint()->IsActiveSelf());
    RunSeconds(0.8);
    TopInfoGroup::SendHintInfo("Trap ahead", 1);
    EXPECT_EQ(text->Value(), "Trap ahead");
    // 1.6 s have passed since the first hint but only 0.8 s since the second, so full alpha shows
    // that the countdown began anew.
    RunSeconds(0.8);
    EXPECT_EQ(text->Alpha(), 1) << "the second hint's time started again";
    // Now 1.25 s after the second hint, past its one second and inside the fade.
    RunSeconds(0.45);
    EXPECT_LT(text->Alpha(), 1) << "fading";
    TopInfoGroup::SendHintInfo("Ring closing", 1);
    EXPECT_EQ(text->Alpha(), 1);
    RunSeconds(0.9);
    EXPECT_TRUE(Hint()->IsActiveSelf());
    // 1.7 s after the last hint both its second and the fade are over.
    RunSeconds(0.8);
    EXPECT_FALSE(Hint()->IsActiveSelf());
    // The same text object serves each hint, so its alpha has to be back at 1 once it is hidden,
    // or the next hint would start faded.
    EXPECT_EQ(text->Alpha(), 1) << "ready for the next hint";
}

TEST_F(KillFeedTest, AHintSentWhileTheGroupIsHiddenDoesNotStayUpOnceItIsShown) {
    root->FindChild("Top")->SetActive(false);
    // The call arrives while the group is inactive. If it switched the hint on regardless, the
    // text would come up together with the group, which the check right after SetActive(true)
    // rules out.
    TopInfoGroup::SendHintInfo("Ring closing", 1);
    root->FindChild("Top")->SetActive(true);
    EXPECT_FALSE(Hint()->IsActiveSelf());

    TopInfoGroup::SendHintInfo("Trap ahead", 1);
    EXPECT_TRUE(Hint()->IsActiveSelf());
    // Two seconds are enough for the hint's one second and its fade.
    RunSeconds(2);
    EXPECT_FALSE(Hint()->IsActiveSelf()) << "the next hint counts down and fades as usual";
}

} // namespace
} // namespace Dravik::ZQ
