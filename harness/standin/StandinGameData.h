#pragma once

#include "harness/standin/RoomStandin.h"

#include <cstdint>
#include <filesystem>

namespace Dravik::Standin {

/// Loads the battle data of the content into this process, as the game's data step does, so that the rooms play what
/// the clients play and their data fingerprints agree. False, with the error in the log, when it can't be loaded.
bool InstallGameData(const std::filesystem::path& content);

/// The item (by the game data's id) that a battle item level row names; -1 for one the installed data lacks.
int32_t ItemOfLevelRow(int32_t levelRowID);

/// The attribute id of a character's first outfit, by which a player's record names outfits; 0 without the installed
/// data.
int32_t DefaultOutfitOf(int32_t characterID);

/// Gives the places that no human takes the bots of the preset's bot mode, each with the brain for its character.
/// Nothing changes for a preset without bots or before the data is installed.
void GiveBots(int32_t presetId, RoomPlan& plan);

} // namespace Dravik::Standin
