/*
 * Runs the upgrade screen of battle items. ItemLevelTable finds an item's level and its successor,
 * and UIItemUpgradePanel shows the two side by side with the cost. Its button sends the request,
 * and on success UIItemUpgradeFinishPanel plays the result, counting each changed value up in
 * turn. The panel keeps the current and next item ids as a pair, and equal ids mean that there is
 * nothing to upgrade to. Closing the finish panel reports back through OnFinishPanelClose.
 * Parameter values are held in hundredths.
 */
#include "client/screens/customize/UIItemUpgradePanel.h"

#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/battleitem/BattleItemSystem.h"
#include "client/screens/customize/CustomizeCommon.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/ui/widgets/UISelectable.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

using BattleItem::BattleItemResult;
using Gameplay::AttributeData::ZQ_BattleItemLevelDataAttrData;
using Gameplay::ZQ::GameData::ScriptableItemData;

namespace {

// The property id is made on the first call and then shared by all later ones.
const Engine::PropertyId& LifeEnergy() {
    static const Engine::PropertyId id("_Life_energy");
    return id;
}

/// A value in hundredths in its shortest decimal form: 150 is 1.5, 1200 is 12.
std::string Hundredths(int32_t value) {
    return FormatText("{0:0.##}", static_cast<double>(value) / 100.0);
}

// Gives the fallback when the id has no text, so a failed lookup does not reach the screen.
std::string LocalizedOr(int32_t id, const std::string& fallback) {
    std::string text;
    return UI::LocalizeUtility::TryGetLocalize(id, text) ? text : fallback;
}

void ShowSinglePopup(int32_t titleID, const std::string& info) {
    Customize::ShowConfirm(UI::LocalizeUtility::GetLocalize(titleID), info);
}

constexpr double kSwallowDoubleTapSeconds = 0.4;

} // namespace

// The order of Items is the level order: the first entry is level 1, and each later one is the
// upgrade of the one before it.
void ItemLevelGroup::Describe(Engine::Schema& schema) {
    schema("GroupID", GroupID)("Items", Items);
}

void ItemLevelTable::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("Groups", Groups);
}

// Builds both lookups in one pass, on the first query. Changes to Groups after that are not seen
// unless this runs again. An item listed in two groups ends up with the later one.
void ItemLevelTable::Build() {
    _built = true;
    _datas.clear();
    _parserMappingID.clear();
    for (size_t g = 0; g < Groups.size(); ++g) {
        for (const int32_t item : Groups[g].Items) {
            // The index of the group is stored, and TryGetLevelGroup turns it into a pointer into
            // Groups.
            _datas.insert_or_assign(item, g);
            // An item without game data keeps its group but gets no parser entry, so TryGetItemID
            // cannot find it.
            if (const ScriptableItemData* data = Customize::FindBattleItem(item))
                _parserMappingID.insert_or_assign(data->EditorData.ParserID, item);
        }
    }
}

// The pointer handed out leads into Groups and holds only as long as that vector is not changed.
bool ItemLevelTable::TryGetLevelGroup(int32_t itemID, const ItemLevelGroup*& group) {
    if (!_built)
        Build();
    const auto found = _datas.find(itemID);
    group = found == _datas.end() ? nullptr : &Groups[found->second];
    return group != nullptr;
}

// With the items 11, 12, 13 in a group, 12 gives level 2 and next item 13, while 13 gives level 3,
// next item -1 and false. An item in no group gives level 1 and false. UpdateInfo shows the level
// even when the result is false.
bool ItemLevelTable::TryGetNextLevelData(int32_t itemID, int32_t& currentLevel, int32_t& nextItem) {
    nextItem = -1;
    currentLevel = 1;
    const ItemLevelGroup* group = nullptr;
    if (!TryGetLevelGroup(itemID, group))
        return false;
    const auto at = std::find(group->Items.begin(), group->Items.end(), itemID);
    if (at == group->Items.end())
        return false;
    const auto position = static_cast<size_t>(at - group->Items.begin());
    currentLevel = static_cast<int32_t>(position + 1);
    if (position + 1 >= group->Items.size())
        return false;
    nextItem = group->Items[position + 1];
    return true;
}

