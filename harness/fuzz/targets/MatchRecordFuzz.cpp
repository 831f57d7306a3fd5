// A match record file: the server's (head and inputs) or the client's (head, delays and deflated entries). The first
// byte says which.
#include "battle/game/ClientRecordData.h"
#include "battle/game/ServerRecordData.h"
#include "foundation/bytes/BinaryReader.h"
#include "foundation/bytes/BinaryWriter.h"
#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/common/Errors.h"
#include "harness/arena/TestBattle.h"
#include "harness/fuzz/FuzzInput.h"
#include "harness/fuzz/FuzzSetup.h"
#include "math/XorshiftRandom.h"

#include <algorithm>

namespace {

using namespace Dravik;
using namespace Dravik::ZQ::GameCore;

template <typename Record>
std::vector<uint8_t> Save(const Record& record) {
    BinaryWriter writer;
    record.WriteBinary(writer);
    return writer.TakeBytes();
}

/// A record that reads is written again; what it wrote reads in full and writes the same bytes. The first writing may
/// differ from the input: it always names the current version, and a present flag may be any non-zero byte.
template <typename Record>
void RoundTrip(std::span<const uint8_t> bytes) {
    Record record;
    try {
        BinaryReader reader(bytes);
        record.ReadBinary(reader);
    } catch (const Error&) {
        return;
    }
    const std::vector<uint8_t> saved = Save(record);

    Record again;
    BinaryReader reader(saved);
    try {
        again.ReadBinary(reader);
    } catch (const Error&) {
        Fuzz::Require(false, "a written record reads");
    }
    Fuzz::Require(reader.Remaining() == 0, "a written record reads to its end");
    Fuzz::Require(Save(again) == saved, "a written record writes the same bytes again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    Fuzz::FuzzInput input(data, size);
    if (input.Byte() % 2 == 0)
        RoundTrip<ServerRecordData>(input.Rest());
    else
        RoundTrip<ClientRecordData>(input.Rest());
    return 0;
}

namespace {

void FillHead(GameRecordData& record, int32_t players) {
    record.Version = std::string(GameRecordData::RecordVersion);
    record.RoomID = 1234567;
    record.DataHash = std::vector<uint32_t>(16, 0x9E3779B9u);
    record.Names.emplace();
    for (int32_t player = 0; player < players; ++player)
        record.Names->push_back("player " + std::to_string(player));
    record.Parameter = Testing::MakeParameter({.Players = players, .TeamSize = 2, .MapID = Testing::Ids::FullArena});
}

std::vector<uint8_t> Seed(uint8_t kind, const GameRecordData& record) {
    std::vector<uint8_t> seed{kind};
    BinaryWriter writer;
    record.WriteBinary(writer);
    seed.insert(seed.end(), writer.Bytes().begin(), writer.Bytes().end());
    return seed;
}

} // namespace

void WriteFuzzSeeds(const std::filesystem::path& folder) {
    XorshiftRandom random(3);
    size_t index = 0;
    for (const int32_t players : {2, 4}) {
        ServerRecordData server;
        FillHead(server, players);
        for (int64_t frame = 1; frame <= 6; ++frame) {
            for (int32_t player = 0; player < players; ++player)
                server.InputEventRecord.Add(Testing::RandomInput(random, frame, player));
        }
        Fuzz::WriteSeed(folder, index++, Seed(0, server));

        ClientRecordData client;
        FillHead(client, players);
        client.Delays = std::vector<int32_t>{0, 2, 4};
        const InputEvent input = Testing::RandomInput(random, 5, 1);
        client.ClientEventRecord.Add({4, ReceiveInputEvent{5, input}});
        client.ClientEventRecord.Add({4, input});
        client.ClientEventRecord.Add({5, DiscardInputEvent{5, input}});
        client.ClientEventRecord.Add({6, RollbackEvent{6, 3}});
        client.ClientEventRecord.Add({7, SyncEvent{7, std::vector<uint8_t>{1, 2, 3, 4}}});
        client.ClientEventRecord.Add({8, SyncEvent{8, std::nullopt}});
        client.ClientEventRecord.Add({9, MainGameErrorEvent{9}});
        client.ClientEventRecord.Add(
            {9, SystemCommandEvent{9, {29, 1, PlayerSystemCommandType::GiveBuff, {1, 2, -1, -1}}}});
        client.ClientEventRecord.Add({10, WinnerAnnounceEvent{10, 4, 1}});
        client.ClientEventRecord.Add({11, EndGameEvent{11, 7}});
        Fuzz::WriteSeed(folder, index++, Seed(1, client));
    }

    // The form a client writes for every match but a developers' one: no command, so v2.1 with the codes 0 to 5 only.
    ClientRecordData client;
    FillHead(client, 2);
    client.Delays = std::vector<int32_t>{0, 3};
    const InputEvent input = Testing::RandomInput(random, 3, 0);
    client.ClientEventRecord.Add({2, input});
    client.ClientEventRecord.Add({3, ReceiveInputEvent{3, input}});
    client.ClientEventRecord.Add({4, DiscardInputEvent{4, input}});
    client.ClientEventRecord.Add({5, RollbackEvent{5, 3}});
    client.ClientEventRecord.Add({6, SyncEvent{6, std::vector<uint8_t>{5, 6, 7}}});
    client.ClientEventRecord.Add({7, MainGameErrorEvent{7}});
    Fuzz::WriteSeed(folder, index++, Seed(1, client));

    // A small file whose entry block of zeros inflates past any match's, behind a count of the most entries there can
    // be: refused while it inflates.
    ClientRecordData empty;
    FillHead(empty, 2);
    empty.Delays = std::vector<int32_t>{0, 3};
    std::vector<uint8_t> inflating = Seed(1, empty);
    inflating.resize(inflating.size() - sizeof(int32_t) - ByteArrayExtension::Compress(std::vector<uint8_t>(4)).size());
    std::vector<uint8_t> zeros(ByteArrayExtension::kMostUncompressedBytes + 1);
    std::ranges::fill(std::span(zeros).first(4), uint8_t{0xFF});
    zeros[3] = 0x7F;
    BinaryWriter block;
    const std::vector<uint8_t> packed = ByteArrayExtension::Compress(zeros);
    block.WriteCount(packed.size());
    block.WriteBytes(packed);
    inflating.insert(inflating.end(), block.Bytes().begin(), block.Bytes().end());
    Fuzz::WriteSeed(folder, index++, inflating);
}
