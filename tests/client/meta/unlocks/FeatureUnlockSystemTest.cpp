/*
 * Checks how the unlock system asks for the unlocked characters and item slots, shares one answer
 * among its callers and keeps the result. Command 0 asks for the characters and 1 answers, 3 asks
 * for the slot count and 4 answers, while 2 and 5 are notifications that change the kept data. The
 * last test signs in anew, which replaces the lobby peer under a living system.
 */
#include "client/meta/unlocks/FeatureUnlockSystem.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using Ids = std::vector<int32_t>;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kUnlocks = Net::SubsystemCategory::FeatureUnlockManager;

class FeatureUnlockSystemTest : public Testing::MetaTest {
protected:
    void TearDown() override {
        // The system is not tied to a login, so it is ended here, before the base fixture goes;
        // the next test then starts without kept ids.
        unlocks.DestroyNow();
        MetaTest::TearDown();
    }

    void DeliverIds(const Ids& ids) { lobby->Deliver(kUnlocks, 1, ByteArrayExtension::GetBytes(std::span(ids))); }
    void DeliverInt(int16_t command, int32_t value) {
        lobby->Deliver(kUnlocks, command, ByteArrayExtension::GetBytes(value));
    }

    FeatureUnlockSystem& unlocks = *FeatureUnlockSystem::Instance();
};

TEST_F(FeatureUnlockSystemTest, AsksOnceWhileAnAnswerIsAwaitedAndGivesItToEveryCaller) {
    std::vector<std::string> calls;
    // The second call finds a request awaited and only adds its callback. The slot count is
    // awaited separately, so its request still goes out.
    unlocks.SendGetUnlockedCharactersRequest(
        [&](const Ids& ids) { calls.push_back("a" + std::to_string(ids.size())); });
    unlocks.SendGetUnlockedCharactersRequest(
        [&](const Ids& ids) { calls.push_back("b" + std::to_string(ids.size())); });
    unlocks.SendGetItemSlotCountRequest([&](int32_t count) { calls.push_back("slots " + std::to_string(count)); });
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kUnlocks, 0, std::nullopt, true}, {kUnlocks, 3, std::nullopt, true}}));

    // A bare array: its length in bytes in three bytes, then the integers.
    lobby->Deliver(kUnlocks, 1, Net::Bytes{0, 0, 8, 7, 0, 0, 0, 3, 0, 0, 0});
    DeliverInt(4, 2);
    // A repeated answer calls nobody: the callbacks were let go after the first one.
    DeliverIds({1});
    EXPECT_THAT(calls, ElementsAre("a2", "b2", "slots 2"));
    unlocks.SendGetUnlockedCharactersRequest(nullptr);
    EXPECT_EQ(lobby->Take().size(), 1u) << "answered, so the next request goes out";
}

TEST_F(FeatureUnlockSystemTest, KeepsTheCharactersSortedAndTheSlotCountAsLastSaid) {
    EXPECT_FALSE(unlocks.UnlockedCharacterIDs()) << "nothing before the first answer";
    unlocks.SendGetUnlockedFeatureData();
    DeliverIds({7, 3, 5});
    DeliverInt(4, 3);
    EXPECT_EQ(*unlocks.GetUnlockedCharacterIDs(), (Ids{3, 5, 7}));
    EXPECT_EQ(unlocks.GetUnlockedItemSlotCount(), 3);

    // 4 is put in its sorted place between 3 and 5, and the repeated 5 adds no second entry.
    DeliverInt(2, 4);
    DeliverInt(2, 5);
    // The count becomes 2, not 3 + 2 = 5.
    DeliverInt(5, 2);
    EXPECT_EQ(*unlocks.UnlockedCharacterIDs(), (Ids{3, 4, 5, 7}));
    EXPECT_EQ(unlocks.GetUnlockedItemSlotCount(), 2) << "the notification carries the new total";
}

// The system outlives the login: under another one it forgets the first account and speaks on the new connection.
TEST_F(FeatureUnlockSystemTest, ForgetsThePreviousAccountUnderAnotherLogin) {
    unlocks.SendGetUnlockedFeatureData();
    DeliverIds({1, 2});
    DeliverInt(4, 3);
    int stale = 0;
    // Left unanswered on purpose: it must neither block the next account's request nor have its
    // callback run with that account's ids.
    unlocks.SendGetUnlockedCharactersRequest([&](const Ids&) { ++stale; });
    // Keeps the old peer alive, since signing in again puts another one in lobby.
    const auto first = lobby;

    SignInAgain();
    EXPECT_FALSE(unlocks.UnlockedCharacterIDs());
    EXPECT_EQ(unlocks.GetUnlockedItemSlotCount(), 0);
    EXPECT_FALSE(first->Handles(kUnlocks, 1));
    Ids answered;
    unlocks.SendGetUnlockedCharactersRequest([&](const Ids& ids) { answered = ids; });
    EXPECT_EQ(lobby->Take().size(), 1u) << "the old account's request is not waited for";
    DeliverIds({9});
    EXPECT_EQ(answered, Ids{9});
    EXPECT_EQ(stale, 0);
}

} // namespace
} // namespace Dravik::ZQ
