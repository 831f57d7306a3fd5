/*
 * Drives the energy gauge and the phased charge bar through a spawned HUD and reads back what the
 * player would see: counts, fill amounts, active parts and float texts. The fixture builds the HUD
 * from JSON and collects level-up messages in a list through a message listener. Energy values are
 * split into a level for every full 100 and a remainder that fills the bar, and a change glides
 * there over the fill time. Charge values are spread over consecutive phases, and one charger at a
 * time owns that bar.
 */
#include "client/hud/ChargeBars.h"
#include "client/hud/EnergyInfo.h"

#include "client/assets/AssetsModule.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/hud/HudModule.h"
#include "client/hud/UIFloatDamage.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "client/view/PlayerController.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::AttributeData::ZQ_UITextSoParser;

class BarsTest : public Testing::HostTest {
protected:
    // The order matters: types are registered before Spawn parses the JSON that names them, the
    // table file is written before LoadTables, and a frame runs before the components are looked
    // up.
    BarsTest() {
        RegisterHudWidgetTypes(Types());
        Types().Add<PlayerController>();
        WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": 89906004, "TextEN": "Energy +1"}]})");
        // Drops any table loaded earlier, so that LoadTables picks up the text written above.
        ZQ_UITextSoParser::Unload();
        UI::LocalizeUtility::LoadTables();
        UI::LocalizeUtility::ResetCache();
        UI::LocalizeUtility::SetLang(UI::LocalizeLanguage::EN);
        root = &Spawn(R"({"Name": "Hud", "Canvas": {}, "Children": [
            {"Name": "Energy", "EnergyInfo": {"EnBar": "Energy", "FillTime": 1},
             "UIEnergyBar": {"FillingImage": "Energy/Fill", "FillingImageBG": "Energy/Empty", "CompleteImage": "Energy/Full",
                             "EnergyText": "Energy/Count", "UltEnableParticle": "Energy/Gain", "UltDisableParticle": "Energy/Spend"},
             "Children": [{"Name": "Fill", "AtlasImage": {}}, {"Name": "Empty"}, {"Name": "Full", "Active": false},
                          {"Name": "Count", "Text": {"Value": "0"}}, {"Name": "Gain", "ParticleSystem": {}}, {"Name": "Spend", "ParticleSystem": {}}]},
            {"Name": "Charge", "Active": false, "UIBarWithPhase": {"TimerText": "Charge/Timer",
               "Bars": ["Charge/A", "Charge/B", "Charge/C"]},
             "Children": [{"Name": "Timer", "Text": {}},
                {"Name": "A", "UIProgressBar": {}}, {"Name": "B", "UIProgressBar": {}}, {"Name": "C", "UIProgressBar": {}}]},
            {"Name": "Player", "PlayerController": {}}]})");
        RunFrames();
        energy = root->FindChild("Energy")->GetComponent<EnergyInfo>();
        bar = root->FindChild("Energy")->GetComponent<UIEnergyBar>();
        controller = root->FindChild("Player")->GetComponent<PlayerController>();
        listener = MessageManager::AddListener(
            UIFloatDamage::FloatDamageKey,
            [this](const std::shared_ptr<UIFloatDamageInfo>& info) { texts.push_back(info); });
    }
    // The listener captures this, so it must not stay registered after the fixture is gone. The
    // cached texts are dropped too, which keeps them from reaching the next test.
    ~BarsTest() override {
        MessageManager::TryRemoveListener(UIFloatDamage::FloatDamageKey, listener);
        UI::LocalizeUtility::ResetCache();
    }

    std::string Count() const { return root->FindChild("Energy/Count")->GetComponent<Engine::Text>()->Value(); }
    bool Full() const { return root->FindChild("Energy/Full")->IsActiveSelf(); }

    Engine::SceneObject* root = nullptr;
    EnergyInfo* energy = nullptr;
    UIEnergyBar* bar = nullptr;
    PlayerController* controller = nullptr;
    std::vector<std::shared_ptr<UIFloatDamageInfo>> texts;
    MessageKey<std::shared_ptr<UIFloatDamageInfo>>::Handler listener;
};

TEST_F(BarsTest, EnergyGlidesThroughEachLevelItCrossesWithinTheFillTime) {
    energy->SetValue(50, controller);
    // Slightly longer than the 1 s fill time, so the glide has ended whatever the rounding of
    // frames.
    RunSeconds(1.1);
    ASSERT_NEAR(bar->FillAmount(), 0.5f, 1e-3f);
    EXPECT_EQ(Count(), "0");

    energy->SetValue(250, controller); // segments of 50, 100 and 50: 0.25 s, 0.5 s and 0.25 s
    // Time since the call reaches 0.2 s, 0.3 s, 0.8 s and 1.1 s in these steps. That puts a check
    // on each side of the first crossing at 0.25 s, one after the second at 0.75 s, and one after
    // the end.
    RunSeconds(0.2);
    EXPECT_EQ(Count(), "0");
    RunSeconds(0.1);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(Full());
    RunSeconds(0.5);
    EXPECT_EQ(Count(), "2");
    RunSeconds(0.3);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-3f);
    // One text for each level gained, at 100 and at 200, rather than one for the whole change.
    ASSERT_EQ(texts.size(), 2U);
    for (const auto& text : texts) {
        EXPECT_EQ(text->Message, "Energy +1");
        EXPECT_EQ(text->DamageType, FloatDamageType::ENLevelUp);
        EXPECT_TRUE(text->ShowImmediately);
        EXPECT_EQ(text->StartTransform.Get(), &controller->Owner()) << "without an avatar it rises from the controller";
    }

    texts.clear();
    energy->SetValue(130, nullptr); // down a level: no text, and no controller is needed
    RunSeconds(1.1);
    EXPECT_EQ(Count(), "1");
    EXPECT_NEAR(bar->FillAmount(), 0.3f, 1e-3f);
    energy->SetValue(30, nullptr);
    RunSeconds(1.1);
    EXPECT_EQ(Count(), "0");
    // Below 100 no level is complete, so the full image is switched off again.
    EXPECT_FALSE(Full());
    EXPECT_TRUE(texts.empty());

    energy->SetValue(150, nullptr); // a gain without a controller skips only the text
    RunSeconds(1.1);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(texts.empty());
}

