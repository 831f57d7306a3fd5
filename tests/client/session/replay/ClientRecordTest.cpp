/*
 * Pins down the byte layout of battle records and the handling of their files on disk. Expected
 * bytes are put together by hand with a small builder, so the reader is checked against a layout
 * spelled out here and not against the writer's own output. A record is a plain head followed by a
 * length and a compressed block of entries, and the format tests read it, write it back, cut it,
 * or change it. The export tests work on real files under a temporary root folder and a fixed
 * clock, both of which are global and are put back when each test ends.
 */
#include "client/session/replay/ClientRecord.h"
#include "engine/platform/AppFolders.h"
#include "foundation/bytes/ByteArrayExtension.h"
#include "foundation/common/Errors.h"
#include "foundation/time/TimeX.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace Dravik::ZQ {
namespace {

using GameCore::InputEvent;
using GameCore::InputEventType;

/// Bytes written out by hand, field by field, in the file's own encoding.
struct Bytes {
    // What has been written so far. Tests also shrink, pad or concatenate it directly to make
    // damaged files.
    std::vector<uint8_t> Data;

    // Like the other writers it returns the object itself, so a whole layout can be chained in the
    // order in which it stands in the file.
    Bytes& U8(uint8_t value) {
        Data.push_back(value);
        return *this;
    }
    // Takes 64 bits and keeps the low 32, so that both 0xDEADBEEF and -1 can be passed without a
    // cast at the call.
    Bytes& I32(int64_t value) {
        // Lowest byte first, whatever the machine's own order: 501, which is 0x1F5, becomes F5 01
        // 00 00, and -1 becomes four bytes of FF.
        for (int shift = 0; shift < 32; shift += 8)
            Data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
        return *this;
    }
    // The same order over eight bytes: 77 becomes 4D followed by seven zeros.
    Bytes& I64(int64_t value) {
        for (int shift = 0; shift < 64; shift += 8)
            Data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
        return *this;
    }
    /// Short texts only: one length byte.
    Bytes& Text(std::string_view text) {
        // The cast keeps only eight bits, so a text of 256 bytes would be announced as empty.
        // "Ann" is written as 03 and its three letters.
        U8(static_cast<uint8_t>(text.size()));
        Data.insert(Data.end(), text.begin(), text.end());
        return *this;
    }
    // Adds no length of its own; a caller whose format needs one writes it first.
    Bytes& Raw(const std::vector<uint8_t>& bytes) {
        Data.insert(Data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    /// An input event of frame, player and serial number that carries only its joystick's nothing.
    Bytes& BareInput(int64_t frame, int32_t player, int64_t serial) {
        // 24 bytes: 8 for the frame, 4 for the player, 8 for the serial number and 4 zeros. Bare()
        // builds the event that these are expected to read as.
        return I64(frame).I32(player).I64(serial).I32(0);
    }
};

/// The head of a two-player record of room 77, then the delays 2 and 5.
Bytes Head(std::string_view version = "v2.1") {
    // The layout comes to 128 bytes for any version text of four characters, so tests may swap the
    // version and still find the entry block at the same place.
    Bytes bytes;
    bytes.Text(version).I64(77);
    bytes.I32(2).I32(0xDEADBEEF).I32(42);                // data hash
    bytes.I32(2).Text("Ann").Text("Bo");                 // names
    bytes.I32(2);                                        // players
    bytes.I32(1).I32(0).I32(1).I32(501);                 //   character 1, team 0, items {501}
    bytes.I32(2).I32(1).I32(0);                          //   character 2, team 1, no items
    bytes.I32(9001).I32(3).I32(4).I32(1);                // seed, setting, map, team size
    bytes.I32(1).I32(300).I32(2).I32(-1).I32(1).I32(-1); // one system buff on player 1
    bytes.I32(-1).I32(-1);                               //   from no obstacle
    // A count and two values, 12 bytes at the very end. Tests that need a head without delays, or
    // with a false count of them, cut off exactly these 12.
    bytes.I32(2).I32(2).I32(5);                          // delays
    return bytes;
}

/// The inflated entry list: one entry of each code, in code order, made while the shown copy stood at frame 10. A v2.1
/// record knows only the first six; the extended v2.2 has all nine.
Bytes Entries(bool extended = false) {
    Bytes bytes;
    // The count must agree with what follows, since the reader takes it as the number of entries
    // to expect.
    bytes.I32(extended ? 9 : 6);
    // Each entry opens with its frame and its code; here the event then repeats a frame before the
    // input it carries.
    bytes.I64(10).I32(0).I64(10).BareInput(12, 1, 3);
    // Code 1 is the exception: the input follows the code directly, with no second frame between
    // them.
    bytes.I64(10).I32(1).BareInput(11, 0, 4);
    bytes.I64(10).I32(2).I64(10).BareInput(11, 0, 4);
    bytes.I64(10).I32(3).I64(10).I64(8);
    // The byte after the second frame says that a snapshot is present; its length, 3, and its
    // bytes 7, 8 and 9 follow.
    bytes.I64(10).I32(4).I64(10).U8(1).I32(3).U8(7).U8(8).U8(9);
    bytes.I64(10).I32(5).I64(10);
    if (extended) {
        bytes.I64(10).I32(6).I64(10).I64(30).I32(1).I32(1).I32(11).I32(3).I32(-1).I32(-1); // a buff given
        bytes.I64(10).I32(7).I64(10).I64(9).I32(1);
        bytes.I64(10).I32(8).I64(10).I64(40);
    }
    return bytes;
}

// Joins the two parts as they stand on disk: the head uncompressed, then the compressed size in
// four bytes, then the block. The size counts compressed bytes, not the entries' own.
Bytes File(const Bytes& head, const Bytes& entries) {
    Bytes file = head;
    const std::vector<uint8_t> block = ByteArrayExtension::Compress(entries.Data);
    return file.I32(static_cast<int64_t>(block.size())).Raw(block);
}

// Errors from the reader pass through to the caller, which is what the tests of broken files rely
// on.
ClientRecordData Read(const Bytes& bytes) {
    ClientRecordData data;
    BinaryReader reader(bytes.Data);
    data.ReadBinary(reader);
    return data;
}

// The empty braces zero the remaining fields, which matches the four zero bytes that BareInput()
// writes for them.
InputEvent Bare(int64_t frame, int32_t player, int64_t serial) {
    InputEvent input{};
    input.Frame = frame;
    input.PlayerIndex = player;
    input.SerialNumber = serial;
    return input;
}

/// The entry block of written bytes, inflated, and what stands before it.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> SplitWritten(const ClientRecordData& data, size_t headSize) {
    // The caller gives the head's size because nothing in the file marks where it ends. A head
    // written longer or shorter than expected would make the length below be read from the wrong
    // place.
    BinaryWriter writer;
    data.WriteBinary(writer);
    std::vector<uint8_t> head(writer.Bytes().begin(), writer.Bytes().begin() + static_cast<ptrdiff_t>(headSize));
    BinaryReader reader(std::span(writer.Bytes()).subspan(headSize));
    const size_t length = reader.ReadCount();
    // Equality catches both a length that is too large and stray bytes behind the block.
    EXPECT_EQ(reader.Remaining(), length) << "the block is the last thing in the file";
    return {head, ByteArrayExtension::Uncompress(reader.ReadBytes(length))};
}

TEST(ClientRecordFormat, ReadsEveryFieldOfAHandWrittenFile) {
    // The values in Head() and Entries() differ from one another where possible, so that two
    // fields read in the wrong order show up as a mismatch.
    const ClientRecordData data = Read(File(Head(), Entries()));

    EXPECT_EQ(data.Version, "v2.1");
    EXPECT_EQ(data.RoomID, 77);
    EXPECT_EQ(data.DataHash, (std::vector<uint32_t>{0xDEADBEEF, 42}));
    EXPECT_EQ(data.Names, (std::vector<std::string>{"Ann", "Bo"}));
    // An assertion and not an expectation, because the lines below index into the list and must
    // not run on a shorter one.
    ASSERT_EQ(data.Parameter.PlayerBattleEntryDatas.size(), 2u);
    EXPECT_EQ(data.Parameter.PlayerBattleEntryDatas[0].CharacterID, 1);
    EXPECT_EQ(data.Parameter.PlayerBattleEntryDatas[0].ItemIDs, std::vector<int32_t>{501});
    EXPECT_EQ(data.Parameter.PlayerBattleEntryDatas[1].TeamID, 1);
    EXPECT_EQ(data.Parameter.RandomSeed, 9001u);
    EXPECT_EQ(data.Parameter.MapID, 4);
    ASSERT_EQ(data.Parameter.SystemBuffDatas.size(), 1u);
    EXPECT_EQ(data.Parameter.SystemBuffDatas[0].BuffID, 300);
    EXPECT_EQ(data.Parameter.SystemBuffDatas[0].Target, 1);
    EXPECT_EQ(data.Delays, (std::vector<int32_t>{2, 5}));

    const std::vector<ClientEvent> expected{
        {10, ReceiveInputEvent{10, Bare(12, 1, 3)}},        {10, Bare(11, 0, 4)},
        {10, DiscardInputEvent{10, Bare(11, 0, 4)}},        {10, RollbackEvent{10, 8}},
        {10, SyncEvent{10, std::vector<uint8_t>{7, 8, 9}}}, {10, MainGameErrorEvent{10}}};
    // Stops here on a mismatch, so the loop below can index the list by the expected size.
    ASSERT_EQ(data.ClientEventRecord.List, expected);
    for (size_t code = 0; code < expected.size(); ++code)
        EXPECT_EQ(static_cast<size_t>(data.ClientEventRecord.List[code].Code()), code);
}

TEST(ClientRecordFormat, StillReadsAnExtendedFileWithCommandsAndTheEnd) {
    // The version in the head decides which codes are accepted: the same nine entries under v2.1
    // would be refused at code 6.
    const ClientRecordData data = Read(File(Head("v2.2"), Entries(true)));
    EXPECT_EQ(data.Version, "v2.2");
    const GameCore::PlayerSystemCommand buff{30, 1, GameCore::PlayerSystemCommandType::GiveBuff, {11, 3, -1, -1}};
    const std::vector<ClientEvent> extended{
        {10, SystemCommandEvent{10, buff}}, {10, WinnerAnnounceEvent{10, 9, 1}}, {10, EndGameEvent{10, 40}}};
    // The size has to be certain before the next line steps six entries past the beginning.
    ASSERT_EQ(data.ClientEventRecord.List.size(), 9u);
    EXPECT_EQ(std::vector<ClientEvent>(data.ClientEventRecord.List.begin() + 6, data.ClientEventRecord.List.end()),
              extended);
}

// A record is written as other readers know it, v2.1 with the codes 0 to 5, byte for byte: the room's winner and end
// are left out. Only one that holds a developers' command is written in the extended form, all of it.
TEST(ClientRecordFormat, WritesTheSpecifiedFormUnlessTheRecordHoldsADevelopersCommand) {
    // Starts with nine entries, among them the command, so the first writing must give back the
    // extended bytes unchanged.
    ClientRecordData data = Read(File(Head("v2.2"), Entries(true)));
    const auto [extendedHead, extended] = SplitWritten(data, Head("v2.2").Data.size());
    EXPECT_EQ(extendedHead, Head("v2.2").Data);
    EXPECT_EQ(extended, Entries(true).Data);

    auto& list = data.ClientEventRecord.List;
    // Entries stand in code order, so the code of the command is also its index in the list. What
    // is left is codes 0 to 5, 7 and 8.
    list.erase(list.begin() + static_cast<ptrdiff_t>(ClientEventCode::SystemCommand));
    const auto [head, specified] = SplitWritten(data, Head().Data.size());
    EXPECT_EQ(head, Head().Data);
    // Six entries are written although eight are in the list: without the command, the winner and
    // the end are dropped and the count is lowered to match.
    EXPECT_EQ(specified, Entries().Data);
    EXPECT_EQ(list.size(), 8u) << "writing changes nothing of the record";

    // The empty list still has a block: it inflates to the four zero bytes of its count.
    ClientRecordData empty = Read(File(Head(), Bytes().I32(0)));
    EXPECT_TRUE(empty.ClientEventRecord.List.empty());
    EXPECT_EQ(SplitWritten(empty, Head().Data.size()).second, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(ClientRecordFormat, ASyncWithoutSnapshotIsItsFrameAndOneZeroByte) {
    ClientRecordData data = Read(File(Head(), Bytes().I32(0)));
    // No snapshot at all, which is kept apart from a snapshot of no bytes.
    data.ClientEventRecord.Add({3, SyncEvent{3, std::nullopt}});
    const Bytes head = Head();
    const std::vector<uint8_t> inflated = SplitWritten(data, head.Data.size()).second;
    // 25 bytes: the count 1, then frame 3, code 4, frame 3 again, and a zero that says no snapshot
    // follows. No length is written after that zero.
    EXPECT_EQ(inflated, Bytes().I32(1).I64(3).I32(4).I64(3).U8(0).Data);

    // Reading the written bytes back must give an absent snapshot again.
    const ClientRecordData back = Read(File(head, Bytes().Raw(inflated)));
    ASSERT_EQ(back.ClientEventRecord.List.size(), 1u);
    EXPECT_FALSE(std::get<SyncEvent>(back.ClientEventRecord.List[0].Data).Data.has_value());
}

TEST(ClientRecordFormat, KeepsAnyVersionItReadsAndAlwaysWritesItsOwn) {
    const Bytes old = Head("v1.0");
    // The old version text is as long as the present one, so the size of Head() also fits the head
    // written from this record.
    const ClientRecordData data = Read(File(old, Bytes().I32(0)));
    EXPECT_EQ(data.Version, "v1.0");
    EXPECT_EQ(SplitWritten(data, Head().Data.size()).first, Head().Data);
}

TEST(ClientRecordFormat, RefusesBrokenFilesWithAFormatErrorBeforeAllocating) {
    const Bytes head = Head();
    // Message is a piece of the error's text that must occur in it, so that a file refused for
    // another reason than the intended one fails the case.
    struct Case {
        const char* Name;
        Bytes File;
        const char* Message;
    };
    Bytes negativeNames;
    // The data hash has a count of zero, so the negative count of names is the first thing wrong
    // in the file.
    negativeNames.Text("v2.2").I64(77).I32(0).I32(-3);
    Bytes hugeHash;
    hugeHash.Text("v2.2").I64(77).I32(0x7FFFFFFF).I32(1);
    Bytes hugeDelays = Head();
    // Takes away the delays' count and both values, to put a count of 0x40000000 before the same
    // two values. At four bytes each that would claim 4 GiB.
    hugeDelays.Data.resize(hugeDelays.Data.size() - 12);
    hugeDelays.I32(0x40000000).I32(2).I32(5);
    Bytes longBlock = head;
    // Announces a block of 1000 bytes with only four behind it.
    longBlock.I32(1000).I32(0);
    const std::vector<uint8_t> notDeflate{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // A block of some hundred kilobytes whose zeros inflate past anything a match writes, behind a count that claims
    // the most entries there can be: it is refused while it inflates, not once it has taken the memory.
    const Bytes inflating = [&head] {
        // The resize fills up with zeros to one byte past the bound, the count's four bytes
        // included, so it is the smallest size that has to be refused.
        Bytes entries = Bytes().I32(0x7FFFFFFF);
        entries.Data.resize(ByteArrayExtension::kMostUncompressedBytes + 1);
        return File(head, entries);
    }();
    const Case cases[] = {
        {"an entry block that inflates past any match's", inflating, "inflates to more than"},
        {"a negative count of names", negativeNames, "negative"},
        {"a data hash longer than the file", hugeHash, "end of the data"},
        {"more delays than the file holds", hugeDelays, "end of the data"},
        {"an entry block longer than the file", longBlock, "end of the data"},
        {"an entry block that is no Deflate stream", Bytes(head).I32(6).Raw(notDeflate), ""},
        {"an entry code 6 in a v2.1 file", File(head, Bytes().I32(1).I64(1).I32(6).I64(1).I64(1).I32(0)), "Data Error"},
        {"an entry code 9 in a v2.2 file", File(Head("v2.2"), Bytes().I32(1).I64(1).I32(9).I64(1)), "Data Error"},
        {"a negative entry count", File(head, Bytes().I32(-1)), "negative"},
        {"more entries than the block holds", File(head, Bytes().I32(0x10000000).I64(1).I32(5).I64(1)),
         "run past the end of their block"},
        {"a snapshot longer than its entry", File(head, Bytes().I32(1).I64(1).I32(4).I64(1).U8(1).I32(99).U8(0)),
         "run past the end of their block"},
    };
    // The trace puts the case's name into any failure below, as all cases share the same lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Only a FormatError is caught here, so any other exception, such as a failed
            // allocation, leaves the test and fails it.
            Read(c.File);
            ADD_FAILURE() << "read without complaint";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

// Runs from the empty file to one that lacks just its last byte, so a cut falls within each field
// and at each border between fields. The whole length is left out, as that file is valid.
TEST(ClientRecordFormat, EveryCutOfAFileFailsAsAFormatError) {
    const std::vector<uint8_t> whole = File(Head(), Entries()).Data;
    for (size_t length = 0; length < whole.size(); ++length) {
        ClientRecordData data;
        BinaryReader reader(std::span<const uint8_t>(whole).first(length));
        EXPECT_THROW(data.ReadBinary(reader), FormatError) << "cut after " << length << " bytes";
    }
}

// Only a file that ends early is cut short; a whole file whose entries read past their block was changed, as by a
// flipped byte, and says so.
TEST(ClientRecordFormat, AChangedByteOfTheEntriesIsNeverTakenForACut) {
    const std::vector<uint8_t> whole = File(Head(), Entries()).Data;
    // Starts behind the block's four-byte length. A changed length could claim more bytes than the
    // file has, and that would rightly read as a cut.
    const size_t block = Head().Data.size() + 4;
    int refused = 0;
    for (size_t index = block; index < whole.size(); ++index) {
        // Flips the lowest bit, a mixture of bits and all eight, each on a fresh copy so that a
        // single byte differs from the whole file.
        for (const uint8_t flip : {0x01, 0x5A, 0xFF}) {
            std::vector<uint8_t> changed = whole;
            changed[index] ^= flip;
            ClientRecordData data;
            BinaryReader reader(changed);
            try {
                data.ReadBinary(reader);
            } catch (const EndOfDataError&) {
                // The narrower error is caught first because clauses are tried in order, and a
                // FormatError clause placed above could take it.
                ADD_FAILURE() << "byte " << index << " ^ " << int(flip) << " reads as a cut";
            } catch (const FormatError&) {
                // A change that still reads without an error is allowed and is not counted.
                ++refused;
            }
        }
    }
    // Guards against a loop that proves nothing, as it would if no change were ever noticed.
    EXPECT_GT(refused, 0);
}

// A server record goes on after the same head, without delays, with a plain list of inputs: a
// count and then the events, not compressed.
TEST(ServerRecordFormat, RefusesANegativeOrOverlongInputCount) {
    Bytes head = Head();
    head.Data.resize(head.Data.size() - 12); // no delays in a server record
    // One count below zero and one that promises 0x20000000 inputs where a single one of 24 bytes
    // follows.
    for (const int64_t count : {int64_t{-1}, int64_t{0x20000000}}) {
        Bytes file = head;
        file.I32(count).BareInput(1, 0, 1);
        GameCore::ServerRecordData data;
        BinaryReader reader(file.Data);
        EXPECT_THROW(data.ReadBinary(reader), FormatError) << count;
    }
    // The same bytes with a true count must read, which shows that the count alone caused the
    // refusals above.
    Bytes good = head;
    good.I32(1).BareInput(1, 0, 1);
    GameCore::ServerRecordData data;
    BinaryReader reader(good.Data);
    data.ReadBinary(reader);
    EXPECT_EQ(data.InputEventRecord.List, std::vector<InputEvent>{Bare(1, 0, 1)});
}

// Gives each test an empty data folder, a stopped clock and a valid record of two players. The
// folder and the clock are global, so the destructor resets both before the temporary folder goes
// away with the members.
class ClientRecordExport : public ::testing::Test {
protected:
    ClientRecordExport() {
        // Comes before anything that asks for the data folder, so that no test writes into the
        // real one.
        Engine::AppFolders::UseRoot(_root.Path());
        record.ClientRecordData() = Read(File(Head(), Entries()));
        // An afternoon hour, on purpose: 13 turns into 01 in a file name on the twelve-hour clock.
        At(DateTime::FromCalendar(2026, 3, 4, 13, 5, 9));
    }
    ~ClientRecordExport() override {
        TimeX::SetGetNow(nullptr);
        Engine::AppFolders::UseRoot({});
    }

    static void At(DateTime time) {
        // The time is captured by value, because the function stays installed long after this call
        // has returned.
        TimeX::SetGetNow([time] { return time; });
    }
    // Names of the record files only, sorted because a directory is listed in no fixed order.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Engine::AppFolders::Data()))
            if (entry.path().extension() == ".bytes")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the call returns.
    void Touch(const std::string& name) const { std::ofstream(Engine::AppFolders::Data() / name) << "old"; }

    ClientRecord record;

private:
    Testing::TempDir _root;
};

TEST_F(ClientRecordExport, NamesTheFileOnTheTwelveHourClockAndReadsItBack) {
    Testing::LogCapture log;
    record.Export(5);
    // The name is made of the time and, last, the index given to Export().
    EXPECT_EQ(Files(), std::vector<std::string>{"ClientRecord-260304010509-5.bytes"});
    EXPECT_TRUE(log.Contains("Success Export ClientRecord to " + record.FilePath().string()));

    // One in the morning gives the same name, which the new file takes over.
    At(DateTime::FromCalendar(2026, 3, 4, 1, 5, 9));
    // The exact list below shows that the second export replaced the first and did not add a file
    // beside it.
    record.Export(5);
    EXPECT_EQ(Files(), std::vector<std::string>{"ClientRecord-260304010509-5.bytes"});

    // A separate object, so that what is compared can only have come from the file.
    ClientRecord imported;
    imported.SourceFile = record.FilePath();
    imported.Import();
    const ClientRecordData& original = record.ClientRecordData();
    const ClientRecordData& back = imported.ClientRecordData();
    EXPECT_EQ(back.RoomID, original.RoomID);
    EXPECT_EQ(back.Names, original.Names);
    EXPECT_EQ(back.Parameter, original.Parameter);
    EXPECT_EQ(back.Delays, original.Delays);
    // The list survives whole because it holds codes 0 to 5 only; a winner or an end in it would
    // not have been written.
    EXPECT_EQ(back.ClientEventRecord.List, original.ClientEventRecord.List);
}

TEST_F(ClientRecordExport, DeletesOnlyTheOlderFilesOfItsOwnIndex) {
    // Only this one may go: it has the index 5 and a time in its name. The others are near misses:
    // 15 ends in the same digit, 50 begins with it, and the last has the index but no time.
    Touch("ClientRecord-250101120000-5.bytes");
    Touch("ClientRecord-250101120000-15.bytes");
    Touch("ClientRecord-250101120000-50.bytes");
    Touch("ClientRecord-5.bytes");
    record.Export(5);
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"ClientRecord-250101120000-15.bytes", "ClientRecord-250101120000-50.bytes",
                                        "ClientRecord-260304010509-5.bytes", "ClientRecord-5.bytes"}));
}

TEST_F(ClientRecordExport, AnInvalidRecordOnlyWarnsAndTouchesNoFile) {
    // An older file of the same index, which a valid export would have deleted. It must outlast
    // the refused one.
    Touch("ClientRecord-250101120000-5.bytes");
    for (auto spoil :
         {+[](ClientRecordData& data) { data.Delays.reset(); }, +[](ClientRecordData& data) { data.Names.reset(); },
          +[](ClientRecordData& data) { data.Version.reset(); }}) {
        // A fresh copy for each round, so that exactly one part is absent at a time.
        ClientRecord spoilt;
        spoilt.ClientRecordData() = record.ClientRecordData();
        spoil(spoilt.ClientRecordData());
        // Made anew in each round, so the single warning counted below belongs to this export.
        Testing::LogCapture log;
        spoilt.Export(5);
        EXPECT_EQ(log.Warnings().size(), 1u);
        EXPECT_TRUE(log.Contains("Data is Invaild"));
        EXPECT_EQ(Files(), std::vector<std::string>{"ClientRecord-250101120000-5.bytes"});
    }
}

TEST_F(ClientRecordExport, ARecordThatCannotBeWrittenWholeLeavesTheSlotsLastOneAsItWas) {
    // Leaves a complete file in the slot, and its size sets the limit for the next attempt.
    record.Export(5);
    const std::filesystem::path last = record.FilePath();
    const auto bytesOf = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    const std::string lastBytes = bytesOf(last);

    // A file-size limit below the record's size is a disk that fills up halfway through the new record.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Only the soft limit is lowered. The hard one stays, since a process without privileges could
    // not raise it again afterwards.
    const rlimit fullDisk{lastBytes.size() / 2, original.rlim_max};
    // Writing past the limit raises this signal, which ends the process by default. Once it is
    // ignored, the write fails with an error that Export() can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // A later time gives the new record another name, so a half-written new file could not be
    // mistaken for the old one.
    At(DateTime::FromCalendar(2026, 3, 5, 9, 0, 0));
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    EXPECT_THROW(record.Export(5), IoError);
    // Put back straight after the export, before anything else in the process has to write a file.
    // The expectation above does not leave the test when it fails, so this line is reached either
    // way.
    setrlimit(RLIMIT_FSIZE, &original);

    std::vector<std::string> everything;
    // Lists names of any extension, unlike Files(), so that a draft under another ending would be
    // seen too.
    for (const auto& entry : std::filesystem::directory_iterator(Engine::AppFolders::Data()))
        everything.push_back(entry.path().filename().string());
    EXPECT_EQ(everything, std::vector<std::string>{last.filename().string()}) << "no draft is left either";
    // The name alone would not show that the old file had been truncated or partly overwritten.
    EXPECT_EQ(bytesOf(last), lastBytes);

    // The same record now goes through and takes the place of the older file in the slot.
    record.Export(5);
    EXPECT_EQ(Files(), std::vector<std::string>{"ClientRecord-260305090000-5.bytes"}) << "once there is room again";
}

TEST_F(ClientRecordExport, AFileThatCannotBeReadOrWrittenIsAnIoError) {
    ClientRecord missing;
    missing.SourceFile = Engine::AppFolders::Data() / "nothing.bytes";
    EXPECT_THROW(missing.Import(), IoError);

    // A folder sits at exactly the name that the stopped clock and index 7 give, so the record
    // cannot be put there.
    std::filesystem::create_directory(Engine::AppFolders::Data() / "ClientRecord-260304010509-7.bytes");
    EXPECT_THROW(record.Export(7), IoError);
}

// The replay reads a file the player names: one that no record can be is refused before it is opened, for a pipe
// would wait for a writer, a device never ends, and a record padded past the bound would be read whole.
TEST_F(ClientRecordExport, AFileThatNoRecordCanBeIsRefusedBeforeItIsRead) {
    record.Export(5);
    const std::filesystem::path folder = Engine::AppFolders::Data();
    const std::filesystem::path padded = folder / "padded.bytes";
    std::filesystem::copy_file(record.FilePath(), padded);
    // One byte over the bound, the smallest size to be refused. The record at its start is intact,
    // so size is the only reason.
    std::filesystem::resize_file(padded, ClientRecord::kMostRecordBytes + 1); // sparse: no disk is taken
    const std::filesystem::path atTheBound = folder / "at-the-bound.bytes";
    std::filesystem::copy_file(record.FilePath(), atTheBound);
    // Exactly at the bound, which is still accepted, as the end of the test shows.
    std::filesystem::resize_file(atTheBound, ClientRecord::kMostRecordBytes);
    const std::filesystem::path pipe = folder / "pipe.bytes";
    // Nobody ever opens the other end, so an import that opened the pipe for reading in the usual
    // way would hang the test and not fail it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    const struct {
        std::filesystem::path File;
        std::string Reason;
    } cases[] = {
        {padded, "it holds 135266305 bytes, more than any record can (135266304)"},
        {folder, "it is a folder, not a record file"},
        {"/dev/zero", "it is a device, not a record file"},
        {pipe, "it is a pipe, not a record file"},
    };
    for (const auto& [file, reason] : cases) {
        ClientRecord refused;
        refused.SourceFile = file;
        try {
            refused.Import();
            ADD_FAILURE() << file << " was read";
        } catch (const IoError& error) {
            // Compares the whole text. The two sizes in the first case also fix the value of the
            // bound, so changing the constant means changing that text.
            EXPECT_EQ(error.what(), reason) << file;
        }
    }

    // A record with zeros after it, within the bound, is still a record.
    ClientRecord kept;
    kept.SourceFile = atTheBound;
    // The entry block carries its own length, so reading stops there and the zeros behind it are
    // not looked at.
    kept.Import();
    EXPECT_EQ(kept.ClientRecordData().Names, record.ClientRecordData().Names);
}

} // namespace
} // namespace Dravik::ZQ
