#include "design/gamedata/DanglingReferences.h"

#include "design/gamedata/GameDataSet.h"
#include "design/tables/TableFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using namespace AttributeData;

template <typename Row>
std::set<int32_t> RowIDs(const std::filesystem::path& content) {
    std::set<int32_t> ids;
    for (const Row& row : ReadTableFile<Row>(content))
        ids.insert(row.ID);
    return ids;
}

template <typename Row>
std::string TableFileName() {
    return fmt::format("tables/AttributeData/{}.json", Row::kTable);
}

/// A text id as the tables write it: a number, or the text of one.
int64_t TextIdOf(int64_t id) {
    return id;
}

int64_t TextIdOf(const std::string& id) {
    if (id.empty())
        return 0;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    return error == std::errc() && end == id.data() + id.size() ? value : -1;
}

class Check {
public:
    explicit Check(std::filesystem::path content) : _content(std::move(content)) {
        for (const int32_t id : RowIDs<ZQ_TextAttrData>(_content))
            _texts.insert(id);
        for (const int32_t id : RowIDs<ZQ_UITextAttrData>(_content))
            _texts.insert(id);
        // A bare sprite name is looked for in the atlases of the item look, as the screens do.
        const ContentText text = FolderText(_content);
        if (text("config/ItemConfig")) {
            const RecordNode look = OpenRecordFile(text, "config/ItemConfig");
            if (const auto atlases = look.Find("Atlases")) {
                for (const RecordNode& atlas : atlases->Items())
                    _itemAtlases.push_back(atlas.AsString());
            }
        }
    }

    const std::vector<std::string>& Problems() const { return _problems; }
    const std::vector<std::string>& ItemAtlases() const { return _itemAtlases; }

    /// Zero, or an empty text, names no text.
    template <typename Id>
    void Text(std::string_view file, std::string_view field, const Id& id) {
        const int64_t value = TextIdOf(id);
        if (value == 0)
            return;
        if (!_texts.contains(value))
            _problems.push_back(fmt::format("{}: {} names the text {}, which no text table holds", file, field, id));
    }

    /// A bare name is looked for in each of the folders. A name with a folder ("kit/Star") is that sprite, where the
    /// screen that shows it takes one (`takesPath`).
    void Sprite(std::string_view file, std::string_view field, const std::string& name,
                const std::vector<std::string>& folders, bool takesPath = false) {
        if (name.empty())
            return;
        const auto exists = [&](const std::string& path) {
            return std::filesystem::exists(_content / "sprites" / (path + ".png"));
        };
        const bool isPath = name.find('/') != std::string::npos;
        if (isPath && takesPath && exists(name))
            return;
        if (!isPath &&
            std::ranges::any_of(folders, [&](const std::string& folder) { return exists(folder + "/" + name); }))
            return;
        _problems.push_back(fmt::format("{}: {} names the sprite \"{}\", which sprites/{} lacks", file, field, name,
                                        fmt::join(folders, ", sprites/")));
    }

    template <typename Row>
    void TableRow(std::string_view file, std::string_view field, int32_t id, const std::set<int32_t>& rows) {
        if (id > 0 && !rows.contains(id))
            _problems.push_back(
                fmt::format("{}: {} names the row {} of {}, which the table lacks", file, field, id, Row::kTable));
    }

    /// Every column of a row whose name ends in "LL" and a digit is a text id.
    template <typename Row>
    void TextColumns(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            size_t index = 0;
            ForEachField(row, [&](const auto& column) {
                const std::string_view name = FieldName<Row>(index++);
                if constexpr (std::is_same_v<std::decay_t<decltype(column)>, std::string>) {
                    if (name.size() > 3 && name.substr(name.size() - 3, 2) == "LL")
                        Text(RowPlace<Row>(row.ID), name, column);
                }
            });
        }
    }

    template <typename Row>
    static std::string RowPlace(int32_t id) {
        return fmt::format("{}: row {}", TableFileName<Row>(), id);
    }

    const std::filesystem::path& Content() const { return _content; }

private:
    std::filesystem::path _content;
    std::set<int64_t> _texts;
    std::vector<std::string> _itemAtlases;
    std::vector<std::string> _problems;
};