TEST_F(BarsTest, ANewEnergyValueSnapsTheRunningGlideToThePreviousValueFirst) {
    energy->SetValue(250, controller);
    RunSeconds(0.1);
    // Only 0.1 s into the glide to 250 the gauge is still on level 0. The new value first finishes
    // that glide, giving level 2 and a fill of 0.5, and only then glides on to 260.
    energy->SetValue(260, controller);
    EXPECT_EQ(Count(), "2") << "snapped to the level of 250";
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-3f);
    RunSeconds(1.1);
    EXPECT_NEAR(bar->FillAmount(), 0.6f, 1e-3f);
}

TEST_F(BarsTest, AHiddenEnergyGaugeTakesItsValueAtOnceAndGlidesAgainOnceShown) {
    root->FindChild("Energy")->SetActive(false);
    energy->SetValue(250, controller);
    EXPECT_EQ(Count(), "2");
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-3f);
    EXPECT_TRUE(texts.empty()) << "no level-up text for a gauge nobody sees";

    root->FindChild("Energy")->SetActive(true);
    energy->SetValue(320, controller);
    // The glide covers 70, from 250 to 320, in 1 s and reaches 300 after about 0.71 s. At 0.3 s
    // the level is therefore still 2; at 1.2 s it is 3 with 20 left over.
    RunSeconds(0.3);
    EXPECT_EQ(Count(), "2") << "it glides on from the value it took while hidden";
    RunSeconds(0.9);
    EXPECT_EQ(Count(), "3");
    EXPECT_NEAR(bar->FillAmount(), 0.2f, 1e-3f);
    // Only the crossing of 300 is announced; the two levels taken while hidden are not made up
    // for.
    EXPECT_EQ(texts.size(), 1U);
}

TEST_F(BarsTest, APhasedChargeFillsPassedPhasesHidesLaterOnesAndBelongsToOneCharger) {
    auto* charge = root->FindChild("Charge")->GetComponent<UIBarWithPhase>();
    const std::vector<int32_t> phases{20, 20, 40};
    charge->SetPhaseLengths(ChargeType::Action, true, &phases);
    // The phases cover 0 to 20, 20 to 40 and 40 to 80. A value of 30 fills A, leaves 10 for B and
    // does not reach C, which is hidden.
    charge->SetValue(ChargeType::Action, 30);
    const auto* a = root->FindChild("Charge/A")->GetComponent<UI::UIProgressBar>();
    const auto* b = root->FindChild("Charge/B")->GetComponent<UI::UIProgressBar>();
    EXPECT_EQ(a->CurrentValue(), 20) << "30 of 20, held to the maximum";
    EXPECT_EQ(b->CurrentValue(), 10);
    EXPECT_EQ(b->MaxValue(), 20);
    EXPECT_FALSE(root->FindChild("Charge/C")->IsActiveSelf());
    // The ten units that phase B has to run read as half a second.
    EXPECT_EQ(root->FindChild("Charge/Timer")->GetComponent<Engine::Text>()->Value(), "0.5 s");

    const std::vector<int32_t> item{60};
    // Both Item calls must be ignored while Action is charging, leaving the owner and the bar
    // values as they were.
    charge->SetPhaseLengths(ChargeType::Item, true, &item);
    charge->SetValue(ChargeType::Item, 10);
    EXPECT_EQ(charge->CurrentCharging(), ChargeType::Action) << "another charger owns the bar";
    EXPECT_EQ(b->CurrentValue(), 10);
    // An interrupted end gives up ownership even though the bar stays on screen, which is what
    // lets Item claim it next.
    charge->EndCharge(ChargeType::Action, true);
    EXPECT_TRUE(root->FindChild("Charge")->IsActiveSelf()) << "interrupted without interrupted parts: stays visible";
    EXPECT_EQ(charge->CurrentCharging(), ChargeType::None);
    charge->SetPhaseLengths(ChargeType::Item, true, &item);
    EXPECT_EQ(charge->CurrentCharging(), ChargeType::Item);
    // An end without interruption hides the whole bar.
    charge->EndCharge(ChargeType::Item, false);
    EXPECT_FALSE(root->FindChild("Charge")->IsActiveSelf());
}

} // namespace
} // namespace Dravik::ZQ
