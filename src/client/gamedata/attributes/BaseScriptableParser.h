#pragma once

#include "client/gamedata/attributes/XElementExtension.h"
#include "client/host/Config.h"
#include "design/tables/TableRows.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/records/Fields.h"

#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Gameplay::Core::AttributeDataSystem {

/// A table's rows by id.
template <typename T>
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual const std::map<int32_t, const T*>& DataContainer() = 0;
};

/// Where the XML import finds a table's file.
class IFileLoader {
public:
    virtual ~IFileLoader() = default;
    /// Calls `callback` with the file's bytes, or not at all when there is no file.
    virtual void GetStream(const std::string& path, const std::function<void(std::istream&)>& callback) = 0;
};

/// The game's own file loader: the game reads its tables from their assets, so this one never delivers a file.
class EditorXmlFileLoader final : public IFileLoader {
public:
    static constexpr std::string_view AttributePath = "AttributeData/";
    void GetStream(const std::string& path, const std::function<void(std::istream&)>& callback) override;
};

/// Where the table assets are kept.
class SOLoaderConfig final : public Dravik::ZQ::Config<SOLoaderConfig> {
public:
    std::string PoolName = "SODataPool";
    std::string SODataRootPath = "AttributeData/";

    void Describe(Engine::Schema& schema) override;
    /// The configured values, or the defaults when the configuration is missing.
    static const SOLoaderConfig& Current();
};

namespace ParserDetail {

/// The content address of an asset path: "Assets/ResourcesAB/AttributeData/X.asset" is "tables/AttributeData/X".
std::string ContentAddressOf(std::string_view soPath);
std::string FormatSOPath(std::string_view className);
/// Asks the asset manager for the asset at the address, cached in the pool named by the configuration (created as a
/// level pool when missing), and hands `loaded` what it gave, or none, once the request is over: at once when it is
/// over at once, else at the end of the frame in which it is found over.
void LoadTableAsset(const std::string& address, Engine::AssetType type,
                    std::function<void(const std::shared_ptr<Engine::Asset>&)> loaded);
void LogInvalidKey(std::string_view rowClassName, int32_t key);
/// Has the engine's shutdown unload every table class, once for each run in which a table is registered: the tables
/// hold the engine's assets, and an engine started again in the same process reads its own. A batch of the loader that
/// is still waiting is forgotten with them.
void UnloadAllOnShutdown();
[[noreturn]] void ThrowDuplicateKey(std::string_view tableName, int32_t key);
/// The whole document, or a FormatError when it is not well-formed.
pugi::xml_document ReadDocument(std::istream& stream);
/// Whether the element's name is the column's name followed by one or more digits.
bool IsListElement(std::string_view elementName, std::string_view columnName);

template <typename T>
inline constexpr bool kIsList = false;
template <typename T>
inline constexpr bool kIsList<std::vector<T>> = true;

/// Scalar columns first, in column order; then each element whose name is a list column's name and a number adds to
/// that list, in document order.
template <typename TData>
void ReadRow(const pugi::xml_node& line, TData& row) {
    namespace X = Common::XElementExtension;
    size_t index = 0;
    ForEachField(row, [&](auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (!kIsList<T>)
            field = X::ElementValue<T>(line, FieldName<TData>(index));
        ++index;
    });
    for (const pugi::xml_node& element : line.children()) {
        index = 0;
        ForEachField(row, [&](auto& field) {
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (kIsList<T>) {
                if (IsListElement(element.name(), FieldName<TData>(index)))
                    X::ElementValueListAdd(line, field, element.name());
            }
            ++index;
        });
    }
}

} // namespace ParserDetail

/// One design table: an asset that holds its rows in order, and, per table class, the registered instance that lookups
/// by class go to. `TParser` is the table class itself.
template <typename TParser, typename TData>
class BaseScriptableParser : public Engine::Asset, public IDataProvider<TData> {
public:
    static constexpr std::string_view XmlEncoding = "utf-8";
    static constexpr std::string_view XmlVersion = "1.0";
    static constexpr std::string_view XmlStandalone = "yes";

    /// Run on each row during an XML import, before it is added.
    std::function<void(TData&)> PostDataModifyAction;

    void Describe(Engine::Schema& schema) override {
        Asset::Describe(schema);
        schema("_data", _data);
    }

    // ---- The class ----

    static TParser* Instance() { return _instance.get(); }
    static bool IsLoaded() { return _instance != nullptr; }
    /// The asset stays cached.
    static void Unload() { _instance = nullptr; }

    static std::string GetSOPath() { return ParserDetail::FormatSOPath(TParser::kClassName); }
    static std::string SOfilePath() {
        return SOLoaderConfig::Current().SODataRootPath + std::string(TParser::kClassName);
    }

    /// Asks the asset manager for the table's asset, kept in the configured pool of tables, and registers it, then
    /// calls `onFinish`. A table already in the pool is registered before this returns; any other once its load is
    /// over, tested at the end of each frame. A missing asset leaves no registered instance and still calls
    /// `onFinish`.
    static void LoadSO(const std::function<void()>& onFinish) {
        try {
            Engine::TypeRegistry::Instance().Add<TParser>();
            ParserDetail::UnloadAllOnShutdown();
            ParserDetail::LoadTableAsset(ParserDetail::ContentAddressOf(GetSOPath()), Engine::AssetType::Of<TParser>(),
                                         [onFinish](const std::shared_ptr<Engine::Asset>& asset) {
                                             _instance = std::dynamic_pointer_cast<TParser>(asset);
                                             if (onFinish)
                                                 onFinish();
                                         });
        } catch (const std::exception& error) {
            FuncException(error, CallSite(TParser::kClassName, "LoadSO"));
            throw;
        }
    }

