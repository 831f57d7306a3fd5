#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/meta/friend/FriendSystem.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/NewTeamSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "client/salon/SalonCameraManager.h"
#include "client/screens/lobby/FriendPanel.h"
#include "client/screens/lobby/NewUITeam.h"
#include "client/screens/lobby/UICharacterSelect.h"
#include "client/screens/lobby/UILobby.h"
#include "client/screens/lobby/UIStageSelect.h"
#include "client/screens/lobby/UITeam.h"
#include "client/screens/lobby/UITrainingPath.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/session/RemoteGameSession.h"
#include "client/sound/MusicBeatCallback.h"
#include "client/ui/hiding/HidingHelper.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/widgets/RecycledLists.h"
#include "engine/audio/Sound.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "foundation/time/TimeX.h"
#include "tests/e2e/PortraitLight.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Testing::FaceBrightness;
using Testing::kLitFace;
using Testing::StandinProcess;
using Testing::TempDir;

IGameSession* Session() {
    const BattleManager* battle = Scenes::FindComponent<BattleManager>();
    return battle ? battle->ActiveGameSession() : nullptr;
}

Net::Match::MatchInfo Member(int64_t id, const std::string& name, int32_t character = 1) {
    Net::Match::MatchInfo info;
    info.PlayerID = id;
    info.CustomData.CharacterID = character;
    info.CustomData.Name = name;
    return info;
}

// Each live item of the training path's row is a unit that finds its card, once, and the items run left to right.
void ExpectLiveCardsInOrder(const UI::RecycledScrollContent& content) {
    ASSERT_GT(content.ChildCount(), 1);
    std::set<const SceneObject*> cards;
    float left = -std::numeric_limits<float>::infinity();
    for (const auto& item : content.Children()) {
        auto* unit = dynamic_cast<UI::RecycledScrollUnit*>(item.Get());
        ASSERT_NE(unit, nullptr) << "a card's item is its unit";
        EXPECT_TRUE(unit->Owner().IsActive());
        EXPECT_NE(unit->Get<UITrainingPathItemCard>(), nullptr);
        EXPECT_TRUE(cards.insert(&unit->Owner()).second) << "no card is listed twice";
        EXPECT_GT(unit->Owner().Position().x, left) << "the items are kept in display order";
        left = unit->Owner().Position().x;
    }
}

class Lobby : public Testing::AppTest {
protected:
    Lobby() { options.Language = "en"; }

    void TearDown() override {
        QuitAndLogOut();
        Testing::AppTest::TearDown();
    }

    /// Boots, signs in as a new player and waits until the lobby screen shows.
    void SignIn(const std::string& account) {
        ASSERT_NO_FATAL_FAILURE(BootToSignIn(standin.GatewayPort()));
        ASSERT_NO_FATAL_FAILURE(CreateAccount(account, "pass-" + account));
        ASSERT_TRUE(WaitUntil([&] { return FlowState() == "Lobby" && ui.CanClick("Lobby/Play/Start"); }, 30))
            << testing::PrintToString(ui.ShownTexts());
        // The lobby asks for a party at every opening; its answer makes the player the leader.
        ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("Lobby/Card/Leader"); }, 10));
    }

    UILobby* LobbyScreen() { return Scenes::FindComponent<UILobby>(); }

    TempDir accounts;
    StandinProcess standin{accounts.Path()};
};

