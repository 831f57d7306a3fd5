/*
 * Loads the game data that a registry lists and installs it as the battle's static tables. Reading
 * goes group by group: each record is fetched, checked for class and id, and stored; links between
 * records are made only after the last group. Installing then walks the same groups, converts
 * their records and hands each table over whole. Failures gather in one list along the way, so a
 * single run reports them all before it throws.
 */
#include "design/gamedata/GameDataSet.h"

#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/CharacterData.h"
#include "battle/data/CosmeticData.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/FrameBoundDataLookup.h"
#include "battle/data/GameplaySetting.h"
#include "battle/data/HitData.h"
#include "battle/data/ItemData.h"
#include "battle/data/LootData.h"
#include "battle/data/MapData.h"
#include "battle/data/MoveData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "battle/data/StaticDataManager.h"
#include "battle/game/Game.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

const CallSite kTableSite("DataTable", "InitializeTable");
const CallSite kStaticDataSite("StaticDataInitializeHelper", "InitializeStaticDataFromTable");

// Logs before it stores, because the push moves the message away.
void Fail(std::vector<std::string>& failures, const CallSite& site, std::string message) {
    FuncError(site, message);
    failures.push_back(std::move(message));
}

// Only logs: the name is not added to the failures, so a group of no known class does not end a
// load.
void LogInvalidGroup(const CallSite& site, std::string_view dataTypeName) {
    FuncError(site, fmt::format("Invalid type name : {}, assembly : {}", dataTypeName, kGameDataModuleName));
}

} // namespace

// Records convert through their own Source(); the behaviour tree is the one class that may also
// need content, for a file beside the record.
template <typename Class>
typename GameDataClassOf<Class>::RecordType ConvertForBattle(const EditorOf<Class>& record,
                                                             const ContentText& content) {
    if constexpr (std::same_as<Class, ScriptableBehaviorTreeData>) {
        // The serialised tree travels as text; an author writes it as a file of its own, which `Tree` names.
        auto converted = record.Source();
        // Text already in the record wins over the `Tree` file. With neither, the tree converts
        // with empty text and no failure is raised.
        if (converted.JSON.empty() && !record.Tree.IsNullOrEmpty()) {
            auto text = content(record.Tree.Address);
            if (!text)
                throw GameDataError(fmt::format("{}: there is no such file", RecordFileName(record.Tree.Address)));
            converted.JSON = std::move(*text);
        }
        return converted;
    } else {
        return record.Source();
    }
}

// The result tells whether the class has a table, not whether the install worked; that shows only
// in `failures`. The two lists run in parallel, so addresses[i] must belong to records[i].
template <typename Class>
bool InstallStaticTable(const std::vector<const EditorOf<Class>*>& records, const std::vector<std::string>& addresses,
                        std::vector<std::string>& failures, const ContentText& content) {
    using Record = typename GameDataClassOf<Class>::RecordType;
    // Decided at compile time, so a class without a static table never needs a StaticDataManager
    // that accepts its record.
    if constexpr (!GameCore::IStaticData<Record>) {
        return false;
    } else {
        std::vector<Record> converted;
        converted.reserve(records.size());
        bool isWhole = true;
        for (size_t i = 0; i < records.size(); ++i) {
            // The try sits inside the loop so that one bad record does not hide the next: with
            // records 1 and 3 at fault, both are reported and neither stops record 2 from being
            // converted.
            try {
                if (!records[i])
                    throw GameDataError("no asset of this class");
                converted.push_back(ConvertForBattle<Class>(*records[i], content));
            } catch (const std::exception& error) {
                isWhole = false;
                Fail(failures, kStaticDataSite, fmt::format("{}: {}", addresses[i], error.what()));
            }
        }
        // A table with an empty slot would hold a record of id 0 in place of the one that failed.
        if (!isWhole)
            return true;
        // A refusal concerns the table as a whole, so it is reported under the class name rather
        // than an address.
        try {
            GameCore::StaticDataManager<Record>::Initialize(std::move(converted));
        } catch (const std::exception& error) {
            Fail(failures, kStaticDataSite, fmt::format("{}: {}", GameDataClassOf<Class>::kClassName, error.what()));
        }
        return true;
    }
}

// The template bodies live in this file, so callers elsewhere link against these instantiations. A
// class added to GameDataClasses needs its line here too.
#define ZQ_INSTANTIATE(Class)                                                                                          \
    template GameDataClassOf<Class>::RecordType ConvertForBattle<Class>(const EditorOf<Class>&, const ContentText&);   \
    template bool InstallStaticTable<Class>(const std::vector<const EditorOf<Class>*>&,                                \
                                            const std::vector<std::string>&, std::vector<std::string>&,                \
                                            const ContentText&)
