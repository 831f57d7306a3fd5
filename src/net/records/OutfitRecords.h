/*
 * Defines the messages about the outfits a player owns, those in use by each character, their dyes
 * and the materials. An owned outfit is an OutfitInstanceData, and the in-use, reroll and dye
 * update records refer to it by a Guid string rather than by OutfitID. The codes in OutfitCommands
 * tell the messages apart, and the extensions decode single records or lists.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>

/// Outfits, their dyes and their materials.
namespace Dravik::Net::Outfit {

// Count is the number of kinds, 4, and not a kind itself. A new kind goes right before it, which
// keeps the values 0 to 3 and raises Count to 5.
enum class OutfitType : int32_t { Outfit, Head, Back, Other, Count };
ZQ_ENUM_NAMES(OutfitType, Outfit, Head, Back, Other, Count);

struct OutfitInstanceData {
    WireString Guid;
    int64_t PlayerID = 0;
    int64_t Time = 0;
    Outfit::OutfitType OutfitType{};
    int32_t OutfitID = 0;
    // Three fixed dye fields, whereas OutfitDyeUpdate carries its dyes as an array.
    int32_t Dye1 = 0;
    int32_t Dye2 = 0;
    int32_t Dye3 = 0;
    int32_t AdditionalBuffIndex = 0;
    int32_t AdditionalBuffStack = 0;

    ZQ_REFERENCE_FIELDS(Guid, PlayerID, Time, OutfitType, OutfitID, Dye1, Dye2, Dye3, AdditionalBuffIndex,
                        AdditionalBuffStack);
};

// One record covers one kind of outfit for one character, so a character with both a Head and a
// Back in use takes two.
struct OutfitInUseData {
    int64_t PlayerID = 0;
    int32_t CharacterID = 0;
    Outfit::OutfitType OutfitType{};
    WireString OutfitInUseGuid;

    ZQ_REFERENCE_FIELDS(PlayerID, CharacterID, OutfitType, OutfitInUseGuid);
};

struct SetOutfitInUseResult {
    // Starts false, so a result that was never filled in reads as a failure.
    bool IsSuccessful = false;
    int32_t CharacterID = 0;
    Outfit::OutfitType OutfitType{};
    WireString OutfitGuid;

    ZQ_REFERENCE_FIELDS(IsSuccessful, CharacterID, OutfitType, OutfitGuid);
};

struct OutfitRerollResult {
    WireString Guid;
    bool IsSuccessful = false;
    int32_t NewAbility = 0;
    int32_t NewStack = 0;

    ZQ_REFERENCE_FIELDS(Guid, IsSuccessful, NewAbility, NewStack);
};

struct OutfitDyeUpdate {
    WireString OutfitGuid;
    WireArray<int32_t> DyeIDs;

    ZQ_REFERENCE_FIELDS(OutfitGuid, DyeIDs);
};

struct DyeRack {
    int64_t PlayerID = 0;
    WireDictionary Dyes;

    ZQ_REFERENCE_FIELDS(PlayerID, Dyes);
};

struct PlayerOutfitMaterial {
    int64_t PlayerID = 0;
    int32_t ItemID = 0;
    int32_t Count = 0;

    ZQ_REFERENCE_FIELDS(PlayerID, ItemID, Count);
};

using OutfitDyeUpdateExtension = PayloadExtension<OutfitDyeUpdate>;

// Has decoders for a single instance and for a list, while OutfitInUseData has the list form only.
struct OutfitInstanceDataExtension : PayloadExtension<OutfitInstanceData> {
    static constexpr Decoder GetOutfitInstanceData{};
    static constexpr ListDecoder GetOutfitInstanceDataList{};
};

struct OutfitInUseDataExtension : PayloadExtension<OutfitInUseData> {
    static constexpr ListDecoder GetOutfitInUseDataList{};
};

struct SetOutfitInUseResultExtension : PayloadExtension<SetOutfitInUseResult> {
    static constexpr Decoder GetSetOutfitInUseResult{};
};

struct OutfitRerollResultExtension : PayloadExtension<OutfitRerollResult> {
    static constexpr Decoder GetOutfitRerollResult{};
};

struct DyeRackExtension : PayloadExtension<DyeRack> {
    static constexpr Decoder GetDyeRack{};
};

struct PlayerOutfitMaterialExtension : PayloadExtension<PlayerOutfitMaterial> {
    static constexpr Decoder GetPlayerOutfitMaterial{};
    static constexpr ListDecoder GetPlayerOutfitMaterialList{};
};

/// The command codes of the outfit service: each request with the code of its answer after it, then notifications.
struct OutfitCommands {
    // Up to 13 a request is even and its answer one higher: RerollAbility is 8 and
    // RerollAbilityResult 9. The pattern stops at 14 and 15, which are both notifications.
    enum Command : int16_t {
        GetOutfitsInUse = 0,
        OutfitsInUse = 1,
        SetOutfitInUse = 2,
        SetOutfitInUseResult = 3,
        UnequipOutfit = 4,
        UnequipOutfitResult = 5,
        GetCloset = 6,
        Closet = 7,
        RerollAbility = 8,
        RerollAbilityResult = 9,
        GetOutfitMaterial = 10,
        OutfitMaterial = 11,
        OutfitDyeUpdate = 12,
        DyeRack = 13,
        GiveOutfitNotify = 14,
        UpdateOutfitMaterialNotify = 15,
    };
};

} // namespace Dravik::Net::Outfit
