#pragma once

#include "design/gamedata/GameDataClasses.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The game data that the registry file lists, read from content, linked by address and converted to the battle's
// tables, without the engine: what a server loads.
namespace Dravik::Gameplay::ZQ::GameData {

/// The battle's record of an authoring record. A behaviour tree whose record holds no text reads its `Tree` file.
template <typename Class>
typename GameDataClassOf<Class>::RecordType ConvertForBattle(const EditorOf<Class>& record, const ContentText& content);

/// Converts the records in order and installs them as the battle's table of their class; false for a class that has
/// none. A record that is null or cannot be converted is a failure, logged with its address, and the table stays as it
/// was; so does it when the battle's table refuses the records.
template <typename Class>
bool InstallStaticTable(const std::vector<const EditorOf<Class>*>& records, const std::vector<std::string>& addresses,
                        std::vector<std::string>& failures, const ContentText& content);

/// The registry file: what to load, grouped by class, in an order that the data's fingerprint relies on.
struct GameDataGroup {
    std::string DataTypeName;
    std::vector<AssetReferenceBase> Datas;
    ZQ_FIELDS(DataTypeName, Datas);
};

struct GameDataRegistry {
    std::optional<std::vector<GameDataGroup>> Groups;
    ZQ_FIELDS(Groups);
};

/// A record that a loader holds for the set: the record of a file of any class, the engine's asset that holds it (null
/// without the engine), which references to the record lead to, and what keeps both alive.
struct HeldRecord {
    AnyGameDataRecordPointer Record;
    BaseScriptableGameData* Asset = nullptr;
    std::shared_ptr<void> Owner;
};

/// The record at an address; throws where there is none.
using FetchRecord = std::function<HeldRecord(const std::string& address)>;

/// The records of the registry's groups, linked by address so that they may refer to each other in cycles. The client
/// and a server load through it alike: the client fetches the engine's assets, a server reads the files.
class GameDataSet {
public:
    /// Reads every group's files into the table of its class in the order listed, then links their references. A
    /// group whose class name names no class is logged and left out. Every other failure is logged with the file or
    /// field at fault; once all are tried, any such failure ends the read with a GameDataError.
    static GameDataSet Read(ContentText content, const GameDataRegistry& registry);
    /// The same with the records that `fetch` gives, and the failures left in `failures` rather than thrown, with the
    /// set as far as it came.
    static GameDataSet Read(ContentText content, const GameDataRegistry& registry, const FetchRecord& fetch,
                            std::vector<std::string>& failures);
    /// Reads the registry at that address ("gamedata/DataTable") and its groups.
    static GameDataSet Read(ContentText content, std::string_view registryAddress);

    /// Converts every group's records in order and installs each group's table in the battle. A failure is logged with
    /// the record's address; a group with a failure installs nothing; once all groups are done, any failure ends the
    /// install with a GameDataError. A group of a class that has no table, or of no class at all, logs one error and
    /// the install goes on.
    void InstallStaticData() const;

    /// The records of a class's table, in the order of the group that filled it last.
    template <typename Class>
    std::vector<const EditorOf<Class>*> Records() const {
        std::vector<const EditorOf<Class>*> records;
        ForEachRecord<Class>([&](std::string_view, const EditorOf<Class>& record) { records.push_back(&record); });
        return records;
    }
    /// Calls `visit(address, record)` for each record of a class's table, in the order of `Records`.
    template <typename Class, typename Visit>
    void ForEachRecord(const Visit& visit) const {
        if (const auto found = _tables.find(GameDataClassOf<Class>::kClassName); found != _tables.end()) {
            for (const Stored* stored : found->second.Listed)
                visit(std::string_view(stored->Address), *std::get<EditorOf<Class>*>(stored->Record));
        }
    }
    /// The classes whose tables the registry's groups filled, in the order first named.
    const std::vector<std::string_view>& ClassesRead() const { return _classesRead; }
    /// Null for an id that the class's table lacks.
    template <typename Class>
    const EditorOf<Class>* Find(int32_t id) const {
        const auto table = _tables.find(GameDataClassOf<Class>::kClassName);
        if (table == _tables.end())
            return nullptr;
        const auto found = table->second.ByID.find(id);
        return found == table->second.ByID.end() ? nullptr : std::get<EditorOf<Class>*>(found->second->Record);
    }
    /// The record that a reference names; null for none.
    template <typename Class>
    const EditorOf<Class>* Find(const DataReference<Class>& reference) const {
        const auto found = _byAddress.find(reference.Address);
        if (found == _byAddress.end())
            return nullptr;
        const auto* record = std::get_if<EditorOf<Class>*>(&found->second->Record);
        return record ? *record : nullptr;
    }

private:
    struct Stored {
        std::string Address;
        std::string_view ClassName;
        AnyGameDataRecordPointer Record;
        BaseScriptableGameData* Asset;
        std::shared_ptr<void> Owner;
    };
    struct Table {
        std::vector<const Stored*> Listed;
        std::map<int32_t, const Stored*> ByID;
    };
    struct Group {
        std::string DataTypeName;
        std::vector<std::string> Addresses;
        /// Null where a file failed.
        std::vector<const Stored*> Records;
    };

    template <typename Class>
    void ReadGroup(const GameDataGroup& source, Group& group, const FetchRecord& fetch,
                   std::vector<std::string>& failures);
    template <typename Class>
    bool InstallGroup(const Group& group, std::vector<std::string>& failures) const;
    void Link(std::vector<std::string>& failures);

    ContentText _content;
    /// The records read from files, where the set reads them itself; none moves.
    std::deque<AnyGameDataRecord> _owned;
    /// Every record taken, in the order taken; none moves.
    std::deque<Stored> _records;
    std::vector<std::string_view> _classesRead;
    std::map<std::string, Stored*, std::less<>> _byAddress;
    /// Listed records that failed to be read for a reason already told, such as an id that another holds.
    std::set<std::string, std::less<>> _unread;
    std::map<std::string_view, Table> _tables;
    std::vector<Group> _groups;
};

/// The data step of a run without the engine: reads the registry at that address and every file it lists, installs
/// the battle's tables, the per-frame bounds of every action and the battle's step table. Throws a GameDataError.
GameDataSet LoadGameData(ContentText content, std::string_view registryAddress);

} // namespace Dravik::Gameplay::ZQ::GameData
