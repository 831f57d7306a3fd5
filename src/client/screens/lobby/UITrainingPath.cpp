#include "client/screens/lobby/UITrainingPath.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/RecycledList.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

using Gameplay::AttributeData::ZQ_TrainingPathLevelAttrData;
using Gameplay::AttributeData::ZQ_TrainingPathLevelSoParser;

void UITrainingPathItemCard::Describe(Schema& schema) {
    schema("RewardLevelText", _rewardLevelText)("RewardNameText", _rewardNameText);
    schema("RewardCardBackground", _rewardCardBackground)("RewardCardImage", _rewardCardImage);
}

void UITrainingPathItemCard::UpdateData(const ZQ_TrainingPathLevelAttrData& levelData) {
    if (_rewardCardImage)
        _rewardCardImage->Owner().SetActive(true);
    if (_rewardCardBackground)
        _rewardCardBackground->SetAlpha(1);
    if (_rewardLevelText)
        _rewardLevelText->SetValue(fmt::format("Lv.{}", levelData.Level));
    if (!_rewardNameText)
        return;
    const std::string name = LobbyScreens::ItemNameText(levelData.RewardItemID);
    _rewardNameText->SetValue(name.empty() ? fmt::format("x{}", levelData.RewardCount)
                                           : fmt::format("{} x{}", name, levelData.RewardCount));
}

void UITrainingPathItemCard::ShowBlank() {
    if (_rewardLevelText)
        _rewardLevelText->SetValue({});
    if (_rewardNameText)
        _rewardNameText->SetValue({});
    if (_rewardCardImage)
        _rewardCardImage->Owner().SetActive(false);
    // A faded face reads as a place still to come.
    if (_rewardCardBackground)
        _rewardCardBackground->SetAlpha(0.45f);
}

void UITrainingPath::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("ScrollRect", _scrollRect);
}

void UITrainingPath::Start() {
    UIZQBaseScene::Start();
    LoadLevels();
}

void UITrainingPath::LoadLevels() {
    if (std::exchange(_loaded, true))
        return;
    if (const auto* table = ZQ_TrainingPathLevelSoParser::Instance())
        _pathLevelDataList = table->GetDataList([](const ZQ_TrainingPathLevelAttrData&) { return true; });
}

void UITrainingPath::OpenUI(const std::any& openData) {
    UIZQBaseScene::OpenUI(openData);
    // The screen may open before its first frame: the levels are read here too.
    LoadLevels();
    if (_scrollRect)
        _scrollRect->Show(ItemCount, [this](SceneObject& item, int index) { UpdateData(item, index); });
}

void UITrainingPath::UpdateData(SceneObject& item, int index) {
    // A card is filled each time the list reuses it, so its unit keeps the lookup.
    auto* unit = item.GetComponent<UI::RecycledScrollUnit>();
    auto* card = unit ? unit->Get<UITrainingPathItemCard>() : nullptr;
    if (!card)
        return;
    // Cards are reused as the list scrolls, so a place past the last level must forget the level it showed before.
    if (index >= 0 && static_cast<size_t>(index) < _pathLevelDataList.size())
        card->UpdateData(*_pathLevelDataList[static_cast<size_t>(index)]);
    else
        card->ShowBlank();
}

} // namespace Dravik::ZQ
