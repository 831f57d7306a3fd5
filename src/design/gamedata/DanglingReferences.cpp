/*
 * Searches a content folder for names and ids that lead nowhere, such as texts, sprites and table
 * rows, and for buff and item values that make no sense in their units. `FindDanglingReferences`
 * builds one `Check`, which first loads the known text ids and the item atlases, and hands it to
 * the passes over game data, tables, config files and layouts. The passes share that object and
 * append a sentence to its list for each finding, so a finding does not stop the run and the list
 * follows the order of the passes. Each sentence starts with the file, so that an author can go
 * straight to the entry.
 */
#include "design/gamedata/DanglingReferences.h"

#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ItemData.h"
#include "battle/steps/buff/BuffFactory.h"
#include "battle/steps/buff/IBuffInstructionBehaviour.h"

#include "design/gamedata/GameDataSet.h"
#include "design/tables/TableFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using namespace AttributeData;

template <typename Row>
std::set<int32_t> RowIDs(const std::filesystem::path& content) {
    // Reads the whole table again at each call, so callers keep the set and look up many ids in
    // it.
    std::set<int32_t> ids;
    for (const Row& row : ReadTableFile<Row>(content))
        ids.insert(row.ID);
    return ids;
}

template <typename Row>
std::string TableFileName() {
    // Serves the messages only; the rows themselves are read through `ReadTableFile`.
    return fmt::format("tables/AttributeData/{}.json", Row::kTable);
}

/// A text id as the tables write it: a number, or the text of one.
int64_t TextIdOf(int64_t id) {
    return id;
}

int64_t TextIdOf(const std::string& id) {
    // An empty text is 0, which `Check::Text` passes over as no text.
    if (id.empty())
        return 0;
    int64_t value = 0;
    // The number must use up the whole text: "1203" gives 1203, while "Arena", "12a" and a number
    // too large for 64 bits give -1. `CheckTables` tells a written-out text from an id by the
    // sign.
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    return error == std::errc() && end == id.data() + id.size() ? value : -1;
}

// What all passes share: the content folder, the ids and folders to look names up in, and the
// problems found so far. Its lookups record a problem and return, so a caller can go on with the
// next field.
class Check {
public:
    // Both text tables go into one set, so an id counts as known when either holds it. The body
    // reads `_content`, as the parameter has been moved from by then.
    explicit Check(std::filesystem::path content) : _content(std::move(content)) {
        for (const int32_t id : RowIDs<ZQ_TextAttrData>(_content))
            _texts.insert(id);
        for (const int32_t id : RowIDs<ZQ_UITextAttrData>(_content))
            _texts.insert(id);
        // A bare sprite name is looked for in the atlases of the item look, as the screens do.
        const ContentText text = FolderText(_content);
        // Without this config file the list of atlases stays empty, and then no bare item icon can
        // be found.
        if (text("config/ItemConfig")) {
            const RecordNode look = OpenRecordFile(text, "config/ItemConfig");
            if (const auto atlases = look.Find("Atlases")) {
                for (const RecordNode& atlas : atlases->Items())
                    _itemAtlases.push_back(atlas.AsString());
            }
        }
    }

    // The list lives as long as this object; `FindDanglingReferences` returns a copy of it.
    const std::vector<std::string>& Problems() const { return _problems; }
    void Problem(std::string problem) { _problems.push_back(std::move(problem)); }
    const std::vector<std::string>& ItemAtlases() const { return _itemAtlases; }

    /// Zero, or an empty text, names no text.
    template <typename Id>
    void Text(std::string_view file, std::string_view field, const Id& id) {
        // A text that is not a number arrives as -1 and goes on to the lookup, so it is reported
        // unless a table holds that id. The message prints `id` as the content wrote it, not the
        // parsed value.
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
        // An empty name shows no sprite and is no problem.
        if (name.empty())
            return;
        const auto exists = [&](const std::string& path) {
            return std::filesystem::exists(_content / "sprites" / (path + ".png"));
        };
        // The slash decides how the name is looked up. "Star" with the folder "items" is
        // sprites/items/Star.png; "kit/Star" with `takesPath` is sprites/kit/Star.png. A path
        // where `takesPath` is false is reported even if the file exists, because the folders are
        // tried for bare names only.
        const bool isPath = name.find('/') != std::string::npos;
        if (isPath && takesPath && exists(name))
            return;
        // One folder that holds the sprite is enough.
        if (!isPath &&
            std::ranges::any_of(folders, [&](const std::string& folder) { return exists(folder + "/" + name); }))
            return;
        _problems.push_back(fmt::format("{}: {} names the sprite \"{}\", which sprites/{} lacks", file, field, name,
                                        fmt::join(folders, ", sprites/")));
    }

    /// A sprite that an asset reference names by its address ("sprites/maps/Arena").
    void SpriteAsset(std::string_view file, std::string_view field, const std::string& address) {
        // The address counts from the content folder, so unlike `Sprite` this adds only the
        // extension: "sprites/maps/Arena" is looked for as sprites/maps/Arena.png.
        if (!address.empty() && !std::filesystem::exists(_content / (address + ".png")))
            _problems.push_back(
                fmt::format("{}: {} names the sprite \"{}\", which there is not", file, field, address));
    }

