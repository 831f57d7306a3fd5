/*
 * Registers effects under the start frame of their action and checks that moving to a later action
 * drops the older ones.
 */
#include "client/view/ActionEffectComponent.h"

#include "engine/core/SceneObject.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using ActionEffectComponentTest = Testing::HostTest;

TEST_F(ActionEffectComponentTest, StopsTheEffectsOfActionsThatStartedBeforeTheNewOne) {
    Testing::TestBattle battle;
    auto& actions = battle.State().PlayerActionStates[0];
    actions.ActionStartFrame = 100;
    auto& effects = Engine::SceneObject::Create("Player").AddComponent<ActionEffectComponent>();
    effects.Initialize(0, battle.State());
    effects.AddActionEffect(100, 1);
    // This effect belongs to an action that starts later than the current one, and it has to
    // survive updates until then.
    effects.AddActionEffect(130, 2);

    effects.UpdatePlayer(0, battle.State());
    EXPECT_EQ(effects.PendingCount(), 2) << "The same action goes on.";
    actions.ActionStartFrame = 130;
    effects.UpdatePlayer(0, battle.State());
    EXPECT_EQ(effects.PendingCount(), 1) << "The new action's own effect stays.";
    // Only start frames earlier than the current one are dropped: at 130 the entry for 130 stayed,
    // and at 131 it goes.
    actions.ActionStartFrame = 131;
    effects.UpdatePlayer(0, battle.State());
    EXPECT_EQ(effects.PendingCount(), 0);
}

} // namespace
} // namespace Dravik::ZQ
