#pragma once

#include <cstdint>
#include <vector>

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

} // namespace OutfitDataHelper

} // namespace Dravik::ZQ
