/*
 * Checks an owning handle that adds a message handler and removes it when reset, reassigned or
 * destroyed. Handlers add points to a total, and the amounts are chosen so that the sum tells
 * which handlers ran at which broadcast. The handle must remove its handler exactly once, even
 * after a move, and must cope with a table that was emptied behind its back.
 */
#include "foundation/messaging/Subscription.h"

#include "foundation/common/Errors.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Dravik {
namespace {

constexpr MessageKey<int32_t> kScore{"[Test]Score"};

// Has no lifetime tracking of its own, so a handler left in the table would outlive it; the handle
// has to prevent that.
struct Counter {
    void OnScore(int32_t points) { Total += points; }

    int32_t Total = 0;
};

class SubscriptionTest : public testing::Test {
protected:
    ~SubscriptionTest() override { MessageManager::Cleanup(); }

    Testing::LogCapture _log;
    Counter _counter;
};

TEST_F(SubscriptionTest, RemovesItsHandlerWhenDestroyedOrReset) {
    {
        const Subscription held(kScore, &_counter, &Counter::OnScore);
        MessageManager::Broadcast(kScore, 1);
    }
    MessageManager::Broadcast(kScore, 10);
    EXPECT_FALSE(MessageManager::HaveListener(kScore));

    Subscription held(kScore, [&](int32_t points) { _counter.Total += 100 * points; });
    MessageManager::Broadcast(kScore, 1);
    held.Reset();
    // The second reset finds nothing to remove and must not log an error.
    held.Reset();
    MessageManager::Broadcast(kScore, 10);
    EXPECT_FALSE(held.Active());
    // 1 from the first handle plus 100 from the second; both broadcasts of 10 came after a
    // removal.
    EXPECT_EQ(_counter.Total, 101);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(SubscriptionTest, AMoveHandsOverTheOneRemoval) {
    std::vector<Subscription> held;
    Subscription first(kScore, &_counter, &Counter::OnScore);
    held.push_back(std::move(first));
    held.emplace_back(kScore, &_counter, &Counter::OnScore);
    // Asking for more than the capacity forces new storage, so the handles are moved and the old
    // ones destroyed.
    held.reserve(held.capacity() + 1);
    // The two handlers are equal, so a stray removal by the moved-from handle would silently take
    // the other one and the total would be 1.
    first.Reset();
    MessageManager::Broadcast(kScore, 1);
    EXPECT_EQ(_counter.Total, 2) << "neither the moved-from one nor the vector's growth removed a handler";

    Subscription other(kScore, &_counter, &Counter::OnScore);
    // Three handlers are registered before this and two after, so the next broadcast adds 2 * 10
    // to the 2 already there.
    held[0] = std::move(other);
    MessageManager::Broadcast(kScore, 10);
    EXPECT_EQ(_counter.Total, 22) << "the assigned-over handler went, the assigned one stays";

    held.clear();
    EXPECT_FALSE(MessageManager::HaveListener(kScore));
}

TEST_F(SubscriptionTest, ListensAgainAfterACleanupDroppedTheKey) {
    Subscription held;
    held.Listen(kScore, &_counter, &Counter::OnScore);
    MessageManager::Cleanup();
    held.Listen(kScore, &_counter, &Counter::OnScore);
    MessageManager::Broadcast(kScore, 1);
    // A total of 1 means the second Listen registered one handler, although the handle still held
    // the dropped one.
    EXPECT_EQ(_counter.Total, 1);

    MessageManager::Cleanup();
    held.Reset();
    EXPECT_FALSE(MessageManager::HaveListener(kScore));
    EXPECT_TRUE(_log.Lines().empty()) << "removing what a Cleanup dropped is quiet";
}

TEST_F(SubscriptionTest, AHandlerOfOtherTypesIsRefused) {
    const Subscription held(kScore, &_counter, &Counter::OnScore);
    // The constructor throws, so no handle comes into being, and the earlier handler stays
    // registered.
    EXPECT_THROW(Subscription(MessageKey<std::string>{kScore.Name}, [](const std::string&) {}), ArgumentError);
    MessageManager::Broadcast(kScore, 3);
    EXPECT_EQ(_counter.Total, 3);
}

} // namespace
} // namespace Dravik
