/*
 * Turns the engine button's clicks into an event for code, with an optional cooldown, and keeps
 * such buttons in groups by id. Start subscribes OnClick to the engine button; a click raises the
 * event and may then disable the button until Update has counted the cooldown down. Groups
 * reparent the buttons they take in, and a controller searches its groups in the order they were
 * added. Both containers hold pointers without owning what they point to.
 */
#include "client/ui/widgets/UIButton.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/logging/ShareLogger.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::ZQ::UI {

// The lookup is cached once it succeeds; until then each call searches again and logs another
// error.
Engine::Button* UIButton::EngineButton() {
    if (!_engineButton)
        _engineButton = Owner().GetComponent<Engine::Button>();
    if (!_engineButton)
        ShareLogger::Instance()->Error("[UIButton.EngineButton]Not found Button.");
    return _engineButton.Get();
}

bool UIButton::IsInteractable() const {
    const auto* button = Owner().GetComponent<Engine::Button>();
    return button && button->IsInteractable();
}

void UIButton::SetInteractable(bool interactable) {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        button->SetInteractable(interactable);
}

// A positive time is only stored: OnClick copies it when a cooldown starts, so one already running
// keeps its remaining time.
void UIButton::SetAutoRecoverTime(float second) {
    if (second > 0) {
        _autoRecoverTime = second;
        return;
    }
    _autoRecoverTime = 0;
    SetInteractable(true);
}

void UIButton::Start() {
    if (Engine::Button* button = EngineButton())
        button->OnClick.Add(this, &UIButton::OnClick);
}

void UIButton::OnClick() {
    _onClickCallBack();
    if (!_isAutoRecover)
        return;
    _autoRecoverTimeLeft = _autoRecoverTime;
    SetInteractable(false);
}

// With 0.5 seconds left and frames of 0.2, the rest goes 0.3, 0.1, -0.1, and the third frame
// enables the button. Later frames leave at the first test, so code may disable it again
// undisturbed.
void UIButton::Update() {
    if (_autoRecoverTimeLeft <= 0)
        return;
    _autoRecoverTimeLeft -= Engine::Time::Delta();
    if (_autoRecoverTimeLeft <= 0)
        SetInteractable(true);
}

void UIButton::Describe(Engine::Schema& schema) {
    schema("IsAutoRecover", _isAutoRecover)("AutoRecoverTime", _autoRecoverTime);
}

void UIGroupButton::SetParent(Engine::SceneObject* parent) {
    Owner().SetParent(parent, Engine::Keep::WorldPose);
}

void UIGroupButton::DestroySelf(bool isImmediate) {
    if (isImmediate)
        Owner().DestroyNow();
    else
        Owner().Destroy();
}

void UIGroupButtonWithName::SetName(const std::string& name) {
    if (_buttonName)
        _buttonName->SetValue(name);
}

void UIGroupButtonWithName::Describe(Engine::Schema& schema) {
    UIGroupButton::Describe(schema);
    schema("ButtonName", _buttonName);
}

void UIButtonGroup::AddButton(int32_t btnID, IUIButton* btn) {
    if (_groupButtonList.contains(btnID)) {
        ShareLogger::Instance()->Error(fmt::format("[UIButtonGroup.AddButton]Duplicate btnID. btnID: {0}", btnID));
        return;
    }
    // Finds out whether the button's lifetime can be watched. One that is no component is held by
    // its bare pointer, so it must outlive its place in the group.
    auto* lifetime = dynamic_cast<Engine::Component*>(btn);
    _groupButtonList.emplace(btnID, Held{btn, Engine::Ref<Engine::Component>(lifetime), lifetime != nullptr});
    if (auto* component = dynamic_cast<IUIComponent*>(btn))
        component->SetParent(&Owner());
}

