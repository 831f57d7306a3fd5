#include "harness/standin/StandinCatalog.h"

#include "foundation/logging/Log.h"
#include "harness/standin/DesignTableRows.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace Dravik::Standin {

nlohmann::json DesignTableRows(const std::filesystem::path& content, std::string_view table) {
    const auto file = content / "tables" / "AttributeData" / (std::string(table) + ".json");
    std::ifstream in(file);
    try {
        if (!in)
            throw std::runtime_error("not found");
        return nlohmann::json::parse(in, nullptr, true, true).at("_data");
    } catch (const std::exception& error) {
        FuncError("The stand-in can't read {0}: {1}", file.string(), std::string(error.what()));
        return nlohmann::json::array();
    }
}
namespace {

std::vector<int32_t> Ints(const nlohmann::json& row, const char* column) {
    return row.contains(column) ? row.at(column).get<std::vector<int32_t>>() : std::vector<int32_t>{};
}

/// Each dye of the game data by its file's name, which is what a skin row's colours name.
std::vector<StandinCatalog::Dye> ReadDyes(const std::filesystem::path& content) {
    std::vector<StandinCatalog::Dye> dyes;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(content / "gamedata" / "dyes", missing)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        try {
            const auto dye = nlohmann::json::parse(in, nullptr, true, true);
            dyes.push_back({dye.value("AttributeID", 0), entry.path().stem().string()});
        } catch (const std::exception& error) {
            FuncError("The stand-in can't read {0}: {1}", entry.path().string(), std::string(error.what()));
        }
    }
    std::sort(dyes.begin(), dyes.end(), [](const auto& a, const auto& b) { return a.AttributeID < b.AttributeID; });
    return dyes;
}

} // namespace

StandinCatalog StandinCatalog::Load(const std::filesystem::path& content) {
    StandinCatalog catalog;
    try {
        for (const auto& row : DesignTableRows(content, "ZQ_CharacterSoParser"))
            catalog.Characters.push_back(
                {row.at("ID").get<int32_t>(), row.value("SkinID", 0), row.value("IsStarterCharacter", false)});
        catalog.Dyes = ReadDyes(content);
        for (const auto& row : DesignTableRows(content, "ZQ_SkinSoParser")) {
            Skin skin{row.at("ID").get<int32_t>(),
                      row.value("Character", 0),
                      row.value("RerollMaterial", 0),
                      row.value("RerollMaterialRequired", 0),
                      row.value("RerollCoinRequired", 0),
                      Ints(row, "RerollAbilityTable"),
                      {}};
            for (const std::string& colour : row.value("Color", std::vector<std::string>{})) {
                const auto dye = std::find_if(catalog.Dyes.begin(), catalog.Dyes.end(),
                                              [&](const Dye& entry) { return entry.Name == colour; });
                skin.DefaultDyes.push_back(dye == catalog.Dyes.end() ? 0 : dye->AttributeID);
            }
            catalog.Skins.push_back(std::move(skin));
        }
        for (const auto& row : DesignTableRows(content, "ZQ_AbilityProbabilitySoParser"))
            catalog.AbilityLevels[row.at("ID").get<int32_t>()] = Ints(row, "Level");
        for (const auto& row : DesignTableRows(content, "ZQ_AccessorySoParser"))
            catalog.Accessories.push_back({row.at("ID").get<int32_t>(), row.value("AccessoryType", 0)});
        for (const auto& row : DesignTableRows(content, "ZQ_BattleItemLevelDataSoParser"))
            catalog.ItemLevels.push_back({row.at("ID").get<int32_t>(), row.value("ItemLevel", 0),
                                          row.value("BattleItemID", 0), Ints(row, "UpgradeItem"),
                                          Ints(row, "UpgradeAmount")});
    } catch (const std::exception& error) {
        FuncError("The stand-in's design tables are broken: {0}", std::string(error.what()));
    }
    return catalog;
}

std::filesystem::path StandinCatalog::DefaultContentDir() {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    for (; folder.has_relative_path(); folder = folder.parent_path()) {
        // A checkout or an unpacked release has it beside or above the program, an installed tree in share/zq.
        for (const std::filesystem::path& content : {folder / "content", folder / "share" / "zq" / "content"}) {
            if (std::filesystem::is_directory(content, ignored))
                return content;
        }
    }
    return "content";
}

std::vector<const StandinCatalog::ItemLevel*> StandinCatalog::FirstLevels() const {
    std::vector<const ItemLevel*> first;
    for (const ItemLevel& level : ItemLevels) {
        if (level.ItemLevel == 1)
            first.push_back(&level);
    }
    return first;
}

const StandinCatalog::Skin* StandinCatalog::FindSkin(int32_t id) const {
    const auto found = std::find_if(Skins.begin(), Skins.end(), [id](const Skin& skin) { return skin.ID == id; });
    return found == Skins.end() ? nullptr : &*found;
}

const StandinCatalog::ItemLevel* StandinCatalog::FindLevel(int32_t group, int32_t level) const {
    for (const ItemLevel& row : ItemLevels) {
        if (row.BattleItemID == group && row.ItemLevel == level)
            return &row;
    }
    return nullptr;
}

} // namespace Dravik::Standin
