#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// The outfits that a character wears, handed from the lobby to the battle scene through the data exchange store.
struct OutfitExchangeData {
    static constexpr std::string_view OutfitInUseExchangeKey = "OutfitInUseExchangeKey";
    static constexpr std::string_view OutfitExchangeKey = "OutfitExchangeKey";

    /// Attribute ids by outfit type (outfit, head, back, other); -1 where nothing is worn.
    std::optional<std::vector<int32_t>> OutfitIDs;
    /// Game-data ids of the main outfit's three dyes.
    std::optional<std::vector<int32_t>> DyeIDs;

    /// What the character that goes into the next match wears. A character that was never published, or one
    /// published without outfits, wears nothing: four -1 and the dyes (0, 0, 0).
    static OutfitExchangeData LoadExchangeData();
    /// What a character (by game-data id) was last published wearing, left in the store. A character without data
    /// gives a record with neither list, and the store is not read; one never published logs the store's error.
    static OutfitExchangeData LoadExchangeData(int32_t characterID);
    /// Makes that character's published outfits the ones that go into the next match.
    static void SetExchangeData(int32_t characterID);
    /// Publishes what each character of the outfit system wears, under its own key: the four attribute ids, -1 for an
    /// empty slot, and the main outfit's dyes as game-data ids, (0, 0, 0) without a main outfit.
    static void SetExchangeData();
    /// The key of one character's record: "OutfitExchangeKey:" and its attribute id.
    static std::string ExchangeKeyOf(int32_t characterExcelID);
};

} // namespace Dravik::ZQ
