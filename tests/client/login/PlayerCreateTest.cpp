/*
 * Spawns small scenes from JSON text in a test host, runs frames, and checks the player creation
 * screen, the anchor helper and the click listeners of sign-in buttons. Clicks are made by calling
 * the button's callback or OnClick directly, so no pointer input is involved. What the screen
 * announces is gathered by listeners, and what it shows is read back from tints and scales after
 * frames have run.
 */
#include "client/login/LoginModule.h"
#include "client/login/UILogin.h"
#include "client/login/UIPlayerCreate.h"
#include "client/ui/UIModule.h"
#include "client/ui/widgets/UIButton.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

class PlayerCreate : public Testing::HostTest {
protected:
    // The scenes name their components as text, so the types have to be registered before a test
    // calls Spawn.
    PlayerCreate() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        Engine::RegisterUI(Types());
        UI::RegisterUIFramework(Types());
        RegisterLogin(Types());
    }

    // Nothing is checked on the way, so the path must lead to an object that carries an Image.
    static Color TintOf(SceneObject& screen, std::string_view path) {
        return screen.FindChild(path)->GetComponent<Engine::Image>()->Tint();
    }
};

// The tweens grow the chosen portrait from 1 to 2 in a second: a restart begins at 1, playing backwards shrinks.
constexpr std::string_view kScreen = R"({"Canvas": {}, "UIPlayerCreate": {"Input": "Name", "RandomButton": "Random",
    "CreateButton": "Create", "MaleButton": "Male", "FemaleButton": "Female", "MaleTween": "Male/Face",
    "FemaleTween": "Female/Face", "MaleButtonImage": "Male/Face", "FemaleButtonImage": "Female/Face"},
    "Children": [
        {"Name": "Name", "TextField": {}}, {"Name": "Random", "Button": {}, "UIButton": {}},
        {"Name": "Create", "Button": {}, "UIButton": {}},
        {"Name": "Male", "Button": {}, "UIButton": {}, "Children": [{"Name": "Face", "Image": {},
            "Tween": [{"Property": "Scale", "From": 1, "To": 2, "Duration": 1}]}]},
        {"Name": "Female", "Button": {}, "UIButton": {}, "Children": [{"Name": "Face", "Image": {},
            "Tween": [{"Property": "Scale", "From": 1, "To": 2, "Duration": 1}]}]}]})";

TEST_F(PlayerCreate, StartsOnMaleAndShowsTheChoiceByTintAndTween) {
    SceneObject& screen = Spawn(kScreen);
    auto& create = *screen.GetComponent<UIPlayerCreate>();
    std::vector<int> genders;
    create.OnClickGenderBtn.Add([&genders](int gender) { genders.push_back(gender); });
    // The listener is added after Spawn and still hears the first choice, so the screen announces
    // it during these frames and not while it is being built.
    RunFrames();
    EXPECT_THAT(genders, ElementsAre(1)) << "male, once, before any click";
    const Color gray = *Color::Parse("#363636FF");
    EXPECT_EQ(TintOf(screen, "Male/Face"), Color::White);
    EXPECT_EQ(TintOf(screen, "Female/Face"), gray);

    // Half of the one-second tween leaves the scale between 1 and 2. The bound of 1.2 is loose, so
    // it pins neither the curve nor the exact frame count.
    RunSeconds(0.5);
    const float grown = screen.FindChild("Male/Face")->LocalScale().x;
    EXPECT_GT(grown, 1.2f) << "the chosen one grows";
    // Male is already chosen, yet selecting it announces 1 again and starts the tween over from 1,
    // which drops the scale below the value just read.
    create.SelectMale();
    RunFrames();
    EXPECT_LT(screen.FindChild("Male/Face")->LocalScale().x, grown) << "selecting again restarts it";

    screen.FindChild("Female")->GetComponent<UI::UIButton>()->OnClickCallBack()();
    // The first 1 comes from the start, the second from SelectMale and the 0 from the click on the
    // female button.
    EXPECT_THAT(genders, ElementsAre(1, 1, 0));
    EXPECT_EQ(TintOf(screen, "Female/Face"), Color::White);
    EXPECT_EQ(TintOf(screen, "Male/Face"), gray);

    int randoms = 0, creates = 0;
    create.OnClickRandomBtn.Add([&randoms] { ++randoms; });
    create.OnClickCreateBtn.Add([&creates] { ++creates; });
    screen.FindChild("Random")->GetComponent<UI::UIButton>()->OnClickCallBack()();
    screen.FindChild("Create")->GetComponent<UI::UIButton>()->OnClickCallBack()();
    EXPECT_EQ(randoms, 1);
    EXPECT_EQ(creates, 1);
    create.SetInputName("Fay");
    EXPECT_EQ(create.InputName(), "Fay");
}

TEST_F(PlayerCreate, AnAnchoredRectangleSpansItsAnchorsWithItsOffsetOnlyWhenBothAreSet) {
    SceneObject& both = Spawn(R"({"Canvas": {}, "Children": [
        {"Name": "Left", "Position": [100, 0, 0]}, {"Name": "Right", "Position": [300, 0, 0]},
        {"Name": "Bar", "Rect": {"Size": [50, 40]},
         "UIObjectAnchorHelper": {"LeftAnchorObject": "Left", "RightAnchorObject": "Right", "AnchorOffset": 10}},
        {"Name": "Lone", "Rect": {"Size": [50, 40]}, "UIObjectAnchorHelper": {"LeftAnchorObject": "Left"}}]})");
    RunFrames(2);
    const auto* bar = both.FindChild("Bar")->GetComponent<Engine::UIRect>();
    // The anchors lie at 100 and 300, so they span 200, and the offset of 10 counts once at each
    // end: 200 + 2 * 10 = 220. The height keeps its 40, and the rectangle with one anchor keeps
    // its width of 50.
    EXPECT_FLOAT_EQ(bar->Width(), 220);
    EXPECT_FLOAT_EQ(bar->Height(), 40);
    EXPECT_FLOAT_EQ(both.FindChild("Lone")->GetComponent<Engine::UIRect>()->Width(), 50);
}

TEST_F(PlayerCreate, AButtonOfTheSignInScreenLosesEveryClickListenerAtOnce) {
    auto& button = Spawn(R"({"Canvas": {}, "Button": {}})").RequireComponent<Engine::Button>();
    int clicks = 0;
    // The listeners add 1 and 10, so the sum tells which of them ran: 11 means each ran once. A
    // listener that survived the removal would raise it again.
    LoginSystem::UILogin::AddButtonOnClickEvent(&button, [&clicks] { ++clicks; });
    LoginSystem::UILogin::AddButtonOnClickEvent(&button, [&clicks] { clicks += 10; });
    button.OnClick();
    EXPECT_EQ(clicks, 11);
    LoginSystem::UILogin::RemoveButtonOnClickEvent(&button);
    button.OnClick();
    EXPECT_EQ(clicks, 11);
}

} // namespace
} // namespace Dravik::ZQ