    template <typename Row>
    void TableRow(std::string_view file, std::string_view field, int32_t id, const std::set<int32_t>& rows) {
        // Zero and negative ids stand for no row and pass. `Row` only gives the message its table
        // name, so the caller must pass `rows` of that same table; the compiler does not tie the
        // two together.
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
                // The visitor gets the column's value without its name, so a counter follows
                // along. It has to advance for every column, which is why this comes before the
                // test of the type; otherwise later columns would get the wrong names.
                const std::string_view name = FieldName<Row>(index++);
                if constexpr (std::is_same_v<std::decay_t<decltype(column)>, std::string>) {
                    // For "NameLL1" the last three characters are "LL1", and the first two of them
                    // are compared; what the last character is goes untested. The size test keeps
                    // `size() - 3` from wrapping around on short names.
                    if (name.size() > 3 && name.substr(name.size() - 3, 2) == "LL")
                        Text(RowPlace<Row>(row.ID), name, column);
                }
            });
        }
    }

    template <typename Row>
    static std::string RowPlace(int32_t id) {
        // Stands where other callers pass a file, so a problem of a table reads as the file, the
        // row and then the column.
        return fmt::format("{}: row {}", TableFileName<Row>(), id);
    }

    const std::filesystem::path& Content() const { return _content; }

private:
    std::filesystem::path _content;
    // Wider than the 32-bit row ids because `TextIdOf` yields 64 bits: a large id is compared
    // whole and cannot be cut down to one that exists.
    std::set<int64_t> _texts;
    // Folders under sprites, in the order of the config file.
    std::vector<std::string> _itemAtlases;
    // In the order found; entries are added but never removed.
    std::vector<std::string> _problems;
};

/// A frame unit is a sixtieth of a second; a modifier's value, a percent too, is in ten-thousandths.
constexpr int32_t kBattleItemType = 1;
constexpr int64_t kFrameUnitsASecond = 60;
// 10 * 60 * 60 = 36000 frame units.
constexpr int64_t kLongestDuration = 10 * 60 * kFrameUnitsASecond;
// In ten-thousandths, 100 is 1 % and 100000 is 1000 %, ten times the whole. Both bounds themselves
// are accepted.
constexpr int32_t kSmallestPercent = 100;
constexpr int32_t kLargestPercent = 100000;

/// An instruction that changes the player for as long as the buff lasts, rather than once when it comes.
bool Lasts(EditorBuffInstructionType type) {
    using enum EditorBuffInstructionType;
    // A type that is not listed counts as acting once. A new type that lasts needs its case here,
    // or a duration under a second goes unreported for it.
    switch (type) {
    case DamageInputConstant:
    case DamageInputPercent:
    case DamageOutputConstant:
    case DamageOutputPercent:
    case MaxHPConstant:
    case MaxHPPercent:
    case MaxAPConstant:
    case MaxAPPercent:
    case MovementSpeedConstant:
    case MovementSpeedPercent:
    case RotationSpeedPercent:
    case DamageReduce:
    case Invisible: return true;
    default: return false;
    }
}