// The way back from a parser id to its item; an unknown parser id sets -1 and returns false.
bool ItemLevelTable::TryGetItemID(int32_t parserID, int32_t& itemID) {
    if (!_built)
        Build();
    const auto found = _parserMappingID.find(parserID);
    itemID = found == _parserMappingID.end() ? -1 : found->second;
    return found != _parserMappingID.end();
}

namespace UIBattleItemUpgradeSlotExtension {

// Like the other slot functions here, it accepts a null slot and then does nothing.
void RefreshIcon(UI::UISelectableSlot* slot, const std::string& spriteName) {
    if (UI::AtlasImage* image = slot ? Customize::SlotImage(*slot, 0) : nullptr)
        Customize::ShowSprite(*image, spriteName);
}

void RefreshName(UI::UISelectableSlot* slot, int32_t itemNameID) {
    if (Engine::Text* text = slot ? Customize::SlotText(*slot, 0) : nullptr)
        text->SetValue(UI::LocalizeUtility::GetLocalize(itemNameID));
}

void RefreshLevelText(UI::UISelectableSlot* slot, int32_t level) {
    if (Engine::Text* text = slot ? Customize::SlotText(*slot, 1) : nullptr)
        text->SetValue(std::to_string(level));
}

// Shows owned against required, such as 3/5. The parent is switched rather than the text, so
// whatever surrounds the number goes with it; a text without a parent is switched itself.
void RefreshMaterialText(UI::UISelectableSlot* slot, int32_t owned, int32_t required) {
    Engine::Text* text = slot ? Customize::SlotText(*slot, 2) : nullptr;
    if (!text)
        return;
    Engine::SceneObject* parent = text->Owner().Parent();
    Engine::SceneObject& shown = parent ? *parent : text->Owner();
    shown.SetActive(required >= 1);
    if (required >= 1)
        text->SetValue(FormatText("{0}/{1}", owned, required));
}

// Owning 3 of 4 gives 0.75 and owning 9 of 4 is capped at 1. Nothing required gives 0 and avoids a
// division by zero.
float MaterialFraction(int32_t owned, int32_t required) {
    return required < 1 ? 0.0f : std::min(1.0f, static_cast<float>(owned) / static_cast<float>(required));
}

// Sets the fraction both in the material, when the bar has its own, and as the fill amount. A
// material shared between bars would make them all show the last value, which is why
// InitializeMaterialBar and Awake clone it first.
void ShowFraction(UI::AtlasImage& bar, float fraction) {
    if (const auto& material = bar.CustomMaterial())
        material->SetFloat(LifeEnergy(), fraction);
    bar.SetFillAmount(fraction);
}

// The bar is hidden when nothing is required, and its fraction is then left as it was.
void RefreshMaterialBar(UI::UISelectableSlot* slot, int32_t owned, int32_t required) {
    UI::AtlasImage* image = slot ? Customize::SlotImage(*slot, 2) : nullptr;
    if (!image)
        return;
    image->Owner().SetActive(required >= 1);
    if (required >= 1)
        ShowFraction(*image, MaterialFraction(owned, required));
}

// The tween runs only while the material is sufficient. An item that requires nothing does not
// count as ready.
void PlayMaterialBarAnimation(UI::UISelectableSlot* slot, int32_t owned, int32_t required) {
    Engine::TweenAnimation* tween = nullptr;
    if (slot && slot->TryGetTween(0, tween))
        tween->Owner().SetActive(owned >= required && required > 0);
}

// Gives the bar a material of its own. It has to run before ShowFraction writes to the bar.
void InitializeMaterialBar(UI::UISelectableSlot* slot) {
    UI::AtlasImage* image = slot ? Customize::SlotImage(*slot, 2) : nullptr;
    if (image && image->CustomMaterial())
        image->SetCustomMaterial(image->CustomMaterial()->Clone());
}

} // namespace UIBattleItemUpgradeSlotExtension

void UIItemUpgradeParameter::Describe(Engine::Schema& schema) {
    schema("ParameterName", _parameterName)("CurrentParameter", _currentParameter)("UpgradeParameter",
                                                                                   _upgradeParameter)("Arrow", _arrow);
}

