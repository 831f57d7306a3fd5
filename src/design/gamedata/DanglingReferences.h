#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {

/// What the content folder names and lacks, each named with the file that names it: a text id that no text table holds,
/// a sprite name that no sprite folder holds, and a table row that a record or another table names and the table lacks;
/// and in the layouts of ui, templates and scenes and in the marks' and chests' icons, a text key or a sprite that is
/// not there.
/// The game data is read from the registries `gamedata/DataTable` and `gamedata/CosmeticTable`; a failure to read it
/// throws, as the load does.
std::vector<std::string> FindDanglingReferences(const std::filesystem::path& content);

} // namespace Dravik::Gameplay::ZQ::GameData
