/*
 * Checks two handlers that turn item events into interface messages. The charging handler is told
 * of a new watched player and must broadcast the end of the charge, and the refusal handler maps
 * each reason to a message ID read from its content. The fixture registers the view types, which
 * Spawn needs to build a component from JSON.
 */
#include "client/view/ItemEventHandlers.h"

#include "client/battlescreen/ShopKeys.h"
#include "client/view/ViewModule.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"
#include "harness/arena/TestBattle.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class ItemEventHandlersTest : public Testing::HostTest {
protected:
    ItemEventHandlersTest() { RegisterView(Types()); }
};

TEST_F(ItemEventHandlersTest, ANewWatchedPlayerEndsTheBarWithoutBreakingItOff) {
    auto& charging = Engine::SceneObject::Create("Battle").AddComponent<ItemChargingEventHandler>();
    std::vector<bool> ends;
    // The listener writes to the local list by reference, so it is removed before the test
    // returns. It has a name so that the same object can be passed to both the add and the remove
    // call.
    const auto onEnd = [&](const bool& interrupted) { ends.push_back(interrupted); };
    MessageManager::AddListener(ShopKeys::MessageKeyEndCharging, onEnd);
    Testing::TestBattle battle;
    charging.UpdateSpectatingPlayerChange(1, battle.State());
    // Exactly one end message arrives, though no charge was started here, and its false says that
    // the charge was not interrupted.
    EXPECT_THAT(ends, testing::ElementsAre(false));
    EXPECT_FALSE(charging.IsShowingCharge());
    MessageManager::TryRemoveListener(ShopKeys::MessageKeyEndCharging, onEnd);
}

TEST_F(ItemEventHandlersTest, EachRefusalHasItsAuthoredTextAndAnAcceptedOneNone) {
    auto& refused = Spawn(R"({"NotInteractableEventHandler": {"ClosedMessageID": 1, "CoolingMessageID": 2,
                              "DoesNotHaveSoulMessageID": 3, "OccupiedMessageID": 4}})")
                        .RequireComponent<NotInteractableEventHandler>();
    using Reason = GameCore::NotInteractableReason;
    // Each reason has a different number, so two fields read the wrong way round would be noticed.
    // An accepted interaction gives 0, which stands for no message.
    const std::pair<Reason, int32_t> cases[] = {{Reason::Closed, 1},
                                                {Reason::Cooling, 2},
                                                {Reason::DoesNotHaveSoul, 3},
                                                {Reason::Occupied, 4},
                                                {Reason::OK, 0}};
    for (const auto& [reason, id] : cases)
        EXPECT_EQ(refused.MessageID(reason), id) << static_cast<int>(reason);
}

} // namespace
} // namespace Dravik::ZQ
