/*
 * Checks the shipped input actions, their receivers and the key and sensitivity settings a player
 * can store. The first tests look up actions and bindings and watch callbacks arrive at a
 * Recorder. The InputOverrides tests change bindings through Rebind(), or write text and numbers
 * straight into ZQPrefs, then read them back through the InputSystemManager. Bindings are stored
 * as overrides by binding Id, so KeyboardBinding() gives both the shipped Path and what lies over
 * it. ResetKeybindings() drops overrides and stored text together, which lets a loop start its
 * next case afresh.
 */
#include "client/flow/settings/ZQPrefs.h"
#include "tests/client/input/InputTestFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Engine::Key;
using Engine::KeyEvent;
using Engine::MouseButton;
using Engine::MouseButtonEvent;

class InputActions : public InputFixture {};

/// Remembers which receiver methods ran, as "Skill+" for a start, "Skill" for a performance and "Skill-" for a cancel.
struct Recorder : ZQInputActions::IGameplayBattleActions {
    std::vector<std::string> Calls;

    void Record(std::string_view name, const ActionContext& context) {
        const char* suffix = context.IsStarted() ? "+" : context.IsCanceled() ? "-" : "";
        Calls.push_back(std::string(name) + suffix);
    }
    void OnAttack(const ActionContext& c) override { Record("Attack", c); }
    void OnSkill(const ActionContext& c) override { Record("Skill", c); }
    void OnDodge(const ActionContext& c) override { Record("Dodge", c); }
    void OnULTSkill(const ActionContext& c) override { Record("ULTSkill", c); }
    void OnGuard(const ActionContext& c) override { Record("Guard", c); }
    void OnRun(const ActionContext& c) override { Record("Run", c); }
    void OnShowMap(const ActionContext& c) override { Record("ShowMap", c); }
    void OnInteract(const ActionContext& c) override { Record("Interact", c); }
    void OnUseItem1(const ActionContext& c) override { Record("UseItem1", c); }
    void OnUseItem2(const ActionContext& c) override { Record("UseItem2", c); }
    void OnUseItem3(const ActionContext& c) override { Record("UseItem3", c); }
    void OnUseItem4(const ActionContext& c) override { Record("UseItem4", c); }
    void OnShowOptions(const ActionContext& c) override { Record("ShowOptions", c); }
    void OnLock(const ActionContext& c) override { Record("Lock", c); }
    void OnSpectatorNextPlayer(const ActionContext& c) override { Record("SpectatorNextPlayer", c); }
    void OnSpectatorPrevPlayer(const ActionContext& c) override { Record("SpectatorPrevPlayer", c); }
    void OnSpectatorSwitch(const ActionContext& c) override { Record("SpectatorSwitch", c); }
    void OnTreasure(const ActionContext& c) override { Record("Treasure", c); }
    void OnGetTreasure(const ActionContext& c) override { Record("GetTreasure", c); }
};

TEST_F(InputActions, ShipFourMapsOfThirtyActionsAndTheirBindings) {
    ZQInputActions actions;
    std::vector<size_t> actionCounts, bindingCounts;
    for (InputActionMap& map : actions.Asset().Maps()) {
        actionCounts.push_back(map.Actions().size());
        bindingCounts.push_back(map.Bindings().size());
    }
    EXPECT_THAT(actionCounts, testing::ElementsAre(4, 2, 19, 5));
    EXPECT_THAT(bindingCounts, testing::ElementsAre(18, 1, 57, 30));
    EXPECT_EQ(actions.PCScheme().Name, "PC");
    EXPECT_EQ(&actions.PCScheme(), &actions.PCScheme());
    EXPECT_EQ(actions.GameplayLobby().RotateModel().BindingCount(), 0);

    EXPECT_EQ(actions.Actions().size(), 30u);
    EXPECT_TRUE(actions.Contains(actions.GameplayBattle().Dodge()));
    // The flag chooses how a miss is reported: a null pointer or a KeyNotFoundError.
    EXPECT_EQ(actions.FindAction("NoSuchAction", false), nullptr);
    EXPECT_THROW(actions.FindAction("NoSuchAction", true), KeyNotFoundError);
    InputAction* found = nullptr;
    // The index counts within the action returned through found, not over the whole asset. On a
    // miss the result is -1 and found is set to null, even though it held Dodge before.
    const int index = actions.FindBinding({.Path = "<Keyboard>/space"}, found);
    ASSERT_EQ(found, &actions.GameplayBattle().Dodge());
    EXPECT_EQ(found->Binding(index).Path, "<Keyboard>/space");
    EXPECT_EQ(actions.FindBinding({.Path = "<Keyboard>/f12"}, found), -1);
    EXPECT_EQ(found, nullptr);
}

