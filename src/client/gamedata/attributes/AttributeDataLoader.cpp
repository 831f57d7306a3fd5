/*
 * Loads design tables in batches, one table after another, and calls back when the batch is
 * through. Load and LoadAll turn a request into a list of table entries, Start wraps it in a batch
 * and steps its routine once, and Run drives OnLoad until OnFinished reports. The static _loader
 * marks the loader as busy from Start until the batch ends, fails or is forgotten at shutdown, and
 * new requests are refused meanwhile. AttributeDataSelector sits on top as a loading step that
 * waits its turn.
 */
#include "client/gamedata/attributes/AttributeDataLoader.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/host/Singleton.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <memory>
#include <utility>

namespace Dravik::Gameplay::Core::AttributeDataSystem {
namespace {

using namespace AttributeData;

/// A table class's entry: its name, how its records are loaded and unloaded, and whether it derives from the table
/// base directly.
template <typename Parser>
constexpr TableClass Table(std::string_view name, bool isDirectTable = true) {
    return {name, &Parser::LoadSO, &Parser::Unload, isDirectTable};
}

// The order here is the order in which LoadAll loads. Batches keep pointers to these entries,
// which is sound because the array lives as long as the program.
const TableClass kTableClasses[] = {
    Table<ZQ_AbilityProbabilitySoParser>("ZQ_AbilityProbabilitySoParser"),
    Table<ZQ_AbilityProbabilityEditorSoParser>("ZQ_AbilityProbabilityEditorSoParser"),
    Table<ZQ_AccessorySoParser>("ZQ_AccessorySoParser"),
    Table<ZQ_AccessoryEditorSoParser>("ZQ_AccessoryEditorSoParser"),
    Table<ZQ_BattleItemSoParser>("ZQ_BattleItemSoParser"),
    Table<ZQ_BattleItemEditorSoParser>("ZQ_BattleItemEditorSoParser"),
    Table<ZQ_BattleItemLevelDataSoParser>("ZQ_BattleItemLevelDataSoParser"),
    Table<ZQ_BattleItemLevelDataEditorSoParser>("ZQ_BattleItemLevelDataEditorSoParser"),
    Table<ZQ_BattleRewardSoParser>("ZQ_BattleRewardSoParser"),
    Table<ZQ_BattleRewardEditorSoParser>("ZQ_BattleRewardEditorSoParser"),
    Table<ZQ_BeforeBundleTextSoParser>("ZQ_BeforeBundleTextSoParser"),
    Table<ZQ_BeforeBundleTextEditorSoParser>("ZQ_BeforeBundleTextEditorSoParser"),
    Table<ZQ_CharacterSoParser>("ZQ_CharacterSoParser"),
    Table<ZQ_CharacterEditorSoParser>("ZQ_CharacterEditorSoParser"),
    Table<ZQ_HideRankPointDataSoParser>("ZQ_HideRankPointDataSoParser"),
    Table<ZQ_HideRankPointDataEditorSoParser>("ZQ_HideRankPointDataEditorSoParser"),
    Table<ZQ_InAppPurchaseSoParser>("ZQ_InAppPurchaseSoParser"),
    Table<ZQ_InAppPurchaseEditorSoParser>("ZQ_InAppPurchaseEditorSoParser"),
    Table<ZQ_ItemSoParser>("ZQ_ItemSoParser"),
    Table<ZQ_ItemEditorSoParser>("ZQ_ItemEditorSoParser"),
    Table<ZQ_LuckyBagSoParser>("ZQ_LuckyBagSoParser"),
    Table<ZQ_LuckyBagEditorSoParser>("ZQ_LuckyBagEditorSoParser"),
    Table<ZQ_RankLevelSoParser>("ZQ_RankLevelSoParser"),
    Table<ZQ_RankLevelEditorSoParser>("ZQ_RankLevelEditorSoParser"),
    Table<ZQ_RankRewardSoParser>("ZQ_RankRewardSoParser"),
    Table<ZQ_RankRewardEditorSoParser>("ZQ_RankRewardEditorSoParser"),
    Table<ZQ_ShopSoParser>("ZQ_ShopSoParser"),
    Table<ZQ_ShopEditorSoParser>("ZQ_ShopEditorSoParser"),
    Table<ZQ_SkinSoParser>("ZQ_SkinSoParser"),
    Table<ZQ_SkinEditorSoParser>("ZQ_SkinEditorSoParser"),
    Table<ZQ_StageSoParser>("ZQ_StageSoParser"),
    Table<ZQ_StageEditorSoParser>("ZQ_StageEditorSoParser"),
    Table<ZQ_SystemSettingSoParser>("ZQ_SystemSettingSoParser"),
    Table<ZQ_SystemSettingEditorSoParser>("ZQ_SystemSettingEditorSoParser"),
    Table<ZQ_TextSoParser>("ZQ_TextSoParser"),
    Table<ZQ_TextEditorSoParser>("ZQ_TextEditorSoParser"),
    Table<ZQ_TrainingPathLevelSoParser>("ZQ_TrainingPathLevelSoParser"),
    Table<ZQ_TrainingPathLevelEditorSoParser>("ZQ_TrainingPathLevelEditorSoParser"),
    Table<ZQ_UITextSoParser>("ZQ_UITextSoParser"),
    Table<ZQ_UITextEditorSoParser>("ZQ_UITextEditorSoParser"),
};

} // namespace

std::span<const TableClass> TableClasses() {
    return kTableClasses;
}

void ParserDetail::UnloadAllOnShutdown() {
    static bool isHooked = false;
    // The exchange sets the flag and returns its old value, so only the first call gets past this
    // line.
    if (std::exchange(isHooked, true))
        return;
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        for (const TableClass& table : kTableClasses)
            table.Unload();
        // A batch cut off by the shutdown never reaches OnFinished, and a _loader left set would
        // have every later request refused.
        AttributeDataLoader::ForgetBatch();
        // Lets the next call after a shutdown add the hook again.
        isHooked = false;
    });
}