// The unit decides how the value is read. A negative unit makes the value a text id; otherwise the
// value is in hundredths, followed by the unit's text if there is one. So 150 with a unit whose
// text is s gives 1.5s.
std::string UIItemUpgradeParameter::ParameterText(int32_t value, int32_t unit) {
    if (unit < 0)
        return LocalizedOr(value, std::string());
    std::string unitText;
    if (UI::LocalizeUtility::TryGetLocalize(unit, unitText))
        return Hundredths(value) + unitText;
    return Hundredths(value);
}

// A name id without a text keeps the name shown before.
void UIItemUpgradeParameter::UpdateParameterName(int32_t nameID) {
    std::string text;
    if (_parameterName && UI::LocalizeUtility::TryGetLocalize(nameID, text))
        _parameterName->SetValue(text);
}

// Shows the current value and, if it differs, the next one with the arrow. Equal values hide both,
// which is how UpdateInfo shows an item without a next level. Only the values are compared, not
// the units.
void UIItemUpgradeParameter::UpdateParameterValue(int32_t current, int32_t currentUnit, int32_t next,
                                                  int32_t nextUnit) {
    const auto write = [](Engine::Text& text, int32_t value, int32_t unit) {
        // A text id without a text leaves the label as it is, where ParameterText would have
        // returned an empty string.
        if (unit < 0) {
            std::string localized;
            if (UI::LocalizeUtility::TryGetLocalize(value, localized))
                text.SetValue(localized);
            return;
        }
        text.SetValue(ParameterText(value, unit));
    };
    if (_currentParameter)
        write(*_currentParameter, current, currentUnit);
    const bool changes = current != next;
    if (_upgradeParameter) {
        if (changes)
            write(*_upgradeParameter, next, nextUnit);
        _upgradeParameter->Owner().SetActive(changes);
    }
    if (_arrow)
        _arrow->SetActive(changes);
}

void UIItemUpgradeParameter::SetActive(bool value) {
    Owner().SetActive(value);
}

// PlayAnimation prepares the numbers but calls neither SetLevelParameter nor StartParameterLerp.
// They are registered here as operations, so their keys must stay in step with whatever triggers
// them.
void UIItemUpgradeFinishPanel::Describe(Engine::Schema& schema) {
    schema("ObjsDisableOnStart", _objsDisableOnStart)("ObjsEnableOnStart", _objsEnableOnStart)("Icons", _icons)(
        "Name", _name)("TweenAnimation", _tweenAnimation)("Line", _line)("BlackBoard", _blackBoard)(
        "LevelTextAnimation", _levelTextAnimation)("ParameterNames", _parameterNames)("Parameters", _parameters)(
        "Color", _color)("Vfx", _vfx)("LerpTime", _lerpTime);
    schema.Operation("SetLevelParameter", this, &UIItemUpgradeFinishPanel::SetLevelParameter);
    schema.Operation("StartParameterLerp", this, &UIItemUpgradeFinishPanel::StartParameterLerp);
    schema.Operation("OnAnimationFinish", this, &UIItemUpgradeFinishPanel::OnAnimationFinish);
}

// Without decimals the fraction is cut off, not rounded: 12.9 reads 12 until the count reaches 13.
std::string UIItemUpgradeFinishPanel::CountText(double value, bool decimals) {
    if (decimals)
        return FormatText("{0: #.##}", value);
    return std::to_string(static_cast<int64_t>(std::trunc(value)));
}

