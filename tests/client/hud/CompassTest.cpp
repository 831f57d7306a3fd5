#include "client/hud/Compass.h"

#include "client/assets/AssetsModule.h"
#include "client/battlescreen/HudKeys.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/hud/HudModule.h"
#include "client/hud/KillFeed.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::AttributeData::ZQ_UITextSoParser;

class CompassTest : public Testing::HostTest {
protected:
    CompassTest() {
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        UI::RegisterUIFramework(Types());
        RegisterHud(Types());
        hints = MessageManager::AddListener(
            TopInfoGroup::HintInfoKey,
            [this](const std::string& text, const float& seconds) { shown.emplace_back(text, seconds); });
    }
    ~CompassTest() override { MessageManager::TryRemoveListener(TopInfoGroup::HintInfoKey, hints); }

    std::vector<std::pair<std::string, float>> shown;
    MessageKey<std::string, float>::Handler hints;
};

TEST_F(CompassTest, TheStripScrollsAQuarterOfItsWidthPerQuarterTurnAndWrapsRound) {
    // Four items of 100 make a strip of 400 that stands for 360 degrees, seen through a view 200 wide.
    Engine::SceneObject& compass =
        Spawn(R"({"Name": "Compass", "Canvas": {}, "Children": [{"Name": "Strip", "Rect": [200, 40],
        "CompassGroup": {"CompassItems": ["Strip/N", "Strip/E", "Strip/S", "Strip/W"]},
        "Children": [{"Name": "N", "Rect": [100, 40], "CompassItem": {}}, {"Name": "E", "Rect": [100, 40], "CompassItem": {}},
                     {"Name": "S", "Rect": [100, 40], "CompassItem": {}}, {"Name": "W", "Rect": [100, 40], "CompassItem": {}}]}]})");
    RunFrames();
    const auto layout = [&] {
        std::vector<float> xs;
        for (const char* name : {"Strip/N", "Strip/E", "Strip/S", "Strip/W"})
            xs.push_back(compass.FindChild(name)->LocalPosition().x);
        return xs;
    };
    const struct {
        float yaw;
        std::vector<float> xs;
    } cases[] = {
        {0, {0, 100, -200, -100}},   // N at the centre; S would start right of the view and wraps left
        {90, {-100, 0, 100, -200}},  // a quarter turn moves the strip left by a quarter
        {360, {0, 100, -200, -100}}, // a whole turn is no turn
        {-90, {100, -200, -100, 0}}, // a negative yaw moves it right
    };
    for (const auto& [yaw, xs] : cases) {
        SCOPED_TRACE(yaw);
        CompassGroup::SetAngle(yaw);
        EXPECT_EQ(layout(), xs);
    }
    CompassGroup::SetAngle(0);
    EXPECT_TRUE(compass.FindChild("Strip/N")->IsActiveSelf());
    EXPECT_TRUE(compass.FindChild("Strip/W")->IsActiveSelf()) << "ends at the centre, so part of it is seen";
    EXPECT_FALSE(compass.FindChild("Strip/S")->IsActiveSelf()) << "lies wholly outside the view";
}

TEST_F(CompassTest, TheRingHintsCountTheShrinkDownAndWarnWhenTheRingHasTheNoticesTimeLeft) {
    WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
        {"ID": 7001, "TextEN": "The ring closes in {0} s"}, {"ID": 7002, "TextEN": "Closing in over {0} s"}]})");
    ZQ_UITextSoParser::Unload();
    UI::LocalizeUtility::LoadTables();
    UI::LocalizeUtility::ResetCache();
    UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
    Engine::SceneObject& hint = Spawn(
        R"({"RingHintInfo": {"NoticeSecond": 20, "NoticeShowSecond": 1.5, "NoticeKey": 7001, "StartKey": 7002}})");
    RunFrames();
    const auto shrink = [](int32_t framesLeft) {
        MessageManager::Broadcast(HudKeys::RingCountdownKey, true, framesLeft);
    };
    const auto countdown = [](int32_t framesLeft) {
        MessageManager::Broadcast(HudKeys::RingCountdownKey, false, framesLeft);
    };
    shrink(199);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, "Closing in over 10 s") << "the shrink's hint says how long the shrink takes";
    EXPECT_FLOAT_EQ(shown[0].second, 9.95f) << "and stays for the whole of it";
    // It counts the shrink down by the battle's frames, a second at a time, each time for what is left of the shrink;
    // a battle that stands still keeps the count where it is.
    RunSeconds(12);
    shrink(199);
    EXPECT_EQ(shown.size(), 1U);
    for (int32_t left = 198; left >= 0; --left)
        shrink(left);
    countdown(900);
    ASSERT_EQ(shown.size(), 10U);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, fmt::format("Closing in over {} s", 10 - i));
        EXPECT_NEAR(shown[i].second, i == 0 ? 9.95f : 10.0f - static_cast<float>(i), 0.05f) << i;
    }
    // A jump into a shrink shows its count at once; a jump out of it takes the count away.
    shown.clear();
    shrink(130);
    countdown(700);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0].first, "Closing in over 7 s");
    EXPECT_EQ(shown[1], (std::pair<std::string, float>("", 0)));

    // The notice waits on the ring's countdown, not on the clock: however long a battle stands still (a paused
    // replay), it comes on the first frame with less than 20 s left, when the minimap too reads "20 s".
    shown.clear();
    countdown(799);
    RunSeconds(41);
    EXPECT_TRUE(shown.empty()) << "the battle stood at 40 s before the shrink";
    for (const int32_t left : {798, 600, 401, 400})
        countdown(left);
    EXPECT_TRUE(shown.empty()) << "20 s are still left at 400 frames";
    countdown(399);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, "The ring closes in 20 s");
    EXPECT_EQ(shown[0].second, 1.5f);
    countdown(398);
    countdown(-1); // the shrink
    EXPECT_EQ(shown.size(), 1U) << "once for each wait";

    const struct {
        const char* what;
        std::vector<int32_t> countdowns;
        size_t notices;
    } waits[] = {
        {"a wait of 15 s is shorter than the notice", {300, 299, 200}, 0},
        {"a jump over the notice shows none", {900, 100}, 0},
        {"a jump back before it gives it again", {900, 100, 500, 397}, 1},
        {"a fast replay steps several frames at once", {402, 393}, 1},
        {"no shrink coming", {-1, -1}, 0},
    };
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait.what);
        shown.clear();
        countdown(-1);
        for (const int32_t left : wait.countdowns)
            countdown(left);
        EXPECT_EQ(shown.size(), wait.notices);
    }

    // The notice says the authored number as it stands.
    hint.DestroyNow();
    shown.clear();
    Engine::SceneObject& half =
        Spawn(R"({"RingHintInfo": {"NoticeSecond": 12.5, "NoticeShowSecond": 1.5, "NoticeKey": 7001}})");
    RunFrames();
    for (const int32_t left : {300, 251, 250, 249})
        countdown(left);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, "The ring closes in 12.5 s");
    half.DestroyNow();
    shown.clear();
    countdown(600);
    countdown(399);
    EXPECT_TRUE(shown.empty()) << "the battle screen is gone";
}

} // namespace
} // namespace Dravik::ZQ
