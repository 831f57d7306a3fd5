#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableDyeData;
class ScriptableOutfitData;
} // namespace Dravik::Gameplay::ZQ::GameData

namespace Dravik::ZQ {

/// One direction of an outfit's two ids: the attribute ids that the services speak and the game data's own.
template <typename TKey, typename TValue>
class IOutfitDataMapping {
public:
    virtual ~IOutfitDataMapping() = default;
    virtual void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableOutfitData*>& datas) = 0;
    virtual bool TryGetData(const TKey& key, TValue& value) const = 0;
};

/// One direction of a dye's ids, or of its name.
template <typename TKey, typename TValue>
class IDyeDataMapping {
public:
    virtual ~IDyeDataMapping() = default;
    virtual void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableDyeData*>& datas) = 0;
    virtual bool TryGetData(const TKey& key, TValue& value) const = 0;
};

/// Attribute id to outfit game-data id; a miss gives -1.
class OutfitParserIDMapDataID final : public IOutfitDataMapping<int32_t, int32_t> {
public:
    void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableOutfitData*>& datas) override;
    bool TryGetData(const int32_t& key, int32_t& value) const override;

private:
    std::map<int32_t, int32_t> _map;
};

/// Outfit game-data id to the attribute ids it stands for; a miss gives none.
class OutfitDataIDMapParserID final : public IOutfitDataMapping<int32_t, std::optional<std::vector<int32_t>>> {
public:
    void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableOutfitData*>& datas) override;
    bool TryGetData(const int32_t& key, std::optional<std::vector<int32_t>>& value) const override;

private:
    std::map<int32_t, std::vector<int32_t>> _map;
};

/// Dye attribute id to dye game-data id, for the dyes that have an attribute id; a miss gives -1.
class DyeParserIDMapDataID final : public IDyeDataMapping<int32_t, int32_t> {
public:
    void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableDyeData*>& datas) override;
    bool TryGetData(const int32_t& key, int32_t& value) const override;

private:
    std::map<int32_t, int32_t> _map;
};

/// Dye game-data id to its attribute id, negative ones included; a miss gives -1.
class DyeDataIDMapParserID final : public IDyeDataMapping<int32_t, int32_t> {
public:
    void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableDyeData*>& datas) override;
    bool TryGetData(const int32_t& key, int32_t& value) const override;

private:
    std::map<int32_t, int32_t> _map;
};

/// A dye asset's name to its game-data id; a miss gives 0.
class DyeDataNameMapDataID final : public IDyeDataMapping<std::string, int32_t> {
public:
    void Initialize(const std::vector<Gameplay::ZQ::GameData::ScriptableDyeData*>& datas) override;
    bool TryGetData(const std::string& key, int32_t& value) const override;

private:
    std::map<std::string, int32_t, std::less<>> _map;
};

/// Both directions of every outfit's ids, built from the game data at construction.
class OutfitDataTable {
public:
    OutfitDataTable();

    bool TryGetOutfitDataID(int32_t parserID, int32_t& outfitID) const;
    bool TryGetOutfitParserIDs(int32_t outfitID, std::optional<std::vector<int32_t>>& parserIDs) const;

private:
    OutfitParserIDMapDataID _outfitParserIDMappingDataID;
    OutfitDataIDMapParserID _outfitDataIDMappingParserID;
};

/// Every dye's ids and names, and the dyes that the store offers, built from the game data at construction.
class DyeDataTable {
public:
    DyeDataTable();

    /// Game-data id to attribute id.
    bool TryGetDyeParserID(int32_t dyeID, int32_t& parserID) const;
    /// Attribute id to game-data id.
    bool TryGetDyeDataID(int32_t parserID, int32_t& dataID) const;
    /// Asset name to game-data id.
    bool TryGetDyeDataID(const std::string& dyeName, int32_t& dataID) const;
    /// The game-data ids of the open dyes, in table order.
    const std::vector<int32_t>& GetOpenedDyeID() const { return _openedDyeIDs; }

private:
    DyeParserIDMapDataID _dyeParserIDMappingDataID;
    DyeDataIDMapParserID _dyeDataIDMappingParserID;
    DyeDataNameMapDataID _dyeDataNameMappingDataID;
    std::vector<int32_t> _openedDyeIDs;
};

} // namespace Dravik::ZQ
