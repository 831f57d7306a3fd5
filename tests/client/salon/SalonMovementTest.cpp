/*
 * Covers both ends of salon movement. On the sending side, MovementDataManager joins the positions
 * of single frames into straight segments and sends them on a schedule, and the tests read the
 * messages back from a recording peer. On the receiving side, RemoteMember queues such segments
 * and replays them against the clock. Both sides depend on Engine::Time, so the number of frames
 * or seconds run before a call is part of what a test checks.
 */
#include "client/salon/MovementDataManager.h"

#include "client/gamedata/DataController.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/salon/SalonSystem.h"
#include "client/salon/RemoteMember.h"
#include "engine/core/Time.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/net/RecordingPeer.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

using Net::Salon::Member;
using Net::Salon::MovementData;

constexpr auto kSalon = Net::SubsystemCategory::SalonSystem;
constexpr int16_t kUpdate = 4;

class SalonMovementTest : public Testing::HostTest {
protected:
    SalonMovementTest() {
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        // The peers must be in place before SalonSystem::Instance() is called below, so that the
        // system's messages end in the recording. The override is global, and the destructor lifts
        // it.
        FeaturePeers::Override(FeaturePeers{global, lobby, 42, this});
        salon = SalonSystem::Instance();
    }
    ~SalonMovementTest() override { FeaturePeers::Override(std::nullopt); }

    /// The updates sent since the last call.
    std::vector<Member> Sent() {
        std::vector<Member> members;
        // Take hands over the recorded messages and leaves the peer empty, so a second call sees
        // only what was sent since.
        for (const auto& sent : lobby->Take())
            if (sent.Category == kSalon && sent.Command == kUpdate)
                members.push_back(Net::Salon::MemberExtension::GetMember(sent.Bytes));
        return members;
    }

    // Movements, outfits and dyes are left unset; the first test shows the sender filling the last
    // two with lists of -1.
    static Member Who() { return Member{7, "ann", 1, std::nullopt, std::nullopt, std::nullopt}; }

    std::shared_ptr<Testing::RecordingPeer> global = std::make_shared<Testing::RecordingPeer>();
    std::shared_ptr<Testing::RecordingPeer> lobby = std::make_shared<Testing::RecordingPeer>();
    Ref<SalonSystem> salon;
};