TEST_F(InputActions, SharedControlsDriveBothActionsAndReceiversSubscribeOnce) {
    ZQInputActions& actions = Manager().InputWrapper();
    Recorder recorder;
    actions.GameplayBattle().Enable();
    // Set twice on purpose: the second call must replace the first subscription, or the calls
    // below would come twice.
    actions.GameplayBattle().SetCallbacks(&recorder);
    actions.GameplayBattle().SetCallbacks(&recorder);

    Frame({KeyEvent{Key::O}});
    Frame({MouseButtonEvent{MouseButton::Left}});
    // Two controls, two actions on each and two phases make eight calls. Their order is left open.
    EXPECT_THAT(recorder.Calls,
                testing::UnorderedElementsAre("Skill+", "Skill", "SpectatorSwitch+", "SpectatorSwitch", "Attack+",
                                              "Attack", "SpectatorNextPlayer+", "SpectatorNextPlayer"));

    // The receiver goes before the keys come up, so no cancel may be recorded. The recorder is
    // also a local that the shared actions would outlive.
    actions.GameplayBattle().SetCallbacks(nullptr);
    recorder.Calls.clear();
    Frame({KeyEvent{Key::O, false}, MouseButtonEvent{MouseButton::Left, false}});
    EXPECT_THAT(recorder.Calls, testing::IsEmpty());
    actions.GameplayBattle().Disable();
}

class InputOverrides : public InputFixture {
protected:
    // Finds the first keyboard binding by its shipped Path, so the same one is found after a
    // rebind. The result is a copy: a later change needs a new call. An action with no keyboard
    // binding gives an empty one.
    static Engine::InputBinding KeyboardBinding(std::string_view actionName) {
        InputAction* action = nullptr;
        Manager().GetInputAction(actionName, action);
        for (int index = 0; index < action->BindingCount(); ++index) {
            if (action->Binding(index).Path.starts_with("<Keyboard>/"))
                return action->Binding(index);
        }
        return {};
    }

    static void Rebind(std::string_view actionName, const std::string& path) {
        InputAction* action = nullptr;
        Manager().GetInputAction(actionName, action);
        for (int index = 0; index < action->BindingCount(); ++index) {
            if (!action->Binding(index).Path.starts_with("<Keyboard>/"))
                continue;
            // Must come before the override is set: it needs the key this action still has, to
            // give to the binding that holds the new one. Afterwards EffectivePath() would already
            // be the new key.
            Manager().CheckSameBinding(action->Binding(index).EffectivePath(), path);
            action->SetBindingOverride(index, path);
            return;
        }
    }
};

