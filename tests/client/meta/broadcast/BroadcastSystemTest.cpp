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
    // Whatever its kind, the server's text is shown as it came: kind 1 too, which the server may give any meaning.
    global->Deliver(kBroadcast, 0, Join({{1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 3, 'Y', 'o', '!'}, time}));
    global->Deliver(kBroadcast, 0, Net::Bytes{0});
    EXPECT_THAT(heard, ElementsAre(std::pair(Net::WireString("Hi"), int64_t{10000000}),
                                   std::pair(Net::WireString(), int64_t{10000000}),
                                   std::pair(Net::WireString("Yo!"), int64_t{10000000})));

    broadcasts.DestroyNow();
    EXPECT_FALSE(global->Handles(kBroadcast, 0));
}

} // namespace
} // namespace Dravik::ZQ
