/*
 * Declares data records for map nodes and hero values, and abstract interfaces that take them or
 * hand them out. Node records share a base with id, position, type and click handler; a node
 * manager delivers them for a chapter through a callback, and the chapter map gives access to one
 * manager for stages and one for treasures. The raw pointers the interfaces return carry no
 * ownership in their type.
 */
#pragma once

#include "client/ui/icons/UIIconHelper.h"
#include "client/ui/widgets/TouchEvents.h"
#include "client/ui/widgets/UIButton.h"
#include "engine/math/Vector.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The records of the kit's chapter-map and hero screens, and the interfaces that would show them.

namespace Dravik::ZQ::UI {

namespace UIUtilities {
/// Marks the UI templates among the catalogue's assets.
inline constexpr std::string_view UITemplateLabel = "UITemplate";
} // namespace UIUtilities

enum class NodeType : int32_t { None = 0, Stage = 1, Treasure = 2 };
ZQ_ENUM_NAMES(NodeType, None, Stage, Treasure);

// Neither derived record sets Type, so it stays None until the creating code assigns it. OnClick
// starts empty, and calling an empty std::function throws, so test it first.
struct BaseNodeData {
    virtual ~BaseNodeData() = default;

    int32_t NodeID = 0;
    Engine::Vec2 Position{0, 0};
    NodeType Type = NodeType::None;
    std::function<void(int32_t nodeID)> OnClick;
};

// T appears in no member; it only keeps node kinds apart, so a stage record cannot point at a
// treasure widget. That also lets StageNodeData use this template on itself while it is still
// incomplete.
template <typename T>
class IUINode {
public:
    virtual ~IUINode() = default;
    virtual Event<int32_t>& OnClick() = 0;
    virtual int32_t Key() const = 0;
    virtual Engine::Vec2 GetPosition() const = 0;
    virtual void DestroyNode() = 0;
};

// Instance is a bare pointer: the record does not delete it, and a copy of the record points at
// the same widget.
struct StageNodeData : BaseNodeData {
    int32_t MaxStar = 0;
    int32_t Star = 0;
    bool IsLock = false;
    std::string NodeName;
    int32_t RequireStage = 0;
    /// The node widget that shows it.
    IUINode<StageNodeData>* Instance = nullptr;
};

struct TreasureNodeData : BaseNodeData {
    int32_t OpenStarRequire = 0;
    bool ShowEffect = false;
    bool ShowStar = false;
    int32_t RequireStage = 0;
    UIIconResourcesEnum::ChestSpriteEnum TreasureSpriteType = UIIconResourcesEnum::ChestSpriteEnum::Database;
    bool IsOpen = false;

    TreasureNodeData() = default;
    // Fields without a parameter, such as NodeID, Position and RequireStage, keep their defaults.
    TreasureNodeData(UIIconResourcesEnum::ChestSpriteEnum spriteType, bool isOpen, int32_t openStarRequire,
                     bool showStar, std::function<void(int32_t)> onClick)
        : OpenStarRequire(openStarRequire), ShowStar(showStar), TreasureSpriteType(spriteType), IsOpen(isOpen) {
        // OnClick belongs to the base, so the initializer list cannot name it.
        OnClick = std::move(onClick);
    }
};

struct EvolutionInfoData {
    int32_t Level = 0;
    int32_t LevelMax = 0;
    int32_t HitPoint = 0;
    int32_t AtkValue = 0;
    int32_t DefValue = 0;
};

template <typename T>
class IUINodeManager {
public:
    virtual ~IUINodeManager() = default;
    // The records come through the callback, not as a return value, so callers should not count on
    // having them when the call returns. Shared pointers let a receiver keep a record after
    // ClearNodes.
    virtual void GenerateNodes(int32_t currentChapterID,
                               std::function<void(const std::vector<std::shared_ptr<T>>&)> callback) = 0;
    virtual void ClearNodes() = 0;
};

class IUIChapterInfo {
public:
    virtual ~IUIChapterInfo() = default;
    virtual void SetUIChapter(const std::vector<TreasureNodeData>& treasures, int32_t maxStar, int32_t currentStar) = 0;
    virtual void SetCurrentStar(int32_t currentStar) = 0;
};

class IUIChapterMap {
public:
    virtual ~IUIChapterMap() = default;
    virtual Engine::SceneObject* BackGround() const = 0;
    virtual IUINodeManager<StageNodeData>* StageNodeManager() const = 0;
    virtual IUINodeManager<TreasureNodeData>* TreasureNodeManager() const = 0;
    virtual IUISlideOverEventController* ScrollEventHelper() const = 0;
    virtual IUIChapterInfo* UIChapterInfo() const = 0;
    // Callers can invoke this function but not replace it, and a std::function may be empty.
    virtual const std::function<void(int32_t)>& OnChapterListSelectedEvent() const = 0;
};

class IUIHeroEvolutionInfo {
public:
    virtual ~IUIHeroEvolutionInfo() = default;
    virtual Engine::SceneObject* Heroimage() const = 0;
    virtual Engine::SceneObject* HeroQualityLevel() const = 0;
    virtual Engine::Text* HeroName() const = 0;
    virtual Engine::SceneObject* HeroStar() const = 0;
    virtual Engine::Text* EvolutionCostCount() const = 0;
    virtual IUIButton* ConfirmBtn() const = 0;
    virtual Event<>& OnCostBtnClick() = 0;
    virtual void SetHeroInfo(std::shared_ptr<Engine::Sprite> sprite, int32_t qualityLevel, const std::string& name,
                             int32_t star) = 0;
    // Both arguments have the same type, so the order counts: present values first, evolved ones
    // second.
    virtual void SetHeroNumericalValue(const EvolutionInfoData& currInfo, const EvolutionInfoData& evolvedInfo) = 0;
    virtual int32_t AddEvolutionCost(std::shared_ptr<UIIconHelper::IconInfoData> icon) = 0;
    virtual bool RemoveEvolutionCost(int32_t costIndex) = 0;
};

class IUIHeroLevelUpInfo {
public:
    virtual ~IUIHeroLevelUpInfo() = default;
    virtual Engine::Text* CurrencyText() const = 0;
    virtual Event<>& ConformBtnCallback() = 0;
    virtual void SetLevelValue(int32_t beforeLevel, int32_t afterLevel, int32_t barValue, int32_t maxLevel) = 0;
    virtual void SetStaticValue(int32_t beforeLevel, int32_t barValue, int32_t maxLevel) = 0;
};

} // namespace Dravik::ZQ::UI
