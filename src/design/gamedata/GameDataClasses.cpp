/*
 * Turns the JSON of a game data file into the record of the class it names, and maps registry
 * group names to those classes. Control passes from an address to its text, to a parsed node, to
 * the class name found there, and on to a typed read that GameDataClasses::WithClass picks. An
 * address without a file and a name without a class both end in an error.
 */
#include "design/gamedata/GameDataClasses.h"

// This file reads every authoring record, and with them each enumeration by its names.
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"

#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

static_assert(AllNamed(AuthoringEnumerations{}), "a battle record's header is missing: its enumerations have no names");

/// The record of a class, which the file has named already.
template <typename Class>
AnyGameDataRecord ReadOfClass(const RecordNode& root, const ClassNaming& naming, const ContentText& content) {
    // With a bare name no fields are read, and the record keeps its defaults.
    if (naming.IsBareName)
        return EditorOf<Class>{};
    return ReadRecord<EditorOf<Class>>(root, naming.Key, GameDataClassOf<Class>::kClassName, content);
}

} // namespace

std::string_view ClassOfGroup(std::string_view dataTypeName) {
    // The prefix is tested first, so substr cannot start past the end. The module name alone
    // leaves an empty piece here and is refused, as is a longer word that runs on without a dot.
    if (!dataTypeName.starts_with(kGameDataModuleName) || dataTypeName.substr(kGameDataModuleName.size(), 1) != ".")
        return {};
    const std::string_view name = dataTypeName.substr(kGameDataModuleName.size() + 1);
    // This will view the class's own static name, so the result outlives dataTypeName.
    std::string_view found;
    GameDataClasses::WithClass(name, [&]<typename Class>() { found = GameDataClassOf<Class>::kClassName; });
    return found;
}

AnyGameDataRecord ReadAnyGameData(const RecordNode& root, const ContentText& content,
                                  const std::function<bool(std::string_view)>& isClass) {
    const ClassNaming naming = FindClassNaming(root, [](std::string_view) { return false; });
    if (!naming.Name)
        root.Fail("\"Type\" must name a registered kind of BaseScriptableGameData");
    const std::string& name = naming.Name->AsString();
    std::optional<AnyGameDataRecord> record;
    GameDataClasses::WithClass(name, [&]<typename Class>() { record = ReadOfClass<Class>(root, naming, content); });
    // isClass may be left empty; it only picks the clearer of two messages, and the read fails
    // either way.
    if (!record && isClass && isClass(name))
        naming.Name->Fail(fmt::format("{} is not a BaseScriptableGameData", name));
    if (!record)
        naming.Name->Fail(fmt::format("unknown type \"{}\"", name));
    return std::move(*record);
}

AnyGameDataRecord ReadAnyGameDataFile(const ContentText& content, std::string_view address) {
    const std::optional<std::string> text = content(address);
    if (!text)
        throw GameDataError(fmt::format("{}: there is no such game data asset", address));
    return ReadAnyGameData(RecordNode::Parse(*text, RecordFileName(address)), content);
}

// Needs at least one failure, which callers check first. Three failures give the first message
// followed by "(and 2 more failures)".
void ThrowGameDataFailures(const std::vector<std::string>& failures) {
    throw GameDataError(failures.size() == 1
                            ? failures.front()
                            : fmt::format("{} (and {} more failures)", failures.front(), failures.size() - 1));
}

} // namespace Dravik::Gameplay::ZQ::GameData