/// What a buff's values say in their units: it does something, a buff that lasts for a while lasts longer than a
/// second and less than ten minutes, and a percent is more than one percent of a percent and less than ten times the
/// whole.
void CheckBuffValues(Check& check, const std::string& file, const EditorBuffData& buff) {
    // The check goes on after this: the loop then has nothing to do, but the upper limit on the
    // duration still applies.
    if (buff.Instructions.empty())
        check.Problem(fmt::format("{}: Instructions is empty, so the buff does nothing", file));
    bool lasts = false;
    for (size_t i = 0; i < buff.Instructions.size(); ++i) {
        const EditorBuffInstructionData& instruction = buff.Instructions[i];
        const std::string place = fmt::format("Instructions[{}]", i);
        if (instruction.InstructionType == EditorBuffInstructionType::None)
            check.Problem(fmt::format("{}: {}.InstructionType is None, which does nothing", file, place));
        // The battle passes over an instruction that no behaviour carries out, or that lacks what its behaviour reads.
        const auto* behaviour = GameCore::BuffFactory::InstructionBehaviour(instruction.InstructionType);
        // A null behaviour has no parameter count to ask for, so the count is compared only in the
        // other branch. `std::cmp_less` compares by value even if one side is signed. More entries
        // than the behaviour reads are not reported.
        if (!behaviour)
            check.Problem(fmt::format("{}: {}.InstructionType is {}, which no behaviour carries out", file, place,
                                      EnumName(instruction.InstructionType)));
        else if (std::cmp_less(instruction.Params.size(), behaviour->RequiredParameterCount()))
            check.Problem(fmt::format("{}: {}.Params has {} entries, and {} reads {}", file, place,
                                      instruction.Params.size(), EnumName(instruction.InstructionType),
                                      behaviour->RequiredParameterCount()));
        // One lasting instruction is enough to hold the whole buff to the minimum duration.
        lasts = lasts || Lasts(instruction.InstructionType);
        // Chosen by the name of the value, so a new percent instruction falls under the range
        // below as soon as its name ends this way.
        if (!EnumName(instruction.InstructionType).ends_with("Percent"))
            continue;
        for (size_t p = 0; p < instruction.Params.size(); ++p) {
            const int32_t value = instruction.Params[p].IntValue;
            // Widened before the sign is turned, since the smallest 32-bit integer has no positive
            // counterpart in 32 bits.
            const int64_t size = value < 0 ? -int64_t{value} : int64_t{value};
            // Passes over a parameter that is not an integer, a zero, and a size from 100 to
            // 100000. A -20 % written as -20 has size 20 and is reported as -0.2 %; written as
            // -2000 it passes.
            if (instruction.Params[p].ParamType != EditorBuffParamType::Int || value == 0 ||
                (size >= kSmallestPercent && size <= kLargestPercent))
                continue;
            check.Problem(fmt::format("{}: {}.Params[{}].IntValue is {} ten-thousandths, {} % of {}: a percent is "
                                      "written in ten-thousandths (-2000 for -20 %)",
                                      file, place, p, value, value / 100.0, EnumName(instruction.InstructionType)));
        }
    }
    // The condition is a set of bits, so Duration may stand beside other ways to end the buff. The
    // casts are there to test that single bit of the enumeration.
    const bool byDuration =
        (static_cast<int32_t>(buff.DetachCondition) & static_cast<int32_t>(EditorBuffDetachCondition::Duration)) != 0;
    const int64_t duration = buff.Duration.RawValue;
    // A negative Duration is a buff that lasts until something else ends it.
    if (byDuration && lasts && duration >= 0 && duration < kFrameUnitsASecond)
        check.Problem(fmt::format("{}: Duration is {} frame units ({} a second), so its modifiers end at once", file,
                                  duration, kFrameUnitsASecond));
    // This limit holds for every buff that ends by duration, whether or not an instruction lasts:
    // 36000 passes and 36001 is reported. The lower limit concerns lasting buffs only: 45 is
    // reported and 60 passes.
    if (byDuration && duration > kLongestDuration)
        check.Problem(fmt::format("{}: Duration is {} frame units ({} a second), longer than ten minutes", file,
                                  duration, kFrameUnitsASecond));
}

/// What an item's effect needs. Every effect type has its case and there is no default: a new type fails the build
/// here until what it reads is checked, as it does in the battle's `ApplyEffect`.
void CheckItemValues(Check& check, const std::string& file, const EditorItemData& item) {
    switch (item.EffectType) {
    case EditorItemEffectType::None:
    case EditorItemEffectType::Action:
        // None places an obstacle only when it names one, and Action plays its use action and reads nothing more.
        break;
    case EditorItemEffectType::SpawnObstacle:
    case EditorItemEffectType::ThrowObstacle:
        // Asks only whether a reference is given, not whether its address leads to a record.
        if (item.ObstacleID.IsNullOrEmpty())
            check.Problem(
                fmt::format("{}: ObstacleID is empty, and {} places that obstacle", file, EnumName(item.EffectType)));
        break;
    case EditorItemEffectType::HealSelf:
        if (item.IntValue <= 0)
            check.Problem(fmt::format("{}: IntValue is {}, and HealSelf heals by it", file, item.IntValue));
        break;
    case EditorItemEffectType::Buff:
        // The buff and its stack count are tested separately, so one item may bring two problems.
        if (item.BuffID.IsNullOrEmpty())
            check.Problem(fmt::format("{}: BuffID is empty, and Buff gives that buff", file));
        if (item.BuffStack <= 0)
            check.Problem(fmt::format("{}: BuffStack is {}, and Buff gives that many stacks", file, item.BuffStack));
        break;
    }
}