// Shows the panel with the values from before the upgrade, queues the changed ones for CountUp and
// restarts the tweens last. Without level rows for both items it stops after the name and icons.
void UIItemUpgradeFinishPanel::PlayAnimation(int32_t beforeID, int32_t afterID) {
    Owner().SetActive(true);
    for (const auto& object : _objsEnableOnStart)
        if (object)
            object->SetActive(true);
    for (const auto& object : _objsDisableOnStart)
        if (object)
            object->SetActive(false);
    if (_vfx)
        _vfx->SetActive(true);
    const ScriptableItemData* before = Customize::FindBattleItem(beforeID);
    if (!before)
        return;
    if (_name)
        _name->SetValue(UI::LocalizeUtility::GetLocalize(before->EditorData.ItemNameID));
    for (const auto& icon : _icons)
        if (icon)
            Customize::ShowSprite(*icon, before->EditorData.IconName);
    const ScriptableItemData* after = Customize::FindBattleItem(afterID);
    const ZQ_BattleItemLevelDataAttrData* beforeRow = Customize::BattleItemLevel(before->EditorData.ParserID);
    const ZQ_BattleItemLevelDataAttrData* afterRow =
        after ? Customize::BattleItemLevel(after->EditorData.ParserID) : nullptr;
    if (!beforeRow || !afterRow)
        return;
    // Entry 0 in both lists belongs to the level and stays visible. The rest are hidden first,
    // because the previous item may have used more of them.
    for (size_t i = 1; i < _parameterNames.size(); ++i)
        if (_parameterNames[i])
            _parameterNames[i]->Owner().SetActive(false);
    for (size_t i = 1; i < _parameters.size(); ++i)
        if (_parameters[i])
            _parameters[i]->Owner().SetActive(false);
    // Clears whatever an earlier, interrupted run left over, so it is not counted again.
    _lerpQueue.clear();
    _current.reset();
    // Only the index and the end value of this unit are used: SetLevelParameter writes the new
    // level in one step, without counting.
    _levelUnit = LerpUnit{0, 0, afterRow->ItemLevel, 0};
    if (!_parameters.empty() && _parameters[0]) {
        _parameters[0]->SetTint(Engine::Color::White);
        // The level before the upgrade, derived from the new one: a new row of level 4 shows 3
        // until SetLevelParameter runs.
        _parameters[0]->SetValue(std::to_string(afterRow->ItemLevel - 1));
    }
    // One entry is reserved for the level, so only the others can take parameters. The test for an
    // empty list keeps the subtraction from wrapping around.
    const size_t count = _parameterNames.empty() ? 0 : std::min(afterRow->Param.size(), _parameterNames.size() - 1);
    for (size_t i = 0; i < count; ++i) {
        if (Engine::Text* name = _parameterNames[i + 1].Get()) {
            name->Owner().SetActive(true);
            if (i < afterRow->ParamName.size())
                name->SetValue(UI::LocalizeUtility::GetLocalize(afterRow->ParamName[i]));
        }
        // A parameter the old level did not have starts from 0.
        const int32_t from = i < beforeRow->Param.size() ? beforeRow->Param[i] : 0;
        const int32_t to = afterRow->Param[i];
        const int32_t unit = i < beforeRow->ParamUnit.size() ? beforeRow->ParamUnit[i] : 0;
        if (i + 1 >= _parameters.size() || !_parameters[i + 1])
            continue;
        Engine::Text& text = *_parameters[i + 1];
        text.SetTint(Engine::Color::White);
        // Only values that change are counted. With 1200 to 1500 and 300 to 300, the first is
        // queued and the second stands as written below.
        if (from != to)
            _lerpQueue.push_back(LerpUnit{static_cast<int32_t>(i + 1), from, to, unit});
        text.Owner().SetActive(true);
        text.SetValue(UIItemUpgradeParameter::ParameterText(from, unit));
    }
    // Cleared before the tweens restart, so that a tap during the new run is not taken as closing
    // a finished one.
    _isForceEnd = false;
    _isAnimationFinish = false;
    for (const auto& tween : _tweenAnimation)
        if (tween)
            tween->Restart();
}

// The cast turns a negative index into a huge one, so this single comparison rejects both ends of
// the range.
void UIItemUpgradeFinishPanel::SetLevelParameter() {
    if (static_cast<size_t>(_levelUnit.Index) >= _parameters.size() || !_parameters[_levelUnit.Index])
        return;
    Engine::Text& text = *_parameters[_levelUnit.Index];
    text.SetTint(_color);
    text.SetValue(std::to_string(_levelUnit.EndValue));
}

