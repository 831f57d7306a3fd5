#include "engine/anim/clip/ClipPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/e2e/AppTest.h"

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

} // namespace
} // namespace Dravik::Engine
