#pragma once

#include "client/ui/stack/StackableUIBase.h"
#include "client/ui/widgets/RecycledLists.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {
class Image;
class RecycledList;
class Text;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::AttributeData {
struct ZQ_TrainingPathLevelAttrData;
}

namespace Dravik::ZQ {

/// One level of the training path: its number and the reward it gives.
class UITrainingPathItemCard final : public UI::RecycledScrollItem {
public:
    void UpdateData(const Gameplay::AttributeData::ZQ_TrainingPathLevelAttrData& levelData);
    /// A place of the path past its last level.
    void ShowBlank();

    void Describe(Schema& schema) override;

private:
    Ref<Engine::Text> _rewardLevelText;
    Ref<Engine::Text> _rewardNameText;
    Ref<Engine::Image> _rewardCardBackground;
    Ref<Engine::Image> _rewardCardImage;
};

/// The training path: a scrolling row of reward cards, one for each level of the path.
class UITrainingPath final : public UI::UIZQBaseScene {
public:
    /// The list always has this many places; those past the last level stay blank.
    static constexpr int32_t ItemCount = 30;

    void OpenUI(const std::any& openData) override;
    void UpdateData(SceneObject& item, int index);
    size_t LevelCount() const { return _pathLevelDataList.size(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;

private:
    void LoadLevels();

    Ref<Engine::RecycledList> _scrollRect;
    std::vector<const Gameplay::AttributeData::ZQ_TrainingPathLevelAttrData*> _pathLevelDataList;
    bool _loaded = false;
};

} // namespace Dravik::ZQ