ZQ_INSTANTIATE(ScriptableAIActionData);
ZQ_INSTANTIATE(ScriptableAIBrainData);
ZQ_INSTANTIATE(ScriptableAIModeData);
ZQ_INSTANTIATE(ScriptableAccessoryData);
ZQ_INSTANTIATE(ScriptableActionData);
ZQ_INSTANTIATE(ScriptableBehaviorTreeData);
ZQ_INSTANTIATE(ScriptableBuffData);
ZQ_INSTANTIATE(ScriptableCancelList);
ZQ_INSTANTIATE(ScriptableCharacterData);
ZQ_INSTANTIATE(ScriptableDotData);
ZQ_INSTANTIATE(ScriptableDyeData);
ZQ_INSTANTIATE(ScriptableForceFieldData);
ZQ_INSTANTIATE(ScriptableGamePreset);
ZQ_INSTANTIATE(ScriptableGameplaySetting);
ZQ_INSTANTIATE(ScriptableHitData);
ZQ_INSTANTIATE(ScriptableItemData);
ZQ_INSTANTIATE(ScriptableItemUpgradeMaterialData);
ZQ_INSTANTIATE(ScriptableLootItemData);
ZQ_INSTANTIATE(ScriptableMapData);
ZQ_INSTANTIATE(ScriptableMoveData);
ZQ_INSTANTIATE(ScriptableObstacleData);
ZQ_INSTANTIATE(ScriptableObstacleTriggerData);
ZQ_INSTANTIATE(ScriptableOutfitData);
ZQ_INSTANTIATE(ScriptableProjectileData);
ZQ_INSTANTIATE(ScriptableTreasureData);
#undef ZQ_INSTANTIATE

// Fills one class's table from one group. A record enters the set only after it passes every
// check; one that fails leaves a null in the group and its address in _unread, and the loop goes
// on.
template <typename Class>
void GameDataSet::ReadGroup(const GameDataGroup& source, Group& group, const FetchRecord& fetch,
                            std::vector<std::string>& failures) {
    constexpr std::string_view kClassName = GameDataClassOf<Class>::kClassName;
    Table& table = _tables[kClassName];
    // A later group of the same class starts the table afresh. The earlier group's records stay in
    // _records and _byAddress, so references to them still resolve.
    table = {};
    if (std::ranges::find(_classesRead, kClassName) == _classesRead.end())
        _classesRead.push_back(kClassName);
    for (const AssetReferenceBase& reference : source.Datas) {
        const std::string& address = reference.Address;
        // Address and null slot are pushed before anything can throw, which keeps both lists
        // equally long; the slot is filled at the end of a successful read.
        group.Addresses.push_back(address);
        group.Records.push_back(nullptr);
        try {
            if (address.empty())
                throw GameDataError("an empty reference delivers no asset");
            HeldRecord held = fetch(address);
            // The variant of pointers lists the classes in the same order as kNames, so its index
            // gives the class name.
            const std::string_view name = GameDataClasses::kNames[held.Record.index()];
            if (name != kClassName)
                throw GameDataError(fmt::format("{} is a {}, not a {}", address, name, kClassName));
            // Runs on the fetched record itself, through its pointer, and before the id is read.
            // Record types without an Initialize are passed over.
            std::visit(
                [](auto* editor) {
                    if constexpr (requires { editor->Initialize(); })
                        editor->Initialize();
                },
                held.Record);
            const int32_t id = GameDataClasses::IdOf(held.Record);
            // Ids must be unique within the table. If two files both hold id 7, the first keeps it
            // and the second fails with a message that names the first.
            if (const auto holder = table.ByID.find(id); holder != table.ByID.end())
                throw GameDataError(fmt::format("{}: its id {} is already the id of {}, listed before it in {}",
                                                address, id, holder->second->Address, source.DataTypeName));
            // Growing a deque at its end leaves its elements in place, so the pointers taken here
            // for the table, the address map and the group stay valid.
            const Stored& stored =
                _records.emplace_back(Stored{address, name, held.Record, held.Asset, std::move(held.Owner)});
            table.ByID.emplace(id, &stored);
            table.Listed.push_back(&stored);
            // emplace keeps the first record stored at an address, and references lead to that
            // one.
            _byAddress.emplace(address, &_records.back());
            group.Records.back() = &stored;
        } catch (const std::exception& error) {
            // Listed, though not read: what refers to it hears nothing more of it than this failure.
            if (!address.empty())
                _unread.insert(address);
            const std::string_view what = error.what();
            // A message that already opens with the address is kept as it is; any other gets the
            // address and the group's name in front.
            Fail(failures, kTableSite,
                 what.starts_with(address) ? std::string(what)
                                           : fmt::format("{} in {}: {}", address, source.DataTypeName, what));
        }
    }
}

