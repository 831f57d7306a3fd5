#include "client/gamedata/attributes/AttributeDataLoader.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "foundation/logging/Log.h"

#include <memory>
#include <utility>

namespace Dravik::Gameplay::Core::AttributeDataSystem {
namespace {

using namespace AttributeData;

const TableClass kTableClasses[] = {
    {"ZQ_AbilityProbabilitySoParser", &ZQ_AbilityProbabilitySoParser::LoadSO, &ZQ_AbilityProbabilitySoParser::Unload,
     true},
    {"ZQ_AbilityProbabilityEditorSoParser", &ZQ_AbilityProbabilityEditorSoParser::LoadSO,
     &ZQ_AbilityProbabilityEditorSoParser::Unload, true},
    {"ZQ_AccessorySoParser", &ZQ_AccessorySoParser::LoadSO, &ZQ_AccessorySoParser::Unload, true},
    {"ZQ_AccessoryEditorSoParser", &ZQ_AccessoryEditorSoParser::LoadSO, &ZQ_AccessoryEditorSoParser::Unload, true},
    {"ZQ_BattleItemSoParser", &ZQ_BattleItemSoParser::LoadSO, &ZQ_BattleItemSoParser::Unload, true},
    {"ZQ_BattleItemEditorSoParser", &ZQ_BattleItemEditorSoParser::LoadSO, &ZQ_BattleItemEditorSoParser::Unload, true},
    {"ZQ_BattleItemLevelDataSoParser", &ZQ_BattleItemLevelDataSoParser::LoadSO, &ZQ_BattleItemLevelDataSoParser::Unload,
     true},
    {"ZQ_BattleItemLevelDataEditorSoParser", &ZQ_BattleItemLevelDataEditorSoParser::LoadSO,
     &ZQ_BattleItemLevelDataEditorSoParser::Unload, true},
    {"ZQ_BattleRewardSoParser", &ZQ_BattleRewardSoParser::LoadSO, &ZQ_BattleRewardSoParser::Unload, true},
    {"ZQ_BattleRewardEditorSoParser", &ZQ_BattleRewardEditorSoParser::LoadSO, &ZQ_BattleRewardEditorSoParser::Unload,
     true},
    {"ZQ_BeforeBundleTextSoParser", &ZQ_BeforeBundleTextSoParser::LoadSO, &ZQ_BeforeBundleTextSoParser::Unload, true},
    {"ZQ_BeforeBundleTextEditorSoParser", &ZQ_BeforeBundleTextEditorSoParser::LoadSO,
     &ZQ_BeforeBundleTextEditorSoParser::Unload, true},
    {"ZQ_CharacterSoParser", &ZQ_CharacterSoParser::LoadSO, &ZQ_CharacterSoParser::Unload, true},
    {"ZQ_CharacterEditorSoParser", &ZQ_CharacterEditorSoParser::LoadSO, &ZQ_CharacterEditorSoParser::Unload, true},
    {"ZQ_HideRankPointDataSoParser", &ZQ_HideRankPointDataSoParser::LoadSO, &ZQ_HideRankPointDataSoParser::Unload,
     true},
    {"ZQ_HideRankPointDataEditorSoParser", &ZQ_HideRankPointDataEditorSoParser::LoadSO,
     &ZQ_HideRankPointDataEditorSoParser::Unload, true},
    {"ZQ_InAppPurchaseSoParser", &ZQ_InAppPurchaseSoParser::LoadSO, &ZQ_InAppPurchaseSoParser::Unload, true},
    {"ZQ_InAppPurchaseEditorSoParser", &ZQ_InAppPurchaseEditorSoParser::LoadSO, &ZQ_InAppPurchaseEditorSoParser::Unload,
     true},
    {"ZQ_ItemSoParser", &ZQ_ItemSoParser::LoadSO, &ZQ_ItemSoParser::Unload, true},
    {"ZQ_ItemEditorSoParser", &ZQ_ItemEditorSoParser::LoadSO, &ZQ_ItemEditorSoParser::Unload, true},
    {"ZQ_LuckyBagSoParser", &ZQ_LuckyBagSoParser::LoadSO, &ZQ_LuckyBagSoParser::Unload, true},
    {"ZQ_LuckyBagEditorSoParser", &ZQ_LuckyBagEditorSoParser::LoadSO, &ZQ_LuckyBagEditorSoParser::Unload, true},
    {"ZQ_RankLevelSoParser", &ZQ_RankLevelSoParser::LoadSO, &ZQ_RankLevelSoParser::Unload, true},
    {"ZQ_RankLevelEditorSoParser", &ZQ_RankLevelEditorSoParser::LoadSO, &ZQ_RankLevelEditorSoParser::Unload, true},
    {"ZQ_RankRewardSoParser", &ZQ_RankRewardSoParser::LoadSO, &ZQ_RankRewardSoParser::Unload, true},
    {"ZQ_RankRewardEditorSoParser", &ZQ_RankRewardEditorSoParser::LoadSO, &ZQ_RankRewardEditorSoParser::Unload, true},
    {"ZQ_ShopSoParser", &ZQ_ShopSoParser::LoadSO, &ZQ_ShopSoParser::Unload, true},
    {"ZQ_ShopEditorSoParser", &ZQ_ShopEditorSoParser::LoadSO, &ZQ_ShopEditorSoParser::Unload, true},
    {"ZQ_SkinSoParser", &ZQ_SkinSoParser::LoadSO, &ZQ_SkinSoParser::Unload, true},
    {"ZQ_SkinEditorSoParser", &ZQ_SkinEditorSoParser::LoadSO, &ZQ_SkinEditorSoParser::Unload, true},
    {"ZQ_StageSoParser", &ZQ_StageSoParser::LoadSO, &ZQ_StageSoParser::Unload, true},
    {"ZQ_StageEditorSoParser", &ZQ_StageEditorSoParser::LoadSO, &ZQ_StageEditorSoParser::Unload, true},
    {"ZQ_SystemSettingSoParser", &ZQ_SystemSettingSoParser::LoadSO, &ZQ_SystemSettingSoParser::Unload, true},
    {"ZQ_SystemSettingEditorSoParser", &ZQ_SystemSettingEditorSoParser::LoadSO, &ZQ_SystemSettingEditorSoParser::Unload,
     true},
    {"ZQ_TextSoParser", &ZQ_TextSoParser::LoadSO, &ZQ_TextSoParser::Unload, true},
    {"ZQ_TextEditorSoParser", &ZQ_TextEditorSoParser::LoadSO, &ZQ_TextEditorSoParser::Unload, true},
    {"ZQ_TrainingPathLevelSoParser", &ZQ_TrainingPathLevelSoParser::LoadSO, &ZQ_TrainingPathLevelSoParser::Unload,
     true},
    {"ZQ_TrainingPathLevelEditorSoParser", &ZQ_TrainingPathLevelEditorSoParser::LoadSO,
     &ZQ_TrainingPathLevelEditorSoParser::Unload, true},
    {"ZQ_UITextSoParser", &ZQ_UITextSoParser::LoadSO, &ZQ_UITextSoParser::Unload, true},
    {"ZQ_UITextEditorSoParser", &ZQ_UITextEditorSoParser::LoadSO, &ZQ_UITextEditorSoParser::Unload, true},
};

} // namespace

std::span<const TableClass> TableClasses() {
    return kTableClasses;
}

void ParserDetail::UnloadAllOnShutdown() {
    static bool isHooked = false;
    if (std::exchange(isHooked, true))
        return;
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        for (const TableClass& table : kTableClasses)
            table.Unload();
        isHooked = false;
    });
}

