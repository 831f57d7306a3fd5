// The payload of a received command: a wire record of one of the services, a list of them, or the count-prefixed
// array of inputs or system commands that the room relays. The first byte picks the decoder.
#include "battle/state/ArrayHelper.h"
#include "battle/state/input/InputEvent.h"
#include "battle/state/input/PlayerSystemCommand.h"
#include "foundation/common/Errors.h"
#include "harness/fuzz/FuzzInput.h"
#include "harness/fuzz/FuzzSetup.h"
#include "net/codec/Serializer.h"
#include "net/records/BattleRecords.h"
#include "net/records/BillingRecords.h"
#include "net/records/BroadcastRecords.h"
#include "net/records/ChargeRecords.h"
#include "net/records/FriendRecords.h"
#include "net/records/LoginRecords.h"
#include "net/records/LuckyBagRecords.h"
#include "net/records/MatchRecords.h"
#include "net/records/OutfitRecords.h"
#include "net/records/RankScoreRecords.h"
#include "net/records/SalonRecords.h"
#include "net/records/ServiceRecords.h"
#include "net/records/TeamRecords.h"
#include "net/records/TeamSystemRecords.h"

#include <array>

namespace {

using namespace Dravik;
using namespace Dravik::Net;
using Decoder = void (*)(const Payload&);

/// A record that decodes encodes to a payload that decodes to a record that encodes to the same bytes. Bytes, not
/// records, are compared: a float field may hold a NaN.
template <typename T>
void Record(const Payload& payload) {
    // Error is the decoder's way to refuse a payload, so a refused input ends the run quietly.
    // Nothing else is caught: an exception of another type leaves the target and counts as a
    // finding.
    Wire<T> record;
    try {
        record = Serializer::Get<T>(payload);
    } catch (const Error&) {
        return;
    }
    const Payload encoded = Serializer::GetBytes(record);
    Wire<T> again;
    try {
        again = Serializer::Get<T>(encoded);
    } catch (const Error&) {
        Fuzz::Require(false, "an encoded record decodes");
    }
    // The input itself is not part of the comparison, so a payload may decode from bytes that the
    // encoder would have written differently. Only the encoder's own output has to be stable.
    Fuzz::Require(Serializer::GetBytes(again) == *encoded, "an encoded record decodes to one that encodes the same");
}

// The same round trip as for a single record, with one more outcome: a payload can decode without
// an error and still give no list. That ends the run, since there is nothing to encode, and it
// must be tested before the list is dereferenced.
template <typename T>
void List(const Payload& payload) {
    WireArray<T> list;
    try {
        list = Serializer::GetList<T>(payload);
    } catch (const Error&) {
        return;
    }
    if (!list)
        return;
    const Payload encoded = Serializer::GetBytes(*list);
    WireArray<T> again;
    try {
        again = Serializer::GetList<T>(encoded);
    } catch (const Error&) {
        Fuzz::Require(false, "an encoded list decodes");
    }
    // The test of the second list comes first because it is dereferenced next. A list that was
    // there and comes back absent fails the check.
    Fuzz::Require(again && Serializer::GetBytes(*again) == *encoded,
                  "an encoded list decodes to one that encodes the same");
}

/// The room's arrays are read into a buffer that is kept from one command to the next, as the room agent keeps its own.
template <typename T>
void RoomArray(const Payload& payload) {
    // Two buffers, so that the second decoding does not reuse the one the first filled. Both
    // outlive the call and may hold records of earlier inputs, so a decoder that left part of a
    // record unwritten could show it as a difference between the two encodings.
    static std::vector<T> buffer;
    static std::vector<T> again;
    std::span<const T> records;
    try {
        records = ZQ::GameCore::ArrayHelper::ReadBinary(*payload, buffer);
    } catch (const Error&) {
        return;
    }
    // The encoding owns its bytes, so the second decoding does not depend on the first buffer.
    const std::vector<uint8_t> encoded = ZQ::GameCore::ArrayHelper::WriteBinary(records);
    std::span<const T> decoded;
    try {
        decoded = ZQ::GameCore::ArrayHelper::ReadBinary(encoded, again);
    } catch (const Error&) {
        Fuzz::Require(false, "an encoded array decodes");
    }
    Fuzz::Require(ZQ::GameCore::ArrayHelper::WriteBinary(decoded) == encoded,
                  "an encoded array decodes to records that encode the same");
}

// One row of the table: the decoder that a selector byte reaches, and the function that makes a
// payload which that decoder accepts. Both must be instantiated for the same type and kind, or the
// seed would not suit its decoder.
struct Entry {
    Decoder Decode;
    /// A valid payload, for the seed corpus.
    Bytes (*Sample)();
};

// A record with its default field values, wrapped as present.
template <typename T>
Bytes RecordSample() {
    return Serializer::GetBytes(Wire<T>(T{}));
}

// Two default elements, so that the decoder goes from one element to the next.
template <typename T>
Bytes ListSample() {
    return Serializer::GetBytes(std::vector<T>(2));
}

// Three default records, written by the same helper that the round trip uses.
template <typename T>
Bytes RoomArraySample() {
    return ZQ::GameCore::ArrayHelper::WriteBinary(std::vector<T>(3));
}

// A row's position is its selector: byte 0 picks the input array and 33 the last of the 34 rows,
// while 40 wraps to row 6, CheckStateNotifyPayload. A row put in the middle changes what saved
// inputs decode as. One added at the end keeps the bytes below the old count, but larger ones wrap
// to other rows.
const std::array kEntries = std::to_array<Entry>({
    {RoomArray<ZQ::GameCore::InputEvent>, RoomArraySample<ZQ::GameCore::InputEvent>},
    {RoomArray<ZQ::GameCore::PlayerSystemCommand>, RoomArraySample<ZQ::GameCore::PlayerSystemCommand>},
    {Record<GameInitParameter>, RecordSample<GameInitParameter>},
    {Record<SyncRPCPayload>, RecordSample<SyncRPCPayload>},
    {Record<PeriodicSignalPayload>, RecordSample<PeriodicSignalPayload>},
    {Record<WinnerAnnounceData>, RecordSample<WinnerAnnounceData>},
    {Record<CheckStateNotifyPayload>, RecordSample<CheckStateNotifyPayload>},
    {Record<InputDiscardInfo>, RecordSample<InputDiscardInfo>},
    {Record<PingInfo>, RecordSample<PingInfo>},
    {Record<AuthResponse>, RecordSample<AuthResponse>},
    {Record<RoomConnectionInfo>, RecordSample<RoomConnectionInfo>},
    {Record<AllServiceIdsResponse>, RecordSample<AllServiceIdsResponse>},
    {Record<LoginInfo>, RecordSample<LoginInfo>},
    {Record<BindResult>, RecordSample<BindResult>},
    {Record<Friend::FriendListResp>, RecordSample<Friend::FriendListResp>},
    {Record<Friend::FriendStatusNotify>, RecordSample<Friend::FriendStatusNotify>},
    {Record<Team::UpdateTeamNotify>, RecordSample<Team::UpdateTeamNotify>},
    {Record<Team::InviteFriendNotify>, RecordSample<Team::InviteFriendNotify>},
    {Record<TeamSystem::TeamData>, RecordSample<TeamSystem::TeamData>},
    {Record<Match::MatchSuccessNotify>, RecordSample<Match::MatchSuccessNotify>},
    {Record<Match::MatchStatusNotify>, RecordSample<Match::MatchStatusNotify>},
    {Record<Salon::Member>, RecordSample<Salon::Member>},
    {Record<Salon::MovementData>, RecordSample<Salon::MovementData>},
    {Record<Outfit::OutfitInUseData>, RecordSample<Outfit::OutfitInUseData>},
    {List<Outfit::OutfitInstanceData>, ListSample<Outfit::OutfitInstanceData>},
    {Record<Outfit::DyeRack>, RecordSample<Outfit::DyeRack>},
    {Record<Billing::BillingDataResponse>, RecordSample<Billing::BillingDataResponse>},
    {Record<Billing::CommonShopAttrDataNotify>, RecordSample<Billing::CommonShopAttrDataNotify>},
    {Record<LuckyBag::LuckyBagDataResponse>, RecordSample<LuckyBag::LuckyBagDataResponse>},
    {Record<LuckyBag::CommonLuckyBagAttrDataNotify>, RecordSample<LuckyBag::CommonLuckyBagAttrDataNotify>},
    {Record<Charge::ChargeResponse>, RecordSample<Charge::ChargeResponse>},
    {Record<RankScore::BattleResultNotifyData>, RecordSample<RankScore::BattleResultNotifyData>},
    {List<RankScore::RankScoreData>, ListSample<RankScore::RankScoreData>},
    {Record<Broadcast::BroadcastMessageNotify>, RecordSample<Broadcast::BroadcastMessageNotify>},
});

} // namespace

