#pragma once

#include "design/gamedata/AssetReferences.h"
#include "foundation/collections/ReadOnlyArray.h"
#include "foundation/common/Errors.h"
#include "foundation/records/Fields.h"

#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// How an authoring record becomes a battle record: each field of the battle record takes the authoring field of the
// same name, in the battle record's order. The pairing is made by the compiler, so a field that has no authoring
// counterpart stays empty, and one whose counterpart cannot be converted does not build.
namespace Dravik::Gameplay::ZQ::GameData {

/// A required reference is absent. The message names the field.
struct ConversionError : FormatError {
    using FormatError::FormatError;
};

namespace ConversionDetail {
[[noreturn]] void ThrowUnlinked();
} // namespace ConversionDetail

/// The id of the target that a linked reference names.
template <typename T>
int32_t IDOfTarget(const DataReference<T>& reference) {
    if (!reference.TargetID)
        ConversionDetail::ThrowUnlinked();
    return *reference.TargetID;
}

namespace ConversionDetail {

template <typename T>
constexpr size_t FieldCount() {
    const std::string_view names = T::FieldNames();
    size_t count = 1;
    for (const char c : names)
        count += c == ',';
    return count;
}

template <size_t I, typename T>
constexpr auto& FieldAt(T& record) {
    return std::get<I>(record.VisitFields([](auto&... fields) { return std::tie(fields...); }));
}

inline constexpr size_t kNoField = std::numeric_limits<size_t>::max();

template <typename T>
constexpr size_t FindField(std::string_view name) {
    for (size_t i = 0; i < FieldCount<T>(); ++i) {
        if (FieldName<T>(i) == name)
            return i;
    }
    return kNoField;
}

template <typename T>
inline constexpr bool kIsReference = false;
template <typename T>
inline constexpr bool kIsReference<DataReference<T>> = true;
template <typename T>
inline constexpr bool kIsOptionalReference = false;
template <typename T>
inline constexpr bool kIsOptionalReference<OptionalDataReference<T>> = true;
template <typename T>
inline constexpr bool kIsVector = false;
template <typename T>
inline constexpr bool kIsVector<std::vector<T>> = true;
template <typename T>
inline constexpr bool kIsArray = false;
template <typename T>
inline constexpr bool kIsArray<ReadOnlyArray<T>> = true;

template <typename T>
concept HasSource = requires(const T& value) {
    value.Source();
};

/// The place in the record that is being filled, for the message of a failure.
struct Path {
    const Path* Parent;
    std::string_view Name;
    int64_t Index = -1;

    std::string Text() const {
        std::string text = Parent ? Parent->Text() : std::string();
        if (Index >= 0)
            return text + "[" + std::to_string(Index) + "]";
        return text.empty() ? std::string(Name) : text + "." + std::string(Name);
    }
};

[[noreturn]] void ThrowAbsent(const Path& path);

template <typename From, typename To>
void Convert(const From& from, To& to, const Path& path);

template <typename From, typename To, size_t I>
void ConvertField(const From& from, To& to, const Path& path) {
    constexpr std::string_view name = FieldName<To>(I);
    constexpr size_t source = FindField<From>(name);
    if constexpr (source != kNoField)
        Convert(FieldAt<source>(from), FieldAt<I>(to), Path{&path, name});
}

template <typename From, typename To, size_t... I>
void ConvertFields(const From& from, To& to, const Path& path, std::index_sequence<I...>) {
    (ConvertField<From, To, I>(from, to, path), ...);
}

template <typename From, typename To>
void Convert(const From& from, To& to, const Path& path) {
    if constexpr (kIsOptionalReference<From>) {
        static_assert(std::same_as<To, int32_t>, "a reference becomes an id");
        to = from.IsNullOrEmpty() ? -1 : IDOfTarget(from);
    } else if constexpr (kIsReference<From>) {
        static_assert(std::same_as<To, int32_t>, "a reference becomes an id");
        if (from.IsNullOrEmpty())
            ThrowAbsent(path);
        to = IDOfTarget(from);
    } else if constexpr (std::same_as<From, To>) {
        to = from;
    } else if constexpr (HasSource<From>) {
        to = from.Source();
    } else if constexpr (std::is_enum_v<From> && std::is_enum_v<To>) {
        to = static_cast<To>(static_cast<std::underlying_type_t<From>>(from));
    } else if constexpr (kIsVector<From> && kIsArray<To>) {
        std::vector<typename To::value_type> elements(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            Convert(from[i], elements[i], Path{&path, {}, static_cast<int64_t>(i)});
        to = std::move(elements);
    } else if constexpr (HasFields<From> && HasFields<To>) {
        ConvertFields(from, to, path, std::make_index_sequence<FieldCount<To>()>());
    } else {
        static_assert(sizeof(From) == 0, "no conversion between these field types");
    }
}

} // namespace ConversionDetail

/// Builds the battle record `To` from an authoring record. A required reference that is absent is a ConversionError
/// that names the field; no partial record comes out.
template <typename To, typename From>
To ConvertRecord(const From& from, std::string_view recordName) {
    To to{};
    ConversionDetail::ConvertFields(from, to, ConversionDetail::Path{nullptr, recordName},
                                    std::make_index_sequence<ConversionDetail::FieldCount<To>()>());
    return to;
}

} // namespace Dravik::Gameplay::ZQ::GameData
