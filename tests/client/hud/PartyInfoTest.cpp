/*
 * Sends whole teams to the party panel and reads back what its three rows show. The scene is
 * assembled from one JSON text per row, and the small readers of the fixture look up a row's parts
 * by path. No frames run between an update and its checks, so the panel has to apply a team at
 * once. Each update describes the full team, so what an earlier one switched on must be switched
 * off again when it no longer holds.
 */
#include "client/hud/PartyInfo.h"

#include "client/assets/AssetsModule.h"
#include "client/hud/HudModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <string>

namespace Dravik::ZQ {
namespace {

// These two ids are written out again as plain numbers in the JSON of Row and have to be changed
// together with it.
constexpr int32_t kWaitText = 501;
constexpr int32_t kWipedText = 502;

// Builds the JSON of one row by joining raw text with the row's path, so that Row(1) points its
// name at "Party/Row1/Name". The down effect, the soul icons and the death line start inactive;
// finding one active therefore proves that an update turned it on.
std::string Row(int row) {
    const std::string at = "Party/Row" + std::to_string(row);
    return R"({"Name": "Row)" + std::to_string(row) + R"(",
        "PartyItem": {"NameText": ")" +
           at + R"(/Name", "LevelText": ")" + at + R"(/Level", "HpBarObject": ")" + at +
           R"(/Health", "Background": ")" + at + R"(/Background", "IconEffect": ")" + at + R"(/Down",
                      "SoulIconList": [")" +
           at + R"(/Soul0", ")" + at + R"(/Soul1", ")" + at + R"(/Soul2"],
                      "DeathTextHelper": ")" +
           at + R"(/Death", "WaitForResurrectTextID": 501, "TeamWipedTextID": 502},
        "Children": [{"Name": "Name", "Text": {}}, {"Name": "Level", "Text": {}}, {"Name": "Health"},
                     {"Name": "Background", "AtlasImage": {}}, {"Name": "Down", "Active": false},
                     {"Name": "Soul0", "Active": false}, {"Name": "Soul1", "Active": false}, {"Name": "Soul2", "Active": false},
                     {"Name": "Death", "Active": false, "LocalizationHelper": {}, "Text": {}}]})";
}

// The manager gets its rows as a list of paths, and the order of that list decides which row is
// the first.
class PartyInfoTest : public Testing::HostTest {
protected:
    PartyInfoTest() {
        RegisterHudWidgetTypes(Types());
        canvas = &Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [
            {"Name": "Party", "PartyInfoManager": {"PartyItems": ["Party/Row0", "Party/Row1", "Party/Row2"]},
             "Children": [)" +
                        Row(0) + "," + Row(1) + "," + Row(2) + "]}]}");
        RunFrames();
    }

    // Makes a member out of the values the tests vary: index gives the name, so 4 becomes "P4",
    // position is the place in the team counted from 0, and an hp of 0 makes a fallen member.
    static PartyInfo Member(int32_t index, int32_t position, bool self, int32_t hp) {
        PartyInfo info;
        info.PlayerIndex = index;
        info.TeammateIndex = position;
        info.IsSelf = self;
        info.PlayerName = "P" + std::to_string(index);
        info.HPMax = 100;
        info.HP = hp;
        return info;
    }
    // An empty part means the row itself, and the slash is left out then. The result of the search
    // is followed unchecked, so the path must exist in the JSON of Row.
    Engine::SceneObject& At(int row, const std::string& part) const {
        return *canvas->FindChild("Party/Row" + std::to_string(row) + (part.empty() ? "" : "/" + part));
    }
    std::string Name(int row) const { return At(row, "Name").GetComponent<Engine::Text>()->Value(); }
    std::string Background(int row) const {
        return At(row, "Background").GetComponent<UI::AtlasImage>()->OverrideSpriteName();
    }
    int32_t DeathText(int row) const { return At(row, "Death").GetComponent<UI::LocalizationHelper>()->LocalizeKey(); }

    Engine::SceneObject* canvas = nullptr;
};

TEST_F(PartyInfoTest, TheWatchedPlayerTakesTheFirstRowAndEveryRowTheBackgroundOfItsTeamPosition) {
    // The watched player stands second in its team; the mates follow in the order they came.
    PartyInfoManager::UpdatePartyInfo({Member(4, 0, false, 100), Member(5, 1, true, 100), Member(6, 2, false, 100)});
    // The watched player moves ahead of P4 although it comes second in the list. The backgrounds
    // are numbered down the rows: P5, at team position 1, has 01 and P4, at position 0, has 02.
    const struct {
        int row;
        std::string name;
        std::string background;
    } rows[] = {
        {0, "P5", "Battle_TeamInfoBG_01"}, {1, "P4", "Battle_TeamInfoBG_02"}, {2, "P6", "Battle_TeamInfoBG_03"}};
    for (const auto& [row, name, background] : rows) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(At(row, "").IsActiveSelf());
        EXPECT_EQ(Name(row), name);
        EXPECT_EQ(Background(row), background);
    }

    // A team of two leaves the third row out.
    PartyInfoManager::UpdatePartyInfo({Member(4, 0, false, 100), Member(5, 1, true, 100)});
    EXPECT_TRUE(At(1, "").IsActiveSelf());
    // The row was in use a moment ago, so the shorter team must switch it off and not merely leave
    // it untouched.
    EXPECT_FALSE(At(2, "").IsActiveSelf());
}

TEST_F(PartyInfoTest, AFallenMemberShowsItsDeathLineAndACarrierMarksTheSoulsItHolds) {
    PartyInfo self = Member(0, 0, true, 100);
    // Bit n stands for team position n: 1 << 2 sets bit 2 alone, so only the third soul icon may
    // light up.
    self.CarryingSoul = 1 << 2; // carries the soul of the member at team position 2
    PartyInfoManager::UpdatePartyInfo({self, Member(1, 1, false, 40), Member(2, 2, false, 0)});

    EXPECT_FALSE(At(0, "Soul0").IsActiveSelf());
    EXPECT_FALSE(At(0, "Soul1").IsActiveSelf());
    EXPECT_TRUE(At(0, "Soul2").IsActiveSelf());
    // A member with 40 of 100 health is not down; only the one at 0 is. The death line takes the
    // place of level and health, so these two are expected to be the opposite of it.
    const struct {
        int row;
        bool down;
    } rows[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& [row, down] : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(At(row, "Down").IsActiveSelf(), down);
        EXPECT_EQ(At(row, "Death").IsActiveSelf(), down);
        EXPECT_EQ(At(row, "Level").IsActiveSelf(), !down);
        EXPECT_EQ(At(row, "Health").IsActiveSelf(), !down);
    }
    // The member is down but TeamWiped is not set, so the line speaks of waiting.
    EXPECT_EQ(DeathText(2), kWaitText);

    // The whole team down: every row says the team is wiped out.
    std::vector<PartyInfo> wiped{Member(0, 0, true, 0), Member(1, 1, false, 0), Member(2, 2, false, 0)};
    // The sender marks every member; the rows take the text for a wiped team from updates carrying
    // this flag.
    for (PartyInfo& member : wiped)
        member.TeamWiped = true;
    PartyInfoManager::UpdatePartyInfo(wiped);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(At(row, "Death").IsActiveSelf());
        EXPECT_EQ(DeathText(row), kWipedText);
        // The first row showed this icon after the previous update, so it must clear it now that
        // its member carries nothing.
        EXPECT_FALSE(At(row, "Soul2").IsActiveSelf());
    }
}

} // namespace
} // namespace Dravik::ZQ