// A routine still running is stopped first; two at once would take units from the same queue.
void UIItemUpgradeFinishPanel::StartParameterLerp() {
    _routine.Stop();
    _routine = StartRoutine(CountUp());
}

// Makes a unit the current one and resets the timer, so each value gets the full _lerpTime.
void UIItemUpgradeFinishPanel::Take(LerpUnit unit) {
    _current = unit;
    _timer = 0;
    _unitText.clear();
    // Ids below 1 mean no unit. When the lookup fails the text is cleared again, so nothing it may
    // have written appears behind the number.
    if (unit.UnitLocalID >= 1)
        UI::LocalizeUtility::TryGetLocalize(unit.UnitLocalID, _unitText) || (_unitText.clear(), false);
    // Decimals are used for the whole count if either end has a fraction: 1200 to 1500 counts in
    // whole numbers, 1250 to 1500 with decimals.
    _decimals = unit.StartValue % 100 != 0 || unit.EndValue % 100 != 0;
    if (static_cast<size_t>(unit.Index) < _parameters.size() && _parameters[unit.Index]) {
        _parameters[unit.Index]->Owner().SetActive(true);
        _parameters[unit.Index]->SetTint(_color);
    }
}

// Writes the value at a progress from 0 to 1. From 1000 to 2000 at 0.25 the value is 1250
// hundredths, or 12.5, and without decimals it reads 12.
void UIItemUpgradeFinishPanel::ShowAt(float progress) {
    if (!_current || static_cast<size_t>(_current->Index) >= _parameters.size() || !_parameters[_current->Index])
        return;
    const double value =
        (_current->StartValue + (_current->EndValue - _current->StartValue) * static_cast<double>(progress)) / 100.0;
    _parameters[_current->Index]->SetValue(CountText(value, _decimals) + _unitText);
}

// Counts the queued values one after the other, a step per frame. The finished flag is set only
// after the last one, and from then on a single tap closes the panel.
Engine::Routine UIItemUpgradeFinishPanel::CountUp() {
    if (_lerpQueue.empty())
        co_return;
    Take(_lerpQueue.front());
    _lerpQueue.pop_front();
    while (_current) {
        // A skip is noticed on the next pass: the current value and all that are still queued jump
        // to their ends in the same frame. The finished flag has been set by OnCanelAreaClick by
        // then.
        if (_isForceEnd) {
            ShowAt(1);
            while (!_lerpQueue.empty()) {
                Take(_lerpQueue.front());
                _lerpQueue.pop_front();
                ShowAt(1);
            }
            _current.reset();
            co_return;
        }
        ShowAt(std::clamp(_timer / _lerpTime, 0.0f, 1.0f));
        if (_timer >= _lerpTime) {
            co_yield Engine::Wait::NextFrame();
            // Writes the end value once more after a frame's wait, before moving on to the next
            // unit.
            ShowAt(1);
            if (_lerpQueue.empty()) {
                _isAnimationFinish = true;
                _current.reset();
                co_return;
            }
            Take(_lerpQueue.front());
            _lerpQueue.pop_front();
            co_yield Engine::Wait::NextFrame();
            continue;
        }
        // Capping the timer makes it land exactly on _lerpTime, so the last step shows the end
        // value and the test above is met on the next pass.
        _timer = std::min(_timer + Engine::Time::Delta(), _lerpTime);
        co_yield Engine::Wait::NextFrame();
    }
}

// Stops the count before hiding the panel. OnFinishPanelClose is not raised, unlike when a tap
// closes the panel.
void UIItemUpgradeFinishPanel::CloseAll() {
    _routine.Stop();
    Owner().SetActive(false);
}

// Detects a double tap from the time between taps. After a pair the stored time becomes -1, so a
// third quick tap starts anew: taps at 1.0, 1.3 and 1.5 seconds are passed on as 1, 2 and 1.
void UIItemUpgradeFinishPanel::OnPointerClick(const Engine::PointerEvent&) {
    const float now = Engine::Time::Now();
    const bool twice = _lastClickTime >= 0 && now - _lastClickTime <= kSwallowDoubleTapSeconds;
    _lastClickTime = twice ? -1.0f : now;
    OnCanelAreaClick(twice ? 2 : 1);
}