TEST_F(SalonMovementTest, AStraightWalkAtOneFacingGoesOutAsOneSegmentOfTheWholeTime) {
    MovementDataManager sender(1);
    // Read before the first frame, because the segment counts its time from here and not from the
    // first step.
    const float start = Engine::Time::Now();
    Vec3 position(0);
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        position.z += 0.1f;
        sender.PackData(position, 0.5f);
    }
    // Taken before the idle frames below, which must not lengthen the segment.
    const float walked = Engine::Time::Now() - start;
    // These frames only let time pass until a send is due; no position is packed in them.
    RunFrames(40);
    sender.SendData(Who());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].Movements->size(), 1u);
    const MovementData& segment = sent[0].Movements->front();
    EXPECT_EQ(segment.StartPosition, (Net::Salon::Float3{0, 0, 0})) << "the first segment starts at the origin";
    // Thirty steps of 0.1 give 3; the tolerance covers the rounding of the repeated addition.
    EXPECT_NEAR(segment.EndPosition.Z, 3, 1e-4);
    EXPECT_NEAR(segment.EndOffset, walked, 1e-4);
    EXPECT_FLOAT_EQ(segment.Rotation, 0.5f);
    EXPECT_EQ(sent[0].PlayerName, "ann");
    EXPECT_EQ(sent[0].OutfitIDs, (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(sent[0].DyeID, (std::vector<int32_t>{-1, -1, -1}));
}

TEST_F(SalonMovementTest, ATurnAChangeOfFacingOrAStandingFrameStartsANewSegment) {
    struct Case {
        const char* Why;
        Vec3 Second;
        float SecondFacing;
        bool StandsBetween;
        size_t Segments;
    };
    // The first step goes from the origin to z = 0.1, straight along z. The bend then steps by
    // (0.03, 0.1), about 17 degrees off that line, and turns the facing by 0.1 radians, about 6
    // degrees: both stay within the limits. The turn steps by (0.1, 0.02), about 79 degrees off.
    // The third case walks straight on, but its facing of 0.6 radians is about 34 degrees.
    const Case cases[] = {
        {"a gentle bend continues the run", {0.03f, 0, 0.2f}, 0.1f, false, 1},
        {"a turn of more than 60 degrees", {0.1f, 0, 0.12f}, 0, false, 2},
        {"a turn of the facing by more than 30 degrees", {0, 0, 0.2f}, 0.6f, false, 2},
        {"a frame without moving", {0, 0, 0.2f}, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        MovementDataManager sender(1);
        RunFrames();
        sender.PackData({0, 0, 0.1f}, 0);
        if (c.StandsBetween) {
            RunFrames();
            // The same position again is a standing frame. It closes the run, so the next step
            // starts a new segment although its direction has not changed.
            sender.PackData({0, 0, 0.1f}, 0);
        }
        RunFrames();
        sender.PackData(c.Second, c.SecondFacing);
        // The run still being extended is counted too, which is why one unbroken walk gives 1.
        EXPECT_EQ(sender.Packer().QueuedCount(), c.Segments);
    }
}

TEST_F(SalonMovementTest, AStandingPlayerSendsNothingAndAStalledOneCatchesUpFrameByFrame) {
    MovementDataManager sender(1);
    // Long enough for a send to be due, so the silence below comes from the lack of movement and
    // not from the schedule.
    RunFrames(90);
    sender.PackData(Vec3(0), 0);
    sender.SendData(Who());
    EXPECT_TRUE(Sent().empty()) << "a player who stands still sends nothing";
    RunSeconds(2.5);
    Vec3 position(0);
    std::vector<size_t> sends;
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames();
        // The player moves in every frame, so the two zeros at the end mean that the schedule has
        // caught up, not that there was nothing to send.
        position.x += 0.1f;
        sender.PackData(position, 0);
        // A call sends at most one update even when several are overdue, so the backlog drains
        // over three frames.
        sender.SendData(Who());
        sends.push_back(Sent().size());
    }
    EXPECT_THAT(sends, testing::ElementsAre(1, 1, 1, 0, 0)) << "one send for each second the schedule fell behind";
}

Member Walk(std::vector<MovementData> segments) {
    return Member{9, "bo", 2, std::move(segments), std::vector<int32_t>{21, -1, -1, -1}, std::nullopt};
}

// The duration is the offset of the end from the segment's start. The last value is a facing of a
// quarter turn in radians, which the replay test reads back as 90 degrees.
MovementData Segment(float timestamp, float duration, Net::Salon::Float3 from, Net::Salon::Float3 to) {
    return MovementData{0, from, duration, to, timestamp, 0, 1.5707964f};
}

TEST_F(SalonMovementTest, ARemoteMemberReplaysOnADelayAndStopsExactlyOnTheLastEnd) {
    RemoteMember remote;
    const float now = Engine::Time::Now();
    // The second segment begins where and when the first ends: x runs from 0 to 4 in one second,
    // then z from 0 to 2 in the next.
    remote.Enqueue(Walk({Segment(100, 1, {0, 0, 0}, {4, 0, 0}), Segment(101, 1, {4, 0, 0}, {4, 0, 2})}));
    // The final position is known as soon as the record is queued, before any playback.
    EXPECT_EQ(remote.FinalPos, Vec3(4, 0, 2));
    remote.Update();
    EXPECT_TRUE(remote.IsMoving);
    EXPECT_NEAR(remote.Position.x, 0, 1e-4) << "playback starts at once";
    EXPECT_NEAR(glm::degrees(glm::angle(remote.Rotation)), 90, 1e-3);
    RunSeconds(0.5);
    remote.Update();
    // The speed is 4 units a second, so about half a second puts x near 2. The clock is read again
    // because the frames need not add up to exactly 0.5.
    EXPECT_NEAR(remote.Position.x, 4 * (Engine::Time::Now() - now), 1e-3);
    RunSeconds(1);
    remote.Update();
    EXPECT_TRUE(remote.IsMoving);
    // About 1.5 seconds in, playback is inside the second segment: x has stopped at 4 and z is on
    // its way.
    EXPECT_NEAR(remote.Position.x, 4, 1e-4);
    EXPECT_GT(remote.Position.z, 0);
    RunSeconds(1);
    remote.Update();
    EXPECT_FALSE(remote.IsMoving);
    // Compared exactly: past the end the position is the end point itself, with no rounding left
    // from interpolation.
    EXPECT_EQ(remote.Position, Vec3(4, 0, 2));
    EXPECT_EQ(remote.QueuedCount(), 0u);
}

TEST_F(SalonMovementTest, ASegmentWithoutDurationShowsItsEndAndAnEmptyRecordIsIgnored) {
    RemoteMember remote;
    remote.Enqueue(Walk({}));
    remote.Enqueue(Member{9, "bo", 2, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(remote.QueuedCount(), 0u);
    EXPECT_EQ(remote.FinalPos, Vec3(0));
    // The first segment lasts 0 seconds, and the second starts at the same stamp. Progress taken
    // as elapsed time over duration would be 0 / 0 here, so the end of the first, x = 3, has to be
    // used directly.
    remote.Enqueue(Walk({Segment(50, 0, {1, 0, 1}, {3, 0, 1}), Segment(50, 2, {3, 0, 1}, {5, 0, 1})}));
    remote.Update();
    EXPECT_TRUE(std::isfinite(remote.Position.x));
    EXPECT_NEAR(remote.Position.x, 3, 1e-4) << "the point stands at the end of the timeless segment";
}

} // namespace
} // namespace Dravik::ZQ
