#include "client/meta/broadcast/BroadcastSystem.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

constexpr auto kBroadcast = Net::SubsystemCategory::BroadcastSubsystem;

class BroadcastSystemTest : public Testing::MetaTest {};

// Command, type, text and time: int16 0, int32 type, the text after its presence byte, int64 Unix seconds.
TEST_F(BroadcastSystemTest, PassesOnEachAnnouncementInArrivalOrderWithoutItsType) {
    BroadcastSystem& broadcasts = *BroadcastSystem::Instance();
    const Net::Bytes time = {0x80, 0x96, 0x98, 0, 0, 0, 0, 0};
    ASSERT_TRUE(global->Deliver(kBroadcast, 0, Join({{1, 0, 0, 9, 0, 0, 0, 1, 0, 0, 2, 'H', 'i'}, time})))
        << "heard, decoded and dropped while nobody listens";

    std::vector<std::pair<Net::WireString, int64_t>> heard;
    broadcasts.BroadcastMessageEvent.Add(
        [&](const Net::WireString& text, int64_t issued) { heard.emplace_back(text, issued); });
    global->Deliver(kBroadcast, 0, Join({{1, 0, 0, 9, 0, 0, 0, 1, 0, 0, 2, 'H', 'i'}, time}));
    global->Deliver(kBroadcast, 0, Join({{1, 0, 0, 2, 0, 0, 0, 0}, time}));
    global->Deliver(kBroadcast, 0, Net::Bytes{0});
    EXPECT_THAT(heard, ElementsAre(std::pair(Net::WireString("Hi"), int64_t{10000000}),
                                   std::pair(Net::WireString(), int64_t{10000000})));

    broadcasts.DestroyNow();
    EXPECT_FALSE(global->Handles(kBroadcast, 0));
}

// Type 1 tells that this sign-in signed the account out of another game: the game's own line, not an announcement.
TEST_F(BroadcastSystemTest, ShowsThatTheSignInTookTheAccountOverAsALineOfItsOwn) {
    BroadcastSystem& broadcasts = *BroadcastSystem::Instance();
    int announcements = 0;
    broadcasts.BroadcastMessageEvent.Add([&](const Net::WireString&, int64_t) { ++announcements; });
    global->Deliver(kBroadcast, 0, Net::Bytes{1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 'H', 'i', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(announcements, 0);
    EXPECT_THAT(popups, ElementsAre("text 89921017"));
}

} // namespace
} // namespace Dravik::ZQ
