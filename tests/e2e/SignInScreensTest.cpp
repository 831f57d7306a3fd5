#include "client/login/UIPlayerCreate.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

class SignInScreens : public Testing::AppTest {
protected:
    SignInScreens() { options.FirstScene.clear(); }

    template <typename T>
    T* OpenScreen(const std::string& scene) {
        T* opened = nullptr;
        UI::LoadUISceneHelper::GetUISceneInstance<T>(scene, [&opened](T* root) { opened = root; });
        EXPECT_TRUE(RunUntil([&opened] { return opened != nullptr; }, 5)) << scene;
        return opened;
    }
};

TEST_F(SignInScreens, ThePlayerCreationScreenShowsTheChosenPortraitBrightAndTheOtherGray) {
    Boot();
    auto* screen = OpenScreen<UIPlayerCreate>("UI_PlayerCreate");
    ASSERT_NE(screen, nullptr);
    std::vector<int> genders;
    screen->OnClickGenderBtn.Add([&genders](int gender) { genders.push_back(gender); });
    RunSeconds(0.3);
    const auto boy = Photograph("signin-create-boy");
    screen->SelectFemale();
    RunSeconds(0.3);
    const auto girl = Photograph("signin-create-girl");
    EXPECT_THAT(genders, ElementsAre(0));
    SceneObject& root = screen->Owner();
    const auto* male = root.FindChild("Form/Male/Face/Portrait")->GetComponent<Engine::Image>();
    const auto* female = root.FindChild("Form/Female/Face/Portrait")->GetComponent<Engine::Image>();
    EXPECT_EQ(female->Tint(), Color::White);
    EXPECT_EQ(male->Tint(), *Color::Parse(UIPlayerCreate::_grayMaskColorString));
    // The boy's cheek, a third of the way in from the left and three fifths of the way up.
    const int x = boy->Width() * 5 / 12, y = boy->Height() * 3 / 5;
    const Color before = boy->PixelAt(x, y), after = girl->PixelAt(x, y);
    EXPECT_GT(before.R + before.G + before.B, after.R + after.G + after.B + 0.3f) << "the boy's portrait dims";
}

} // namespace
} // namespace Dravik::ZQ