void CheckGameData(Check& check, const GameDataSet& set) {
    const std::set<int32_t> levels = RowIDs<ZQ_BattleItemLevelDataAttrData>(check.Content());
    const std::set<int32_t> characters = RowIDs<ZQ_CharacterAttrData>(check.Content());
    const std::set<int32_t> skins = RowIDs<ZQ_SkinAttrData>(check.Content());
    const std::set<int32_t> accessories = RowIDs<ZQ_AccessoryAttrData>(check.Content());
    const std::set<int32_t> stages = RowIDs<ZQ_StageAttrData>(check.Content());

    set.ForEachRecord<ScriptableItemData>([&](std::string_view address, const EditorItemData& item) {
        const std::string file = RecordFileName(address);
        check.Text(file, "ItemNameID", item.ItemNameID);
        check.Text(file, "ItemEffectID", item.ItemEffectID);
        check.Text(file, "ItemDescriptionID", item.ItemDescriptionID);
        check.Sprite(file, "IconName", item.IconName, check.ItemAtlases(), true);
        check.TableRow<ZQ_BattleItemLevelDataAttrData>(file, "ParserID", item.ParserID, levels);
    });
    set.ForEachRecord<ScriptableBuffData>([&](std::string_view address, const EditorBuffData& buff) {
        const std::string file = RecordFileName(address);
        if (buff.ShowIcon)
            check.Sprite(file, "Icon", buff.Icon, {"buffs"});
        for (size_t i = 0; i < buff.Instructions.size(); ++i)
            check.Text(file, fmt::format("Instructions[{}].BattleTextID", i), buff.Instructions[i].BattleTextID);
    });
    set.ForEachRecord<ScriptableCharacterData>([&](std::string_view address, const EditorCharacterData& character) {
        const std::string file = RecordFileName(address);
        check.Sprite(file, "CharacterIconName", character.CharacterIconName, {"portraits"});
        check.Sprite(file, "CharacterCardName", character.CharacterCardName, {"cards"});
        check.TableRow<ZQ_CharacterAttrData>(file, "ExcelDataID", character.ExcelDataID, characters);
    });
    set.ForEachRecord<ScriptableOutfitData>([&](std::string_view address, const EditorOutfitData& outfit) {
        for (const int32_t id : outfit.ExcelDataIDs)
            check.TableRow<ZQ_SkinAttrData>(RecordFileName(address), "ExcelDataIDs", id, skins);
    });
    set.ForEachRecord<ScriptableAccessoryData>([&](std::string_view address, const EditorAccessoryData& accessory) {
        for (const int32_t id : accessory.ExcelDataIDs)
            check.TableRow<ZQ_AccessoryAttrData>(RecordFileName(address), "ExcelDataIDs", id, accessories);
    });
    set.ForEachRecord<ScriptableGamePreset>([&](std::string_view address, const EditorGamePreset& preset) {
        check.TableRow<ZQ_StageAttrData>(RecordFileName(address), "ExcelDataID", preset.ExcelDataID, stages);
    });
}

void CheckTables(Check& check) {
    const std::filesystem::path& content = check.Content();
    const auto items = ReadTableFile<ZQ_ItemAttrData>(content);
    const auto battleItems = ReadTableFile<ZQ_BattleItemAttrData>(content);
    const auto levels = ReadTableFile<ZQ_BattleItemLevelDataAttrData>(content);
    const auto characters = ReadTableFile<ZQ_CharacterAttrData>(content);
    const auto skins = ReadTableFile<ZQ_SkinAttrData>(content);
    const auto accessories = ReadTableFile<ZQ_AccessoryAttrData>(content);
    check.TextColumns(items);
    check.TextColumns(battleItems);
    check.TextColumns(characters);
    check.TextColumns(skins);
    check.TextColumns(accessories);

    for (const ZQ_ItemAttrData& item : items)
        check.Sprite(Check::RowPlace<ZQ_ItemAttrData>(item.ID), "Icon", item.Icon, check.ItemAtlases());

    const std::set<int32_t> itemIDs = RowIDs<ZQ_ItemAttrData>(content);
    const std::set<int32_t> battleItemIDs = RowIDs<ZQ_BattleItemAttrData>(content);
    for (const ZQ_BattleItemLevelDataAttrData& level : levels) {
        const std::string place = Check::RowPlace<ZQ_BattleItemLevelDataAttrData>(level.ID);
        check.TableRow<ZQ_BattleItemAttrData>(place, "BattleItemID", level.BattleItemID, battleItemIDs);
        for (const int32_t id : level.UpgradeItem)
            check.TableRow<ZQ_ItemAttrData>(place, "UpgradeItem", id, itemIDs);
        for (const int32_t id : level.ParamName)
            check.Text(place, "ParamName", id);
        for (const int32_t id : level.ParamUnit)
            check.Text(place, "ParamUnit", id);
    }

    const std::set<int32_t> skinIDs = RowIDs<ZQ_SkinAttrData>(content);
    const std::set<int32_t> shopIDs = RowIDs<ZQ_ShopAttrData>(content);
    for (const ZQ_CharacterAttrData& character : characters) {
        const std::string place = Check::RowPlace<ZQ_CharacterAttrData>(character.ID);
        check.TableRow<ZQ_SkinAttrData>(place, "SkinID", character.SkinID, skinIDs);
        // A starter is not sold.
        if (!character.IsStarterCharacter)
            check.TableRow<ZQ_ShopAttrData>(place, "shopID", character.shopID, shopIDs);
    }
}

} // namespace

std::vector<std::string> FindDanglingReferences(const std::filesystem::path& content) {
    Check check(content);
    const ContentText text = FolderText(content);
    for (const std::string_view registry : {"gamedata/DataTable", "gamedata/CosmeticTable"}) {
        if (text(registry))
            CheckGameData(check, GameDataSet::Read(text, registry));
    }
    CheckTables(check);
    return check.Problems();
}

} // namespace Dravik::Gameplay::ZQ::GameData
