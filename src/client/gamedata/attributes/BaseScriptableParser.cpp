/*
 * Supports the design tables: it turns a table class name into an asset path, that path into a
 * content address, and fetches the asset through a pool of the asset manager.
 * BaseScriptableParser::LoadSO drives these steps and gets the asset in a callback, either before
 * its call returns or later from a routine on the persistent host. Pool name and root folder come
 * from the configuration or its defaults. The other helpers serve XML import and lookups.
 */
#include "client/gamedata/attributes/BaseScriptableParser.h"

#include "client/assets/AssetManager.h"
#include "client/host/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/logging/ShareLogger.h"

#include <cctype>
#include <sstream>

namespace Dravik::Gameplay::Core::AttributeDataSystem {

void EditorXmlFileLoader::GetStream(const std::string& /*path*/,
                                    const std::function<void(std::istream&)>& /*callback*/) {
    // Returns without calling the callback, so LoadXML with this loader leaves a registered but
    // empty table and never runs its load callback.
    FuncError(CallSite("EditorXmlFileLoader", "GetStream"), "EditorXmlFileLoader only available in editor mode.");
}

void SOLoaderConfig::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("PoolName", PoolName)("SODataRootPath", SODataRootPath);
}

const SOLoaderConfig& SOLoaderConfig::Current() {
    Engine::TypeRegistry::Instance().Add<SOLoaderConfig>();
    static const SOLoaderConfig defaults;
    // Null when the file is missing or shutdown has released the asset; the static defaults then
    // stand in. The slot lets go of a loaded configuration at shutdown, so don't keep the returned
    // reference beyond that.
    const SOLoaderConfig* config = Instance();
    return config ? *config : defaults;
}

namespace ParserDetail {

std::string FormatSOPath(std::string_view className) {
    const std::string path =
        fmt::format("Assets/ResourcesAB/{0}{1}.asset", SOLoaderConfig::Current().SODataRootPath, className);
    // The check only logs; the path is still returned and the load goes on.
    if (className.find("Editor") != std::string_view::npos)
        ShareLogger::Instance()->Error(
            fmt::format("[BaseScriptableParser.GetSOPath]{0} should NOT be call in GameMode.", className));
    return path;
}

namespace {

using TableRequest = std::shared_ptr<Dravik::ZQ::IAsyncRequest<std::shared_ptr<Engine::Asset>>>;
using TableLoaded = std::function<void(const std::shared_ptr<Engine::Asset>&)>;

// Both arguments are taken by value because the routine outlives the call that starts it and must
// keep them in its own frame.
Engine::Routine AwaitTable(TableRequest request, TableLoaded loaded) {
    while (!request->IsDone())
        co_yield Engine::Wait::EndOfFrame();
    loaded(request->Result());
}

} // namespace

void LoadTableAsset(const std::string& address, Engine::AssetType type, TableLoaded loaded) {
    const std::string& poolName = SOLoaderConfig::Current().PoolName;
    if (!Dravik::ZQ::AssetManager::IsPoolExist(poolName))
        Dravik::ZQ::AssetManager::CreatePool(poolName, Dravik::ZQ::AssetPoolType::Level);
    // The shipped content is read at once, and the asset manager answers at once for what is read: a table of the
    // shipped content is in before this returns, as the loading steps and the texts expect. One that a downloaded
    // bundle holds, or one that is missing, is over later.
    if (!Dravik::ZQ::AssetManager::Contains(address, poolName))
        Engine::Resources::FindAsset(address, type);
    TableRequest request = Dravik::ZQ::AssetManager::GetAssetAsync(address, poolName, type);
    if (request->IsDone()) {
        loaded(request->Result());
        return;
    }
    const auto host = Dravik::ZQ::Singleton<>::Helper();
    // Reached only while the request is pending. LoadSO logs this exception and rethrows it, and
    // `loaded` is never called.
    if (!host)
        throw InvalidOperationError("A table that is not at hand loads only on the persistent host.");
    host->StartRoutine(AwaitTable(std::move(request), std::move(loaded)));
}

std::string ContentAddressOf(std::string_view soPath) {
    constexpr std::string_view kRoot = "Assets/ResourcesAB/";
    constexpr std::string_view kExtension = ".asset";
    // Prefix and suffix are cut independently and only where present, so a bare "X" becomes
    // "tables/X".
    if (soPath.starts_with(kRoot))
        soPath.remove_prefix(kRoot.size());
    if (soPath.ends_with(kExtension))
        soPath.remove_suffix(kExtension.size());
    return "tables/" + std::string(soPath);
}

void LogInvalidKey(std::string_view rowClassName, int32_t key) {
    ShareLogger::Instance()->Error(fmt::format("[{0}.GetData]Invalid key in {0}. KeyID: {1}", rowClassName, key));
}

void ThrowDuplicateKey(std::string_view tableName, int32_t key) {
    throw ArgumentError(fmt::format("An item with the same key has already been added. Key: {} ({})", key, tableName));
}

pugi::xml_document ReadDocument(std::istream& stream) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load(stream);
    // pugixml reports a failure in its result and may leave a partial tree, so this test keeps
    // half a table from being imported.
    if (!result)
        throw FormatError(
            fmt::format("The XML is not well-formed at offset {}: {}", result.offset, result.description()));
    return document;
}

bool IsListElement(std::string_view elementName, std::string_view columnName) {
    // For column "Reward", "Reward12" matches, while "Reward" itself and "RewardA1" don't.
    if (!elementName.starts_with(columnName) || elementName.size() == columnName.size())
        return false;
    for (const char c : elementName.substr(columnName.size())) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace ParserDetail
} // namespace Dravik::Gameplay::Core::AttributeDataSystem
