#pragma once

#include "client/flow/GameStateEvent.h"
#include "engine/core/Routine.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Gameplay::Core::AttributeDataSystem {

/// A design table class as the loader knows it.
struct TableClass {
    std::string_view Name;
    void (*LoadSO)(const std::function<void()>& onFinish);
    void (*Unload)();
    /// Whether it derives from the table base directly.
    bool IsDirectTable;
};

/// Every table class, in the order of declaration.
std::span<const TableClass> TableClasses();

/// Loads tables one after the other and reports once when all are in. One batch at a time.
class AttributeDataLoader {
public:
    static bool IsAllAttrDataLoadingFinished() { return _loader == nullptr; }

    /// The named tables in that order; a name that names no table is skipped. Refused, with an error and without a
    /// call of `onFinish`, while a batch runs.
    static void Load(std::span<const std::string> parserNames, const std::function<void()>& onFinish);
    static void LoadAll(const std::function<void()>& onFinish);

    static std::vector<const TableClass*> LoadSO(std::span<const std::string> names);
    static std::vector<const TableClass*> LoadAllSO();
    static bool IsBaseScriptableParser(const TableClass& table) { return table.IsDirectTable; }
    /// Forgets the batch in progress, whose routine the engine's shutdown has ended.
    static void ForgetBatch() { _loader = nullptr; }

private:
    AttributeDataLoader(std::vector<const TableClass*> targets, std::function<void()> onFinish)
        : _targets(std::move(targets)), _batchLoaderOnFinishCallback(std::move(onFinish)) {}

    static void Start(std::vector<const TableClass*> targets, const std::function<void()>& onFinish);
    static Engine::Routine Run(std::shared_ptr<AttributeDataLoader> batch);
    Engine::Routine OnLoad();
    void OnFinished();

    static inline bool _isCurrentAttrDataLoadingFinished = false;
    static inline AttributeDataLoader* _loader = nullptr;

    std::vector<const TableClass*> _targets;
    std::function<void()> _batchLoaderOnFinishCallback;
    float _progress = 0;
};

enum class DataLoadType : int32_t {
    PreLoad = 0,
    PostLoad = 1,
};
ZQ_ENUM_NAMES(DataLoadType, PreLoad, PostLoad);

/// A loading step that names the tables it needs and the phase in which it loads them.
class AttributeDataSelector final : public Dravik::ZQ::GameDataLoaderHelper {
public:
    DataLoadType LoadType = DataLoadType::PreLoad;
    std::vector<std::string> ParserNames;

    void Describe(Engine::Schema& schema) override;
    Engine::Routine PreloadHandler() override;
    Engine::Routine PostloadHandler() override;

private:
    /// Waits for a running batch to end before it asks for its own, since a refused request would never report.
    Engine::Routine LoadData();
};

} // namespace Dravik::Gameplay::Core::AttributeDataSystem