// The main road: a lone new player presses start in the lobby and in the party room, and is fighting the preset's
// bots in an online match soon after.
TEST_F(Lobby, TakesALonePlayerFromTheLobbyThroughThePartyRoomIntoAFightWithBots) {
    SignIn("ann");
    const std::string name = ui.TextOf("Lobby/Card/Name");
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(ui.TextOf("Lobby/Card/Level"), "Lv.1");
    EXPECT_FALSE(ui.IsShown("Lobby/Header/Quit")) << "the quit button hides whenever the lobby shows";
    EXPECT_FALSE(ui.IsShown("Lobby/Party/Member1")) << "a lone player takes no place in the party bar";
    EXPECT_FALSE(ui.TextOf("Lobby/Play/Stage/Name").empty());
    const auto musicPlays = [] {
        const auto* music = Scenes::FindComponent<MusicBeatCallback>();
        return music && music->MusicInstance().IsValid() &&
               music->MusicInstance().State() == Engine::SoundState::Playing;
    };
    EXPECT_TRUE(WaitUntil(musicPlays, 10)) << "the square's music starts once the lobby's bank is in";
    // The lobby's screens are drawn by the square's UI camera, and show only while it does.
    const auto drawnBy = [](const Engine::Component* screen) {
        const auto* canvas = screen ? screen->Owner().GetComponent<Engine::Canvas>() : nullptr;
        return canvas ? canvas->RenderCamera() : nullptr;
    };
    ASSERT_NE(SalonCameraManager::UICamera.Get(), nullptr);
    EXPECT_EQ(drawnBy(LobbyScreen()), SalonCameraManager::UICamera.Get());
    Photograph("lobby-en");

    // An icon-only button names itself and what it opens while it is held; let go off the button, it opens nothing.
    EXPECT_FALSE(ui.IsShown("Lobby/Header/Tip"));
    ui.Hold("Lobby/Header/Shop");
    RunFrames(2, true);
    ASSERT_TRUE(ui.IsShown("Lobby/Header/Tip"));
    EXPECT_EQ(ui.TextOf("Lobby/Header/Tip/Title Text"), "Shop");
    EXPECT_EQ(ui.TextOf("Lobby/Header/Tip/Description Text"), "Outfits, lucky bags and items to buy.");
    Photograph("lobby-tooltip-en");
    ui.LetGo({-400, 0});
    RunFrames(2);
    EXPECT_FALSE(ui.IsShown("Lobby/Header/Tip"));
    EXPECT_TRUE(ui.CanClick("Lobby/Play/Start")) << "the lobby stays";

    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Team/Start"); }, 10));
    EXPECT_EQ(ui.TextOf("Team/Start"), "Start");
    EXPECT_EQ(ui.TextOf("Team/Slot0/Name"), name);
    EXPECT_TRUE(ui.IsShown("Team/Slot0/Leader"));
    EXPECT_TRUE(ui.IsShown("Team/Slot1/Empty"));
    EXPECT_FALSE(ui.TextOf("Team/Character/Name").empty());
    // The player's slot shows the player's model in the outfit it wears; the empty ones show none.
    const auto slotModel = [this](const char* slot) {
        const SceneObject* object = ui.Find(std::string("Team/") + slot);
        const auto* info = object ? object->GetComponent<UITeammateInfo>() : nullptr;
        return info ? info->CharacterModel() : nullptr;
    };
    ASSERT_TRUE(WaitUntil([&] { return slotModel("Slot0") != nullptr; }, 10)) << "no model in the player's slot";
    EXPECT_EQ(slotModel("Slot1"), nullptr);
    EXPECT_EQ(drawnBy(Scenes::FindComponent<UITeam>()), SalonCameraManager::UICamera.Get());
    RunFrames(10);
    const auto room = Photograph("lobby-party-room-en");
    // The room's light shows the member's face as it is; the end-game cards are measured against the same.
    const auto face = FaceBrightness(*room, Engine::UIRect::Of(*ui.Find("Team/Slot0/Model")).ScreenArea());
    ASSERT_TRUE(face) << "no model drawn in the player's slot";
    EXPECT_GT(*face, kLitFace);

    ui.Click("Team/Start");
    // The battle scene plays a local game while it waits for the room; the match is the online session.
    const auto online = [] { return dynamic_cast<RemoteGameSession*>(Session()); };
    ASSERT_TRUE(WaitUntil([&] { return online() && online()->IsRunning(); }, 20))
        << "no online match within 20 seconds; the flow is in " << FlowState();
    RemoteGameSession& match = *online();
    EXPECT_EQ(FlowState(), "Room");
    EXPECT_GT(match.GameState().Players.Length(), 1) << "bots fill the other places";
    int hits = 0;
    match.OnUpdateGame.Add([&] { hits += match.GameState().HitEventBuffer.Count(); });
    EXPECT_TRUE(WaitUntil([&] { return hits > 0; }, 90)) << "nobody landed a hit";
    Photograph("lobby-online-fight");
}