// Looks up, for each kind of record in the set, the fields that name something outside it. The id
// sets are read up front because the callbacks below run once per record and would otherwise read
// the tables again each time. The function runs for each registry with only that registry's
// records, while the tables are the same for all.
void CheckGameData(Check& check, const GameDataSet& set) {
    const std::set<int32_t> levels = RowIDs<ZQ_BattleItemLevelDataAttrData>(check.Content());
    const std::set<int32_t> characters = RowIDs<ZQ_CharacterAttrData>(check.Content());
    const std::set<int32_t> skins = RowIDs<ZQ_SkinAttrData>(check.Content());
    const std::set<int32_t> accessories = RowIDs<ZQ_AccessoryAttrData>(check.Content());
    const std::set<int32_t> stages = RowIDs<ZQ_StageAttrData>(check.Content());
    const std::set<int32_t> items = RowIDs<ZQ_ItemAttrData>(check.Content());
    const std::set<int32_t> battleItems = RowIDs<ZQ_BattleItemAttrData>(check.Content());

    set.ForEachRecord<ScriptableItemData>([&](std::string_view address, const EditorItemData& item) {
        const std::string file = RecordFileName(address);
        check.Text(file, "ItemNameID", item.ItemNameID);
        check.Text(file, "ItemEffectID", item.ItemEffectID);
        check.Text(file, "ItemDescriptionID", item.ItemDescriptionID);
        // An icon may be a bare name in one of the item atlases or a path under sprites.
        check.Sprite(file, "IconName", item.IconName, check.ItemAtlases(), true);
        // The same ParserID may be looked up twice: in the level table for every item, and in the
        // item table as well when ItemID is a row of the battle item table. One wrong id can thus
        // bring two problems, each naming its table.
        check.TableRow<ZQ_BattleItemLevelDataAttrData>(file, "ParserID", item.ParserID, levels);
        // A battle item's first level, the record of its own row, is also an item of the bag, with its name and icon.
        if (battleItems.contains(item.ItemID))
            check.TableRow<ZQ_ItemAttrData>(file, "ParserID", item.ParserID, items);
        CheckItemValues(check, file, item);
    });
    set.ForEachRecord<ScriptableBuffData>([&](std::string_view address, const EditorBuffData& buff) {
        const std::string file = RecordFileName(address);
        // A buff that shows no icon may keep any name in Icon. The kill icon is checked regardless
        // of that flag.
        if (buff.ShowIcon)
            check.Sprite(file, "Icon", buff.Icon, {"buffs"});
        check.Sprite(file, "KillIconSpriteName", buff.KillIconSpriteName, {"kills"});
        // The index goes into the field name, so that the message points to one instruction of
        // several.
        for (size_t i = 0; i < buff.Instructions.size(); ++i)
            check.Text(file, fmt::format("Instructions[{}].BattleTextID", i), buff.Instructions[i].BattleTextID);
        CheckBuffValues(check, file, buff);
    });
    set.ForEachRecord<ScriptableCharacterData>([&](std::string_view address, const EditorCharacterData& character) {
        const std::string file = RecordFileName(address);
        check.Sprite(file, "CharacterIconName", character.CharacterIconName, {"portraits"});
        check.Sprite(file, "CharacterCardName", character.CharacterCardName, {"cards"});
        check.Sprite(file, "ActionBtn3SpriteName", character.ActionBtn3SpriteName, {"skills"});
        // An asset reference carries its whole address, so no folder is given, unlike for the
        // names above.
        check.SpriteAsset(file, "SkillListSprite", character.SkillListSprite.Address);
        check.TableRow<ZQ_CharacterAttrData>(file, "ExcelDataID", character.ExcelDataID, characters);
    });
    set.ForEachRecord<ScriptableOutfitData>([&](std::string_view address, const EditorOutfitData& outfit) {
        // One outfit may stand for several rows, and each id that the table lacks brings its own
        // problem.
        for (const int32_t id : outfit.ExcelDataIDs)
            check.TableRow<ZQ_SkinAttrData>(RecordFileName(address), "ExcelDataIDs", id, skins);
    });
    set.ForEachRecord<ScriptableAccessoryData>([&](std::string_view address, const EditorAccessoryData& accessory) {
        for (const int32_t id : accessory.ExcelDataIDs)
            check.TableRow<ZQ_AccessoryAttrData>(RecordFileName(address), "ExcelDataIDs", id, accessories);
    });
    set.ForEachRecord<ScriptableHitData>([&](std::string_view address, const EditorHitData& hit) {
        const std::string file = RecordFileName(address);
        check.Sprite(file, "KillIconSpriteName", hit.KillIconSpriteName, {"kills"});
        check.Text(file, "FloatDamageLocalizeID", hit.FloatDamageLocalizeID);
    });
    set.ForEachRecord<ScriptableLootItemData>([&](std::string_view address, const EditorLootItemData& loot) {
        check.Text(RecordFileName(address), "FloatDamageLocalizeID", loot.FloatDamageLocalizeID);
    });
    set.ForEachRecord<ScriptableTreasureData>([&](std::string_view address, const EditorTreasureData& treasure) {
        const std::string file = RecordFileName(address);
        check.Sprite(file, "ItemImageName", treasure.ItemImageName, {"items"});
        check.Text(file, "ItemNameID", treasure.ItemNameID);
        check.Text(file, "ItemMessageID", treasure.ItemMessageID);
    });
    set.ForEachRecord<ScriptableObstacleData>([&](std::string_view address, const EditorObstacleData& obstacle) {
        check.Text(RecordFileName(address), "LandmarkTextID", obstacle.LandmarkTextID);
    });
    set.ForEachRecord<ScriptableMapData>([&](std::string_view address, const EditorMapData& map) {
        check.SpriteAsset(RecordFileName(address), "MiniMapData.MiniMapSprite", map.MiniMapData.MiniMapSprite.Address);
    });
    set.ForEachRecord<ScriptableDyeData>([&](std::string_view address, const EditorDyeData& dye) {
        const std::string file = RecordFileName(address);
        // DyeName is looked up as a text id.
        check.Text(file, "DyeName", dye.DyeName);
        check.TableRow<ZQ_ItemAttrData>(file, "AttributeID", dye.AttributeID, items);
    });
    set.ForEachRecord<ScriptableItemUpgradeMaterialData>(
        [&](std::string_view address, const EditorItemUpgradeMaterialData& material) {
            const std::string file = RecordFileName(address);
            check.Sprite(file, "IconSpriteName", material.IconSpriteName, {"items"});
            check.Sprite(file, "TokenSpriteName", material.TokenSpriteName, {"items"});
        });
    set.ForEachRecord<ScriptableGamePreset>([&](std::string_view address, const EditorGamePreset& preset) {
        check.TableRow<ZQ_StageAttrData>(RecordFileName(address), "ExcelDataID", preset.ExcelDataID, stages);
    });
}

