#pragma once

#include "foundation/records/Fields.h"
#include "math/Hash.h"

#include <cstdint>

namespace Dravik::ZQ::GameCore {

// Equality and hashes for the few records that leave some of their listed fields out. The fields to leave out are
// passed as the record's own members.

template <typename Field, typename... Members>
constexpr bool IsOneOfMembers(const Field& field, const Members&... members) {
    return ((static_cast<const void*>(&field) == &members) || ...);
}

template <HasFields T, typename... Members>
bool FieldsEqualExcept(const T& record, const T& other, const Members&... leftOut) {
    return AllFieldPairs(record, other, [&](const auto& field, const auto& otherField) {
        return IsOneOfMembers(field, leftOut...) || field == otherField;
    });
}

template <HasFields T, typename Member>
int32_t HashFields397Except(const T& record, const Member& leftOut) {
    int32_t hash = 0;
    ForEachField(record, [&](const auto& field) {
        if (!IsOneOfMembers(field, leftOut))
            hash = Hash397(hash, field);
    });
    return hash;
}

template <HasFields T, typename Member>
int32_t HashFieldsSeededExcept(int32_t constant, const T& record, const Member& leftOut) {
    int32_t hash = 0;
    ForEachField(record, [&](const auto& field) {
        if (!IsOneOfMembers(field, leftOut))
            hash = HashFromSeed(hash, field);
    });
    return HashSeeded(constant, hash);
}

} // namespace Dravik::ZQ::GameCore
