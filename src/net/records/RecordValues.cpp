// What the few records that are more than their fields compute and print.
#include "math/Hash.h"
#include "net/records/ChargeRecords.h"
#include "net/records/LuckyBagRecords.h"
#include "net/records/SalonRecords.h"

#include <fmt/format.h>

#include <cmath>

namespace Dravik::Net {

std::string Charge::ItemIDCount::ToString() const {
    return fmt::format("ID: {0}, Count: {1}", ID, Count);
}

// Mixes both fields, so two pairs with the same ID but different counts normally hash apart.
int32_t Charge::ItemIDCount::GetHashCode() const {
    return Hash397(ID, Count);
}

// IsNew is spelled out by hand because fmt would print a bool in lower case.
std::string Charge::ChargeResult::ToString() const {
    return fmt::format("Status: {0}, IsNew: {1}, ItemID: {2}, Count: {3}", EnumToString(Status),
                       IsNew ? "True" : "False", ItemID, Count);
}

std::string LuckyBag::PlayerLuckyBagOpenData::ToString() const {
    return fmt::format("PlayerID: {0}, LuckBagID: {1}, OpenTimes: {2}", PlayerID, LuckBagID, OpenTimes);
}

// Prints the number of movements, not the movements; OrEmpty lets an absent array count as 0.
std::string Salon::Member::ToString() const {
    return fmt::format("{0}: {1}", PlayerID, OrEmpty(Movements).size());
}

// End minus start: from (1, 2, 3) to (4, 2, 7) gives (3, 0, 4).
Salon::Float3 Salon::MovementData::Displacement() const {
    return {EndPosition.X - StartPosition.X, EndPosition.Y - StartPosition.Y, EndPosition.Z - StartPosition.Z};
}

// Divides the displacement by its length: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
Salon::Float3 Salon::MovementData::Direction() const {
    const auto [x, y, z] = Displacement();
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

} // namespace Dravik::Net
