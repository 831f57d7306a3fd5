#pragma once

#include "design/gamedata/AssetReferenceBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Dravik::Gameplay::ZQ::GameData {

class BaseScriptableGameData;
class RecordNode;

/// The catalogue's reference, in the form that design data keeps: an address that is read, copied and compared.
using AssetReferenceBase = Dravik::ZQ::AssetReferenceBase<>;

/// A reference to art, an effect, a sound or another asset of the presentation, by kind. The presentation makes the
/// loading reference of its class from it.
template <typename Kind>
struct AssetHandle : AssetReferenceBase {};

using AssetReferenceEffectPack = AssetHandle<struct EffectPackKind>;
using AssetReferenceSceneObject = AssetHandle<struct SceneObjectKind>;
using AssetReferenceSpriteExt = AssetHandle<struct SpriteKind>;
using AnimationClipReference = AssetHandle<struct AnimationClipKind>;
using CameraNoiseReference = AssetHandle<struct CameraNoiseKind>;
using MeshReference = AssetHandle<struct MeshKind>;
using ShaderProfileReference = AssetHandle<struct ShaderProfileKind>;
using TweenReference = AssetHandle<struct TweenKind>;
using TransferBezierReference = AssetHandle<struct TransferBezierKind>;
using OutfitGroupReference = AssetHandle<struct OutfitGroupKind>;
using DyeColorReference = AssetHandle<struct DyeColorKind>;
using BehaviorTreeAssetReference = AssetHandle<struct BehaviorTreeAssetKind>;

/// A reference to another game data asset. Reading keeps only the address; the registry links every reference once all
/// assets are in, so that assets may refer to each other in cycles. The target is not owned.
template <typename T>
struct DataReference {
    std::string Address;
    BaseScriptableGameData* Target = nullptr;
    /// The target's id, once linked; conversion takes it.
    std::optional<int32_t> TargetID;

    bool IsNullOrEmpty() const { return Address.empty(); }
    bool IsGUIDInvalid() const { return false; }
    T* Get() const;
};

/// A reference that the battle record may do without: an absent one becomes the id -1.
template <typename T>
struct OptionalDataReference : DataReference<T> {};

/// A null reads as no reference.
void ReadField(const RecordNode& node, AssetReferenceBase& value);

template <typename T>
void ReadField(const RecordNode& node, DataReference<T>& value) {
    AssetReferenceBase address;
    ReadField(node, address);
    value = {std::move(address.Address), nullptr, std::nullopt};
}

} // namespace Dravik::Gameplay::ZQ::GameData
