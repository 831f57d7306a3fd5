#pragma once

#include "engine/core/Component.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Dravik::ZQ::UI {

/// A button of the kit, as code sees it.
class IUIButton {
public:
    virtual ~IUIButton() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsAutoRecover() const = 0;
    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual Event<>& OnClickCallBack() = 0;
    virtual void SetAutoRecoverTime(float second) = 0;
};

/// What the kit's components share.
class IUIComponent {
public:
    virtual ~IUIComponent() = default;
    virtual void SetParent(Engine::SceneObject* parent) = 0;
    virtual void DestroySelf(bool isImmediate) = 0;
    virtual void SetActive(bool flag) = 0;
};

/// What opens and closes.
class IUIBase {
public:
    virtual ~IUIBase() = default;
    virtual void OpenUI() = 0;
    virtual void CloseUI() = 0;
};

/// Buttons by id.
class IUIButtonGroup {
public:
    virtual ~IUIButtonGroup() = default;
    virtual void AddButton(int32_t btnID, IUIButton* btn) = 0;
    virtual bool RemoveButton(int32_t btnID) = 0;
    virtual bool RemoveButton(int32_t btnID, IUIButton*& ret) = 0;
    virtual bool IsGroupButton(int32_t btnID) const = 0;
    virtual IUIButton* GetButton(int32_t btnID) const = 0;
};

/// Button groups by id, and buttons moved between them.
class IUIButtonGroupController {
public:
    virtual ~IUIButtonGroupController() = default;
    virtual void AddUIButtonGroup(int32_t groupID, IUIButtonGroup* btnGroup) = 0;
    virtual bool RemoveUIButtonGroup(int32_t groupID) = 0;
    virtual bool RemoveUIButtonGroup(int32_t groupID, IUIButtonGroup*& ret) = 0;
    virtual IUIButtonGroup* GetUIButtonGroup(int32_t groupID) const = 0;
    virtual IUIButton* GetButton(int32_t btnID) const = 0;
    virtual bool ChangeBtnGroup(int32_t btnID, int32_t newGroupID) = 0;
};

/// Wraps the engine's button on its object: a click event for code, and an optional cooldown after each click.
class UIButton : public Engine::Component, public IUIButton {
public:
    bool IsVisible() const override { return Owner().IsActive(); }
    void SetVisible(bool visible) override { Owner().SetActive(visible); }
    bool IsAutoRecover() const override { return _isAutoRecover; }
    bool IsInteractable() const override;
    void SetInteractable(bool interactable) override;
    Event<>& OnClickCallBack() override { return _onClickCallBack; }
    /// 0 or less ends a cooldown at once and turns cooldowns off.
    void SetAutoRecoverTime(float second) override;
    /// Null, with an error in the log, when the object has none.
    Engine::Button* EngineButton();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;

private:
    void Update() override;
    void OnClick();

    Event<> _onClickCallBack;
    Engine::Ref<Engine::Button> _engineButton;
    bool _isAutoRecover = false;
    float _autoRecoverTime = 5;
    float _autoRecoverTimeLeft = 0;
};

/// A button that a group can hold.
class UIGroupButton : public UIButton, public IUIComponent {
public:
    /// Keeps the world position.
    void SetParent(Engine::SceneObject* parent) override;
    void DestroySelf(bool isImmediate) override;
    void SetActive(bool flag) override { Owner().SetActive(flag); }
};

class UIGroupButtonWithName final : public UIGroupButton {
public:
    void SetName(const std::string& name);
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<Engine::Text> _buttonName;
};

/// Buttons by id; a button that is a component moves under the group.
class UIButtonGroup final : public Engine::Component, public IUIButtonGroup {
public:
    void AddButton(int32_t btnID, IUIButton* btn) override;
    bool RemoveButton(int32_t btnID, IUIButton*& ret) override;
    bool RemoveButton(int32_t btnID) override;
    bool IsGroupButton(int32_t btnID) const override { return _groupButtonList.contains(btnID); }
    /// Null, with an error in the log, for an id it does not hold.
    IUIButton* GetButton(int32_t btnID) const override;

private:
    /// A button that is a component is held weakly: once destroyed it reads as none.
    struct Held {
        IUIButton* Button = nullptr;
        Engine::Ref<Engine::Component> Lifetime;
        bool IsComponent = false;

        IUIButton* Get() const { return IsComponent && !Lifetime ? nullptr : Button; }
    };

    std::map<int32_t, Held> _groupButtonList;
};

/// Button groups by id, in the order they were added.
class UIButtonGroupController final : public Engine::Component, public IUIButtonGroupController, public IUIBase {
public:
    void AddUIButtonGroup(int32_t groupID, IUIButtonGroup* btnGroup) override;
    bool RemoveUIButtonGroup(int32_t groupID, IUIButtonGroup*& ret) override;
    bool RemoveUIButtonGroup(int32_t groupID) override;
    IUIButtonGroup* GetUIButtonGroup(int32_t groupID) const override;
    /// From the first group that holds the id; null when none does.
    IUIButton* GetButton(int32_t btnID) const override;
    bool ChangeBtnGroup(int32_t btnID, int32_t newGroupID) override;
    /// The controller itself neither opens nor closes anything.
    void OpenUI() override {}
    void CloseUI() override {}

private:
    /// A group that is a component is held weakly, as the groups hold their buttons.
    struct HeldGroup {
        int32_t ID = 0;
        IUIButtonGroup* Group = nullptr;
        Engine::Ref<Engine::Component> Lifetime;
        bool IsComponent = false;

        IUIButtonGroup* Get() const { return IsComponent && !Lifetime ? nullptr : Group; }
    };

    std::vector<HeldGroup> _groupID2Group;
};

} // namespace Dravik::ZQ::UI