// Once the animation is finished any tap closes the panel. Before that a single tap is ignored and
// a double tap skips to the end, so one more tap is then needed to close it.
void UIItemUpgradeFinishPanel::OnCanelAreaClick(int32_t clickCount) {
    if (_isAnimationFinish) {
        OnFinishPanelClose();
        Owner().SetActive(false);
        return;
    }
    if (clickCount < 2)
        return;
    for (const auto& tween : _tweenAnimation)
        if (tween)
            tween->Complete();
    for (const auto& tween : {_line, _blackBoard, _levelTextAnimation})
        if (tween)
            tween->Complete();
    if (_vfx)
        _vfx->SetActive(false);
    // CountUp reads this when it next runs. It stays set until PlayAnimation clears it, so a count
    // started after the skip jumps to its end values as well.
    _isForceEnd = true;
    _isAnimationFinish = true;
}

void UIItemUpgradePanel::Describe(Engine::Schema& schema) {
    schema("ItemName", _itemName)("Description", _description)("Icon", _icon)("LevelParameter", _levelParameter)(
        "Parameters", _parameters)("Table", _table)("Animation", _animation)("FinishPanel", _finishPanel)(
        "UpgradeBtn", _upgradeBtn)("UpgradeBtnText", _upgradeBtnText)("MaterialCount", _materialCount)(
        "MaterialBar", _materialBar)("Gold", _gold)("PopupInfoTitle", _popupInfoTitle)("UpgradeMaximumMsgKey",
                                                                                       _upgradeMaximumMsgKey)(
        "UpgradeMaterialNotEnoughMsgKey", _upgradeMaterialNotEnoughMsgKey)("LevelLocalID", _levelLocalID)("NoneUnit",
                                                                                                          _noneUnit);
    schema.Operation("OpenUI", this, &UIItemUpgradePanel::OpenUI);
    schema.Operation("OnUpgradeButtonClick", this, &UIItemUpgradePanel::OnUpgradeButtonClick);
}

// Removing the listener before adding it keeps a single subscription. The bar gets its own copy of
// the material because ShowFraction writes to it.
void UIItemUpgradePanel::Awake() {
    if (_finishPanel) {
        _finishPanel->OnFinishPanelClose.Remove(this, &UIItemUpgradePanel::OnUpgradeFinish);
        _finishPanel->OnFinishPanelClose.Add(this, &UIItemUpgradePanel::OnUpgradeFinish);
    }
    if (_materialBar && _materialBar->CustomMaterial())
        _materialBar->SetCustomMaterial(_materialBar->CustomMaterial()->Clone());
    if (_upgradeBtn)
        _upgradeBtn->OnClick.Add(this, &UIItemUpgradePanel::OnUpgradeButtonClick);
}

void UIItemUpgradePanel::OnDestroyed() {
    if (_finishPanel)
        _finishPanel->OnFinishPanelClose.Remove(this, &UIItemUpgradePanel::OnUpgradeFinish);
    if (_upgradeBtn)
        _upgradeBtn->OnClick.Remove(this, &UIItemUpgradePanel::OnUpgradeButtonClick);
}

// Shows the panel and replays its opening animation. The contents come from UpdateInfo.
void UIItemUpgradePanel::OpenUI() {
    Owner().SetActive(true);
    if (_animation)
        _animation->Restart();
}

void UIItemUpgradePanel::HideParameters() {
    for (const auto& parameter : _parameters)
        if (parameter)
            parameter->SetActive(false);
}

// Levels are multiplied by 100 because the values are read in hundredths: level 3 is passed as 300
// and shown as 3. This needs a _noneUnit that is not negative, since a negative one would make 300
// a text id.
void UIItemUpgradePanel::SetLevelParameter(int32_t current, int32_t next) {
    if (!_levelParameter)
        return;
    _levelParameter->UpdateParameterName(_levelLocalID);
    _levelParameter->UpdateParameterValue(current * 100, _noneUnit, next * 100, _noneUnit);
}

