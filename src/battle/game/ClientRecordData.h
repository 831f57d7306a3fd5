#pragma once

#include "battle/game/GameRecordData.h"
#include "battle/state/input/InputEvent.h"
#include "battle/state/input/PlayerSystemCommand.h"
#include "foundation/records/Record.h"

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace Dravik::ZQ::GameCore {

/// What an entry of a client record says happened. The number is the file's.
enum class ClientEventCode : int32_t {
    /// An input the room delivered, before it was placed.
    ReceiveInput = 0,
    /// An input placed in the shared input window, local or remote.
    Input = 1,
    /// A local input the room refused, taken out of the window again.
    DiscardInput = 2,
    Rollback = 3,
    /// A full-state snapshot from the room, before it was loaded.
    Sync = 4,
    /// The shown copy disagreed with the room's hash at least four times in a row.
    MainGameError = 5,
    /// A developers' command the room relayed, placed in the command window. Only in a v2.2 record.
    SystemCommand = 6,
    /// The room named the winner. Only in a v2.2 record.
    WinnerAnnounce = 7,
    /// The battle ended for the client, by the room or by the player leaving it early; the shown copy advanced no
    /// further. Only in a v2.2 record.
    EndGame = 8,
};

struct ReceiveInputEvent {
    int64_t Frame;
    GameCore::InputEvent Input;

    ZQ_FIELDS(Frame, Input);
};

struct DiscardInputEvent {
    int64_t Frame;
    /// The stored input that was removed.
    GameCore::InputEvent Input;

    ZQ_FIELDS(Frame, Input);
};

struct RollbackEvent {
    int64_t Frame;
    /// The first frame that had to be simulated again.
    int64_t NeedRollbackFrame;

    ZQ_FIELDS(Frame, NeedRollbackFrame);
};

struct SyncEvent {
    int64_t Frame;
    /// The snapshot exactly as it was received; absent is written as a single 0 byte.
    std::optional<std::vector<uint8_t>> Data;

    void ReadBinary(BinaryReader& reader);
    void WriteBinary(BinaryWriter& writer) const;
    bool operator==(const SyncEvent&) const = default;
};

struct MainGameErrorEvent {
    int64_t Frame;

    ZQ_FIELDS(Frame);
};

struct SystemCommandEvent {
    int64_t Frame;
    GameCore::PlayerSystemCommand Command;

    ZQ_FIELDS(Frame, Command);
};

struct WinnerAnnounceEvent {
    int64_t Frame;
    /// The room's frame of the decision.
    int64_t WinningFrame;
    int32_t WinnerTeam;

    ZQ_FIELDS(Frame, WinningFrame, WinnerTeam);
};

struct EndGameEvent {
    int64_t Frame;
    /// The room's last frame; for a player who left early, the room's frame as the client's clock had it then.
    int64_t EndFrame;

    ZQ_FIELDS(Frame, EndFrame);
};

/// The payload of an entry; the alternatives stand in the order of their codes.
using ClientEventData =
    std::variant<ReceiveInputEvent, GameCore::InputEvent, DiscardInputEvent, RollbackEvent, SyncEvent,
                 MainGameErrorEvent, SystemCommandEvent, WinnerAnnounceEvent, EndGameEvent>;

/// One entry of a client record.
struct ClientEvent {
    /// The logic frame that the client's shown copy stood at when the entry was made.
    int64_t Frame = 0;
    ClientEventData Data;

    ClientEventCode Code() const { return static_cast<ClientEventCode>(Data.index()); }

    /// A code outside 0 to `lastCode` fails with `FormatError` "Data Error".
    void ReadBinary(BinaryReader& reader, ClientEventCode lastCode = ClientEventCode::EndGame);
    void WriteBinary(BinaryWriter& writer) const;
    bool operator==(const ClientEvent&) const = default;
};

/// The entries in the order they were made.
struct ClientEventRecord {
    std::vector<ClientEvent> List;

    void Add(ClientEvent event) { List.push_back(std::move(event)); }
    void Clear() { List.clear(); }

    /// A negative count, or one that the remaining bytes cannot hold, fails before anything is allocated. A code
    /// above `lastCode` fails with `FormatError` "Data Error".
    void ReadBinary(BinaryReader& reader, ClientEventCode lastCode = ClientEventCode::EndGame);
    /// Leaves out the entries whose code is above `lastCode`.
    void WriteBinary(BinaryWriter& writer, ClientEventCode lastCode = ClientEventCode::EndGame) const;
};

/// A client's log of one online battle: the record head, the input delay of each simulation copy in the order the
/// copies were made, and what reached or left the input and command windows, when the copies were rolled back or
/// resynchronised, and how the room ended the battle. The entries are stored as one raw Deflate block behind the
/// delays.
///
/// Other readers know the v2.1 form, whose codes are 0 to 5: a record is written so, and ends at its last entry. Only
/// a record that holds a developers' command, which a room relays only to developers, is written in the extended
/// form v2.2, with the codes 6 to 8 and so with the room's winner and end. Each form is read by its version.
class ClientRecordData final : public GameCore::GameRecordData {
public:
    static constexpr std::string_view ExtendedVersion = "v2.2";

    std::optional<std::vector<int32_t>> Delays;
    GameCore::ClientEventRecord ClientEventRecord;

    bool IsVaild() const override { return GameRecordData::IsVaild() && Delays.has_value(); }
    void Clear() override;
    /// Replaces the head, the delays and the entries. Broken bytes fail with `FormatError` and leave the record partly
    /// filled.
    void ReadBinary(BinaryReader& reader) override;
    void WriteBinary(BinaryWriter& writer) const override;
    std::string_view WrittenVersion() const override;
    /// Whether an entry is a developers' command, which only the extended form holds.
    bool HoldsCommands() const;

    /// `value` as an int32 length and its bytes deflated.
    template <typename T>
    static void WriteCompressionBinary(const T& value, BinaryWriter& writer);
    template <typename T>
    static void ReadCompressionBinary(T& value, BinaryReader& reader);

    /// `value` written into a fresh buffer.
    template <typename T>
    static std::vector<uint8_t> ToByteArray(const T& value) {
        return Binary::ToBytes(value);
    }
    /// Reads `value` from the start of `bytes`; what follows it is ignored.
    template <typename T>
    static void FromByteArray(std::span<const uint8_t> bytes, T& value) {
        BinaryReader reader(bytes);
        Binary::Read(reader, value);
    }
};

} // namespace Dravik::ZQ::GameCore
