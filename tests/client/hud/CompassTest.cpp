#include "client/hud/Compass.h"

#include "client/assets/AssetsModule.h"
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
using State = GameCore::RingEvent::RingState;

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

TEST_F(CompassTest, TheRingHintsCountTheShrinkDownAndWarnAFixedTimeBeforeTheNextAndDieWithTheirBattle) {
    WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
        {"ID": 7001, "TextEN": "The ring closes in {0} s"}, {"ID": 7002, "TextEN": "Closing in over {0} s"}]})");
    ZQ_UITextSoParser::Unload();
    UI::LocalizeUtility::LoadTables();
    UI::LocalizeUtility::ResetCache();
    UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
    Engine::SceneObject& hint = Spawn(
        R"({"RingHintInfo": {"NoticeSecond": 20, "NoticeShowSecond": 1.5, "NoticeKey": 7001, "StartKey": 7002}})");
    RunFrames();
    RingHintInfo::UpdateRingState(State::Start, 199);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, "Closing in over 10 s") << "the start hint says how long the shrink takes";
    EXPECT_FLOAT_EQ(shown[0].second, 9.95f) << "and stays for the whole of it";
    // It counts the shrink down, a second at a time, each time for what is left of the shrink.
    RunSeconds(10);
    ASSERT_EQ(shown.size(), 10U);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, fmt::format("Closing in over {} s", 10 - i));
        EXPECT_NEAR(shown[i].second, i == 0 ? 9.95f : 10.0f - static_cast<float>(i), 0.05f) << i;
    }

    shown.clear();
    RingHintInfo::UpdateRingState(State::End, 300);
    RingHintInfo::UpdateRingState(State::Shrink, 300);
    RunSeconds(20);
    EXPECT_TRUE(shown.empty()) << "a wait of 15 s is shorter than the notice";

    RingHintInfo::UpdateRingState(State::End, 1200);
    RunSeconds(39.9);
    EXPECT_TRUE(shown.empty());
    RunSeconds(0.2);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, "The ring closes in 20 s");
    EXPECT_EQ(shown[0].second, 1.5f);

    // The notice says the authored number as it stands.
    shown.clear();
    Engine::SceneObject& half =
        Spawn(R"({"RingHintInfo": {"NoticeSecond": 12.5, "NoticeShowSecond": 1.5, "NoticeKey": 7001}})");
    RunFrames();
    RingHintInfo::UpdateRingState(State::End, 300); // too close for the other notice of 20 s
    RunSeconds(3);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].first, "The ring closes in 12.5 s");
    half.DestroyNow();

    shown.clear();
    RingHintInfo::UpdateRingState(State::End, 1200);
    hint.DestroyNow();
    RunSeconds(41);
    EXPECT_TRUE(shown.empty()) << "the battle that scheduled it is over";
}

} // namespace
} // namespace Dravik::ZQ