// A member's model is dressed again in place for an update in the same outfit, and an outfit asked for twice while
// its model loads shows that model once it is there, not the one it replaces.
TEST_F(Lobby, KeepsOrReplacesThePartyMembersModelByTheOutfitItShows) {
    SignIn("cai");
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Team/Start"); }, 10));
    auto* info = ui.Find("Team/Slot0")->GetComponent<UITeammateInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return info->CharacterModel() != nullptr; }, 10));
    SceneObject* first = info->CharacterModel();
    auto* room = Scenes::FindComponent<UITeam>();
    ASSERT_NE(room, nullptr);
    const UITeamData data = room->CurrentTeamData();
    ASSERT_EQ(data.TeamPlayersInfo.size(), 1u);
    room->UpdateUI(data.TeamID, data.HostPlayerID, ZQLobbySystem::Instance()->CurrentPresetID(), data.TeamPlayersInfo,
                   {0});
    EXPECT_EQ(info->CharacterModel(), first) << "the same outfit loads no new model";
    EXPECT_FALSE(ui.IsShown("Team/Slot0/Portrait")) << "the portrait covers the model";

    // Two outfits with a model for the screens, by attribute id.
    Net::PlayerCustomData custom = data.TeamPlayersInfo[0].CustomData;
    const auto wearing = [&](int32_t outfitAttrID) {
        custom.OutfitIDs = std::vector<int32_t>{outfitAttrID, -1, -1, -1};
        return custom;
    };
    bool street = false;
    info->LoadCharacterModel(wearing(11), [&] { street = true; });
    ASSERT_TRUE(WaitUntil([&] { return street; }, 10));
    SceneObject* streetModel = info->CharacterModel();
    ASSERT_NE(streetModel, nullptr);
    bool asked = false;
    bool askedAgain = false;
    info->LoadCharacterModel(wearing(12), [&] { asked = true; });
    info->LoadCharacterModel(wearing(12), [&] { askedAgain = true; });
    ASSERT_TRUE(WaitUntil([&] { return askedAgain; }, 10));
    EXPECT_NE(info->CharacterModel(), streetModel) << "the second request was taken for the street model";
    EXPECT_NE(info->CharacterModel(), nullptr);
}

// Two presses of start before the party's answer open the party room once.
TEST_F(Lobby, OpensThePartyRoomOnceForStartPressedTwice) {
    SignIn("bea");
    UILobby* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    lobby->OnStartMatchBtn();
    lobby->OnStartMatchBtn();
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Team/Start"); }, 10));
    RunSeconds(1);
    EXPECT_FALSE(lobby->IsStartMatchPending());
    const auto& stack = UI::StackableUISystem::Instance()->Stack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].UIType, "UILobby");
    EXPECT_EQ(stack[1].UIType, "UITeam");
}

// The party bar: the own entry marks the card's leader and takes no place, others fill the places in order, a
// member without a status is idle, and members beyond the places are left out.
TEST_F(Lobby, FillsThePartyBarFromTheMembersWithShortStatusLists) {
    SignIn("cai");
    UILobby* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    const int64_t own = ServicesContainer::Existing()->PlayerID();
    struct Case {
        const char* Why;
        int64_t Host;
        std::vector<Net::Match::MatchInfo> Members;
        std::vector<int16_t> Statuses;
        bool OwnLeader;
        std::vector<std::string> Shown;
        std::vector<bool> Ready;
    };
    const Case cases[] = {
        {"alone", own, {Member(own, "me")}, {0}, true, {}, {}},
        {"three others for two places",
         901,
         {Member(own, "me"), Member(901, "ada"), Member(902, "bo"), Member(903, "cy")},
         {0, 1, 2, 1},
         false,
         {"ada", "bo"},
         {true, false}},
        {"statuses shorter than the members",
         own,
         {Member(901, "ada"), Member(own, "me"), Member(902, "bo")},
         {1},
         true,
         {"ada", "bo"},
         {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        lobby->UpdateTeamMemberStatusInLobby(c.Host, c.Members, c.Statuses);
        RunFrames();
        EXPECT_EQ(ui.IsShown("Lobby/Card/Leader"), c.OwnLeader);
        const char* places[] = {"Lobby/Party/Member1", "Lobby/Party/Member2"};
        for (size_t i = 0; i < 2; ++i) {
            const bool shown = i < c.Shown.size();
            ASSERT_EQ(ui.IsShown(places[i]), shown) << places[i];
            if (!shown)
                continue;
            EXPECT_EQ(ui.TextOf(std::string(places[i]) + "/Name"), c.Shown[i]);
            EXPECT_EQ(ui.IsShown(std::string(places[i]) + "/Ready"), c.Ready[i]);
        }
    }
}

// An announcement never takes over an open question: it waits, and the announcements then show one at a time in
// the order they came, without answering the question.
TEST_F(Lobby, HoldsAnnouncementsWhileAConfirmPopupIsOpen) {
    SignIn("dan");
    UILobby* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    bool confirmed = false;
    UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirm>(
        std::string(UI::UIPopupConfirm::SceneNameConst), [&](UI::UIPopupConfirm* popup) {
            ASSERT_NE(popup, nullptr);
            popup->SetType(PopConfirmType::GeneralDoubleBtn);
            popup->SetInfo("Buy", "Buy the hat?");
            popup->RegistConfirmEvent(Delegate<>([&] { confirmed = true; }));
        });
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("Buy the hat?"); }, 10));
    lobby->OnBroadcastMessageEvent(std::string("first news"), 0);
    lobby->OnBroadcastMessageEvent(std::string("second news"), 0);
    RunSeconds(1);
    EXPECT_TRUE(ui.ShowsText("Buy the hat?"));
    EXPECT_FALSE(ui.ShowsText("first news"));

    ui.Click("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText(lobby->BroadcastContent("first news", 0)); }, 10));
    EXPECT_FALSE(ui.ShowsText("second news"));
    Photograph("lobby-announcement");
    ui.Click("SingleConfirm");
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText(lobby->BroadcastContent("second news", 0)); }, 10));
    ui.Click("SingleConfirm");
    ASSERT_TRUE(WaitUntil([&] { return !ui.ShowsText("second news"); }, 10));
    EXPECT_FALSE(confirmed) << "dismissing an announcement answered the question under it";
}