// The selector byte is taken off first, and the decoder gets a copy of all that follows it. A
// refused payload and one that passes its round trip both return 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static's initialiser runs once, on the first input, so the log is silenced before any
    // decoder can write to it.
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    Fuzz::FuzzInput input(data, size);
    const Entry& entry = kEntries[input.Byte() % kEntries.size()];
    // A received payload still ends in its zeroed trailer.
    entry.Decode(Fuzz::Copy(input.Rest()));
    return 0;
}

// Writes one seed for each row, numbered like the row: the selector byte, the sample payload, then
// a zeroed end.
void WriteFuzzSeeds(const std::filesystem::path& folder) {
    for (size_t index = 0; index < kEntries.size(); ++index) {
        // Braces make this a single byte holding the index; parentheses would make that many zero
        // bytes. The cast loses nothing while the table has at most 256 rows, which is also as
        // many as one byte can select.
        Bytes seed{static_cast<uint8_t>(index)};
        const Bytes payload = kEntries[index].Sample();
        seed.insert(seed.end(), payload.begin(), payload.end());
        // Sample gives the payload alone. These seven zeros give the seed the zeroed ending that a
        // received payload has.
        seed.insert(seed.end(), 7, 0);
        Fuzz::WriteSeed(folder, index, seed);
    }
}
