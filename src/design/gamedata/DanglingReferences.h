#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {

/// What the content folder names and lacks, each named with the file that names it: a text id that no text table holds,
/// a sprite name that no sprite folder holds, and a table row that a record or another table names and the table lacks;
/// and in the layouts of ui, templates and scenes and in the marks' and chests' icons, a text key or a sprite that is
/// not there. It also names the values that say nothing in their units: a buff without instructions, with the
/// instruction None, or with one that no behaviour carries out or that lacks the parameters its behaviour reads, a
/// lasting buff's Duration of 0 to 59 frame units (60 a second; a negative one never runs out) or over ten minutes, a
/// percent outside 100 to 100000 ten-thousandths (1 % to ten times), an item without what its effect reads (a HealSelf
/// item's IntValue, a Buff item's BuffID and BuffStack, an obstacle item's ObstacleID), a battle item row without its
/// group in config/ItemLevelTable.json, and an item row of type 1 whose param01 names no battle item. The game data is
/// read from the registries `gamedata/DataTable` and `gamedata/CosmeticTable`; a failure to read it throws, as the load
/// does.
std::vector<std::string> FindDanglingReferences(const std::filesystem::path& content);

} // namespace Dravik::Gameplay::ZQ::GameData
