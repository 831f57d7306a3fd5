/*
 * Checks the process-wide message table and the typed data store. Messages are found by name, and
 * the argument types given at registration have to agree with later calls; wrong calls are logged
 * and leave the table unchanged. The fixture captures the log and empties the table after each
 * test, since both outlive a single test. The listener records what it hears as text, which shows
 * order and repetition.
 */
#include "foundation/messaging/MessageManager.h"

#include "foundation/common/Errors.h"
#include "foundation/messaging/DataExchangeCenter.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

namespace Dravik {
namespace {

constexpr MessageKey<std::string, int64_t> kSaid{"[Test]Said"};
constexpr MessageKey<> kPing{"[Test]Ping"};

struct Listener : Trackable {
    using Trackable::Expire;

    void OnSaid(const std::string& word, int64_t times) { Heard += word + std::to_string(times); }
    void OnPing() { Heard += "ping"; }

    std::string Heard;
};

class Bus : public testing::Test {
protected:
    // The body of the destructor runs before the members go, so the table lets go of _listener
    // while it still exists.
    ~Bus() override { MessageManager::Cleanup(); }

    Testing::LogCapture _log;
    Listener _listener;
};

TEST_F(Bus, ConvertsArgumentsAndRemovesOneSubscriptionAtATime) {
    MessageManager::AddListener(kSaid, &_listener, &Listener::OnSaid);
    // The same subscription in its braced form. It counts a second time, and one removal takes
    // away one of the two.
    MessageManager::AddListener(kSaid, {&_listener, &Listener::OnSaid});
    MessageManager::Broadcast(kSaid, "a", 1);
    MessageManager::RemoveListener(kSaid, &_listener, &Listener::OnSaid);
    // A key built from the name with const std::string& in place of std::string still reaches the
    // listener, because only the plain types have to agree.
    MessageManager::Broadcast(MessageKey<const std::string&, int64_t>{kSaid.Name}, "b", 2);
    MessageManager::RemoveListener(kSaid, &_listener, &Listener::OnSaid);
    MessageManager::Broadcast(kSaid, "c", 3);

    EXPECT_EQ(_listener.Heard, "a1a1b2");
    EXPECT_FALSE(MessageManager::HaveListener(kSaid));
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(Bus, AFailingHandlerEndsOnlyThatBroadcast) {
    // Declared ahead of its value because the handler captures it by reference to remove itself.
    MessageKey<>::Handler failOnce;
    failOnce = MessageManager::AddListener(kPing, [&] {
        MessageManager::RemoveListener(kPing, failOnce);
        // The exception stops this broadcast before OnPing. The handler has already removed
        // itself, so the second broadcast gets through.
        throw Error("broken");
    });
    MessageManager::AddListener(kPing, &_listener, &Listener::OnPing);

    MessageManager::Broadcast(kPing);
    EXPECT_EQ(_listener.Heard, "");
    MessageManager::Broadcast(kPing);
    EXPECT_EQ(_listener.Heard, "ping");
    EXPECT_EQ(_log.Count("[MessageManager.Broadcast] Broadcasting message \"[Test]Ping\""), 1u);
}

TEST_F(Bus, MisuseIsLoggedAndLeavesTheTableAlone) {
    // Same name as kPing but with an int argument, which makes each use below a type conflict.
    constexpr MessageKey<int> impostor{kPing.Name};
    MessageManager::AddListener(kPing, &_listener, &Listener::OnPing);

    EXPECT_THROW(MessageManager::AddListener(impostor, [](int) {}), ArgumentError);
    EXPECT_THROW(MessageManager::RemoveListener(impostor, [](int) {}), ArgumentError);
    EXPECT_THROW(MessageManager::RemoveListener(kSaid, &_listener, &Listener::OnSaid), KeyNotFoundError);
    EXPECT_FALSE(MessageManager::TryRemoveListener(kSaid, &_listener, &Listener::OnSaid));
    // A mistyped broadcast is logged but does not throw, unlike adding or removing.
    MessageManager::Broadcast(impostor, 1);
    MessageManager::Broadcast(kPing);

    EXPECT_EQ(_listener.Heard, "ping");
    // The refused add, the two refused removals and the mistyped broadcast make four;
    // TryRemoveListener just returns false.
    EXPECT_EQ(_log.Errors().size(), 4u);
    EXPECT_EQ(_log.Count("[MessageManager.OnListenerRemoving]"), 2u);
}

TEST_F(Bus, AnExpiredListenerIsSilentButCanStillBeRemoved) {
    MessageManager::AddListener(kPing, &_listener, &Listener::OnPing);
    const auto other = MessageManager::AddListener(kPing, [] {});
    _listener.Expire();
    MessageManager::Broadcast(kPing);
    // Taking the live handler out first leaves the expired one as the last, so the key disappears
    // only if that one can still be found.
    MessageManager::RemoveListener(kPing, other);
    MessageManager::RemoveListener(kPing, &_listener, &Listener::OnPing);

    EXPECT_EQ(_listener.Heard, "");
    EXPECT_FALSE(MessageManager::HaveListener(kPing));
}

TEST_F(Bus, CleanupSparesPermanentKeysAndClearSparesNone) {
    // Differs from kPing in one letter's case, so the test also shows that names are
    // case-sensitive.
    constexpr MessageKey<> permanent{"[Test]ping"};
    MessageManager::MarkAsPermanent(permanent);
    MessageManager::AddListener(permanent, &_listener, &Listener::OnPing);
    MessageManager::AddListener(kPing, &_listener, &Listener::OnPing);

    MessageManager::Cleanup();

    EXPECT_FALSE(MessageManager::HaveListener(kPing));
    EXPECT_TRUE(MessageManager::HaveListener(permanent));

    MessageManager::Clear();
    EXPECT_FALSE(MessageManager::HaveListener(permanent));
    // Clear also forgot the permanent mark, so the key added again falls to the next Cleanup.
    MessageManager::AddListener(permanent, &_listener, &Listener::OnPing);
    MessageManager::Cleanup();
    EXPECT_FALSE(MessageManager::HaveListener(permanent)) << "no longer permanent";
}

TEST(DataExchangeCenter, KeepsOneStorePerTypeUntilCleared) {
    const Testing::LogCapture log;
    DataExchangeCenter::SetData<int32_t>("Team", 1);
    // The same key under another type is a separate entry, while setting int32_t again replaces
    // the 1.
    DataExchangeCenter::SetData<std::string>("Team", "red");
    DataExchangeCenter::SetData<int32_t>("Team", 2);
    EXPECT_EQ(DataExchangeCenter::GetData<int32_t>("Team"), 2);

    EXPECT_TRUE(DataExchangeCenter::RemoveData("Team"));
    // The removal above took the int32_t entry, so the default value comes back, yet the string
    // under the same key is still there.
    EXPECT_EQ(DataExchangeCenter::GetData<int32_t>("Team"), 0);
    EXPECT_EQ(DataExchangeCenter::TryGetData<std::string>("Team", true), "red");
    // Reading with true took the string out as well, which leaves nothing to remove.
    EXPECT_FALSE(DataExchangeCenter::RemoveData("Team"));
    EXPECT_EQ(log.Count("The data of key:[Team] is missing"), 1u);

    DataExchangeCenter::SetData<int32_t>("Team", 3);
    DataExchangeCenter::SetData<std::string>("Colour", "red");
    DataExchangeCenter::Clear();
    EXPECT_FALSE(DataExchangeCenter::TryGetData<int32_t>("Team"));
    EXPECT_FALSE(DataExchangeCenter::TryGetData<std::string>("Colour"));
}

} // namespace
} // namespace Dravik