std::vector<const TableClass*> AttributeDataLoader::LoadSO(std::span<const std::string> names) {
    // Only resolves names to entries and loads nothing. The result follows the order of the names,
    // and a name given twice yields its table twice.
    std::vector<const TableClass*> targets;
    for (const std::string& name : names) {
        for (const TableClass& table : kTableClasses) {
            if (table.Name == name) {
                targets.push_back(&table);
                break;
            }
        }
    }
    return targets;
}

std::vector<const TableClass*> AttributeDataLoader::LoadAllSO() {
    std::vector<const TableClass*> targets;
    for (const TableClass& table : kTableClasses)
        targets.push_back(&table);
    return targets;
}

void AttributeDataLoader::Load(std::span<const std::string> parserNames, const std::function<void()>& onFinish) {
    if (!IsAllAttrDataLoadingFinished()) {
        FuncError("AttributeDataLoader still works in process.");
        return;
    }
    // The names are resolved before this returns, so the caller's list need not outlive the call
    // even when loading goes on for several frames.
    Start(LoadSO(parserNames), onFinish);
}

void AttributeDataLoader::LoadAll(const std::function<void()>& onFinish) {
    if (!IsAllAttrDataLoadingFinished()) {
        FuncError("AttributeDataLoader still works in process.");
        return;
    }
    Start(LoadAllSO(), onFinish);
}

void AttributeDataLoader::Start(std::vector<const TableClass*> targets, const std::function<void()>& onFinish) {
    // The constructor is private, which rules out make_shared. The routine takes over the
    // ownership, and _loader merely points at the batch.
    auto batch = std::shared_ptr<AttributeDataLoader>(new AttributeDataLoader(std::move(targets), onFinish));
    // Has to be set before the first step, since that step may finish the batch and reset it; set
    // afterwards, it would point at a destroyed batch.
    _loader = batch.get();
    // Tables already cached are in at once, and so the batch ends before this returns; a table still to be loaded
    // lets the batch go on as a routine of the persistent host.
    Engine::Routine routine = Run(std::move(batch));
    // False means the batch is through and onFinish has already been called.
    if (!routine.Step())
        return;
    const auto host = Dravik::ZQ::Singleton<>::Helper();
    if (!host) {
        // The throw destroys the routine and the batch with it, so the pointer must be dropped
        // first.
        _loader = nullptr;
        throw InvalidOperationError("Tables that are not at hand load only on the persistent host.");
    }
    host->StartRoutine(std::move(routine));
}