/// The upgrade panel's levels of each battle item name item records by ItemID.
void CheckItemLevels(Check& check, const GameDataSet& set, const ContentText& text) {
    constexpr std::string_view kAddress = "config/ItemLevelTable";
    // The level table is optional; without it there is nothing to compare.
    if (!text(kAddress))
        return;
    // Collected from the records' ItemID values, since the groups name items by that number and
    // not by address.
    std::set<int32_t> items;
    set.ForEachRecord<ScriptableItemData>(
        [&](std::string_view, const EditorItemData& item) { items.insert(item.ItemID); });
    const RecordNode table = OpenRecordFile(text, kAddress);
    const auto groups = table.Find("Groups");
    // Without Groups the function ends before the comparison below, so the battle items are not
    // each reported as lacking a group.
    if (!groups)
        return;
    const std::vector<RecordNode> listed = groups->Items();
    // Each battle item has its group, by its row of the battle item table.
    std::set<int32_t> grouped;
    for (const RecordNode& group : listed) {
        // A group without a GroupID is passed over here, but its Items are still checked below.
        // The bounds given to `AsInteger` make the cast to 32 bits lossless.
        if (const auto id = group.Find("GroupID"))
            grouped.insert(static_cast<int32_t>(id->AsInteger(INT32_MIN, INT32_MAX)));
    }
    // Runs only after every group has been seen, since a missing group can be told only from the
    // complete set. This finds battle items without a group; the loop after it finds groups that
    // name unknown items.
    for (const int32_t battleItem : RowIDs<ZQ_BattleItemAttrData>(check.Content())) {
        if (!grouped.contains(battleItem))
            check.Problem(fmt::format("{}: Groups has no GroupID {}, the battle item of row {} of {}",
                                      RecordFileName(kAddress), battleItem, battleItem, ZQ_BattleItemAttrData::kTable));
    }
    // Counts by index because the message names the group by its place in the list, which works
    // for a group without a GroupID too.
    for (size_t g = 0; g < listed.size(); ++g) {
        const auto ids = listed[g].Find("Items");
        if (!ids)
            continue;
        for (const RecordNode& id : ids->Items()) {
            if (!items.contains(static_cast<int32_t>(id.AsInteger(INT32_MIN, INT32_MAX))))
                check.Problem(fmt::format("{}: Groups[{}].Items names the item {}, which no item record has",
                                          RecordFileName(kAddress), g, id.AsInteger()));
        }
    }
}