    /// Registers a new empty table, if none is registered.
    static void CreateOwnInstance() {
        ParserDetail::UnloadAllOnShutdown();
        if (!_instance)
            _instance = std::make_shared<TParser>();
    }

    // ---- XML import ----

    static IFileLoader& GetFileLoader() {
        static EditorXmlFileLoader loader;
        return loader;
    }
    /// Lets the authoring tools read real files.
    static void SetFileLoader(std::shared_ptr<IFileLoader> loader) { _fileLoader = std::move(loader); }
    static std::string XMLFilePath() { return std::string(TParser::XmlFileName); }

    static std::function<void()> GetOnLoaded() { return _instance ? _instance->_onLoaded : nullptr; }
    static void SetOnLoaded(std::function<void()> onLoaded) {
        if (!_instance)
            throw InvalidOperationError("A table without a registered instance has no load callback.");
        _instance->_onLoaded = std::move(onLoaded);
    }

    /// Imports the table's XML file into the registered instance, made empty first.
    static void LoadXML() {
        if (IsLoaded())
            _instance->Clear();
        CreateOwnInstance();
        IFileLoader& loader = _fileLoader ? *_fileLoader : GetFileLoader();
        loader.GetStream(XMLFilePath(), [](std::istream& stream) {
            const std::shared_ptr<TParser> instance = _instance;
            instance->FileParser(stream);
            if (const std::function<void()> onLoaded = GetOnLoaded())
                onLoaded();
        });
    }

    // The tools write tables back; the game never does.
    static void SaveXML2ScriptObj(bool /*saveAssets*/, bool /*refresh*/) {}
    static void Save2Xml(bool /*saveAssets*/, bool /*refresh*/) {}
    static void CreateScriptObject() {}
    void SaveToSO() {}

    /// Appends a row for each "Line" of the document, then rebuilds the id map.
    virtual void FileParser(std::istream& stream) {
        const pugi::xml_document document = ParserDetail::ReadDocument(stream);
        for (const pugi::xml_node& line : document.document_element().children("Line")) {
            TData row{};
            ParserDetail::ReadRow(line, row);
            if (PostDataModifyAction)
                PostDataModifyAction(row);
            _data.push_back(std::move(row));
        }
        _dataContainer.reset();
        InitDataContainer();
    }

    // ---- Lookups ----

    std::vector<TData>& Data() { return _data; }
    const std::vector<TData>& Data() const { return _data; }
    int32_t GetDataCount() const { return static_cast<int32_t>(_data.size()); }

    std::vector<int32_t> GetDataIDList() const {
        std::vector<int32_t> ids;
        ids.reserve(_data.size());
        for (const TData& row : _data)
            ids.push_back(row.ID);
        return ids;
    }

    std::vector<const TData*> GetDataList(const std::function<bool(const TData&)>& predicate) const {
        std::vector<const TData*> rows;
        if (!predicate)
            return rows;
        for (const TData& row : _data) {
            if (predicate(row))
                rows.push_back(&row);
        }
        return rows;
    }

    /// The first row with that id.
    bool TryGetData(int32_t id, const TData*& row) const {
        return TryGetData([id](const TData& candidate) { return candidate.ID == id; }, row);
    }

    bool TryGetData(const std::function<bool(const TData&)>& predicate, const TData*& row) const {
        row = nullptr;
        for (const TData& candidate : _data) {
            if (predicate(candidate)) {
                row = &candidate;
                return true;
            }
        }
        return false;
    }

    /// Null, with an error in the log, for an unknown id.
    const TData* GetData(int32_t id) const {
        const TData* row = nullptr;
        if (!TryGetData(id, row))
            ParserDetail::LogInvalidKey(TParser::kRowClassName, id);
        return row;
    }

    bool IsContainsKey(int32_t id) const {
        const TData* row = nullptr;
        return TryGetData(id, row);
    }

    /// Empties the rows of the registered instance, and drops this table's id map.
    virtual void Clear() {
        if (_instance)
            _instance->_data.clear();
        _dataContainer.reset();
    }

    /// Built on first use. A repeated id is an ArgumentError, and then no map is kept, so every later call fails alike.
    const std::map<int32_t, const TData*>& DataContainer() override {
        if (!_dataContainer)
            InitDataContainer();
        return *_dataContainer;
    }

protected:
    int32_t GetDataIndex(int32_t id) const {
        for (size_t i = 0; i < _data.size(); ++i) {
            if (_data[i].ID == id)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void InitDataContainer() {
        std::map<int32_t, const TData*> container;
        for (const TData& row : _data) {
            if (!container.emplace(row.ID, &row).second)
                ParserDetail::ThrowDuplicateKey(TParser::kClassName, row.ID);
        }
        _dataContainer = std::move(container);
    }

private:
    static inline std::shared_ptr<TParser> _instance;
    static inline std::shared_ptr<IFileLoader> _fileLoader;

    std::function<void()> _onLoaded;
    std::vector<TData> _data;
    std::optional<std::map<int32_t, const TData*>> _dataContainer;
};

} // namespace Dravik::Gameplay::Core::AttributeDataSystem
