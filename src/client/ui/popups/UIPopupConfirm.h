#pragma once

#include "client/flow/ui/UISeams.h"
#include "client/ui/popups/MessageKind.h"
#include "client/ui/scenes/UIScene.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ::UI {

// The confirm popup's interface is the one the client frame asks for.
using ZQ::IUIPopupConfirm;
using ZQ::PopConfirmType;

/// The message popup of the scene "UI_PopupMessage": one line that fades out by itself.
class IUIPopupMessage {
public:
    virtual ~IUIPopupMessage() = default;
    virtual void SetMessage(const std::string& content, MessageKind kind = MessageKind::Notice) = 0;
    /// Takes back a text that still waits its turn, as news made it untrue; one shown already stays.
    virtual void Withdraw(const std::string& content) { static_cast<void>(content); }
};

/// A title, a text and one or two buttons. A press runs its actions and unloads the popup. A second request while it
/// shows replaces the texts and adds its actions to the first request's.
class UIPopupConfirm : public UIScene, public IUIPopupConfirm {
public:
    static constexpr std::string_view SceneNameConst = "UI_PopupConfirm";

    void SetType(PopConfirmType type) override;
    PopConfirmType Type() const { return _type; }
    void SetInfo(const std::string& title, const std::string& content) override;
    void EditButtonName(const std::string& firstButtonName, const std::string& secondButtonName) override;
    /// What the popup says: its title and its content.
    std::pair<std::string, std::string> Info() const;
    void RegistConfirmEvent(const Delegate<>& action) override { _onConfirm.Add(action); }
    void UnRegistConfirmEvent(const Delegate<>& action) override { _onConfirm.Remove(action); }
    void RegistCancelEvent(const Delegate<>& action) override { _onCancel.Add(action); }
    void UnRegistCancelEvent(const Delegate<>& action) override { _onCancel.Remove(action); }

    void ConfirmButtonClick();
    void CancelButtonClick();

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    /// False when the popup is already on its way out, so that a late press answers nothing.
    bool BeginClosing() { return !std::exchange(_isClosing, true); }

private:
    void ShowLayout();

    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _content;
    Engine::Ref<Engine::SceneObject> _generalSingleButton;
    Engine::Ref<Engine::Text> _generalSingleButtonText;
    Engine::Ref<Engine::SceneObject> _generalDoubleButton;
    Engine::Ref<Engine::Text> _generalDoubleFirstButtonText;
    Engine::Ref<Engine::Text> _generalDoubleSecondButtonText;
    PopConfirmType _type = PopConfirmType::GeneralDoubleBtn;
    Event<> _onConfirm;
    Event<> _onCancel;
    bool _isClosing = false;
};

/// The confirm popup that also closes itself after a countdown, for invitations that expire.
class UIPopupConfirmWithTimer final : public UIPopupConfirm {
public:
    /// Shows the seconds left, and unloads the popup, without running its actions, when they are up.
    void StartCloseCountdown(int32_t time);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Routine Countdown(int32_t time);

    Engine::Ref<Engine::Text> _countdown;
    Engine::RoutineHandle _uninviteCountdown;
};

/// One line that stays for a while and fades out.
class UIPopupMessage final : public UIScene, public IUIPopupMessage {
public:
    static constexpr std::string_view SceneNameConst = "UI_PopupMessage";

    /// Loads the popup when it is not showing. A text given while another shows waits its turn, and each stays its
    /// whole time; the same text as the one before it is shown once. A few wait at most: past that the oldest waiting
    /// gives way to the news.
    static void Show(const std::string& msg, MessageKind kind = MessageKind::Notice);
    /// Takes a text that waits back, when the popup is loaded.
    static void WithdrawWaiting(const std::string& msg);
    /// A screen whose own panels the messages would cover names the free place where they show instead, and which
    /// gives them their size. The place named last of those still there and shown holds them; with none, they keep
    /// their own place.
    static void PlaceOver(Engine::SceneObject* area);
    /// A screen that closes but stays loaded, and so still shown, gives its place back.
    static void LeavePlace(Engine::SceneObject* area);

    void SetMessage(const std::string& content, MessageKind kind = MessageKind::Notice) override;
    void Withdraw(const std::string& content) override;

    void Describe(Engine::Schema& schema) override;

    /// Texts that wait while one shows.
    static constexpr size_t kMaxWaiting = 3;

private:
    using Shown = std::pair<std::string, MessageKind>;

    void OnEnabled() override;
    Engine::Routine FadeTimer();
    void Place();
    void Present(const Shown& message);

    static inline std::vector<Engine::Ref<Engine::SceneObject>> s_areas;
    Engine::Ref<Engine::Text> _message;
    Engine::Ref<Engine::SceneObject> _messageObj;
    /// The icon of each kind, by the kind's order; the one of the kind shown is on.
    Engine::Ref<Engine::SceneObject> _noticeIcon;
    Engine::Ref<Engine::SceneObject> _successIcon;
    Engine::Ref<Engine::SceneObject> _refusalIcon;
    /// How long a text stays, in seconds.
    float _fadeTime = 2;
    float _shownFor = 0;
    std::optional<Shown> _shown;
    std::deque<Shown> _waiting;
};

} // namespace Dravik::ZQ::UI
