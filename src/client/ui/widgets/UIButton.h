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
    virtual void SetAutoRecover(bool autoRecover) = 0;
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

/// Wraps the engine's button on its object: a click event for code, and an optional cooldown after each click.
class UIButton : public Engine::Component, public IUIButton {
public:
    bool IsVisible() const override { return Owner().IsActive(); }
    void SetVisible(bool visible) override { Owner().SetActive(visible); }
    bool IsAutoRecover() const override { return _isAutoRecover; }
    void SetAutoRecover(bool autoRecover) override { _isAutoRecover = autoRecover; }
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
class UIButtonGroup final : public Engine::Component {
public:
    void AddButton(int32_t btnID, IUIButton* btn);
    bool RemoveButton(int32_t btnID, IUIButton*& ret);
    bool RemoveButton(int32_t btnID);
    bool IsGroupButton(int32_t btnID) const { return _groupButtonList.contains(btnID); }
    /// Null, with an error in the log, for an id it does not hold.
    IUIButton* GetButton(int32_t btnID) const;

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
class UIButtonGroupController final : public Engine::Component {
public:
    void AddUIButtonGroup(int32_t groupID, UIButtonGroup* btnGroup);
    bool RemoveUIButtonGroup(int32_t groupID, UIButtonGroup*& ret);
    bool RemoveUIButtonGroup(int32_t groupID);
    UIButtonGroup* GetUIButtonGroup(int32_t groupID) const;
    /// From the first group that holds the id; null when none does.
    IUIButton* GetButton(int32_t btnID) const;
    bool ChangeBtnGroup(int32_t btnID, int32_t newGroupID);
    void OpenUI() {}
    void CloseUI() {}

private:
    std::vector<std::pair<int32_t, Engine::Ref<UIButtonGroup>>> _groupID2Group;
};

} // namespace Dravik::ZQ::UI
