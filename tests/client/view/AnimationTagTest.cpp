/*
 * Feeds an avatar's tag receiver addresses that lead to no effect list and checks that each one
 * logs an error with the avatar's name.
 */
#include "client/view/AnimationTagReceiver.h"

#include "client/effects/EffectsModule.h"
#include "client/view/ViewModule.h"
#include "engine/core/SceneObject.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class AnimationTagTest : public Testing::HostTest {
protected:
    AnimationTagTest() {
        RegisterEffects(Types());
        RegisterView(Types());
    }
};

TEST_F(AnimationTagTest, AnEffectTagThatNamesNoEffectListIsLoggedWithTheAvatarsName) {
    const struct {
        const char* Why;
        const char* Data;
    } cases[] = {{"an effect pack, not a list", "effects/skins/WhirlSky"},
                 {"nothing at all", "effects/skins/NoSuchList"},
                 {"no address", ""}};
    // The object's name is what the message must contain, so that a bad tag can be traced to its
    // avatar.
    auto& avatar = Engine::SceneObject::Create("BaoStreet").AddComponent<AnimationTagReceiver>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        avatar.EffectTag(c.Data);
        // Other errors may be logged alongside, for instance by the failed load, so the message
        // only has to be among them.
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Invalid data in EffectTag. name: BaoStreet")));
    }
}

} // namespace
} // namespace Dravik::ZQ