// An announcement that comes while the party room covers the lobby is kept, and shows once the lobby is back.
TEST_F(Lobby, ShowsAnAnnouncementThatCameWhileThePartyRoomWasOpen) {
    SignIn("dot");
    UILobby* lobby = LobbyScreen();
    ASSERT_NE(lobby, nullptr);
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Team/Start") && !ui.IsShown("Lobby/Play/Start"); }, 10));
    lobby->OnBroadcastMessageEvent(std::string("news while away"), 0);
    ui.Click("Team/Header/Home");
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText(lobby->BroadcastContent("news while away", 0)); }, 10))
        << testing::PrintToString(ui.ShownTexts());
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("SingleConfirm"); }, 10));
    ui.Click("SingleConfirm");
    ASSERT_TRUE(WaitUntil([&] { return !ui.ShowsText("news while away"); }, 10));
}

// The stage screen lists the open stages in the designers' order, shows the one the party plays even when it opens
// before its first frame, tells each stage's teams and players, and gives the party the stage confirmed.
TEST_F(Lobby, ChoosesThePartysStageOnTheStageScreen) {
    SignIn("gus");
    ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    lobby.SelectGamePreset(4);
    ui.Click("Lobby/Play/Stage");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("StageSelect/Window/Details/Confirm"); }, 10));
    UIStageSelect* screen = Scenes::FindComponent<UIStageSelect>();
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(screen->ListedStages(), testing::ElementsAre(1, 2, 3, 4)) << "by order";
    EXPECT_EQ(screen->CurrentSelection(), 4) << "the stage the party plays, not the first listed";
    ASSERT_NE(screen->EntryOf(4), nullptr);
    EXPECT_TRUE(screen->EntryOf(4)->TargetToggle()->IsOn());
    EXPECT_EQ(ui.TextOf("StageSelect/Window/Details/Numbers/TeamsChip/Teams"), "4 teams");
    Photograph("lobby-stage-select-en");

    ui.Click(screen->EntryOf(2)->Owner());
    RunFrames(2);
    EXPECT_EQ(screen->CurrentSelection(), 2);
    EXPECT_FALSE(screen->EntryOf(4)->TargetToggle()->IsOn()) << "one stage at a time";
    EXPECT_EQ(ui.TextOf("StageSelect/Window/Details/Title"), "Solo");
    EXPECT_EQ(ui.TextOf("StageSelect/Window/Details/Numbers/TeamsChip/Teams"), "12 teams");
    EXPECT_EQ(ui.TextOf("StageSelect/Window/Details/Numbers/TeamSizeChip/TeamSize"), "1 per team");
    EXPECT_EQ(ui.TextOf("StageSelect/Window/Details/Numbers/PlayersChip/Players"), "12 players");

    ui.Click("StageSelect/Window/Details/Confirm");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 10));
    EXPECT_EQ(lobby.CurrentPresetID(), 2);
    EXPECT_EQ(ui.TextOf("Lobby/Play/Stage/Name"), "Solo");
    const auto partyPreset = [] {
        const auto update = DataExchangeCenter::TryGetData<Net::Team::UpdateTeamNotify>(FriendSystemKeys::TeamDataKey);
        return update ? update->CurrentPresetID : -1;
    };
    EXPECT_TRUE(WaitUntil([&] { return partyPreset() == 2; }, 10)) << "the party plays the stage confirmed";
}