TEST_F(InputOverrides, ARebindSwapsWithTheBindingThatHadTheKey) {
    Rebind("Attack", "<Keyboard>/q");
    EXPECT_EQ(KeyboardBinding("Attack").EffectivePath(), "<Keyboard>/q");
    EXPECT_EQ(KeyboardBinding("Guard").OverridePath, "<Keyboard>/u");

    // Swapping back gives Guard its shipped Q again, which is kept as no override at all, not as
    // an override equal to the shipped path.
    Rebind("Attack", "<Keyboard>/u");
    EXPECT_EQ(KeyboardBinding("Attack").EffectivePath(), "<Keyboard>/u");
    EXPECT_EQ(KeyboardBinding("Guard").OverridePath, std::nullopt);

    // No binding has Z, so there is nothing to swap and the answer is false.
    EXPECT_FALSE(Manager().CheckSameBinding("<Keyboard>/u", "<Keyboard>/z"));
}

TEST_F(InputOverrides, AreStoredByBindingIdAndReadBack) {
    // Storing with no overrides still writes the key, with an empty list, while a reset removes
    // it.
    Manager().StoreControlOverrides();
    EXPECT_EQ(ZQPrefs::GetString(InputSystemUtility::InputAsset), R"({"BindingList":[]})");

    Rebind("Dodge", "<Keyboard>/z");
    Manager().StoreControlOverrides();
    Manager().ResetKeybindings();
    EXPECT_FALSE(ZQPrefs::HasKey(InputSystemUtility::InputAsset));
    EXPECT_EQ(KeyboardBinding("Dodge").OverridePath, std::nullopt);

    const std::string id = KeyboardBinding("Dodge").Id;
    // The same binding is listed twice around an unknown Id. The unknown entry is skipped and the
    // last entry wins, so X gives way to Z.
    ZQPrefs::SetString(InputSystemUtility::InputAsset,
                       R"({"BindingList":[{"ID":")" + id +
                           R"(","Path":"<Keyboard>/x"},{"ID":"no-such-binding","Path":"<Keyboard>/y"},)"
                           R"({"ID":")" +
                           id + R"(","Path":"<Keyboard>/z"}]})");
    Manager().LoadControlOverrides();
    EXPECT_EQ(KeyboardBinding("Dodge").OverridePath, "<Keyboard>/z");
}

TEST_F(InputOverrides, DamagedStoredTextCountsAsNone) {
    // Text cut off in the middle, an array at the top and a number where the list belongs are
    // ignored as a whole, and Attack stays on U.
    for (const std::string_view damaged : {R"({"BindingList":[{"ID":)", "[1,2]", R"({"BindingList":7})", ""}) {
        SCOPED_TRACE(damaged);
        Manager().ResetKeybindings();
        ZQPrefs::SetString(InputSystemUtility::InputAsset, damaged);
        Manager().LoadControlOverrides();
        EXPECT_EQ(KeyboardBinding("Attack").EffectivePath(), "<Keyboard>/u");
    }
}

// A stored key that names no control would leave Escape unable to open the settings.
TEST_F(InputOverrides, AStoredKeyThatNamesNoControlLeavesTheShippedOne) {
    const std::string id = KeyboardBinding("ShowOptions").Id;
    ASSERT_EQ(KeyboardBinding("ShowOptions").Path, "<Keyboard>/escape");
    for (const std::string path : {"", "<Keyboard>/", "<Keyboard>/nothing", "nothing"}) {
        SCOPED_TRACE(path);
        Manager().ResetKeybindings();
        ZQPrefs::SetString(InputSystemUtility::InputAsset,
                           R"({"BindingList":[{"ID":")" + id + R"(","Path":")" + path + R"("}]})");
        // Capturing starts after the reset, and ElementsAre with one matcher asks for exactly one
        // warning from the load.
        const Testing::LogCapture log;
        Manager().LoadControlOverrides();
        EXPECT_EQ(KeyboardBinding("ShowOptions").EffectivePath(), "<Keyboard>/escape");
        EXPECT_THAT(log.Warnings(), testing::ElementsAre(testing::HasSubstr("names no control")));
    }
}

