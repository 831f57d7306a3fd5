/*
 * Choices of preset and character are run against loaded game data and checked in three places:
 * the lobby's current ids, the stored preferences and the character ids sent to the party. The
 * daily time windows of stages are tested apart from the lobby, with fixed times of one day.
 */
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/gamedata/DataController.h"
#include "client/meta/lobby/StageTimeLimitConfig.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "foundation/time/ManualClock.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

class ZQLobbySystemTest : public Testing::HostTest {
protected:
    // Members are initialised before this body runs, so the lobby system is fetched before the
    // table is loaded and before the hook is set.
    ZQLobbySystemTest() {
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        ZQLobbySystem::SendChangeCharacter = [this](int32_t character) { sent.push_back(character); };
    }
    ~ZQLobbySystemTest() override {
        // The hook captures this fixture and would dangle after it; the training flag is static
        // too and would carry over into the next test.
        ZQLobbySystem::SendChangeCharacter = {};
        TrainingUtility::IsTraining = false;
    }

    ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    std::vector<int32_t> sent;
};

TEST_F(ZQLobbySystemTest, StartsWithTheFirstOpenChoicesAndRemembersThem) {
    lobby.InitGamePreset();
    lobby.InitCharacter();
    EXPECT_EQ(lobby.CurrentPresetID(), 1);
    EXPECT_EQ(lobby.CurrentCharacterID(), 1);
    // Only the character is sent. The preset is kept and stored without a message.
    EXPECT_EQ(sent, (std::vector<int32_t>{1}));

    lobby.SelectGamePreset(4);
    lobby.SelectCharacter(3);
    EXPECT_EQ(ZQPrefs::GetInt("PresetID"), 4);
    EXPECT_EQ(ZQPrefs::GetInt("CharacterID"), 3);
}

TEST_F(ZQLobbySystemTest, ReplacesUnknownChoicesAndSkipsARepeatedPresetButNotARepeatedCharacter) {
    lobby.SelectGamePreset(77);
    EXPECT_EQ(lobby.CurrentPresetID(), 1) << "an unknown preset becomes the first open one";
    // The preference is changed behind the lobby's back, so that a needless second write of preset
    // 1 would show.
    ZQPrefs::SetInt("PresetID", 3);
    lobby.SelectGamePreset(1);
    EXPECT_EQ(ZQPrefs::GetInt("PresetID"), 3) << "the same preset again stores nothing";

    lobby.SelectCharacter(2);
    lobby.SelectCharacter(2);
    // An unknown character falls back to 1, and it is the fallback that is sent: 2, 2, 1.
    lobby.SelectCharacter(99);
    EXPECT_EQ(lobby.CurrentCharacterID(), 1);
    EXPECT_EQ(sent, (std::vector<int32_t>{2, 2, 1}));

    // In training the choice is still stored, but the list of sent ids stays at three.
    TrainingUtility::IsTraining = true;
    lobby.SelectCharacter(3);
    EXPECT_EQ(ZQPrefs::GetInt("CharacterID"), 3);
    EXPECT_EQ(sent.size(), 3u) << "a training's character is not the party's business";
}

TEST(TimeLimitTriggerData, IsOpenStrictlyInsideItsDailyWindow) {
    Dravik::ManualClock clock;
    clock.SetNow(DateTime::FromCalendar(2026, 5, 4, 8));
    const auto at = [](int hour, int minute, int second) {
        return DateTime::FromCalendar(2026, 5, 4, hour, minute, second);
    };
    struct Case {
        const char* Why;
        TimeLimitTriggerData Window;
        DateTime Now;
        bool Open;
    };
    // Both ends are excluded: 12:00:00 and 14:00:00 are closed, 12:00:01 is open. A window of
    // 22:00 to 02:00 never opens, since both its ends are taken on the same day.
    const Case cases[] = {
        {"at its start", {12, 0, 14, 0}, at(12, 0, 0), false},
        {"just after its start", {12, 0, 14, 0}, at(12, 0, 1), true},
        {"at its end", {12, 0, 14, 0}, at(14, 0, 0), false},
        {"a window across midnight", {22, 0, 2, 0}, at(23, 0, 0), false},
        {"the same window after midnight", {22, 0, 2, 0}, at(1, 0, 0), false},
        {"an end at 24:00 is midnight of the next day", {20, 0, 24, 0}, at(23, 59, 59), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(c.Window.TimeVerify(c.Now), c.Open);
    }
    EXPECT_EQ((TimeLimitTriggerData{9, 5, 17, 30}.ToString()), "TimeLimitTriggerData:(0905~1730)");

    StageTimeLimitConfig config;
    // At 08:00 the second entry for stage 4 would be open all day, but the first, 12:00 to 14:00,
    // is found first and closes the stage.
    config.StageTimeLimitDatas = {{4, {12, 0, 14, 0}}, {4, {0, 0, 24, 0}}};
    EXPECT_FALSE(config.StageTimeVerify(4, at(8, 0, 0))) << "only the first entry of a stage counts";
    EXPECT_TRUE(config.StageTimeVerify(5, at(8, 0, 0))) << "a stage without an entry is always open";
}

} // namespace
} // namespace Dravik::ZQ
