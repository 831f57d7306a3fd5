#pragma once

#include "design/gamedata/GameDataClasses.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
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

/// The records of the registry's groups, linked by address so that they may refer to each other in cycles.
class GameDataSet {
public:
    /// Reads every group's files into the table of its class in the order listed, then links their references. A
    /// group whose class name names no class is logged and left out. Every other failure is logged with the file or
    /// field at fault; once all are tried, any such failure ends the read with a GameDataError.
    static GameDataSet Read(ContentText content, const GameDataRegistry& registry);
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
        if (const auto found = _tables.find(GameDataClassOf<Class>::kClassName); found != _tables.end()) {
            for (const Stored* stored : found->second.Listed)
                records.push_back(&std::get<EditorOf<Class>>(stored->Record));
        }
        return records;
    }
    /// Null for an id that the class's table lacks.
    template <typename Class>
    const EditorOf<Class>* Find(int32_t id) const {
        const auto table = _tables.find(GameDataClassOf<Class>::kClassName);
        if (table == _tables.end())
            return nullptr;
        const auto found = table->second.ByID.find(id);
        return found == table->second.ByID.end() ? nullptr : &std::get<EditorOf<Class>>(found->second->Record);
    }
    /// The record that a reference names; null for none.
    template <typename Class>
    const EditorOf<Class>* Find(const DataReference<Class>& reference) const {
        const auto found = _byAddress.find(reference.Address);
        return found == _byAddress.end() ? nullptr : std::get_if<EditorOf<Class>>(&found->second->Record);
    }

private:
    struct Stored {
        std::string Address;
        std::string_view ClassName;
        AnyGameDataRecord Record;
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
    void ReadGroup(const GameDataGroup& source, Group& group, std::vector<std::string>& failures);
    template <typename Class>
    bool InstallGroup(const Group& group, std::vector<std::string>& failures) const;
    void Link(std::vector<std::string>& failures);

    ContentText _content;
    /// Every record read, in the order read; none moves.
    std::deque<Stored> _records;
    std::map<std::string, Stored*, std::less<>> _byAddress;
    std::map<std::string_view, Table> _tables;
    std::vector<Group> _groups;
};

/// The data step of a run without the engine: reads the registry at that address and every file it lists, installs
/// the battle's tables, the per-frame bounds of every action and the battle's step table. Throws a GameDataError.
GameDataSet LoadGameData(ContentText content, std::string_view registryAddress);

} // namespace Dravik::Gameplay::ZQ::GameData
