/*
 * Boots the app and checks what the title shows after a second and a half: the named cast objects
 * with their clips playing, then the subtitle and status words. The word check runs once per
 * language, with the language and expected strings coming from the parameter table.
 */
#include "engine/anim/clip/ClipPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/e2e/AppTest.h"

#include <string>

namespace Dravik::Engine {
namespace {

using Testing::AppTest;

TEST_F(AppTest, TheFirstSceneShowsTheCastPlayingUnderTheTitle) {
    Boot();
    RunSeconds(1.5);
    Photograph("title");

    ASSERT_NE(Scenes::FindObject("Title"), nullptr);
    for (const char* name : {"Bao", "Pip", "Tock"}) {
        SCOPED_TRACE(name);
        const SceneObject* member = Scenes::FindObject(name);
        ASSERT_NE(member, nullptr);
        EXPECT_TRUE(member->GetComponent<ClipPlayer>()->IsPlaying());
    }
}

struct TitleWords {
    const char* Language;
    const char* Subtitle;
    const char* Status;
};

class TitleInALanguage : public AppTest, public testing::WithParamInterface<TitleWords> {};

TEST_P(TitleInALanguage, EveryWordUnderTheTitleIsInThePlayersLanguage) {
    // Set ahead of Boot, so that the app starts in this language rather than having to switch
    // later.
    options.Language = GetParam().Language;
    Boot();
    RunSeconds(1.5);
    Photograph(std::string("title-") + GetParam().Language);
    // A missing object reads as "(none)", so the comparison fails with a readable value instead of
    // following a null pointer.
    const auto text = [](const char* name) {
        const SceneObject* object = Scenes::FindObject(name);
        return object ? object->GetComponent<Text>()->Value() : std::string("(none)");
    };
    EXPECT_EQ(text("Subtitle"), GetParam().Subtitle);
    EXPECT_EQ(text("Status"), GetParam().Status);
}

INSTANTIATE_TEST_SUITE_P(EnglishAndChinese, TitleInALanguage,
                         testing::Values(TitleWords{"en", "Party battle", "Loading"},
                                         TitleWords{"cn", "派对大乱斗", "载入中"}),
                         [](const auto& info) { return std::string(info.param.Language); });

} // namespace
} // namespace Dravik::Engine
