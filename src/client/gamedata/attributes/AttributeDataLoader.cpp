#include "client/gamedata/attributes/AttributeDataLoader.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

#include <memory>

namespace Dravik::Gameplay::Core::AttributeDataSystem {
namespace {

using namespace AttributeData;

const TableClass kTableClasses[] = {
    {"ZQ_AbilityProbabilitySoParser", &ZQ_AbilityProbabilitySoParser::LoadSO, true},
    {"ZQ_AbilityProbabilityEditorSoParser", &ZQ_AbilityProbabilityEditorSoParser::LoadSO, true},
    {"ZQ_AccessorySoParser", &ZQ_AccessorySoParser::LoadSO, true},
    {"ZQ_AccessoryEditorSoParser", &ZQ_AccessoryEditorSoParser::LoadSO, true},
    {"ZQ_BattleItemSoParser", &ZQ_BattleItemSoParser::LoadSO, true},
    {"ZQ_BattleItemEditorSoParser", &ZQ_BattleItemEditorSoParser::LoadSO, true},
    {"ZQ_BattleItemLevelDataSoParser", &ZQ_BattleItemLevelDataSoParser::LoadSO, true},
    {"ZQ_BattleItemLevelDataEditorSoParser", &ZQ_BattleItemLevelDataEditorSoParser::LoadSO, true},
    {"ZQ_BattleRewardSoParser", &ZQ_BattleRewardSoParser::LoadSO, true},
    {"ZQ_BattleRewardEditorSoParser", &ZQ_BattleRewardEditorSoParser::LoadSO, true},
    {"ZQ_BeforeBundleTextSoParser", &ZQ_BeforeBundleTextSoParser::LoadSO, true},
    {"ZQ_BeforeBundleTextEditorSoParser", &ZQ_BeforeBundleTextEditorSoParser::LoadSO, true},
    {"ZQ_CharacterSoParser", &ZQ_CharacterSoParser::LoadSO, true},
    {"ZQ_CharacterEditorSoParser", &ZQ_CharacterEditorSoParser::LoadSO, true},
    {"ZQ_HideRankPointDataSoParser", &ZQ_HideRankPointDataSoParser::LoadSO, true},
    {"ZQ_HideRankPointDataEditorSoParser", &ZQ_HideRankPointDataEditorSoParser::LoadSO, true},
    {"ZQ_InAppPurchaseSoParser", &ZQ_InAppPurchaseSoParser::LoadSO, true},
    {"ZQ_InAppPurchaseEditorSoParser", &ZQ_InAppPurchaseEditorSoParser::LoadSO, true},
    {"ZQ_ItemSoParser", &ZQ_ItemSoParser::LoadSO, true},
    {"ZQ_ItemEditorSoParser", &ZQ_ItemEditorSoParser::LoadSO, true},
    {"ZQ_LuckyBagSoParser", &ZQ_LuckyBagSoParser::LoadSO, true},
    {"ZQ_LuckyBagEditorSoParser", &ZQ_LuckyBagEditorSoParser::LoadSO, true},
    {"ZQ_RankLevelSoParser", &ZQ_RankLevelSoParser::LoadSO, true},
    {"ZQ_RankLevelEditorSoParser", &ZQ_RankLevelEditorSoParser::LoadSO, true},
    {"ZQ_RankRewardSoParser", &ZQ_RankRewardSoParser::LoadSO, true},
    {"ZQ_RankRewardEditorSoParser", &ZQ_RankRewardEditorSoParser::LoadSO, true},
    {"ZQ_ShopSoParser", &ZQ_ShopSoParser::LoadSO, true},
    {"ZQ_ShopEditorSoParser", &ZQ_ShopEditorSoParser::LoadSO, true},
    {"ZQ_SkinSoParser", &ZQ_SkinSoParser::LoadSO, true},
    {"ZQ_SkinEditorSoParser", &ZQ_SkinEditorSoParser::LoadSO, true},
    {"ZQ_StageSoParser", &ZQ_StageSoParser::LoadSO, true},
    {"ZQ_StageEditorSoParser", &ZQ_StageEditorSoParser::LoadSO, true},
    {"ZQ_SystemSettingSoParser", &ZQ_SystemSettingSoParser::LoadSO, true},
    {"ZQ_SystemSettingEditorSoParser", &ZQ_SystemSettingEditorSoParser::LoadSO, true},
    {"ZQ_TextSoParser", &ZQ_TextSoParser::LoadSO, true},
    {"ZQ_TextEditorSoParser", &ZQ_TextEditorSoParser::LoadSO, true},
    {"ZQ_TrainingPathLevelSoParser", &ZQ_TrainingPathLevelSoParser::LoadSO, true},
    {"ZQ_TrainingPathLevelEditorSoParser", &ZQ_TrainingPathLevelEditorSoParser::LoadSO, true},
    {"ZQ_UITextSoParser", &ZQ_UITextSoParser::LoadSO, true},
    {"ZQ_UITextEditorSoParser", &ZQ_UITextEditorSoParser::LoadSO, true},
};

} // namespace

std::span<const TableClass> TableClasses() {
    return kTableClasses;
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