// Checks the tables against each other and against the sprites. Tables that are walked more than
// once are read into locals first; those needed for a single loop are read in that loop's head.
void CheckTables(Check& check) {
    const std::filesystem::path& content = check.Content();
    const auto items = ReadTableFile<ZQ_ItemAttrData>(content);
    const auto battleItems = ReadTableFile<ZQ_BattleItemAttrData>(content);
    const auto levels = ReadTableFile<ZQ_BattleItemLevelDataAttrData>(content);
    const auto characters = ReadTableFile<ZQ_CharacterAttrData>(content);
    const auto skins = ReadTableFile<ZQ_SkinAttrData>(content);
    const auto accessories = ReadTableFile<ZQ_AccessoryAttrData>(content);
    // Covers the columns recognised by name. Text columns with other names are checked one by one
    // further down, such as ParamName of the levels and Title of the stages.
    check.TextColumns(items);
    check.TextColumns(battleItems);
    check.TextColumns(characters);
    check.TextColumns(skins);
    check.TextColumns(accessories);
    const auto ranks = ReadTableFile<ZQ_RankLevelAttrData>(content);
    check.TextColumns(ranks);

    const std::set<int32_t> battleItemRows = RowIDs<ZQ_BattleItemAttrData>(content);
    for (const ZQ_ItemAttrData& item : items) {
        const std::string place = Check::RowPlace<ZQ_ItemAttrData>(item.ID);
        // Here a path is not accepted, while outfits and accessories below may use one: an item's
        // icon has to be a bare name in one of the item atlases.
        check.Sprite(place, "Icon", item.Icon, check.ItemAtlases());
        // An item of the bag of type 1 with a param01 is a battle item, of that row; the currencies have none.
        if (item.ItemType == kBattleItemType)
            check.TableRow<ZQ_BattleItemAttrData>(place, "param01", item.param01, battleItemRows);
    }
    // Outfits and accessories show in the item look's atlases, or by a path.
    for (const ZQ_SkinAttrData& skin : skins)
        check.Sprite(Check::RowPlace<ZQ_SkinAttrData>(skin.ID), "IconName", skin.IconName, check.ItemAtlases(), true);
    for (const ZQ_AccessoryAttrData& accessory : accessories)
        check.Sprite(Check::RowPlace<ZQ_AccessoryAttrData>(accessory.ID), "IconName", accessory.IconName,
                     check.ItemAtlases(), true);

    const std::set<int32_t> itemIDs = RowIDs<ZQ_ItemAttrData>(content);
    const std::set<int32_t> battleItemIDs = RowIDs<ZQ_BattleItemAttrData>(content);
    for (const ZQ_BattleItemLevelDataAttrData& level : levels) {
        const std::string place = Check::RowPlace<ZQ_BattleItemLevelDataAttrData>(level.ID);
        check.TableRow<ZQ_BattleItemAttrData>(place, "BattleItemID", level.BattleItemID, battleItemIDs);
        // Entries of 0 or less in the list are no item, as `TableRow` passes over them.
        for (const int32_t id : level.UpgradeItem)
            check.TableRow<ZQ_ItemAttrData>(place, "UpgradeItem", id, itemIDs);
        for (const int32_t id : level.ParamName)
            check.Text(place, "ParamName", id);
        for (const int32_t id : level.ParamUnit)
            check.Text(place, "ParamUnit", id);
    }

    // The id sets are built apart from the rows read above, because `TableRow` looks up ids while
    // the loops need whole rows.
    const std::set<int32_t> skinIDs = RowIDs<ZQ_SkinAttrData>(content);
    const std::set<int32_t> shopIDs = RowIDs<ZQ_ShopAttrData>(content);
    for (const ZQ_CharacterAttrData& character : characters) {
        const std::string place = Check::RowPlace<ZQ_CharacterAttrData>(character.ID);
        check.TableRow<ZQ_SkinAttrData>(place, "SkinID", character.SkinID, skinIDs);
        // A starter is not sold.
        if (!character.IsStarterCharacter)
            check.TableRow<ZQ_ShopAttrData>(place, "shopID", character.shopID, shopIDs);
    }

    // A character names its skin and a skin names its character. Each direction is checked alone;
    // whether the two agree is not asked.
    const std::set<int32_t> characterIDs = RowIDs<ZQ_CharacterAttrData>(content);
    for (const ZQ_SkinAttrData& skin : skins) {
        const std::string place = Check::RowPlace<ZQ_SkinAttrData>(skin.ID);
        check.TableRow<ZQ_CharacterAttrData>(place, "Character", skin.Character, characterIDs);
        check.TableRow<ZQ_ItemAttrData>(place, "RerollMaterial", skin.RerollMaterial, itemIDs);
    }
    for (const ZQ_RankLevelAttrData& rank : ranks) {
        const std::string place = Check::RowPlace<ZQ_RankLevelAttrData>(rank.ID);
        check.Sprite(place, "Icon01", rank.Icon01, {"ranks"});
        check.Sprite(place, "Icon02", rank.Icon02, {"ranks"});
        // Points are counted in an item, so this column leads to the item table, unlike the icons,
        // which lead to a folder.
        check.TableRow<ZQ_ItemAttrData>(place, "RankPointItem", rank.RankPointItem, itemIDs);
    }
    for (const ZQ_StageAttrData& stage : ReadTableFile<ZQ_StageAttrData>(content)) {
        const std::string place = Check::RowPlace<ZQ_StageAttrData>(stage.ID);
        // A stage's name, title and information are a text id, or else the text itself.
        for (const auto& [field, value] :
             {std::pair{"Name", &stage.Name}, std::pair{"Title", &stage.Title}, std::pair{"Info", &stage.Info}}) {
            // "1203" is looked up as an id. "Arena" gives -1 and passes as the text itself,
            // without which every written-out title would be reported. An empty value gives 0, and
            // `Text` then passes over it.
            if (TextIdOf(*value) >= 0)
                check.Text(place, field, *value);
        }
        check.Sprite(place, "Background", stage.Background, {"stages"});
        check.Sprite(place, "ButtonPicture", stage.ButtonPicture, {"stages"});
    }
    // What the store sells and rewards are rows of the item table.
    for (const ZQ_ShopAttrData& row : ReadTableFile<ZQ_ShopAttrData>(content)) {
        const std::string place = Check::RowPlace<ZQ_ShopAttrData>(row.ID);
        check.TableRow<ZQ_ItemAttrData>(place, "CommodityID", row.CommodityID, itemIDs);
        check.TableRow<ZQ_ItemAttrData>(place, "CurrencyID", row.CurrencyID, itemIDs);
    }
    for (const ZQ_InAppPurchaseAttrData& row : ReadTableFile<ZQ_InAppPurchaseAttrData>(content)) {
        const std::string place = Check::RowPlace<ZQ_InAppPurchaseAttrData>(row.ID);
        check.TableRow<ZQ_ItemAttrData>(place, "CommodityID", row.CommodityID, itemIDs);
        check.TableRow<ZQ_ItemAttrData>(place, "FirstRewardItem", row.FirstRewardItem, itemIDs);
    }
    for (const ZQ_LuckyBagAttrData& row : ReadTableFile<ZQ_LuckyBagAttrData>(content)) {
        const std::string place = Check::RowPlace<ZQ_LuckyBagAttrData>(row.ID);
        // Both the bag and what it contains are rows of the item table.
        check.TableRow<ZQ_ItemAttrData>(place, "ItemID", row.ItemID, itemIDs);
        check.TableRow<ZQ_ItemAttrData>(place, "ContentID", row.ContentID, itemIDs);
    }
    for (const ZQ_RankRewardAttrData& row : ReadTableFile<ZQ_RankRewardAttrData>(content))
        check.TableRow<ZQ_ItemAttrData>(Check::RowPlace<ZQ_RankRewardAttrData>(row.ID), "ItemID", row.ItemID, itemIDs);
    for (const ZQ_TrainingPathLevelAttrData& row : ReadTableFile<ZQ_TrainingPathLevelAttrData>(content))
        check.TableRow<ZQ_ItemAttrData>(Check::RowPlace<ZQ_TrainingPathLevelAttrData>(row.ID), "RewardItemID",
                                        row.RewardItemID, itemIDs);
    for (const ZQ_BattleRewardAttrData& row : ReadTableFile<ZQ_BattleRewardAttrData>(content))
        check.TableRow<ZQ_ItemAttrData>(Check::RowPlace<ZQ_BattleRewardAttrData>(row.ID), "KillReward", row.KillReward,
                                        itemIDs);
}

