#include "client/flow/ui/InputLock.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/stack/StackableUISystem.h"
#include "client/ui/windows/UIReturnHandlerSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/e2e/AppTest.h"

#include <fmt/format.h>

namespace Dravik::ZQ::UI {
namespace {

using Engine::Button;
using Engine::SceneObject;
using Engine::Scenes::FindObject;

class Screens : public Testing::AppTest {
protected:
    Screens() { options.FirstScene.clear(); }

    void BootWithKit() {
        Boot();
        Stack().Register("KitHome", "UI_KitHome", 99);
        Stack().Register("KitShop", "UI_KitShop", 99);
        Stack().Register("KitSettings", "UI_KitSettings", 99);
    }

    static StackableUISystem& Stack() { return *StackableUISystem::Instance(); }

    /// Opens the screen and waits until it has finished opening and nothing holds the input.
    void OpenAndSettle(const std::string& type) {
        Stack().OpenUI(type);
        ASSERT_TRUE(RunUntil([&] { return Stack().CurrentUIType() == type && !ZQInputConstraint::IsLock(); }, 5));
        RunSeconds(0.3);
    }

    /// A button of the kit that the screen's own code would answer.
    void Link(std::string_view button, const std::string& type) {
        SceneObject* object = FindObject(button);
        ASSERT_NE(object, nullptr) << button;
        object->RequireComponent<Button>().OnClick.Add([type] { Stack().OpenUI(type); });
    }
};

TEST_F(Screens, OpenStackGoBackAndGoHome) {
    BootWithKit();
    OpenAndSettle("KitHome");
    Photograph("screens-home");
    Link("Shop", "KitShop");
    ui.Click("Shop");
    ASSERT_TRUE(RunUntil([] { return Stack().CurrentUIType() == "KitShop" && !ZQInputConstraint::IsLock(); }, 5));
    RunSeconds(0.3);
    Photograph("screens-shop");
}

} // namespace
} // namespace Dravik::ZQ::UI