// Fills the panel for an item, with the next level beside it if there is one. Both ids start out
// equal, so every early return leaves the panel in the state in which the button reports the
// maximum level.
void UIItemUpgradePanel::UpdateInfo(int32_t itemID) {
    _currentLevelItemID = _nextLevelItemID = itemID;
    if (!_table) {
        FuncError("Level Table not been assigned.");
        return;
    }
    int32_t currentLevel = 1;
    int32_t nextItem = -1;
    const ScriptableItemData* current = Customize::FindBattleItem(itemID);
    const ZQ_BattleItemLevelDataAttrData* row =
        current ? Customize::BattleItemLevel(current->EditorData.ParserID) : nullptr;
    // Reached by an item at its top level and by one that is in no group. The level comes from the
    // position in the table, as there may be no row to read it from.
    if (!_table->TryGetNextLevelData(itemID, currentLevel, nextItem)) {
        SetLevelParameter(currentLevel, currentLevel);
        HideParameters();
        if (!row)
            return;
        if (_upgradeBtnText)
            _upgradeBtnText->SetValue(UI::LocalizeUtility::GetLocalize(89917302));
        UpdateItemInfo(itemID);
        for (size_t i = 0; i < row->ParamName.size() && i < _parameters.size(); ++i) {
            if (!_parameters[i])
                continue;
            _parameters[i]->SetActive(true);
            _parameters[i]->UpdateParameterName(row->ParamName[i]);
            const int32_t value = i < row->Param.size() ? row->Param[i] : 0;
            const int32_t unit = i < row->ParamUnit.size() ? row->ParamUnit[i] : 0;
            // The same value on both sides hides the arrow and the next value.
            _parameters[i]->UpdateParameterValue(value, unit, value, unit);
        }
        return;
    }
    const ScriptableItemData* next = Customize::FindBattleItem(nextItem);
    const ZQ_BattleItemLevelDataAttrData* nextRow =
        next ? Customize::BattleItemLevel(next->EditorData.ParserID) : nullptr;
    if (!row || !nextRow)
        return;
    // Set only now that both rows are known, since from here on the button will send a request.
    _nextLevelItemID = nextItem;
    UpdateItemInfo(itemID);
    SetLevelParameter(row->ItemLevel, nextRow->ItemLevel);
    HideParameters();
    if (_upgradeBtnText)
        _upgradeBtnText->SetValue(UI::LocalizeUtility::GetLocalize(89917006));
    for (size_t i = 0; i < row->ParamName.size() && i < _parameters.size(); ++i) {
        if (!_parameters[i])
            continue;
        _parameters[i]->UpdateParameterName(row->ParamName[i]);
        // The lists of a row may differ in length; an entry that is absent reads as 0.
        const auto at = [](const std::vector<int32_t>& list, size_t index) {
            return index < list.size() ? list[index] : 0;
        };
        _parameters[i]->UpdateParameterValue(at(row->Param, i), at(row->ParamUnit, i), at(nextRow->Param, i),
                                             at(nextRow->ParamUnit, i));
        _parameters[i]->SetActive(true);
    }
}

// Shows what does not depend on the next level, then passes on to UpdateMaterial for the cost. An
// item without game data leaves everything as it was.
void UIItemUpgradePanel::UpdateItemInfo(int32_t itemID) {
    const ScriptableItemData* item = Customize::FindBattleItem(itemID);
    if (!item)
        return;
    if (_itemName)
        _itemName->SetValue(UI::LocalizeUtility::GetLocalize(item->EditorData.ItemNameID));
    if (_icon)
        Customize::ShowSprite(*_icon, item->EditorData.IconName);
    if (_description)
        _description->SetValue(UI::LocalizeUtility::GetLocalize(item->EditorData.ItemDescriptionID));
    UpdateMaterial(item->EditorData.ParserID);
}