/// What the screens' layouts name: the text of each LocalizationHelper's key, the sprite of each image, and the sprite
/// of each atlas image by its atlas and name.
class LayoutCheck {
public:
    // Keeps a reference to the shared `Check`, which must outlive this object. `CheckLayouts`
    // makes one for each file and drops it after the walk.
    LayoutCheck(Check& check, std::string file) : _check(check), _file(std::move(file)) {}

    void Object(const RecordNode& node, const std::string& place) {
        // The entries of a list get the place of the list without an index, so messages find an
        // object by the names around it.
        if (node.IsArray()) {
            for (const RecordNode& item : node.Items())
                Object(item, place);
            return;
        }
        // Numbers, texts and the like end the descent here, so `Object` may be called on any
        // value.
        if (!node.IsObject())
            return;
        const std::string here = PlaceOf(node, place);
        for (const auto& [key, value] : node.Members()) {
            // A LocalizeKey that is not an integer falls through to the last branch, where a text
            // or null ends the walk without a problem.
            if (key == "LocalizeKey" && value.IsInteger())
                _check.Text(_file, fmt::format("{}.LocalizeKey", here), value.AsInteger());
            else if (key == "Image" || key == "AtlasImage")
                Image(value, fmt::format("{}.{}", here, key), key == "AtlasImage");
            else
                Object(value, here);
        }
    }

private:
    static std::string PlaceOf(const RecordNode& node, const std::string& place) {
        const auto name = node.Find("Name");
        // An object without a name takes the place of its parent, so a nameless layer leaves no
        // gap in the path.
        if (!name || !name->IsString())
            return place;
        // "Title" inside "Header" becomes "Header/Title"; the outermost name gets no slash.
        return place.empty() ? name->AsString() : place + "/" + name->AsString();
    }

    /// A sprite is named by its path under sprites ("kit/Star"); an image may be written as that path alone.
    void Image(const RecordNode& image, const std::string& place, bool isAtlasImage) {
        // The short form, where the path stands in place of the object that would hold it under
        // Sprite.
        if (image.IsString()) {
            Sprite(place, image.AsString());
            return;
        }
        if (!image.IsObject())
            return;
        if (const auto sprite = image.Find("Sprite"); sprite && sprite->IsString())
            Sprite(place + ".Sprite", sprite->AsString());
        const auto atlas = image.Find("Atlas");
        const auto name = image.Find("SpriteName");
        // The atlas doubles as the folder under sprites. All parts must be present as texts, and
        // only the key AtlasImage takes this form. An image that gives both a Sprite and an atlas
        // name has both checked.
        if (isAtlasImage && atlas && atlas->IsString() && name && name->IsString())
            _check.Sprite(_file, place + ".SpriteName", name->AsString(), {atlas->AsString()});
    }

    void Sprite(const std::string& place, const std::string& path) {
        // A bare name is a reference to an object of the layout, not a sprite.
        if (path.find('/') != std::string::npos)
            _check.SpriteAsset(_file, place, "sprites/" + path);
    }

    Check& _check;
    std::string _file;
};

