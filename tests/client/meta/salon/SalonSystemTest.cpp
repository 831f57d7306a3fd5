/*
 * Drives the salon system against a recording lobby peer: requests are read back with Take(), and
 * answers or notifications are fed in with Deliver(). Commands 0 and 2 carry the join and leave
 * requests and also their answers, 4 the player's own update, and 1, 3 and 5 what the server says
 * of others. The last test covers what the system sends as it is destroyed.
 */
#include "client/meta/salon/SalonSystem.h"
#include "client/meta/salon/SalonAgent.h"
#include "tests/client/meta/MetaTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using Sent = Testing::RecordingPeer::Sent;

constexpr auto kSalon = Net::SubsystemCategory::SalonSystem;

class SalonSystemTest : public Testing::MetaTest {
protected:
    // Bound once per test. After DestroyNow() this reference must not be used again; a later
    // Instance() gives a new system.
    SalonSystem& salon = *SalonSystem::Instance();
};

TEST_F(SalonSystemTest, DropsAJoinWhileOneWithACallbackIsAwaited) {
    // Without a callback nothing is waiting for an answer, so both of these go out. The third join
    // is sent too, and its callback then blocks the fourth, whose own callback is dropped with it.
    salon.SendJoin(nullptr);
    salon.SendJoin(nullptr);
    std::vector<std::string> calls;
    salon.SendJoin([&](bool joined) { calls.push_back(joined ? "a joined" : "a refused"); });
    salon.SendJoin([&](bool) { calls.push_back("b"); });
    salon.SendLeave([&](bool left) { calls.push_back(left ? "left" : "stayed"); });
    EXPECT_EQ(lobby->Take(), (std::vector<Sent>{{kSalon, 0, std::nullopt, true},
                                                {kSalon, 0, std::nullopt, true},
                                                {kSalon, 0, std::nullopt, true},
                                                {kSalon, 2, std::nullopt, true}}));
    lobby->Deliver(kSalon, 0, Net::Bytes{1});
    lobby->Deliver(kSalon, 0, Net::Bytes{1});
    lobby->Deliver(kSalon, 2, Net::Bytes{0});
    EXPECT_THAT(calls, ElementsAre("a joined", "stayed")) << "an answer with nothing waiting is read and ignored";
    // The first answer used up the waiting callback, so a join with a callback is sent again.
    salon.SendJoin([&](bool) {});
    EXPECT_EQ(lobby->Take().size(), 1u);
}

// Own movement goes out as a member record of value kind: no presence byte of its own, one before each list.
TEST_F(SalonSystemTest, SendsTheOwnMemberAndRelaysTheOthers) {
    salon.SendUpdate(Net::Salon::Member{1, std::nullopt, 2, std::vector<Net::Salon::MovementData>{}, std::nullopt,
                                        std::vector<int32_t>{5}});
    // The number 2 as a 64-bit integer, lowest byte first.
    const Net::Bytes eight = {2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(lobby->Take(),
              (std::vector<Sent>{
                  {kSalon, 4, Join({{1, 0, 0, 0, 0, 0, 0, 0}, {0}, eight, {1, 0, 0, 0}, {0}, {1, 0, 0, 4, 5, 0, 0, 0}}),
                   true}}));
    EXPECT_FALSE(lobby->Deliver(kSalon, 4, Net::Bytes{})) << "only the server hears updates";
    {
        const auto quiet = std::make_shared<Testing::RecordingPeer>();
        // An agent of its own with no handlers added: the single byte is too short for a member,
        // yet the command still counts as handled.
        Salon::Agent agent(quiet);
        EXPECT_TRUE(quiet->Deliver(kSalon, 5, Net::Bytes{9})) << "not decoded while nobody listens";
    }

    std::vector<std::string> heard;
    salon.JoinNotifyHandler.Add([&](int64_t id) { heard.push_back("join " + std::to_string(id)); });
    salon.LeaveNotifyHandler.Add([&](int64_t id) { heard.push_back("leave " + std::to_string(id)); });
    salon.UpdateNotifyHandler.Add([&](const Net::Salon::Member& member) { heard.push_back(member.ToString()); });
    lobby->Deliver(kSalon, 1, eight);
    // Here the optional name is present, with a three-byte length of 1, and the movement list
    // holds one record of 44 zero bytes. The two optional parts after it are absent.
    lobby->Deliver(
        kSalon, 5,
        Join({{7, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 'B'}, eight, {1, 0, 0, 1}, Net::Bytes(44, 0), {0}, {0}}));
    lobby->Deliver(kSalon, 3, eight);
    EXPECT_THAT(heard, ElementsAre("join 2", "7: 1", "leave 2"));

    salon.DestroyNow();
    for (const int16_t command : {0, 1, 2, 3, 5})
        EXPECT_FALSE(lobby->Handles(kSalon, command)) << command;
}

// The lobby's scene ends before the salon map's, whose own leave then finds no system: a salon still joined leaves
// as its system goes, and one that has left sends nothing more.
TEST_F(SalonSystemTest, LeavesAJoinedSalonWhenItsSceneEnds) {
    // Both cases expect the same two messages: the leave comes from the destruction in one and
    // from SendLeave in the other, and must not come twice.
    struct Case {
        bool LeftFirst;
        std::vector<Sent> Expected;
    };
    const Case cases[] = {
        {false, {{kSalon, 0, std::nullopt, true}, {kSalon, 2, std::nullopt, true}}},
        {true, {{kSalon, 0, std::nullopt, true}, {kSalon, 2, std::nullopt, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LeftFirst);
        SalonSystem& system = *SalonSystem::Instance();
        // No answer is delivered in this test: sending the join is enough for the system to owe a
        // leave, and sending the leave settles it.
        system.SendJoin(nullptr);
        if (c.LeftFirst)
            system.SendLeave(nullptr);
        system.DestroyNow();
        EXPECT_EQ(lobby->Take(), c.Expected);
    }
    SalonSystem::Instance()->DestroyNow();
    EXPECT_TRUE(lobby->Take().empty()) << "a salon never joined has nothing to leave";
}

} // namespace
} // namespace Dravik::ZQ