// The character screen puts the characters the player may use apart from the locked ones, and moves a card, the
// same card, when a character is unlocked. Each card shows its difficulty in pips.
TEST_F(Lobby, ShowsTheUnlockedCharactersApartFromTheLockedOnes) {
    SignIn("hal");
    FeatureUnlockSystem& unlocks = *FeatureUnlockSystem::Instance();
    ASSERT_TRUE(WaitUntil([&] { return unlocks.UnlockedCharacterIDs().has_value(); }, 10));
    EXPECT_EQ(*unlocks.UnlockedCharacterIDs(), (std::vector<int32_t>{1, 2})) << "the starter characters";
    ui.Click("Lobby/Practice/Characters");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("CharacterSelect/Window/Done"); }, 10));
    UICharacterSelect* screen = Scenes::FindComponent<UICharacterSelect>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsUnlockedCard(1));
    EXPECT_TRUE(screen->IsUnlockedCard(2));
    ASSERT_NE(screen->CardOf(3), nullptr);
    EXPECT_FALSE(screen->IsUnlockedCard(3));
    EXPECT_TRUE(screen->CardOf(3)->IsLocked());
    EXPECT_TRUE(ui.IsShown("CharacterSelect/Window/LockedLine"));
    const auto& pips = screen->CardOf(3)->DifficultyPips();
    ASSERT_EQ(pips.size(), 5u);
    const std::vector<bool> lit = {true, true, true, false, false};
    for (size_t i = 0; i < pips.size(); ++i)
        EXPECT_EQ(pips[i]->Tint() == Engine::Color::Parse("#FFFF00"), lit[i]) << "pip " << i << " of difficulty 3";
    Photograph("lobby-character-select-en");

    ui.Click("CharacterSelect/Window/Done");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Practice/Characters"); }, 10));
    UICharacterSelectButton* heavy = screen->CardOf(3);
    unlocks.InitializeUnlockedCharacterList({1, 2, 3});
    ui.Click("Lobby/Practice/Characters");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("CharacterSelect/Window/Done"); }, 10));
    EXPECT_EQ(screen->CardOf(3), heavy) << "the card is kept";
    EXPECT_TRUE(screen->IsUnlockedCard(3));
    EXPECT_FALSE(heavy->IsLocked());

    // A card leads to the character's customize screen.
    ui.Click(heavy->Owner());
    ASSERT_TRUE(WaitUntil(
        [&] { return UI::StackableUISystem::Instance()->CurrentUIType() == UICharacterSelect::CustomizeScreen; }, 10));
    EXPECT_EQ(std::any_cast<int32_t>(UI::StackableUISystem::Instance()->Stack().back().UIOpenData), 3);
}