// Resolves each non-empty reference by its address, and gathers failures rather than stopping at
// the first.
void GameDataSet::Link(std::vector<std::string>& failures) {
    // Links are made once every record is in, so that records may refer to each other in cycles.
    for (Stored& source : _records) {
        // A good link writes the target's asset and id into the referring record. The asset is
        // null where the records come from files. An empty `accepts` marks a reference that takes
        // any class.
        const auto link = [&](const std::string& field, auto& reference, std::string_view accepts,
                              std::string_view typeName) {
            const auto found = _byAddress.find(reference.Address);
            // The address was listed but its read failed, and that failure is already in the list,
            // so a second one for each reference to it would add nothing.
            if (found == _byAddress.end() && _unread.contains(reference.Address))
                return;
            if (found == _byAddress.end())
                Fail(failures, kTableSite,
                     fmt::format("{}: {} refers to \"{}\", which the registry does not list", source.Address, field,
                                 reference.Address));
            else if (!accepts.empty() && found->second->ClassName != accepts)
                Fail(failures, kTableSite,
                     fmt::format("{}: {} refers to \"{}\", which is not a {}", source.Address, field, reference.Address,
                                 typeName));
            else
                reference.Target = found->second->Asset,
                reference.TargetID = GameDataClasses::IdOf(found->second->Record);
        };
        std::visit([&](auto* record) { VisitDataReferences(*record, link); }, source.Record);
    }
}

GameDataSet GameDataSet::Read(ContentText content, const GameDataRegistry& registry, const FetchRecord& fetch,
                              std::vector<std::string>& failures) {
    GameDataSet set;
    set._content = std::move(content);
    for (const GameDataGroup& source : registry.Groups.value_or(std::vector<GameDataGroup>())) {
        // The group is kept even if its name proves invalid, so the install meets it and logs it
        // as well. The reference holds only until the next group is added, and is not used beyond
        // this round.
        Group& group = set._groups.emplace_back(Group{source.DataTypeName, {}, {}});
        const std::string_view name = ClassOfGroup(source.DataTypeName);
        if (name.empty()) {
            // A group that names no class is left out; the others load.
            LogInvalidGroup(kTableSite, source.DataTypeName);
            continue;
        }
        GameDataClasses::WithClass(name,
                                   [&]<typename Class>() { set.ReadGroup<Class>(source, group, fetch, failures); });
    }
    set.Link(failures);
    return set;
}

GameDataSet GameDataSet::Read(ContentText content, const GameDataRegistry& registry) {
    std::vector<std::string> failures;
    // The records live here while the set is built. The set holds bare pointers to them, which
    // stay good as the deque grows and when it is moved into the set.
    std::deque<AnyGameDataRecord> owned;
    const FetchRecord readFile = [&](const std::string& address) {
        return HeldRecord{GameDataClasses::PointerTo(owned.emplace_back(ReadAnyGameDataFile(content, address)))};
    };
    // content is copied here, not moved, because readFile still reads through it.
    GameDataSet set = Read(content, registry, readFile, failures);
    set._owned = std::move(owned);
    if (!failures.empty())
        ThrowGameDataFailures(failures);
    return set;
}

GameDataSet GameDataSet::Read(ContentText content, std::string_view registryAddress) {
    // Asked first so that a missing registry gets a message of its own.
    if (!content(registryAddress))
        throw GameDataError(fmt::format("{}: there is no such DataTable", registryAddress));
    const auto registry = ReadRecordFile<GameDataRegistry>(content, registryAddress, "DataTable");
    return Read(std::move(content), registry);
}

// A failed read, or a record of another class, becomes a null rather than being dropped, so that
// records still line up with group.Addresses and the install reports the right one.
template <typename Class>
bool GameDataSet::InstallGroup(const Group& group, std::vector<std::string>& failures) const {
    std::vector<const EditorOf<Class>*> records;
    for (const Stored* stored : group.Records) {
        const auto* record = stored ? std::get_if<EditorOf<Class>*>(&stored->Record) : nullptr;
        records.push_back(record ? *record : nullptr);
    }
    return InstallStaticTable<Class>(records, group.Addresses, failures, _content);
}

// May run on a set that was read with failures: the nulls are then reported again, and only their
// groups go without a table. Groups that succeed are already installed when this throws.
void GameDataSet::InstallStaticData() const {
    std::vector<std::string> failures;
    for (const Group& group : _groups) {
        const std::string_view name = ClassOfGroup(group.DataTypeName);
        if (name.empty()) {
            // The read has left this group out, and so does the install.
            LogInvalidGroup(kStaticDataSite, group.DataTypeName);
            continue;
        }
        bool hasTable = false;
        GameDataClasses::WithClass(name, [&]<typename Class>() { hasTable = InstallGroup<Class>(group, failures); });
        if (!hasTable)
            FuncError(kStaticDataSite, fmt::format("{} has no static data table", group.DataTypeName));
    }
    if (!failures.empty())
        ThrowGameDataFailures(failures);
}

// The order matters: a failed read or install throws before either battle initialiser runs, so
// neither starts from tables that failed to load.
GameDataSet LoadGameData(ContentText content, std::string_view registryAddress) {
    GameDataSet set = GameDataSet::Read(std::move(content), registryAddress);
    set.InstallStaticData();
    GameCore::FrameBoundDataLookup::InitializeByActionData();
    GameCore::Game::Initialize();
    return set;
}

} // namespace Dravik::Gameplay::ZQ::GameData
