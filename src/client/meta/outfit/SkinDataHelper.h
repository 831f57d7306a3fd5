#pragma once

#include "client/battlescreen/BattleScreenKeys.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Dravik::ZQ {

/// How the battle's screens ask the battle what a player wears. The battle answers inside the call, so the callback
/// has run when it returns; outside a battle nobody answers and the callback never runs.
namespace SkinDataHelper {

inline constexpr auto MessageKeyGetOutfitIDs = BattleScreenKeys::GetPlayerOutfitIDs;
inline constexpr auto MessageKeyGetDyeID = BattleScreenKeys::GetPlayerDyeIDs;

/// The player's four outfit attribute ids (outfit, head, back, other); four -1 for an index the battle lacks.
void GetPlayerOutfitIDs(int32_t playerIndex, const std::function<void(std::vector<int32_t>)>& callback);
/// The player's three dye attribute ids; three -1 for an index the battle lacks.
void GetPlayerDyeIDs(int32_t playerIndex, const std::function<void(std::vector<int32_t>)>& callback);

} // namespace SkinDataHelper

} // namespace Dravik::ZQ