// The request-and-answer party room: opening it makes a party of the player, ready asks the party, and closing it
// leaves, so that the next opening makes a new party. Open data of another kind keeps it shut.
TEST_F(Lobby, MakesReadiesAndLeavesAPartyFromTheRequestAndAnswerPartyRoom) {
    SignIn("ivy");
    NewTeamSystem& party = *NewTeamSystem::Instance();
    int updates = 0;
    party.OnUpdateTeamEvent.Add([&] { ++updates; });
    UI::StackableUISystem::Instance()->OpenUI<NewUITeam>(UITeamData{});
    ASSERT_TRUE(WaitUntil([&] { return party.TeamID() > 0 && ui.CanClick("NewTeam/Window/Ready"); }, 10));
    const int64_t first = party.TeamID();
    ASSERT_EQ(Net::OrEmpty(party.Members()).size(), 1u);
    EXPECT_EQ(Net::OrEmpty(party.Members())[0].PlayerID, ServicesContainer::Existing()->PlayerID());
    Photograph("lobby-new-party-room-en");
    ui.Click("NewTeam/Window/Ready");
    ASSERT_TRUE(WaitUntil([&] { return updates == 2; }, 10)) << "the status answer comes with the party";

    ui.Click("NewTeam/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 10));
    UI::StackableUISystem::Instance()->OpenUI<NewUITeam>(UITeamData{});
    ASSERT_TRUE(WaitUntil([&] { return party.TeamID() != first; }, 10)) << "the player had left the first party";
    RunSeconds(0.5);
    EXPECT_FALSE(ui.ShowsText("[Magic]")) << "no request was refused";

    ui.Click("NewTeam/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Play/Start"); }, 10));
    const int64_t second = party.TeamID();
    UI::StackableUISystem::Instance()->OpenUI<NewUITeam>(int32_t{5});
    RunSeconds(0.5);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("invalid type open data")));
    EXPECT_FALSE(ui.IsShown("NewTeam/Window/Ready"));
    EXPECT_EQ(party.TeamID(), second) << "nothing was asked";
}

// The training path shows a card for each level of its table, in thirty places.
TEST_F(Lobby, ShowsTheTrainingPathsLevelsAsCards) {
    SignIn("jo");
    ui.Click("Lobby/Practice/Path");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("TrainingPath/Window/Header/Back"); }, 10))
        << testing::PrintToString(ui.ShownTexts());
    EXPECT_THAT(ui.ShownTexts(), testing::IsSupersetOf({"Training path", "Lv.1", "Lv.2"}));
    EXPECT_THAT(ui.ShownTexts(), testing::IsSupersetOf({"Coins x50", "Gear x2"})) << "each card names its reward";
    UITrainingPath* screen = Scenes::FindComponent<UITrainingPath>();
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->LevelCount(), 0u);
    // The row's live cards are its content's items, each the unit that keeps the card it fills.
    const auto* content = Scenes::FindComponent<UI::RecycledScrollContent>();
    ASSERT_NE(content, nullptr);
    ExpectLiveCardsInOrder(*content);
    Photograph("lobby-training-path-en");
    // Scrolled to its far end the row shows the places past the last level blank, although their cards have shown
    // levels before.
    ASSERT_LT(screen->LevelCount(), 20u) << "the far end lies past the last level";
    for (int drag = 0; drag < 6; ++drag)
        ui.Drag("TrainingPath/Window/Path", {-1600, 0});
    RunSeconds(0.5);
    EXPECT_THAT(ui.ShownTexts(), testing::Each(testing::Not(testing::StartsWith("Lv."))));
    ExpectLiveCardsInOrder(*content);
    Photograph("lobby-training-path-end");
    ui.Click("TrainingPath/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Practice/Path"); }, 10));
}

// The lobby's buttons share one click: the header's window buttons click high, the others low.
TEST_F(Lobby, ItsButtonsClickAsTheirKindOfButton) {
    SignIn("bea");
    auto* click = Scenes::FindComponent<UI::UISndIns>();
    ASSERT_NE(click, nullptr) << "the click is in the bank that lasts the whole run";
    EXPECT_EQ(click->EventPath(), "event:/UI/Click");
    const auto clicks = [&](float button) {
        const Engine::Sound& sound = click->Instance();
        return sound.IsValid() && sound.State() == Engine::SoundState::Playing && sound.Parameter("Button") == button;
    };
    ui.Click("Lobby/Header/Friends");
    EXPECT_TRUE(WaitUntil([&] { return clicks(1); }, 1)) << "a window button";
    ui.Click("Lobby/Header/Friends");
    RunSeconds(0.5);
    ui.Click("Lobby/Practice/Path");
    EXPECT_TRUE(WaitUntil([&] { return clicks(0); }, 1)) << "a screen button";
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("TrainingPath/Window/Header/Back"); }, 10));
    ui.Click("TrainingPath/Window/Header/Back");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Practice/Path"); }, 10));
}