/// Every sprite name that a node names under a key ending in "SpriteName", in that atlas's folder.
void CheckSpriteNames(Check& check, const std::string& file, const RecordNode& node, const std::string& place,
                      const std::string& folder) {
    if (node.IsArray()) {
        const std::vector<RecordNode> items = node.Items();
        // Entries carry their index, so a place may read "Marks[2].IconSpriteName".
        for (size_t i = 0; i < items.size(); ++i)
            CheckSpriteNames(check, file, items[i], fmt::format("{}[{}]", place, i), folder);
    } else if (node.IsObject()) {
        for (const auto& [key, value] : node.Members()) {
            const std::string here = place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
            // The key "SpriteName" itself matches too. A matching key whose value is not a text is
            // walked like any other, so names nested below it are still found.
            if (key.ends_with("SpriteName") && value.IsString())
                check.Sprite(file, here, value.AsString(), {folder});
            else
                CheckSpriteNames(check, file, value, here, folder);
        }
    }
}

/// The marks of the game view and the maps, and the chests' icons, which a sheet of the folder names by
/// "Sheet#Sprite".
void CheckConfigSprites(Check& check) {
    const ContentText text = FolderText(check.Content());
    // A missing mark table skips only this part; the chest icons below are checked all the same.
    if (constexpr std::string_view kMarks = "config/MarkConfigTable"; text(kMarks))
        CheckSpriteNames(check, RecordFileName(kMarks), OpenRecordFile(text, kMarks), "", "marks");
    constexpr std::string_view kIcons = "config/UI/IconResourcesConfig";
    if (!text(kIcons))
        return;
    const RecordNode icons = OpenRecordFile(text, kIcons);
    const auto folder = icons.Find("ChestSpriteFolderPath");
    const auto chests = icons.Find("ChestSpriteTypeEnum");
    // Either key missing ends the check without a problem, since the sheets cannot be located
    // without the folder nor listed without the chests.
    if (!folder || !chests)
        return;
    const std::vector<RecordNode> entries = chests->Items();
    for (size_t i = 0; i < entries.size(); ++i) {
        for (const std::string_view state : {"OpenChest", "CloseChest"}) {
            const auto names = entries[i].Find(state);
            // A chest may leave out the open or the closed state.
            if (!names)
                continue;
            const std::string place = fmt::format("ChestSpriteTypeEnum[{}].{}", i, state);
            // The sheet's address is put together from the common folder and the AtlasName of this
            // state.
            const std::string sheet = folder->AsString() + "/" + (*names)["AtlasName"].AsString();
            // The sheet is asked for before it is opened, because the sprite's folder is written
            // inside it. Without the sheet the sprite cannot be looked up, so this state ends here
            // with one problem.
            if (!text(sheet)) {
                check.Problem(fmt::format("{}: {}.AtlasName names the sheet {}, which there is not",
                                          RecordFileName(kIcons), place, RecordFileName(sheet)));
                continue;
            }
            const std::string& name = (*names)["SpriteName"].AsString();
            // "Chests#Gold" leaves "Gold". A name without '#' stays whole: `find` then gives
            // `npos`, and adding 1 wraps to 0. The folder comes from the sheet's own Folder entry,
            // not from the sheet's name.
            check.Sprite(RecordFileName(kIcons), place + ".SpriteName", name.substr(name.find('#') + 1),
                         {OpenRecordFile(text, sheet)["Folder"].AsString()});
        }
    }
}

void CheckLayouts(Check& check) {
    for (const std::string_view folder : {"ui", "templates", "scenes"}) {
        const std::filesystem::path root = check.Content() / folder;
        // Each of the folders is optional; iterating over one that does not exist would throw.
        if (!std::filesystem::is_directory(root))
            continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
        // A directory is listed in no fixed order, so the paths are sorted to give the problems
        // the same order on every run.
        std::ranges::sort(files);
        const ContentText text = FolderText(check.Content());
        for (const std::filesystem::path& path : files) {
            // Relative to the content folder and with forward slashes on every platform, as
            // addresses are written.
            const std::string file = path.lexically_relative(check.Content()).generic_string();
            // An address has no extension: "ui/Home.json" becomes "ui/Home". Only files that end
            // in .json were collected, so the cut removes exactly that.
            const std::string address = file.substr(0, file.size() - std::string_view(".json").size());
            LayoutCheck(check, file).Object(OpenRecordFile(text, address), "");
        }
    }
}

} // namespace

// Returns one sentence per problem, and an empty list when nothing was found.
std::vector<std::string> FindDanglingReferences(const std::filesystem::path& content) {
    Check check(content);
    const ContentText text = FolderText(content);
    for (const std::string_view registry : {"gamedata/DataTable", "gamedata/CosmeticTable"}) {
        // A registry that the content lacks is passed over, while the tables, config files and
        // layouts are checked in any case.
        if (!text(registry))
            continue;
        const GameDataSet set = GameDataSet::Read(text, registry);
        CheckGameData(check, set);
        // The level table is compared with the item records of the set it is given, so it runs
        // with this one registry; against the records of the other it would be checked a second
        // time.
        if (registry == "gamedata/DataTable")
            CheckItemLevels(check, set, text);
    }
    CheckTables(check);
    CheckConfigSprites(check);
    CheckLayouts(check);
    return check.Problems();
}

} // namespace Dravik::Gameplay::ZQ::GameData
