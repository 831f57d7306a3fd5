#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Net::Outfit {
struct OutfitInstanceData;
}

namespace Dravik::ZQ {

class DyeDataTable;
class OutfitDataTable;

/// How the screens and the battle learn what an outfit, a dye or a character is called on the other side: the
/// attribute ids that the services, the party and the battle's players speak, or the ids of the game data. The tables
/// are built from the game data at their first use and kept for the life of the process, so the first call must come
/// after the game data has loaded. A miss answers with the value given for it and never throws.
namespace OutfitDataHelper {

const OutfitDataTable& OutfitTable();
const DyeDataTable& DyeTable();

/// The character's attribute id; a character without game data logs an error and gives false with -1.
bool TryGetCharacterParserID(int32_t characterID, int32_t& characterExcelID);
/// The outfit's game-data id; the attribute id itself when no outfit lists it.
int32_t GetScriptableOutfitID(int32_t outfitParserID);
/// The dye's attribute id; -1 when no dye has that game-data id.
int32_t GetDyeParserID(int32_t dyeID);
const std::vector<int32_t>& GetOpenedDyeIDs();
/// The dye game-data ids of an outfit, from the attribute ids that a party member's or a battle player's record
/// carries: each mapped, else the skin row's colour of that slot, else as given. A skin row whose colours are not as
/// many as the ids gives (0, 0, 0); without a skin row the ids come back as they are.
std::vector<int32_t> GetDyeIDs(int32_t outfitParserID, const std::vector<int32_t>& dyeParserIDs);
/// The dye game-data ids named by the skin row's colours, -1 for a name that no dye has; empty without a row.
std::vector<int32_t> GetDefaultDyeIDs(int32_t outfitParserID);
/// How many of a dye (by game-data id) the player owns; 0 for a dye without an attribute id.
int32_t GetDyeCount(int32_t dyeID);

// What a character (by game-data id) wears, from the outfit system of the scene. Before the outfits have loaded, and
// without an outfit system, nothing is worn.

using OutfitInstance = std::shared_ptr<Net::Outfit::OutfitInstanceData>;

/// The worn main outfit; a character that wears none logs an error and gives false.
bool TryGetInUseOutfitData(int32_t characterID, OutfitInstance& data);
/// The worn outfit, head, back and other, in that order, leaving out the empty slots. False only for a character
/// without data.
bool TryGetAllInUseOutfitData(int32_t characterID, std::vector<OutfitInstance>& list);
/// A closet instance; a miss logs an error.
bool TryGetOutfitInstanceData(const std::string& guid, OutfitInstance& data);
/// The game-data id of the worn main outfit; -1 when none is worn or no outfit stands for it.
int32_t GetInUseOutfitID(int32_t characterID);
/// The attribute ids worn by outfit type (outfit, head, back, other), -1 for an empty slot. A worn instance whose type
/// is none of the four is passed over.
std::vector<int32_t> GetInUseOutfitAttrIDs(int32_t characterID);
/// The three dye game-data ids of the worn main outfit: each of its dyes that maps, else the slot's default colour,
/// else -1; (-1, -1, -1) when none is worn.
std::vector<int32_t> GetInUseOutfitDyeIDs(int32_t characterID);
/// -1 past the end of the list.
int32_t GetInUseOutfitDyeID(int32_t characterID, int32_t index);
std::vector<int32_t> GetInUseOutfitDefaultDyeIDs(int32_t characterID);
/// A closet instance's dyes by the same rule; (-1, -1, -1) when the closet lacks it.
std::vector<int32_t> GetOutfitDyeIDs(const std::string& guid);

} // namespace OutfitDataHelper

} // namespace Dravik::ZQ
