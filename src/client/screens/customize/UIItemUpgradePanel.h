#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class SceneObject;
class Text;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

namespace UI {
class AtlasImage;
class UISelectableSlot;
} // namespace UI

enum class BattleItemResultCode : int32_t;

/// The items of one battle item, by game-data id, in level order.
struct ItemLevelGroup {
    int32_t GroupID = 0;
    std::vector<int32_t> Items;

    void Describe(Engine::Schema& schema);
};

/// Which item follows which as a battle item levels up, for the screens.
class ItemLevelTable final : public Engine::Asset {
public:
    std::vector<ItemLevelGroup> Groups;

    /// False at the highest level and for an item that no group lists; the level is the item's place from 1, or 1.
    bool TryGetNextLevelData(int32_t itemID, int32_t& currentLevel, int32_t& nextItem);
    bool TryGetLevelGroup(int32_t itemID, const ItemLevelGroup*& group);
    bool TryGetItemID(int32_t parserID, int32_t& itemID);

    void Describe(Engine::Schema& schema) override;

private:
    void Build();

    bool _built = false;
    std::map<int32_t, size_t> _datas;
    std::map<int32_t, int32_t> _parserMappingID;
};

/// How a list slot shows a battle item: icon, name, level and the progress of its upgrade material.
namespace UIBattleItemUpgradeSlotExtension {
void RefreshIcon(UI::UISelectableSlot* slot, const std::string& spriteName);
void RefreshName(UI::UISelectableSlot* slot, int32_t itemNameID);
void RefreshLevelText(UI::UISelectableSlot* slot, int32_t level);
void RefreshMaterialText(UI::UISelectableSlot* slot, int32_t owned, int32_t required);
void RefreshMaterialBar(UI::UISelectableSlot* slot, int32_t owned, int32_t required);
void PlayMaterialBarAnimation(UI::UISelectableSlot* slot, int32_t owned, int32_t required);
void InitializeMaterialBar(UI::UISelectableSlot* slot);
/// The bar's fraction: min(1, owned / required).
float MaterialFraction(int32_t owned, int32_t required);
/// Shows a fraction on a bar image: through its material when it has one, and as its fill.
void ShowFraction(UI::AtlasImage& bar, float fraction);
} // namespace UIBattleItemUpgradeSlotExtension

/// One parameter row of the upgrade panel: its name, the value now and the value after the upgrade.
class UIItemUpgradeParameter final : public Engine::Component {
public:
    void UpdateParameterName(int32_t nameID);
    void UpdateParameterValue(int32_t current, int32_t currentUnit, int32_t next, int32_t nextUnit);
    void SetActive(bool value);

    /// A value in hundredths with its unit: a negative unit makes the value a text id; a unit without a text shows
    /// the bare number.
    static std::string ParameterText(int32_t value, int32_t unit);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<Engine::Text> _parameterName;
    Engine::Ref<Engine::Text> _currentParameter;
    Engine::Ref<Engine::Text> _upgradeParameter;
    Engine::Ref<Engine::SceneObject> _arrow;
};

/// A value that the finish panel counts up, in hundredths.
struct LerpUnit {
    int32_t Index = 0;
    int32_t StartValue = 0;
    int32_t EndValue = 0;
    int32_t UnitLocalID = 0;
};

/// What plays after an upgrade: each changed parameter counts from its old value to its new one, one after another.
class UIItemUpgradeFinishPanel final : public Engine::Component, public Engine::IPressListener {
public:
    Event<> OnFinishPanelClose;

    void PlayAnimation(int32_t beforeID, int32_t afterID);
    void CloseAll();
    void SetLevelParameter();
    void StartParameterLerp();
    void OnAnimationFinish() { _isAnimationFinish = true; }
    /// Closes once finished; until then only a double tap, which jumps to the end.
    void OnCanelAreaClick(int32_t clickCount);

    /// A counted value as shown: " #.##" with decimals, else the whole part.
    static std::string CountText(double value, bool decimals);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Routine CountUp();
    void Take(LerpUnit unit);
    void ShowAt(float progress);

    std::vector<Engine::Ref<Engine::SceneObject>> _objsDisableOnStart;
    std::vector<Engine::Ref<Engine::SceneObject>> _objsEnableOnStart;
    std::vector<Engine::Ref<UI::AtlasImage>> _icons;
    Engine::Ref<Engine::Text> _name;
    std::vector<Engine::Ref<Engine::TweenAnimation>> _tweenAnimation;
    Engine::Ref<Engine::TweenAnimation> _line;
    Engine::Ref<Engine::TweenAnimation> _blackBoard;
    Engine::Ref<Engine::TweenAnimation> _levelTextAnimation;
    std::vector<Engine::Ref<Engine::Text>> _parameterNames;
    std::vector<Engine::Ref<Engine::Text>> _parameters;
    Engine::Color _color = Engine::Color::White;
    Engine::Ref<Engine::SceneObject> _vfx;
    float _lerpTime = 1.8f;
    bool _isForceEnd = false;
    bool _isAnimationFinish = false;
    LerpUnit _levelUnit;
    std::deque<LerpUnit> _lerpQueue;

    std::optional<LerpUnit> _current;
    float _timer = 0;
    std::string _unitText;
    bool _decimals = false;
    Engine::RoutineHandle _routine;
    float _lastClickTime = -1;

    void OnPointerClick(const Engine::PointerEvent& event) override;
};

/// The upgrade of a battle item: its level now beside the next, the parameters that change, and what the upgrade
/// costs against what the player owns.
class UIItemUpgradePanel final : public Engine::Component {
public:
    /// The item before and after.
    Event<int32_t, int32_t> OnItemUpgrade;

    void UpdateInfo(int32_t itemID);
    void OpenUI();
    void OnUpgradeButtonClick();
    void OnItemUpgradeCallback(int32_t result);

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void SetLevelParameter(int32_t current, int32_t next);
    void UpdateItemInfo(int32_t itemID);
    void UpdateMaterial(int32_t parserID);
    void HideParameters();
    void OnUpgradeFinish() { UpdateInfo(_nextLevelItemID); }

    Engine::Ref<Engine::Text> _itemName;
    Engine::Ref<Engine::Text> _description;
    Engine::Ref<UI::AtlasImage> _icon;
    Engine::Ref<UIItemUpgradeParameter> _levelParameter;
    std::vector<Engine::Ref<UIItemUpgradeParameter>> _parameters;
    std::shared_ptr<ItemLevelTable> _table;
    Engine::Ref<Engine::TweenAnimation> _animation;
    Engine::Ref<UIItemUpgradeFinishPanel> _finishPanel;
    Engine::Ref<Engine::Button> _upgradeBtn;
    Engine::Ref<Engine::Text> _upgradeBtnText;
    Engine::Ref<Engine::Text> _materialCount;
    Engine::Ref<UI::AtlasImage> _materialBar;
    Engine::Ref<Engine::Text> _gold;
    int32_t _popupInfoTitle = 0;
    int32_t _upgradeMaximumMsgKey = 89917008;
    int32_t _upgradeMaterialNotEnoughMsgKey = 89917007;
    int32_t _levelLocalID = -1;
    int32_t _currentLevelItemID = -1;
    int32_t _nextLevelItemID = -1;
    int32_t _noneUnit = 0;
};

} // namespace Dravik::ZQ