// The friend panel lists online friends by id before the offline ones, and tells since when an offline friend is away,
// in hours below a day and in days after.
TEST_F(Lobby, ListsOnlineFriendsFirstAndTellsHowLongTheOthersAreAway) {
    SignIn("kim");
    // The panel asks for the friend list twice as it shows; both answers are in before the list is replaced.
    int answers = 0;
    FriendSystem::Instance()->FindFriendListRespEvent.Add(
        [&](Net::Friend::FriendResult, const FriendSystem::FriendMap&) { ++answers; });
    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(WaitUntil([&] { return answers == 2 && ui.ShowsText("No friends yet."); }, 10));
    FriendPanel* panel = Scenes::FindComponent<FriendPanel>();
    ASSERT_NE(panel, nullptr);
    const int64_t now = (TimeX::UtcNow() - DateTime::UnixEpoch()).Ticks / TimeSpan::TicksPerSecond;
    const auto friendOf = [](int64_t id, FriendStatus status, int64_t logout) {
        ClientFriendData data;
        data.PlayerID = id;
        data.PlayerName = "player " + std::to_string(id);
        data.Status = status;
        data.LogoutTime = logout;
        return data;
    };
    FriendSystem::FriendMap friends;
    friends.insert_or_assign(1, friendOf(1, FriendStatus::Offline, now - 90 * 60));
    friends.insert_or_assign(7, friendOf(7, FriendStatus::Online, 0));
    friends.insert_or_assign(9, friendOf(9, FriendStatus::Offline, now - 30 * 3600));
    friends.insert_or_assign(3, friendOf(3, FriendStatus::InTeam, 0));
    panel->FindFriendListResp(Net::Friend::FriendResult::Success, friends);
    RunFrames(2);
    std::vector<int64_t> shown;
    for (FriendPanelUnit* unit : panel->ShownUnits())
        shown.push_back(unit->PlayerID());
    EXPECT_EQ(shown, (std::vector<int64_t>{3, 7, 1, 9}));
    EXPECT_TRUE(ui.ShowsText("Online 1 h ago")) << testing::PrintToString(ui.ShownTexts());
    // The fourth row is below the fold of the list.
    ASSERT_NE(panel->UnitOf(9), nullptr);
    const auto* away = panel->UnitOf(9)->Owner().FindChild("LastOnline");
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->GetComponent<Engine::Text>()->Value(), "Online 1 d ago");
    EXPECT_EQ(ui.TextOf("FriendPanel/Counts/Friends"), "Friends 4/50");
    Photograph("lobby-friends-away-en");
}

TEST_F(Lobby, StartsTheTutorialFromItsButton) {
    SignIn("eve");
    ui.Click("Lobby/Practice/Tutorial");
    ASSERT_TRUE(WaitUntil([&] { return Session() && Session()->IsRunning(); }, 30)) << "in " << FlowState();
    EXPECT_TRUE(TrainingUtility::IsTutorial);
    EXPECT_EQ(dynamic_cast<RemoteGameSession*>(Session()), nullptr) << "the tutorial is played locally";
    Photograph("lobby-tutorial");
}

class LobbyInChinese : public Lobby {
protected:
    LobbyInChinese() { options.Language = "zh"; }
};

TEST_F(LobbyInChinese, ShowsTheLobbyAndThePartyRoom) {
    SignIn("fei");
    EXPECT_TRUE(ui.ShowsText("大廳"));
    Photograph("lobby-zh");
    ui.Click("Lobby/Play/Start");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Team/Start"); }, 10));
    EXPECT_EQ(ui.TextOf("Team/Start"), "開始");
    Photograph("lobby-party-room-zh");
    ui.Click("Team/Stage");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("StageSelect/Window/Details/Confirm"); }, 10));
    EXPECT_EQ(ui.TextOf("StageSelect/Window/Header/Title"), "選擇關卡");
    Photograph("lobby-stage-select-zh");
    ui.Click("StageSelect/Window/Header/Home");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Practice/Characters"); }, 10));
    ui.Click("Lobby/Practice/Characters");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("CharacterSelect/Window/Done"); }, 10));
    Photograph("lobby-character-select-zh");
    ui.Click("CharacterSelect/Window/Done");
    ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Lobby/Header/Friends"); }, 10));
    ui.Click("Lobby/Header/Friends");
    ASSERT_TRUE(WaitUntil([&] { return ui.ShowsText("還沒有好友"); }, 10));
    Photograph("lobby-friend-panel-zh");
}

} // namespace
} // namespace Dravik::ZQ
