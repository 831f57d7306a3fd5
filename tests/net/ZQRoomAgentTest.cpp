/*
 * Drives room agents over recording peers, with no network beneath them. What an agent sends is
 * read back from the peer's `Sends`; what the room would say is pushed in through `Deliver`, as a
 * command number and payload bytes. Handlers added to the agent's events copy what they hear into
 * local containers, and the checks are made on those. `Deliver` runs the handlers before it
 * returns, so nothing here waits, and a malformed payload shows as a FormatError thrown out of
 * that same call.
 */
#include "net/agents/ZQRoomAgent.h"
#include "battle/state/ArrayHelper.h"
#include "foundation/common/Errors.h"
#include "net/codec/SingleValuePayload.h"
#include "tests/support/net/RecordingPeer.h"

#include <gtest/gtest.h>

namespace Dravik::Net {
namespace {

using Testing::RecordingPeer;

using ZQ::GameCore::InputEvent;
using ZQ::GameCore::InputEventType;
using ZQ::GameCore::PlayerSystemCommand;

constexpr auto kRoom = SubsystemCategory::ZQRoomSystem;

// Lays the parts end to end, so that a test can pair a count with a body that does not match it.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Copies the value as it lies in memory, so the bytes are in the host's order: on a little-endian
// machine 2 becomes 2, 0, 0, 0.
Bytes Int32(int32_t value) {
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// Each send is the command and the layout the room expects; lists always hold one entry, inputs and system commands
// travel unordered, leave and sync ordered.
TEST(ZQRoomAgent, SendsEachCommandInItsLayout) {
    const auto peer = std::make_shared<RecordingPeer>();
    ZQRoomAgent agent(peer);
    const InputEvent input{
        .Frame = 3, .PlayerIndex = 1, .SerialNumber = 9, .Type = InputEventType::Lock, .IsLock = true};
    agent.SendInputEvent(std::span(&input, 1));
    const PlayerSystemCommand command{.Frame = 4, .PlayerIndex = 1, .Type = {}, .Params = {1, 2, 3, 4}};
    agent.SendPlayerSystemCommand(std::span(&command, 1));
    agent.SendLeaveRoom();
    // The two low bytes of 0x0102 differ, so the expected 2, 1, 0, ... below fixes the byte order
    // as well as the width: eight bytes, lowest first, then the reason in four.
    agent.SendSync(0x0102, SyncReasonCode::StateInconsistent);
    agent.Ping(7);

    ASSERT_EQ(peer->Sends.size(), 5u);
    // Compared with what ArrayHelper writes for the same span, so this shows that the agent adds
    // nothing around the list; the bytes themselves are not spelled out.
    EXPECT_EQ(peer->Sends[0],
              (RecordingPeer::Sent{kRoom, 0, ZQ::GameCore::ArrayHelper::WriteBinary(std::span(&input, 1)), false}));
    EXPECT_EQ(peer->Sends[1].Bytes->size(), 4u + 32u) << "a count and one 32-byte command";
    EXPECT_FALSE(peer->Sends[1].Ordered);
    EXPECT_EQ(peer->Sends[2], (RecordingPeer::Sent{kRoom, 2, std::nullopt, true}));
    EXPECT_EQ(peer->Sends[3], (RecordingPeer::Sent{kRoom, 5, Bytes{2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, true}));
    EXPECT_EQ(peer->Sends[4].Command, 4);
    // Only the size and the first byte, which is the number sent, are fixed; the other eight bytes
    // are left unchecked.
    EXPECT_EQ(peer->Sends[4].Bytes->size(), 9u);
    EXPECT_EQ((*peer->Sends[4].Bytes)[0], 7);
}

// Received lists are read into one buffer that only grows, each element from zero: a held item without a use in a
// later list has slot 0, whatever an earlier list held there. A count that the payload cannot hold, or a negative one,
// fails before anything is raised or grown.
TEST(ZQRoomAgent, ReadsInputListsIntoAReusedBufferFromZero) {
    const auto peer = std::make_shared<RecordingPeer>();
    ZQRoomAgent agent(peer);
    std::vector<std::vector<InputEvent>> heard;
    // The view is into the agent's reused buffer, which the next delivery overwrites, so each list
    // is copied while its handler runs.
    agent.OnReceiveInputEvent.Add(
        [&](ZQRoomAgent::Inputs inputs) { heard.emplace_back(inputs.begin(), inputs.end()); });

    // Slot 3 in both uses leaves a 3 in the buffer's first two elements, ready to show through if
    // the next list were read over them without a reset.
    InputEvent use{
        .Frame = 1, .PlayerIndex = 0, .SerialNumber = 1, .Type = InputEventType::UseItem, .ItemSlotIndex = 3};
    InputEvent other = use;
    other.PlayerIndex = 1;
    const InputEvent twoUses[] = {use, other};
    peer->Deliver(kRoom, 0, ZQ::GameCore::ArrayHelper::WriteBinary(twoUses));
    // Slot 3 is set here too, yet 0 is expected below: the slot does not travel for this type, so
    // the reader itself must have cleared the 3 left by the first list.
    InputEvent hold{
        .Frame = 2, .PlayerIndex = 0, .SerialNumber = 2, .Type = InputEventType::HoldItem, .ItemSlotIndex = 3};
    hold.IsHoldItem = true;
    peer->Deliver(kRoom, 0, ZQ::GameCore::ArrayHelper::WriteBinary(std::span(&hold, 1)));
    // A count of zero is a valid list: the event is still raised, with an empty view, and makes
    // the third entry of `heard`.
    peer->Deliver(kRoom, 0, Int32(0));

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].size(), 2u);
    EXPECT_EQ(heard[0][1].ItemSlotIndex, 3);
    ASSERT_EQ(heard[1].size(), 1u) << "the view covers the new count only";
    EXPECT_EQ(heard[1][0].ItemSlotIndex, 0) << "a held item carries no slot";
    EXPECT_TRUE(heard[1][0].IsHoldItem);
    EXPECT_TRUE(heard[2].empty());

    for (const int32_t count : {-1, 1000000})
        EXPECT_THROW(peer->Deliver(kRoom, 0, Join({Int32(count), Bytes(40, 0)})), FormatError) << count;
    // No handler is added for system commands, yet the payload is read and refused all the same:
    // two commands of 32 bytes need 64, and only 32 follow the count.
    EXPECT_THROW(peer->Deliver(kRoom, 3, Join({Int32(2), Bytes(32, 0)})), FormatError) << "one of two commands";
    EXPECT_EQ(heard.size(), 3u);
}

// Two agents of one process (two players' copies, or a client beside the room's own test client) read on their own
// network threads. What one agent raises stays as received while another agent reads a longer list.
TEST(ZQRoomAgent, ListsHeardByOneAgentStayWhileAnotherReads) {
    const auto anaPeer = std::make_shared<RecordingPeer>();
    const auto boPeer = std::make_shared<RecordingPeer>();
    ZQRoomAgent ana(anaPeer);
    ZQRoomAgent bo(boPeer);
    // Forty entries against Ana's one, so a buffer shared by both agents would have its first
    // element overwritten or moved. Frame 500 and player 2 differ from her 7 and 1, so a mix-up
    // shows in the values.
    std::vector<InputEvent> boList(40);
    for (size_t index = 0; index < boList.size(); ++index)
        boList[index] = {.Frame = 500, .PlayerIndex = 2, .SerialNumber = static_cast<int64_t>(index)};

    const InputEvent anaInput{.Frame = 7, .PlayerIndex = 1, .SerialNumber = 11, .Type = InputEventType::Lock};
    std::vector<InputEvent> anaHeard;
    // Bo's list is read in the middle of Ana's handler, and only then is `inputs` copied. This
    // gives the overlap of two threads in a fixed order on one thread; copying before the delivery
    // would prove nothing.
    ana.OnReceiveInputEvent.Add([&](ZQRoomAgent::Inputs inputs) {
        boPeer->Deliver(kRoom, 0, ZQ::GameCore::ArrayHelper::WriteBinary(boList));
        anaHeard.assign(inputs.begin(), inputs.end());
    });
    anaPeer->Deliver(kRoom, 0, ZQ::GameCore::ArrayHelper::WriteBinary(std::span(&anaInput, 1)));

    ASSERT_EQ(anaHeard.size(), 1u);
    EXPECT_EQ(anaHeard[0].Frame, 7);
    EXPECT_EQ(anaHeard[0].PlayerIndex, 1);
    EXPECT_EQ(anaHeard[0].SerialNumber, 11);
}

// The fixed layouts and the codec's records are raised as their values; a ready notice needs a room and the seconds,
// and command 10 is taken and does nothing.
TEST(ZQRoomAgent, RaisesWhatTheRoomSays) {
    const auto peer = std::make_shared<RecordingPeer>();
    ZQRoomAgent agent(peer);
    std::vector<std::string> heard;
    // All handlers write to one list, so the comparison at the end also catches an event raised
    // twice, out of order or in place of another.
    const auto keep = [&](std::string line) { heard.push_back(std::move(line)); };
    agent.OnReadyToStartEvent.Add(
        [&](int32_t room, int32_t seconds) { keep(fmt::format("ready {} {}", room, seconds)); });
    agent.OnPeriodicSignalEvent.Add(
        [&](int64_t frame, int64_t unit) { keep(fmt::format("clock {} {}", frame, unit)); });
    agent.OnWinnerAnnounceEvent.Add(
        [&](int64_t frame, int32_t team) { keep(fmt::format("winner {} {}", frame, team)); });
    agent.OnEndGameEvent.Add([&](int64_t frame) { keep(fmt::format("end {}", frame)); });
    agent.OnAckInputEvent.Add([&](int64_t serial) { keep(fmt::format("ack {}", serial)); });
    agent.OnDiscardInputEvent.Add([&](const InputDiscardInfo& info) {
        keep(fmt::format("discard {} {} {}", info.InputSerialNumber, info.InputFrame, info.ServerFrame));
    });
    agent.OnCheckStateEvent.Add([&](int64_t frame, int32_t hash) { keep(fmt::format("hash {} {}", frame, hash)); });
    agent.OnSyncEvent.Add([&](std::span<const uint8_t> bytes) { keep(fmt::format("snapshot {}", bytes.size())); });
    agent.OnPingEvent.Add([&](int32_t number, TimeSpan) { keep(fmt::format("ping {}", number)); });

    peer->Deliver(kRoom, 6, ZQRoomAgent::WriteReadyToStart(12, 4));
    // One number where two are needed. Had it been raised before the throw, a second "ready" line
    // would break the comparison at the end.
    EXPECT_THROW(peer->Deliver(kRoom, 6, ByteArrayExtension::GetBytes(std::span<const int32_t>(std::vector{5}))),
                 FormatError);
    peer->Deliver(kRoom, 9, PeriodicSignalPayloadHelper::GetBytes({40, 2}));
    peer->Deliver(kRoom, 11, WinnerAnnounceDataPayloadHelper::GetBytes({300, 1}));
    // Two bytes follow the eight of the frame; they are ignored and 360 is still raised.
    peer->Deliver(kRoom, 12, Join({ByteArrayExtension::GetBytes(int64_t{360}), Bytes{9, 9}}));
    peer->Deliver(kRoom, 14, ByteArrayExtension::GetBytes(int64_t{77}));
    peer->Deliver(kRoom, 13, InputDiscardInfoExtension::GetBytes({5, 6, 8}));
    peer->Deliver(kRoom, 16, CheckStateNotifyPayloadHelper::GetBytes({100, -3}));
    peer->Deliver(kRoom, 15, Bytes{1, 2, 3});
    // 200 lies above 127, so a number taken for a signed byte would be heard as -56.
    peer->Deliver(kRoom, 4, PingInfoExtension::GetBytes({200, 0}));
    // The result of `Deliver` tells whether the command had a handler: true here although nothing
    // is heard, false for command 8 below.
    EXPECT_TRUE(peer->Deliver(kRoom, 10, Bytes{1, 2}));
    EXPECT_THROW(peer->Deliver(kRoom, 16, Bytes{1, 2, 3}), FormatError) << "shorter than its layout";
    EXPECT_FALSE(peer->Deliver(kRoom, 8, Bytes{})) << "no handler";

    EXPECT_EQ(heard, (std::vector<std::string>{"ready 12 4", "clock 40 2", "winner 300 1", "end 360", "ack 77",
                                               "discard 5 6 8", "hash 100 -3", "snapshot 3", "ping 200"}));

    agent.Dispose();
    EXPECT_FALSE(peer->Deliver(kRoom, 14, ByteArrayExtension::GetBytes(int64_t{1}))) << "handlers leave with disposal";
}

} // namespace
} // namespace Dravik::Net
