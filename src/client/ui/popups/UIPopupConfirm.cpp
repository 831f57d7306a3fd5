/*
 * Drives a confirm dialog, closed by a press or by an optional countdown, and a one-line message
 * that leaves after its time. The dialog's presses and countdown share one closing flag, so the
 * first to take it settles the outcome. Messages come in through the static Show, which loads the
 * scene if needed and passes the text to SetMessage. The first text is presented directly and
 * later ones queue until FadeTimer, started when the popup is enabled, presents them in order and
 * at last unloads the scene.
 */
#include "client/ui/popups/UIPopupConfirm.h"

#include "client/ui/scenes/LoadUISceneHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/Alignment.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::ZQ::UI {

void UIPopupConfirm::Awake() {
    // Announces the root, which runs the waiting requests' callbacks before it returns. A type
    // they set is already in place when the layout is applied below.
    UIScene::Awake();
    ShowLayout();
}

void UIPopupConfirm::SetType(PopConfirmType type) {
    _type = type;
    ShowLayout();
}

void UIPopupConfirm::ShowLayout() {
    // Both buttons are set on each call, so changing the type also hides the former layout.
    if (_generalSingleButton)
        _generalSingleButton->SetActive(_type == PopConfirmType::GeneralSingleBtn);
    if (_generalDoubleButton)
        _generalDoubleButton->SetActive(_type == PopConfirmType::GeneralDoubleBtn);
}

void UIPopupConfirm::SetInfo(const std::string& title, const std::string& content) {
    if (_title)
        _title->SetValue(title);
    if (_content)
        _content->SetValue(content);
}

std::pair<std::string, std::string> UIPopupConfirm::Info() const {
    return {_title ? _title->Value() : std::string(), _content ? _content->Value() : std::string()};
}

void UIPopupConfirm::EditButtonName(const std::string& firstButtonName, const std::string& secondButtonName) {
    // Fills the labels of both layouts whatever the type, so it may be called before or after
    // SetType. The single button takes the first name.
    if (_generalSingleButtonText)
        _generalSingleButtonText->SetValue(firstButtonName);
    if (_generalDoubleFirstButtonText)
        _generalDoubleFirstButtonText->SetValue(firstButtonName);
    if (_generalDoubleSecondButtonText)
        _generalDoubleSecondButtonText->SetValue(secondButtonName);
}

void UIPopupConfirm::ConfirmButtonClick() {
    // The unload takes a frame; a second press meanwhile must not run the actions again.
    if (!BeginClosing())
        return;
    _onConfirm();
    UnloadSceneAsync();
}

// After a confirm or a finished countdown the flag is already taken, and this press does nothing.
void UIPopupConfirm::CancelButtonClick() {
    if (!BeginClosing())
        return;
    _onCancel();
    UnloadSceneAsync();
}

void UIPopupConfirm::Describe(Engine::Schema& schema) {
    schema("Title", _title)("Content", _content)("GeneralSingleButton", _generalSingleButton)(
        "GeneralSingleButtonText", _generalSingleButtonText)("GeneralDoubleButton", _generalDoubleButton)(
        "GeneralDoubleFirstButtonText", _generalDoubleFirstButtonText)("GeneralDoubleSecondButtonText",
                                                                       _generalDoubleSecondButtonText);
    schema.Operation("ConfirmButtonClick", this, &UIPopupConfirm::ConfirmButtonClick);
    schema.Operation("CancelButtonClick", this, &UIPopupConfirm::CancelButtonClick);
}

void UIPopupConfirmWithTimer::StartCloseCountdown(int32_t time) {
    if (_countdown) {
        // Countdown hides this text when it ends, so a new start has to show it again.
        _countdown->Owner().SetActive(true);
        _countdown->SetValue(std::to_string(time));
    }
    // The earlier routine must go first: restarted from 30 to 60 seconds, it would otherwise still
    // close the popup after its own 30.
    _uninviteCountdown.Stop();
    _uninviteCountdown = StartRoutine(Countdown(time));
}

Engine::Routine UIPopupConfirmWithTimer::Countdown(int32_t time) {
    // A time of 3 shows 3, 2 and 1 for a second each. Zero or less skips the loop and closes
    // without waiting.
    for (int32_t left = time; left >= 1; --left) {
        if (_countdown)
            _countdown->SetValue(std::to_string(left));
        co_yield Engine::Wait::Seconds(1);
    }
    // An invitation that ran out can no longer be answered, not even by a press in the frame before it goes.
    BeginClosing();
    if (_countdown)
        _countdown->Owner().SetActive(false);
    UnloadSceneAsync();
}

void UIPopupConfirmWithTimer::Describe(Engine::Schema& schema) {
    UIPopupConfirm::Describe(schema);
    schema("Countdown", _countdown);
}

void UIPopupMessage::Show(const std::string& msg, MessageKind kind) {
    // The text is captured by value because the callback may run only after the scene has loaded,
    // when the caller's string may be gone. The popup is null when the load fails.
    LoadUISceneHelper::GetUISceneInstance<IUIPopupMessage>(std::string(SceneNameConst),
                                                           [msg, kind](IUIPopupMessage* popup) {
                                                               if (popup)
                                                                   popup->SetMessage(msg, kind);
                                                           });
}

