#include "net/codec/Serializer.h"
#include "net/codec/SingleValuePayload.h"
#include "net/records/ServiceRecords.h"

#include <gtest/gtest.h>

#include <random>

namespace Dravik::Net {
namespace {

struct Named {
    WireString Name;
    int32_t Score = 0;

    ZQ_REFERENCE_FIELDS(Name, Score);
};

struct Roster {
    WireArray<Named> Members;
    WireArray<int32_t> Numbers;

    ZQ_REFERENCE_FIELDS(Members, Numbers);
};

// Every row is written out by hand from the layout: presence bytes, 3-byte big-endian counts, UTF-8 text.
TEST(PayloadCodec, WritesTheBytesOfTheLayout) {
    const auto named = [](WireString name) { return Serializer::GetBytes(Named{std::move(name), 0x0201}); };
    const struct {
        const char* Why;
        Bytes Actual;
        Bytes Expected;
    } cases[] = {
        {"text", named("abc"), {1, 1, 0, 0, 3, 'a', 'b', 'c', 0x01, 0x02, 0, 0}},
        {"empty text", named(""), {1, 1, 0, 0, 0, 0x01, 0x02, 0, 0}},
        {"missing text", named(std::nullopt), {1, 0, 0x01, 0x02, 0, 0}},
        {"one unit, two bytes", named("\u00e9"), {1, 1, 0, 0, 1, 0xC3, 0xA9, 0x01, 0x02, 0, 0}},
        {"outside the plane: two units",
         named("\U0001F600"),
         {1, 1, 0, 0, 2, 0xF0, 0x9F, 0x98, 0x80, 0x01, 0x02, 0, 0}},
        {"missing record", Serializer::GetBytes(std::optional<Named>()), {0}},
        {"integers counted in bytes, records in elements",
         Serializer::GetBytes(
             Roster{std::vector<std::optional<Named>>{Named{"x", 1}, std::nullopt}, std::vector<int32_t>{1, 2}}),
         {1, 1, 0, 0, 2, 1, 1, 1, 0, 0, 1, 'x', 1, 0, 0, 0, 0, 1, 0, 0, 8, 1, 0, 0, 0, 2, 0, 0, 0}},
        {"bare string: byte count and UTF-16",
         ByteArrayExtension::GetBytes(std::string_view("ab")),
         {0, 0, 4, 'a', 0, 'b', 0}},
        {"bare number", ByteArrayExtension::GetBytes(int32_t{1}), {1, 0, 0, 0}},
    };
    for (const auto& [why, actual, expected] : cases) {
        SCOPED_TRACE(why);
        EXPECT_EQ(actual, expected);
    }
}

TEST(PayloadCodec, ReadsWhatItWritesAndIgnoresTheZeroedTrailer) {
    const Roster roster{std::vector<std::optional<Named>>{Named{"\u4f60\u597d", -5}, std::nullopt},
                        std::vector<int32_t>{}};
    Bytes bytes = Serializer::GetBytes(roster);
    bytes.insert(bytes.end(), 7, 0);
    EXPECT_EQ(Serializer::Get<Roster>(bytes), roster);

    EXPECT_EQ(ByteArrayExtension::GetString(Bytes{0, 0, 0}), std::nullopt);
    // A nested record whose own presence byte is zero is missing too.
    const auto list = Serializer::GetList<Named>(Bytes{1, 0, 0, 1, 1, 0});
    ASSERT_TRUE(list && list->size() == 1);
    EXPECT_EQ(list->front(), std::nullopt);
}

// A count is checked against the bytes that remain before anything is made, so a few bytes cannot claim gigabytes.
TEST(PayloadCodec, RefusesCountsBeyondTheRemainingBytes) {
    const struct {
        const char* Why;
        Bytes Payload;
    } cases[] = {
        {"a list of 16,777,215 records", {1, 1, 0xFF, 0xFF, 0xFF, 1, 1}},
        {"a block of 16,777,215 bytes", {1, 0, 1, 0xFF, 0xFF, 0xFF, 0}},
        {"a string of 65,535 units", {1, 1, 1, 0, 0xFF, 0xFF, 'a'}},
        {"a record cut in its number", {1, 0, 1, 0, 1, 2}},
    };
    for (const auto& [why, payload] : cases) {
        SCOPED_TRACE(why);
        EXPECT_THROW((void)Serializer::Get<Roster>(payload), EndOfDataError);
    }
    EXPECT_THROW((void)Serializer::Get<Named>(Bytes{1, 1, 0, 0xFF, 0xFF, 'a'}), EndOfDataError);
}

// Random and truncated payloads either decode or throw one of our errors; nothing else escapes, and nothing hangs.
TEST(PayloadCodec, SurvivesRandomAndTruncatedPayloads) {
    std::mt19937 random(7);
    const Bytes valid = Serializer::GetBytes(RoomConnectionInfo{42, "127.0.0.1", "info", "token", 7001});
    for (size_t length = 0; length < valid.size(); ++length)
        EXPECT_THROW(
            (void)RoomConnectionInfoExtension::GetRoomConnectionInfo(Bytes(valid.begin(), valid.begin() + length)),
            Error);

    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(std::uniform_int_distribution<size_t>(0, 64)(random));
        for (auto& byte : bytes)
            byte = static_cast<uint8_t>(random());
        try {
            (void)Serializer::Get<Roster>(bytes);
            (void)RoomConnectionInfoExtension::GetRoomConnectionInfo(bytes);
        } catch (const Error&) {
        }
    }
}

} // namespace
} // namespace Dravik::Net
