/*
 * Sets a screen size and a render scale, lets the widget print them after its delay and compares
 * its three texts. Size and scale are static engine state that outlives a widget, so the fixture
 * puts them back, and each case spawns and destroys a widget of its own.
 */
#include "client/screens/settings/ScreenResolutionUI.h"
#include "client/rendering/RenderingModule.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/ui/UIModule.h"
#include "engine/render/lighting/Quality.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class ScreenResolutionTexts : public Testing::HostTest {
protected:
    ScreenResolutionTexts() {
        Engine::RegisterUI(Types());
        Engine::StartUI();
        UI::RegisterUIFramework(Types());
        RegisterSettingScreens(Types());
        RegisterRendering(Types());
    }
    ~ScreenResolutionTexts() override {
        Engine::Screen::SetSize(_size);
        Engine::Quality::SetRenderScale(1);
    }

    static std::string TextOf(SceneObject& widget, std::string_view name) {
        return widget.FindDescendant(name)->GetComponent<Engine::Text>()->Value();
    }

    // Read before the constructor body and any test change, so the destructor can restore it.
    Engine::PixelSize _size = Engine::Screen::Size();
};

TEST_F(ScreenResolutionTexts, PrintTheScreenAndTheRenderingSizeATenthOfASecondAfterTheResolutionIsSet) {
    struct Case {
        Engine::PixelSize Screen;
        float RenderScale;
        std::string Render;
        std::string Orientation;
    };
    // The rendering size is the screen size times the scale: 1920 x 0.5 = 960 and 1080 x 0.5 =
    // 540. Wider than high is Landscape.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, "Display render:960x540 ;; 1920x1080", "Landscape"},
        {{720, 1280}, 1.0f, "Display render:720x1280 ;; 720x1280", "Portrait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Render);
        Engine::Screen::SetSize(c.Screen);
        Engine::Quality::SetRenderScale(c.RenderScale);
        SceneObject& widget = Spawn(R"({"Canvas": {}, "ScreenResolutionUI": {"TextRes": "A", "TextRes2": "B",
            "TextRes3": "C"}, "Children": [{"Name": "A", "Text": {}}, {"Name": "B", "Text": {}},
            {"Name": "C", "Text": {}}]})");
        // The 0.3 does not show in the expected text, which follows the scale set in Quality; 0.3
        // would give 576x324.
        widget.GetComponent<ScreenResolutionUI>()->SetResolution(0.3f);
        // Two frames are too short for the delay, so B is still empty; another 0.15 s goes past
        // it.
        RunFrames(2);
        EXPECT_EQ(TextOf(widget, "B"), "");
        RunSeconds(0.15);
        const ScreenResolutionFacts facts = ScreenResolutionFacts::Current();
        EXPECT_EQ(TextOf(widget, "A"), ScreenResolutionUI::SystemLine(facts));
        // SystemLine also builds the expected value above, so the start and end are checked
        // separately.
        EXPECT_THAT(TextOf(widget, "A"), testing::StartsWith("System:"));
        EXPECT_THAT(TextOf(widget, "A"), testing::EndsWith("; Now:" + std::to_string(c.Screen.Width) + "x" +
                                                           std::to_string(c.Screen.Height)));
        EXPECT_EQ(TextOf(widget, "B"), c.Render);
        EXPECT_EQ(TextOf(widget, "C"), c.Orientation);
        widget.Destroy();
    }
}

} // namespace
} // namespace Dravik::ZQ