void UIPopupMessage::WithdrawWaiting(const std::string& msg) {
    // Only a loaded popup has anything waiting.
    if (auto* popup = Engine::Scenes::FindComponent<UIPopupMessage>())
        popup->Withdraw(msg);
}

void UIPopupMessage::Withdraw(const std::string& content) {
    // Matches on the text alone, so every waiting copy goes, whatever its kind.
    std::erase_if(_waiting, [&](const Shown& waiting) { return waiting.first == content; });
}

void UIPopupMessage::SetMessage(const std::string& content, MessageKind kind) {
    // Text and kind are compared together below, so the same words with another kind count as a
    // new message.
    Shown message(content, kind);
    // Present fills this and nothing here empties it again, so only the first text skips the
    // queue.
    if (!_shown) {
        Present(message);
        return;
    }
    // Each text is read in its turn: the one shown keeps its time, and the news waits behind what waits already.
    if (message == (_waiting.empty() ? *_shown : _waiting.back()))
        return;
    // With B, C and D waiting, a new E pushes out B and leaves C, D and E.
    if (_waiting.size() == kMaxWaiting)
        _waiting.pop_front();
    _waiting.push_back(std::move(message));
}

void UIPopupMessage::Present(const Shown& message) {
    const auto& [content, kind] = message;
    _shown = message;
    if (_message)
        _message->SetValue(content);
    const auto show = [](const Engine::Ref<Engine::SceneObject>& icon, bool shown) {
        if (icon)
            icon->SetActive(shown);
    };
    show(_noticeIcon, kind == MessageKind::Notice);
    show(_successIcon, kind == MessageKind::Success);
    show(_refusalIcon, kind == MessageKind::Refusal);
    _shownFor = 0;
}

void UIPopupMessage::OnEnabled() {
    Place();
    StartRoutine(FadeTimer());
}

void UIPopupMessage::PlaceOver(Engine::SceneObject* area) {
    // Dropping an earlier entry before appending makes an area named again the newest: A, B and
    // then A gives B, A. Areas that no longer exist are dropped too, and null does only this
    // tidying.
    std::erase_if(s_areas,
                  [area](const Engine::Ref<Engine::SceneObject>& named) { return !named || named.Get() == area; });
    if (area)
        s_areas.emplace_back(area);
}

void UIPopupMessage::LeavePlace(Engine::SceneObject* area) {
    std::erase_if(s_areas,
                  [area](const Engine::Ref<Engine::SceneObject>& named) { return !named || named.Get() == area; });
}

void UIPopupMessage::Place() {
    Engine::SceneObject* area = nullptr;
    // Searches from the newest area back, skipping those gone or inactive. If none is left, the
    // message keeps the size and position it has.
    for (auto named = s_areas.rbegin(); named != s_areas.rend() && !area; ++named) {
        if (*named && (*named)->IsActive())
            area = named->Get();
    }
    if (!area || !_messageObj)
        return;
    Engine::UIRect::Of(Owner()).Arrange();
    Engine::UIRect& toast = Engine::UIRect::Of(*_messageObj);
    // The offset below is worked out from the area's centre, so the pivot must be the message's
    // centre as well.
    toast.SetPivot(Engine::Alignment::Center);
    // The place is the message's whole room: the screen's canvases share one reference size.
    toast.SetSize(Engine::UIRect::Of(*area).Size());
    toast.SetOffset(toast.OffsetAt(Engine::UIRect::Of(*area).ScreenArea().Center()));
}

Engine::Routine UIPopupMessage::FadeTimer() {
    constexpr float step = 0.05f;
    // The counter is a field so that Present can set it back for each new text. It adds up steps
    // rather than measuring time: a fade time of 2 takes about 40 waits of 0.05 seconds.
    for (_shownFor = 0;; _shownFor += step) {
        if (_shownFor >= _fadeTime) {
            // When another text waits, the fade is skipped and the next one replaces the current
            // one at once.
            if (_waiting.empty()) {
                if (_messageObj)
                    Engine::TweenAnimation::RestartOn(*_messageObj, "FadeOut");
                co_yield Engine::Wait::Seconds(0.1f);
            }
            if (_waiting.empty())
                break;
            // News that came as the message faded shows in full instead of going with the popup.
            if (_messageObj) {
                for (Engine::TweenAnimation* fade : Engine::TweenAnimation::WithId(*_messageObj, "FadeOut"))
                    fade->Rewind();
            }
            Present(_waiting.front());
            // Present reads the front entry by reference, so it may leave the queue only
            // afterwards.
            _waiting.pop_front();
        }
        co_yield Engine::Wait::Seconds(step);
        // A screen that opens meanwhile, as the party room does on a joined party, takes the message to its own free
        // place instead of leaving it over its buttons.
        Place();
    }
    UnloadSceneAsync();
}

void UIPopupMessage::Describe(Engine::Schema& schema) {
    schema("Message", _message)("MessageObj", _messageObj)("FadeTime", _fadeTime);
    schema("NoticeIcon", _noticeIcon)("SuccessIcon", _successIcon)("RefusalIcon", _refusalIcon);
}

} // namespace Dravik::ZQ::UI
