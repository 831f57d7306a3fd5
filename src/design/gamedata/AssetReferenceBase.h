#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Dravik::ZQ {

/// A reference to one asset of the content catalogue; `T` is the class of the asset that it loads.
template <typename T = void>
class AssetReferenceBase;

/// What every reference is made of: the catalogue address of one asset, which is empty for no reference. Design data
/// keeps its references in this form, as values that are read, copied and compared and carry no load; whoever needs
/// the asset makes a loading reference of it.
template <>
class AssetReferenceBase<void> {
public:
    std::string Address;

    AssetReferenceBase() = default;
    explicit AssetReferenceBase(std::string address) : Address(std::move(address)) {}

    const std::string& AssetGUID() const { return Address; }
    bool IsNullOrEmpty() const { return Address.empty(); }
    /// Whether the address names no asset at all. Addresses are checked when the content loads, so never here.
    bool IsGUIDInvalid() const { return false; }
    bool operator==(const AssetReferenceBase&) const = default;
};

/// Helpers that take a reference which may be none.
namespace AssetReferenceBaseExt {

/// The folder of the catalogue's own assets.
inline constexpr std::string_view ABFolder = "ResourcesAB";

inline bool IsNullOrEmpty(const AssetReferenceBase<>* reference) {
    return !reference || reference->IsNullOrEmpty();
}
inline bool IsGUIDInvalid(const AssetReferenceBase<>* reference) {
    return reference && reference->IsGUIDInvalid();
}

} // namespace AssetReferenceBaseExt

} // namespace Dravik::ZQ
