#pragma once

#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/meta/billing/BillingSystem.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/luckybag/ChargeSystem.h"
#include "client/meta/luckybag/LuckyBagSystem.h"
#include "client/meta/outfit/OutfitSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/customize/UICharacterCustomize.h"
#include "client/screens/lobby/UICharacterSelect.h"
#include "client/screens/store/UIBilling.h"
#include "client/services/ServicesContainer.h"
#include "client/session/BattleManager.h"
#include "client/session/RemoteGameSession.h"
#include "engine/core/Scene.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// What the player does between matches, on a stand-in of its own: signing in (again), the character screen and the
/// store. One fixture for the whole suite, whose tests live in several files.
class Store : public Testing::AppTest {
protected:
    static bool InLobby() {
        AnimStateMachine* flow = GameFlow::Controller();
        return flow && flow->CurrentState().Name == "Lobby";
    }

    Store() { options.Language = "en"; }

    void TearDown() override {
        QuitAndLogOut();
        Testing::AppTest::TearDown();
    }

    /// Boots and signs in, a new account the first time, and the account the device remembers in a later run; waits
    /// until the lobby screen shows.
    void SignIn(const std::string& account, bool isNew = true) {
        Boot();
        SiteContent site{"Test", {}};
        site.WebConfig.LoginServiceIds = {1000};
        site.WebConfig.GatewayAddress = {fmt::format("127.0.0.1:{}", standin.GatewayPort())};
        site.WebConfig.MaxRetryCount = 3;
        site.WebConfig.RetryIntervalSeconds = 1;
        WebConfigSetting::Instance()->SetRuntimeConfig(std::make_shared<SiteContent>(site));
        ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("AccountLogin") || ui.IsShown("Enter"); }, 60));
        // The device remembers the last account, which a later run signs in again with one press.
        if (!isNew && ui.IsShown("Enter")) {
            RunSeconds(0.5);
            ui.Click("Enter");
        } else {
            ui.Click("AccountLogin");
            ui.Type("AccountInput/Account", account);
            ui.Type("AccountInput/Password", "pass-" + account);
            ui.Click("AccountInput/SignIn");
        }
        if (isNew) {
            ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("NewAccountInput/Confirm"); }, 20));
            TakeErrors();
            ui.Type("NewAccountInput/Confirm", "pass-" + account);
            ui.Click("NewAccountInput/Create");
        }
        ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Play/Start"); }, 30))
            << testing::PrintToString(ui.ShownTexts());
        ASSERT_TRUE(WaitUntil([] { return Owned(BillingSystem::DiamondItemID) >= 0; }, 20)) << "the wallet is known";
    }

    /// From the lobby's character button through the card of the character.
    void OpenCustomize(int32_t characterID = 1) {
        ui.Click("Lobby/Practice/Characters");
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("CharacterSelect/Window/Done"); }, 10));
        UICharacterSelect* select = Scenes::FindComponent<UICharacterSelect>();
        ASSERT_TRUE(select && select->CardOf(characterID));
        ui.Click(select->CardOf(characterID)->Owner());
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("Customize/Tabs/OutfitTab"); }, 20))
            << testing::PrintToString(ui.ShownTexts());
    }

    /// Opens the store from the lobby's shop button and waits for the outfit page's goods and the wallet.
    void OpenStore() {
        ui.Click("Lobby/Header/Shop");
        ASSERT_TRUE(WaitUntil(
            [&] { return ui.CanClick("Outfits/Goods/Live/Card") && Owned(BillingSystem::DiamondItemID) >= 0; }, 30))
            << testing::PrintToString(ui.ShownTexts());
        RunSeconds(0.5);
    }

    /// Opens the window of the outfit page's first goods, the red bag, and waits until its Buy can be pressed.
    void OpenTheRedBag() {
        const auto cards = Scenes::FindComponents<UIGoodsUnit>();
        const auto card = std::find_if(cards.begin(), cards.end(), [](UIGoodsUnit* unit) {
            return unit->GoodsID() == 1 && unit->Owner().IsActive();
        });
        ASSERT_NE(card, cards.end());
        ui.Click((*card)->Owner());
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OutfitWindow/Panel/Buy"); }, 10));
        RunSeconds(0.6);
    }

    /// Opens the red bag's window and buys one while the store answers no opening: waits until the server has bought
    /// and opened it, and gives what it gave, as the player is told it.
    void BuyTheRedBagWhoseOpeningGoesUnanswered(std::string& prize);

    /// Opens the red bag's window and buys one while the store holds its answer: waits until the server has taken the
    /// diamonds and the screen waits for the answer that does not come.
    void BuyTheRedBagWhoseAnswerIsHeld() {
        ASSERT_NO_FATAL_FAILURE(OpenTheRedBag());
        const int32_t diamonds = Owned(BillingSystem::DiamondItemID);
        standin.Say("store hold");
        ui.Click("OutfitWindow/Panel/Buy");
        ASSERT_TRUE(WaitUntil([&] { return Owned(BillingSystem::DiamondItemID) == diamonds - 100; }, 10))
            << "the server made it";
        ASSERT_TRUE(WaitUntil([&] { return ui.IsShown("ZQWaiting/Display"); }, 10)) << "and the answer does not come";
    }

    /// Answers the notice told after a new sign-in, once the lobby under it has loaded, and waits for the lobby.
    void AnswerTheNoticeIntoTheLobby() {
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OK"); }, 20)) << testing::PrintToString(ui.ShownTexts());
        ui.Click("OK");
        ASSERT_TRUE(WaitUntil([&] { return InLobby() && ui.CanClick("Lobby/Header/Shop"); }, 30));
    }

    /// Presses a window's close button once nothing covers it, and waits until the window has gone.
    void CloseWindow(const std::string& button) {
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick(button); }, 10)) << button;
        ui.Click(button);
        ASSERT_TRUE(WaitUntil([&] { return !ui.IsShown(button); }, 10)) << button;
        RunSeconds(0.3);
    }

    /// With the stand-in gone, brings up another on its port, answers the alert once the link is given up and signs in
    /// again from the sign-in screen.
    void SignInAgainAfterTheLinkIsLost() {
        restarted.emplace(accounts.Path(), standin.GatewayPort(), std::vector<std::string>{"--developer"});
        ASSERT_TRUE(WaitUntil(
            [&] { return ui.ShowsText("The connection to the server was lost (4). Please sign in again."); }, 60))
            << testing::PrintToString(ui.ShownTexts());
        TakeErrors();
        ASSERT_TRUE(WaitUntil([&] { return ui.CanClick("OK"); }, 10)) << "the waiting sign gives the alert way";
        ui.Click("OK");
        ASSERT_TRUE(WaitUntil([] { return FlowState() == "Login"; }, 60)) << FlowState();
        ASSERT_TRUE(RunUntil([&] { return ui.IsShown("Enter"); }, 20));
        RunSeconds(0.5);
        ui.Click("Enter");
    }

    /// Credits outfits or accessories, by item id, as the developer panel does, and waits until the closet holds them.
    void Give(const std::vector<int32_t>& itemIDs) {
        std::vector<Net::Charge::ItemIDCount> items;
        for (const int32_t item : itemIDs)
            items.push_back({item, 1});
        ASSERT_TRUE(
            WaitUntil([] { return OutfitSystem::Existing() && OutfitSystem::Existing()->IsInitialized(); }, 20));
        const size_t before = OutfitSystem::Existing()->PlayerCloset().size();
        ChargeSystem::Instance()->ChargeSomething(items);
        ASSERT_TRUE(
            WaitUntil([&] { return OutfitSystem::Existing()->PlayerCloset().size() == before + items.size(); }, 20))
            << "the closet did not hear of the outfits given";
    }

    /// What the wallet holds of an item; -1 while it does not know.
    static int32_t Owned(int32_t itemID) {
        int32_t count = -1;
        const auto billing = BillingSystem::Existing();
        return billing && billing->TryGetItemCount(itemID, count) ? count : -1;
    }

    static RemoteGameSession* Session() {
        BattleManager* battle = Scenes::FindComponent<BattleManager>();
        return battle ? battle->RemoteSession() : nullptr;
    }

    /// From the lobby, a party of one in the squads preset; the room fills up with bots and plays until a winner or
    /// its time limit. Photographs the end as `<name>_End`.
    void PlayOneBattle(const std::string& name) {
        Team::TeamSystem* team = Team::TeamSystem::Existing().Get();
        ASSERT_NE(team, nullptr);
        ZQLobbySystem::Instance()->SelectGamePreset(kSquads);
        ZQLobbySystem::Instance()->SelectCharacter(2);
        team->CreateTeam(kSquads);
        ASSERT_TRUE(WaitUntil([&] { return team->TeamID() > 0; }, 20));
        team->SendUpdateCustomData();
        team->SendReady();
        ASSERT_TRUE(WaitUntil([&] { return Session() != nullptr; }, 60)) << "into the room";
        RemoteGameSession* session = Session();
        hits = 0;
        session->OnUpdateGame.Add([this, session] { hits += session->GameState().HitEventBuffer.Count(); });
        ASSERT_TRUE(Live([&] { return session->HasStarted(); }, 60)) << "the room starts the battle";
        ASSERT_TRUE(Live([&] { return !session->IsRunning(); }, 120)) << "the room ends the battle";
        EXPECT_GT(hits, 0) << "a fight took place";
        RunSeconds(1);
        Photograph(name + "_End");
    }

    static constexpr int32_t kSquads = 1;
    static constexpr int32_t kPurpleBag = 10720002;
    static constexpr int32_t kCrate = 10720003;
    /// Hits seen in the last battle.
    int64_t hits = 0;

    Testing::TempDir accounts;
    /// Developers' rights for the ranking rewards; battles end soon.
    Testing::StandinProcess standin{accounts.Path(), 0, {"--developer", "--room-time-limit", "360"}};
    /// The stand-in brought up again after the first one was killed.
    std::optional<Testing::StandinProcess> restarted;
};

} // namespace Dravik::ZQ