Engine::Routine AttributeDataLoader::Run(std::shared_ptr<AttributeDataLoader> batch) {
    // OnLoad refers to the batch only through this; the shared pointer held by Run's own frame
    // keeps the batch alive across the waits.
    Engine::Routine load = batch->OnLoad();
    for (;;) {
        bool isWaiting = false;
        try {
            isWaiting = load.Step();
        } catch (...) {
            // A broken table ends the batch, which must not stay busy and refuse every later request.
            _loader = nullptr;
            throw;
        }
        if (!isWaiting)
            break;
        // Hands the inner routine's wait to whoever steps this one, so that both pause for the
        // same thing.
        co_yield load.Current();
    }
    batch->OnFinished();
}

Engine::Routine AttributeDataLoader::OnLoad() {
    for (size_t i = 0; i < _targets.size(); ++i) {
        // The share of tables already done: the third of four starts at 0.5. An empty batch never
        // gets here, so the division is by at least 1.
        _progress = static_cast<float>(i) / static_cast<float>(_targets.size());
        const TableClass& table = *_targets[i];
        if (!IsBaseScriptableParser(table))
            continue;
        // Must be reset before LoadSO, which may call back at once for a cached table; the loop
        // below then ends without a wait. Reset afterwards, it would wipe out that answer and wait
        // forever.
        _isCurrentAttrDataLoadingFinished = false;
        table.LoadSO([] { _isCurrentAttrDataLoadingFinished = true; });
        while (!_isCurrentAttrDataLoadingFinished)
            co_yield Engine::Wait::NextFrame();
    }
}

void AttributeDataLoader::OnFinished() {
    // The callback is moved out and _loader cleared before the call, so that the callback can
    // itself request the next batch without being refused.
    const std::function<void()> onFinish = std::move(_batchLoaderOnFinishCallback);
    _loader = nullptr;
    if (onFinish)
        onFinish();
}

void AttributeDataSelector::Describe(Engine::Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("LoadType", LoadType)("ParserNames", ParserNames);
}

Engine::Routine AttributeDataSelector::PreloadHandler() {
    // Both handlers exist on every selector, and the one that does not match LoadType ends without
    // loading or waiting.
    if (LoadType != DataLoadType::PreLoad)
        co_return;
    Engine::Routine load = LoadData();
    while (load.Step())
        co_yield load.Current();
}

Engine::Routine AttributeDataSelector::PostloadHandler() {
    if (LoadType != DataLoadType::PostLoad)
        co_return;
    Engine::Routine load = LoadData();
    while (load.Step())
        co_yield load.Current();
}

Engine::Routine AttributeDataSelector::LoadData() {
    static const std::function<bool()> kIdle = &AttributeDataLoader::IsAllAttrDataLoadingFinished;
    if (!AttributeDataLoader::IsAllAttrDataLoadingFinished())
        co_yield Engine::Wait::Until(kIdle);
    // Shared with the callback because the batch may outlive this routine, and the flag must still
    // be there to be written.
    auto isDone = std::make_shared<bool>(false);
    const std::vector<std::string> names = ParserNames;
    AttributeDataLoader::Load(names, [isDone] { *isDone = true; });
    const std::function<bool()> done = [isDone] { return *isDone; };
    // When all tables were cached, the callback has already run inside Load and no wait is needed.
    if (!*isDone)
        co_yield Engine::Wait::Until(done);
}

} // namespace Dravik::Gameplay::Core::AttributeDataSystem
