#include "client/assets/AssetsModule.h"
#include "client/screens/lobby/LobbyScreensModule.h"
#include "client/screens/lobby/UIFriendPlayerList.h"
#include "client/ui/UIModule.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using Status = UIFriendPlayer::InviteBtnStatusCode;

class FriendPlayerListTest : public Testing::HostTest {
protected:
    FriendPlayerListTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        RegisterLobbyScreens(Types());
    }

    /// The party room's friend list over a pool of bare rows.
    static UIFriendPlayerList& List() {
        Engine::SceneObject& list =
            Spawn(R"({"Name": "Friends", "UIFriendPlayerList": {"FriendItemPool": "Friends/Rows"},
            "Children": [{"Name": "Rows", "ObjectReusePool": {"Parent": "Rows/Live", "Base": "Rows/Row", "PoolMaxCount": 8},
                          "Children": [{"Name": "Live"}, {"Name": "Row", "Active": false, "UIFriendPlayer": {}}]}]})");
        RunFrames();
        return *list.GetComponent<UIFriendPlayerList>();
    }

    static ClientFriendData Friend(int64_t id) {
        ClientFriendData data;
        data.PlayerID = id;
        data.PlayerName = "friend " + std::to_string(id);
        data.Status = FriendStatus::Online;
        return data;
    }

    /// What the party room does with every friend list answer.
    static void Rebuild(UIFriendPlayerList& list, std::initializer_list<int64_t> ids) {
        list.ClearList(true);
        for (const int64_t id : ids)
            list.AddFriendUnit(Friend(id));
        list.SortUnit(true);
    }
};

// A friend list answer rebuilds the rows from the pool, in whatever order the pool hands them out: a block, a resting
// button and a ranking entry stay with their own player and never pass to another.
TEST_F(FriendPlayerListTest, InvitationsAndRanksStayWithTheirPlayerWhenTheListIsRebuilt) {
    UIFriendPlayerList& list = List();
    Rebuild(list, {1, 2, 3});
    list.FriendUnitOf(1)->SetInviteBtnStatus(Status::Block);
    list.FriendUnitOf(2)->SetInviteBtnStatus(Status::ShortBlock);
    Net::RankScore::RankScoreData ranked;
    ranked.Score = 40;
    list.FriendUnitOf(3)->SetScore(ranked);

    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        Rebuild(list, {1, 2, 3});
        struct Case {
            int64_t Player;
            Status Shown;
            int32_t SecondsLeft;
        };
        const Case cases[] = {{1, Status::Block, 300}, {2, Status::ShortBlock, 10}, {3, Status::Normal, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Player);
            const UIFriendPlayer* row = list.FriendUnitOf(c.Player);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->InviteBtnStatus(), c.Shown);
            EXPECT_EQ(row->BlockSecondsLeft(), c.SecondsLeft);
            EXPECT_FALSE(row->PlayerScoreData().has_value()) << "no ranking came with the list";
        }
    }
}

// A list answer or a status update that comes while a friend's choices are open leaves them open and Invite pressable;
// a rebuild without that friend opens no other row, and the next one does not bring the closed row back open.
TEST_F(FriendPlayerListTest, OpenChoicesOutliveAListAnswerAndAStatusUpdate) {
    Engine::SceneObject& root = Spawn(R"({"Name": "Friends", "UIFriendPlayerList": {"FriendItemPool": "Friends/Rows"},
        "Children": [{"Name": "Rows", "ObjectReusePool": {"Parent": "Rows/Live", "Base": "Rows/Row", "PoolMaxCount": 8},
                      "ToggleGroup": {"AllowSwitchOff": true},
                      "Children": [{"Name": "Live"}, {"Name": "Row", "Active": false,
                          "UIFriendPlayer": {"OpenCloseToggle": "Row/Opened", "InviteBtn": "Row/Invite",
                                             "OpenBtn": "Row/Open", "CloseBtn": "Row/Close"},
                          "Children": [{"Name": "Opened", "Toggle": {}}, {"Name": "Invite", "Button": {}},
                                       {"Name": "Open", "Button": {}}, {"Name": "Close", "Button": {}}]}]}]})");
    RunFrames();
    UIFriendPlayerList& list = *root.GetComponent<UIFriendPlayerList>();
    const auto opened = [&](int64_t id) {
        return list.FriendUnitOf(id)->Owner().FindChild("Opened")->GetComponent<Engine::Toggle>()->IsOn();
    };
    const auto inviteShown = [&](int64_t id) {
        const Engine::SceneObject* invite = list.FriendUnitOf(id)->Owner().FindChild("Invite");
        return invite && invite->IsActive();
    };
    Rebuild(list, {1, 2, 3});
    list.FriendUnitOf(2)->Owner().FindChild("Open")->GetComponent<Engine::Button>()->Click();
    RunFrames();
    ASSERT_TRUE(opened(2));
    ASSERT_TRUE(inviteShown(2));

    Rebuild(list, {3, 2, 1});
    list.SetFriendStatus(2, FriendStatus::InTeam, 2);
    list.SortUnit(true);
    RunFrames();
    for (const int64_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(opened(id), id == 2);
        EXPECT_EQ(inviteShown(id), id == 2);
    }

    // Pressing Invite is the player's pick: it takes the press and closes the choices. The bare fixture has no game
    // preset loaded, so the invitation itself stops there with an error.
    auto* invite = list.FriendUnitOf(2)->Owner().FindChild("Invite")->GetComponent<Engine::Button>();
    ASSERT_TRUE(invite->IsUsable());
    invite->Click();
    EXPECT_FALSE(opened(2));
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Error presetID"), std::string::npos);

    list.FriendUnitOf(2)->OpenPlayerUnit();
    Rebuild(list, {1, 3});
    Rebuild(list, {1, 2, 3});
    for (const int64_t id : {1, 2, 3})
        EXPECT_FALSE(opened(id)) << id;
}

// The invite button shows each state by a sprite of the kit's atlas, named on its face: ready in the accent colour,
// resting or blocked in grey.
TEST_F(FriendPlayerListTest, TheInviteButtonShowsItsStateByASpriteOfTheKit) {
    UI::RegisterUIFramework(Types());
    Engine::SceneObject& root = Spawn(R"({"Name": "Row", "UIFriendPlayer": {"InviteBtnFace": "Row/Face"},
        "Children": [{"Name": "Face", "AtlasImage": {"Atlas": "kit", "SpriteName": "Panel", "AtlasImgType": "Sliced"}}]})");
    RunFrames();
    auto& row = *root.GetComponent<UIFriendPlayer>();
    const auto& face = *root.FindChild("Face")->GetComponent<UI::AtlasImage>();
    struct Case {
        Status State;
        std::string Sprite;
    };
    for (const Case& c : {Case{Status::ShortBlock, "Common_Btn_Gray_01"}, Case{Status::Normal, "Common_Btn_Blue_02"},
                          Case{Status::Block, "Common_Btn_Gray_01"}}) {
        row.SetInviteBtnStatus(c.State);
        EXPECT_EQ(face.GetSpriteName(), c.Sprite);
        ASSERT_NE(face.GetSprite(), nullptr) << c.Sprite << " is not in the kit";
    }
}

} // namespace
} // namespace Dravik::ZQ
