/*
 * Drives two separate parts of the tutorial display: a spoken line and a help card. SetTextAndPlay
 * prepares the texts and then restarts the tweens that reveal them. ShowTutorialCard stores a
 * callback that CloseTutorialCard, also hooked to the close button in Awake, takes out and runs.
 */
#include "client/hud/TutorialDailog.h"

#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::ZQ {

void TutorialDailog::SetTextAndPlay(int32_t nameLocalizeID, int32_t dailogLocalizeID) {
    std::string text;
    if (_speakerNameText && UI::LocalizeUtility::TryGetLocalize(nameLocalizeID, text))
        _speakerNameText->SetValue(text);
    // The line starts from the text of id 0, the empty line, and types out the new one from there.
    if (_dailogText && UI::LocalizeUtility::TryGetLocalize(0, text))
        _dailogText->SetValue(text);
    if (_tutorialDailogObject && !_tutorialDailogObject->IsActiveSelf())
        _tutorialDailogObject->SetActive(true);
    // The new end text must be set before the restart below, or the tween would play towards the
    // previous line. Every tween with the id "in" on this object gets it.
    if (_dailogTween) {
        const std::string line = UI::LocalizeUtility::GetLocalize(dailogLocalizeID);
        for (Engine::TweenAnimation* tween : Engine::TweenAnimation::WithId(*_dailogTween, "in"))
            tween->SetEndText(line);
    }
    if (_startingTween)
        Engine::TweenAnimation::RestartOn(*_startingTween, "in");
    if (_dailogTween)
        Engine::TweenAnimation::RestartOn(*_dailogTween, "in");
}

void TutorialDailog::HideDailog() {
    if (_tutorialDailogObject)
        _tutorialDailogObject->SetActive(false);
}

void TutorialDailog::ShowTutorialCard(const std::string& spriteName, std::function<void()> callback) {
    if (_tutorialCardObject)
        _tutorialCardObject->SetActive(true);
    if (_tutorialCardImage)
        _tutorialCardImage->SetOverrideSpriteName(spriteName);
    if (_tutorialCardTween)
        Engine::TweenAnimation::RestartOn(*_tutorialCardTween, "Open");
    // Replaces any callback still waiting from an earlier card, which then never runs.
    _tutorialCardCloseCallback = std::move(callback);
}

void TutorialDailog::CloseTutorialCard() {
    // The member is emptied before the call, so a second close, even one made from inside the
    // callback, finds nothing to run. An empty callback is skipped.
    if (auto callback = std::exchange(_tutorialCardCloseCallback, {}))
        callback();
    if (_tutorialCardObject)
        _tutorialCardObject->SetActive(false);
}

bool TutorialDailog::IsCardShown() const {
    return _tutorialCardObject && _tutorialCardObject->IsActiveSelf();
}

void TutorialDailog::Awake() {
    // The handler is kept because OnDestroyed needs it to remove exactly this listener; without a
    // button it is never set.
    if (_tutorialCardCloseButton)
        _closeHandler = _tutorialCardCloseButton->OnClick.Add({this, &TutorialDailog::CloseTutorialCard});
}

void TutorialDailog::OnDestroyed() {
    if (_tutorialCardCloseButton && _closeHandler)
        _tutorialCardCloseButton->OnClick.Remove(_closeHandler);
}

void TutorialDailog::Describe(Schema& schema) {
    schema("TutorialDailogObject", _tutorialDailogObject)("SpeakerNameText", _speakerNameText)(
        "DailogText", _dailogText)("StartingTween", _startingTween)("DailogTween", _dailogTween)(
        "TutorialCardObject", _tutorialCardObject)("TutorialCardImage", _tutorialCardImage)(
        "TutorialCardTween", _tutorialCardTween)("TutorialCardCloseButton", _tutorialCardCloseButton);
}

} // namespace Dravik::ZQ