// True means the id was held, not that ret is set: a button destroyed meanwhile is removed too,
// and ret stays null.
bool UIButtonGroup::RemoveButton(int32_t btnID, IUIButton*& ret) {
    ret = nullptr;
    const auto found = _groupButtonList.find(btnID);
    if (found == _groupButtonList.end())
        return false;
    ret = found->second.Get();
    _groupButtonList.erase(found);
    if (auto* component = dynamic_cast<IUIComponent*>(ret))
        component->SetParent(nullptr);
    return true;
}

bool UIButtonGroup::RemoveButton(int32_t btnID) {
    IUIButton* ignored = nullptr;
    return RemoveButton(btnID, ignored);
}

IUIButton* UIButtonGroup::GetButton(int32_t btnID) const {
    const auto found = _groupButtonList.find(btnID);
    if (found != _groupButtonList.end())
        return found->second.Get();
    ShareLogger::Instance()->Error(fmt::format("[UIButtonGroup.GetButton]IUIButton not found. btnID: {0}", btnID));
    return nullptr;
}

void UIButtonGroupController::AddUIButtonGroup(int32_t groupID, IUIButtonGroup* btnGroup) {
    if (std::ranges::any_of(_groupID2Group, [groupID](const HeldGroup& entry) { return entry.ID == groupID; })) {
        ShareLogger::Instance()->Error(
            fmt::format("[UIButtonGroupController.AddUIButtonGroup]Duplicate GroupID. groupID: {0}", groupID));
        return;
    }
    auto* lifetime = dynamic_cast<Engine::Component*>(btnGroup);
    _groupID2Group.push_back({groupID, btnGroup, Engine::Ref<Engine::Component>(lifetime), lifetime != nullptr});
}

bool UIButtonGroupController::RemoveUIButtonGroup(int32_t groupID, IUIButtonGroup*& ret) {
    ret = nullptr;
    const auto found = std::ranges::find(_groupID2Group, groupID, &HeldGroup::ID);
    if (found == _groupID2Group.end())
        return false;
    ret = found->Get();
    _groupID2Group.erase(found);
    return true;
}

bool UIButtonGroupController::RemoveUIButtonGroup(int32_t groupID) {
    IUIButtonGroup* ignored = nullptr;
    return RemoveUIButtonGroup(groupID, ignored);
}

IUIButtonGroup* UIButtonGroupController::GetUIButtonGroup(int32_t groupID) const {
    for (const HeldGroup& entry : _groupID2Group) {
        if (entry.ID == groupID)
            return entry.Get();
    }
    ShareLogger::Instance()->Error(
        fmt::format("[UIButtonGroupController.GetUIButtonGroup]Key not found. groupID: {0}", groupID));
    return nullptr;
}

// IsGroupButton is asked first because the group's GetButton logs an error for an unknown id. The
// first group that holds the id ends the search, even if its button is destroyed and reads as
// null.
IUIButton* UIButtonGroupController::GetButton(int32_t btnID) const {
    for (const HeldGroup& entry : _groupID2Group) {
        IUIButtonGroup* group = entry.Get();
        if (group && group->IsGroupButton(btnID))
            return group->GetButton(btnID);
    }
    return nullptr;
}

bool UIButtonGroupController::ChangeBtnGroup(int32_t btnID, int32_t newGroupID) {
    // Looked up before anything is removed, so an unknown group id leaves the button where it is.
    IUIButtonGroup* target = GetUIButtonGroup(newGroupID);
    if (!target)
        return false;
    for (const HeldGroup& entry : _groupID2Group) {
        IUIButtonGroup* group = entry.Get();
        if (!group || !group->IsGroupButton(btnID))
            continue;
        IUIButton* button = nullptr;
        // Removal must come before adding: RemoveButton clears the parent, and in the other order
        // that would undo the parent the target has just set.
        group->RemoveButton(btnID, button);
        target->AddButton(btnID, button);
        return true;
    }
    return false;
}

} // namespace Dravik::ZQ::UI
