#pragma once

#include "net/codec/PayloadExtension.h"

#include <cstdint>
#include <string>

/// The lobby scene that players share.
namespace Dravik::Net::Salon {

struct Float3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    ZQ_FIELDS(X, Y, Z);
};

/// One segment of an avatar's walk.
struct MovementData {
    float StartOffset = 0;
    Float3 StartPosition{};
    float EndOffset = 0;
    Float3 EndPosition{};
    float Timestamp = 0;
    int32_t Flags = 0;
    float Rotation = 0;

    Float3 Displacement() const;
    /// Of unit length; not a number in every component if the segment goes nowhere.
    Float3 Direction() const;

    ZQ_FIELDS(StartOffset, StartPosition, EndOffset, EndPosition, Timestamp, Flags, Rotation);
};

/// One avatar with its latest movements.
struct Member {
    int64_t PlayerID = 0;
    WireString PlayerName;
    int64_t CharacterID = 0;
    WireArray<MovementData> Movements;
    WireArray<int32_t> OutfitIDs;
    WireArray<int32_t> DyeID;

    std::string ToString() const;

    ZQ_FIELDS(PlayerID, PlayerName, CharacterID, Movements, OutfitIDs, DyeID);
};

struct MemberExtension : PayloadExtension<Member> {
    static constexpr Decoder GetMember{};
};

} // namespace Dravik::Net::Salon