// Shows the cost of the upgrade. In UpgradeItem and UpgradeAmount, entry 0 is the material and
// entry 1 is what is counted from the wallet.
void UIItemUpgradePanel::UpdateMaterial(int32_t parserID) {
    const ZQ_BattleItemLevelDataAttrData* row = Customize::BattleItemLevel(parserID);
    if (!row)
        return;
    const auto at = [](const std::vector<int32_t>& list, size_t index) {
        return index < list.size() ? list[index] : 0;
    };
    const BattleItemSystem* items = BattleItemSystem::Existing().Get();
    // Without a running battle item system the owned amount counts as 0.
    const int32_t owned = items ? items->GetMaterialCount(at(row->UpgradeItem, 0)) : 0;
    const int32_t required = at(row->UpgradeAmount, 0);
    // The bar's parent is switched, not the bar alone, so the surroundings of the bar are hidden
    // with it.
    Engine::SceneObject* barParent = _materialBar ? _materialBar->Owner().Parent() : nullptr;
    if (required < 1) {
        if (_materialCount)
            _materialCount->Owner().SetActive(false);
        if (barParent)
            barParent->SetActive(false);
    } else {
        if (_materialCount) {
            _materialCount->Owner().SetActive(true);
            _materialCount->SetValue(FormatText("{0}/{1}", owned, required));
        }
        if (barParent)
            barParent->SetActive(true);
        if (_materialBar)
            UIBattleItemUpgradeSlotExtension::ShowFraction(
                *_materialBar, UIBattleItemUpgradeSlotExtension::MaterialFraction(owned, required));
        // Owning exactly the required amount is enough: 5 of 5 enables the button, 4 of 5 disables
        // it.
        if (_upgradeBtn)
            _upgradeBtn->SetInteractable(owned >= required);
    }
    const int32_t coins = Customize::WalletCount(at(row->UpgradeItem, 1));
    const int32_t price = at(row->UpgradeAmount, 1);
    // With 500 coins and a price of 200 this reads 500/200; without a price it shows just 500.
    if (_gold)
        _gold->SetValue(price < 1 ? FormatText("{0}", coins) : FormatText("{0}/{1}", coins, price));
}

// Sends the upgrade request, or explains that the item is at its maximum when the two ids are
// equal. Nothing on the panel changes here; that waits for the result.
void UIItemUpgradePanel::OnUpgradeButtonClick() {
    if (_currentLevelItemID == _nextLevelItemID) {
        ShowSinglePopup(_popupInfoTitle, UI::LocalizeUtility::GetLocalize(_upgradeMaximumMsgKey));
        return;
    }
    const ScriptableItemData* item = Customize::FindBattleItem(_currentLevelItemID);
    const ZQ_BattleItemLevelDataAttrData* row = item ? Customize::BattleItemLevel(item->EditorData.ParserID) : nullptr;
    BattleItemSystem* items = BattleItemSystem::Existing().Get();
    if (!row || !items)
        return;
    // The request carries BattleItemID from the level row, not the item id the panel works with.
    items->SendUpgradeRequest(row->BattleItemID, Delegate<BattleItemResult>(this, [this](BattleItemResult result) {
                                  OnItemUpgradeCallback(static_cast<int32_t>(result));
                              }));
}

// Turns the result into a message or the finish animation. The two expected refusals have their
// own texts, any other failure shows the name of its enum value, and success leaves the message
// empty so no popup opens.
void UIItemUpgradePanel::OnItemUpgradeCallback(int32_t code) {
    const auto result = static_cast<BattleItemResult>(code);
    std::string message;
    if (result == BattleItemResult::UpgradeMaximum)
        message = UI::LocalizeUtility::GetLocalize(_upgradeMaximumMsgKey);
    else if (result == BattleItemResult::UpgradeMaterialNotEnough)
        message = UI::LocalizeUtility::GetLocalize(_upgradeMaterialNotEnoughMsgKey);
    else if (result != BattleItemResult::Success)
        message = FormatText("[Magic]{0}", EnumToString(result));
    if (result == BattleItemResult::Success) {
        // The animation gets the pair of ids before OnItemUpgrade is raised, because a listener
        // that calls UpdateInfo would replace both of them.
        if (_finishPanel)
            _finishPanel->PlayAnimation(_currentLevelItemID, _nextLevelItemID);
        OnItemUpgrade(_currentLevelItemID, _nextLevelItemID);
    }
    if (!message.empty())
        ShowSinglePopup(_popupInfoTitle, message);
}

} // namespace Dravik::ZQ