std::vector<const TableClass*> AttributeDataLoader::LoadSO(std::span<const std::string> names) {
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
    auto batch = std::unique_ptr<AttributeDataLoader>(new AttributeDataLoader(std::move(targets), onFinish));
    _loader = batch.get();
    // Each table's asset is at hand, so every wait is over at once and the batch ends before this returns.
    try {
        Engine::Routine routine = batch->OnLoad();
        while (routine.Step()) {
        }
    } catch (...) {
        // A broken table ends the batch, which must not stay busy and refuse every later request.
        _loader = nullptr;
        throw;
    }
    batch->OnFinished();
}

Engine::Routine AttributeDataLoader::OnLoad() {
    for (size_t i = 0; i < _targets.size(); ++i) {
        _progress = static_cast<float>(i) / static_cast<float>(_targets.size());
        const TableClass& table = *_targets[i];
        if (!IsBaseScriptableParser(table))
            continue;
        _isCurrentAttrDataLoadingFinished = false;
        table.LoadSO([] { _isCurrentAttrDataLoadingFinished = true; });
        while (!_isCurrentAttrDataLoadingFinished)
            co_yield Engine::Wait::NextFrame();
    }
}

void AttributeDataLoader::OnFinished() {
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
    auto isDone = std::make_shared<bool>(false);
    const std::vector<std::string> names = ParserNames;
    AttributeDataLoader::Load(names, [isDone] { *isDone = true; });
    const std::function<bool()> done = [isDone] { return *isDone; };
    if (!*isDone)
        co_yield Engine::Wait::Until(done);
}

} // namespace Dravik::Gameplay::Core::AttributeDataSystem
