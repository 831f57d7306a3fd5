/*
 * Reads the design tables and the dye files of a content folder into one catalog and answers
 * lookups in it. The dyes are read before the outfits, because each outfit's colour names are
 * matched against them while its row is copied. The lookups scan the vectors from the front and
 * hand out pointers into them, so such a pointer holds only while the catalog lives and its
 * vectors stay unchanged.
 */
#include "harness/standin/StandinCatalog.h"

#include "design/tables/TableFile.h"
#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Dravik::Standin {

using namespace Gameplay::AttributeData;

namespace {

/// Each dye of the game data by its file's name, which is what a skin row's colours name.
std::vector<StandinCatalog::Dye> ReadDyes(const std::filesystem::path& content) {
    std::vector<StandinCatalog::Dye> dyes;
    std::error_code missing;
    // With the error code, a folder that can't be opened gives an empty loop instead of an
    // exception, and so no dyes.
    for (const auto& entry : std::filesystem::directory_iterator(content / "gamedata" / "dyes", missing)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        try {
            // The flags make a syntax error throw, which the catch below logs for that one file,
            // and let the file hold comments.
            const auto dye = nlohmann::json::parse(in, nullptr, true, true);
            dyes.push_back({dye.value("AttributeID", 0), entry.path().stem().string()});
        } catch (const std::exception& error) {
            FuncError("The stand-in can't read {0}: {1}", entry.path().string(), std::string(error.what()));
        }
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(dyes.begin(), dyes.end(), [](const auto& a, const auto& b) { return a.AttributeID < b.AttributeID; });
    return dyes;
}

} // namespace

StandinCatalog StandinCatalog::Load(const std::filesystem::path& content) {
    StandinCatalog catalog;
    catalog.Characters = ReadTableFile<ZQ_CharacterAttrData>(content);
    catalog.Dyes = ReadDyes(content);
    for (const ZQ_SkinAttrData& row : ReadTableFile<ZQ_SkinAttrData>(content)) {
        Skin& skin = catalog.Skins.emplace_back(Skin{row, {}});
        for (const std::string& colour : row.Color) {
            const auto dye = std::find_if(catalog.Dyes.begin(), catalog.Dyes.end(),
                                          [&](const Dye& entry) { return entry.Name == colour; });
            // An unknown colour still takes its slot, so the indices match the row's: a known
            // colour of id 7 followed by an unknown one gives {7, 0}.
            skin.DefaultDyes.push_back(dye == catalog.Dyes.end() ? 0 : dye->AttributeID);
        }
    }
    for (const ZQ_AbilityProbabilityAttrData& row : ReadTableFile<ZQ_AbilityProbabilityAttrData>(content))
        catalog.AbilityLevels[row.ID] = row.Level;
    catalog.Accessories = ReadTableFile<ZQ_AccessoryAttrData>(content);
    catalog.ItemLevels = ReadTableFile<ZQ_BattleItemLevelDataAttrData>(content);
    return catalog;
}

std::filesystem::path StandinCatalog::DefaultContentDir() {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    // From /opt/zq/bin/server this tries /opt/zq/bin, /opt/zq and /opt, and stops at the root
    // without trying it. An unreadable link leaves the path empty, and the relative folder below
    // is returned.
    for (; folder.has_relative_path(); folder = folder.parent_path()) {
        // A checkout or an unpacked release has it beside or above the program, an installed tree in share/zq.
        for (const std::filesystem::path& content : {folder / "content", folder / "share" / "zq" / "content"}) {
            if (std::filesystem::is_directory(content, ignored))
                return content;
        }
    }
    return "content";
}

std::vector<const ZQ_BattleItemLevelDataAttrData*> StandinCatalog::FirstLevels() const {
    std::vector<const ZQ_BattleItemLevelDataAttrData*> first;
    for (const ZQ_BattleItemLevelDataAttrData& level : ItemLevels) {
        if (level.ItemLevel == 1)
            first.push_back(&level);
    }
    return first;
}

const StandinCatalog::Skin* StandinCatalog::FindSkin(int32_t id) const {
    const auto found = std::find_if(Skins.begin(), Skins.end(), [id](const Skin& skin) { return skin.ID == id; });
    return found == Skins.end() ? nullptr : &*found;
}

const ZQ_BattleItemLevelDataAttrData* StandinCatalog::FindLevel(int32_t group, int32_t level) const {
    for (const ZQ_BattleItemLevelDataAttrData& row : ItemLevels) {
        if (row.BattleItemID == group && row.ItemLevel == level)
            return &row;
    }
    return nullptr;
}

} // namespace Dravik::Standin