TEST_F(InputOverrides, TheConfigurationKeepsTheFirstInstalledAndClampsPadSizes) {
    // The fixture has installed a configuration already, so this one is refused and serves as an
    // example with no pad sizes: it answers 1 and reports an error, which TakeErrors() collects.
    InputSystemConfig other;
    InputSystemUtility::SetInputSystemConfig(&other);
    const InputSystemConfig& config = *InputSystemUtility::Config();
    EXPECT_EQ(&config, InputSystemConfig::Instance());
    // Indexes outside the list go to its nearest end: -3 reads the first size, 0.85, and 99 the
    // last, 1.2.
    EXPECT_EQ(config.GetPadSize(-3), 0.85f);
    EXPECT_EQ(config.GetPadSize(99), 1.2f);
    EXPECT_EQ(other.GetPadSize(0), 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("PadSizeOptions is empty.")));
    int32_t id = 5;
    EXPECT_FALSE(config.GetKeyTextID("", "A", id));
    // A failed lookup sets the id to 0 instead of leaving the old 5.
    EXPECT_EQ(id, 0);
}

// Numbers that no slider gives are held to its range, and a pad type or size that is none of the screen's reads as the
// default.
TEST_F(InputOverrides, StoredSensitivitiesAndPadTypesNoScreenGivesAreHeldToItsRange) {
    using namespace InputSystemUtility;
    const InputSystemConfig& config = *InputSystemUtility::Config();
    // A value between the ends, to show that a valid number passes unchanged next to one that is
    // clamped.
    const float within = (config.StickSensitivityMinValue + config.StickSensitivityMaxValue) / 2;
    ZQPrefs::SetFloat(PrefKeyMouseSensitivityX, -1e30f);
    ZQPrefs::SetFloat(PrefKeyMouseSensitivityY, 1e30f);
    ZQPrefs::SetFloat(PrefKeyStickSensitivityX, config.StickSensitivityMinValue - 1);
    ZQPrefs::SetFloat(PrefKeyStickSensitivityY, within);
    ZQPrefs::SetFloat(PrefKeyAutoRecenterVelocityX, -5);
    ZQPrefs::SetFloat(PrefKeyAutoRecenterVelocityY, 1e30f);
    ZQPrefs::SetInt(PrefKeyMobilePadType, 7);
    ZQPrefs::SetFloat(PrefKeyMobilePadSize, 1000);
    EXPECT_EQ(Manager().MouseSensitivity(), (Vec2{config.MouseSensitivityMinValue, config.MouseSensitivityMaxValue}));
    EXPECT_EQ(Manager().StickSensitivity(), (Vec2{config.StickSensitivityMinValue, within}));
    EXPECT_EQ(Manager().AutoRecenterVelocity(),
              (Vec2{config.AutoRecenterVelocityMinValue, config.AutoRecenterVelocityMaxValue}));
    EXPECT_EQ(Manager().MobilePadType(), config.DefaultJoystickType);
    // A size of 1000 is not clamped to the largest, 1.2: a size not on offer falls back to the
    // default.
    EXPECT_EQ(Manager().MobilePadSize(), config.GetPadSize(config.DefaultPadSizeIndex));
}

TEST_F(InputOverrides, AStoredPadSizeThatTheScreenOffersIsKept) {
    // The largest of the customising screen's sizes, which is not the default.
    ZQPrefs::SetFloat(InputSystemUtility::PrefKeyMobilePadSize, 1.2f);
    EXPECT_EQ(Manager().MobilePadSize(), 1.2f);
}

TEST_F(InputOverrides, StartUpWritesTheDefaultAccelerationSwitchBack) {
    // Called for its effect alone: getting the instance sets the manager up, and the -1 below
    // would show through if no switch had been written.
    Manager();
    EXPECT_EQ(ZQPrefs::GetInt(InputSystemUtility::PrefKeyIsCameraAccerlerationOn, -1), 0);
    EXPECT_EQ(Manager().MobilePadType(), JoystickType::Floating);
    EXPECT_EQ(Manager().MobilePadSize(), 1);
}

} // namespace
} // namespace Dravik::ZQ
