/*
 * Opens and closes the settings window and runs the two ways out of a battle. Start binds the
 * matching button straight to Exit and the battle button to AskToLeaveBattle, which reaches Exit
 * through a popup. Exit leaves the room, the match and the party in that order, then triggers the
 * end of the flow. Exit and OnDestroyed share Detach, so the handlers go at whichever comes first.
 */
#include "client/hud/UISystemSettingInBattle.h"

#include "client/flow/GameFlow.h"
#include "client/flow/ui/InputLock.h"
#include "client/hud/HudServices.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/party/MatchSystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"

#include <utility>

namespace Dravik::ZQ {
namespace {

constexpr int32_t kLeaveBattleKey = 10162030;
constexpr int32_t kLeaveBattleQuestionKey = 10162032;
constexpr int32_t kLeaveKey = 10162013;

} // namespace

void UISystemSettingInBattle::OpenUI() {
    if (_uiSystemSettingTemplate) {
        SceneObject& window = _uiSystemSettingTemplate->Owner();
        window.SetActive(true);
        if (auto* base = window.GetComponent<UI::UIBaseObject>())
            base->OpenUI();
    }
    // Follows the request, not the window: it is set even when there is no window to open.
    _isOpen = true;
}

void UISystemSettingInBattle::CloseUI() {
    if (_uiSystemSettingTemplate) {
        SceneObject& window = _uiSystemSettingTemplate->Owner();
        // A window with a UIBaseObject is left to its own CloseUI; only one without it is switched
        // off directly.
        if (auto* base = window.GetComponent<UI::UIBaseObject>())
            base->CloseUI();
        else
            window.SetActive(false);
    }
    _isOpen = false;
}

void UISystemSettingInBattle::OnGameStart() {
    if (_exitButtonInMatching)
        _exitButtonInMatching->Owner().SetActive(false);
    if (_exitButtonInBattle)
        _exitButtonInBattle->Owner().SetActive(true);
}

void UISystemSettingInBattle::Detach() {
    // The exchange empties the member as the handler is removed, so a second Detach finds nothing
    // to do.
    if (_exitButtonInMatching && _matchingHandler)
        _exitButtonInMatching->OnClick.Remove(std::exchange(_matchingHandler, {}));
    if (_exitButtonInBattle && _battleHandler)
        _exitButtonInBattle->OnClick.Remove(std::exchange(_battleHandler, {}));
}

void UISystemSettingInBattle::Exit() {
    // Comes first, so that a second click on either button cannot start the leaving again.
    Detach();
    // A training game goes on: there is no room or party to leave.
    if (TrainingUtility::IsTraining)
        return;
    ZQInputConstraint::Lock();
    HudServices::Get().SafeLeaveRoom();
    // There may be no match or party system; each is asked to leave only if it exists.
    if (const auto match = Match::MatchSystem::Existing())
        match->CancelMatch();
    if (const auto team = Team::TeamSystem::Existing())
        team->LeaveTeam();
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
}

void UISystemSettingInBattle::AskToLeaveBattle() {
    // A training game's exit does nothing, so it has nothing to ask.
    if (TrainingUtility::IsTraining)
        return Exit();
    // The popup arrives through a callback and its button is pressed later still. The scene may be
    // gone by then, so the callbacks hold a Ref they can test rather than a bare this.
    const Ref<UISystemSettingInBattle> self(this);
    UI::LoadUISceneHelper::GetUISceneInstance<UI::UIPopupConfirm>(
        std::string(UI::UIPopupConfirm::SceneNameConst), [self](UI::UIPopupConfirm* popup) {
            if (!popup || !self)
                return;
            popup->SetType(PopConfirmType::GeneralDoubleBtn);
            popup->SetInfo(UI::LocalizeUtility::GetLocalize(kLeaveBattleKey),
                           UI::LocalizeUtility::GetLocalize(kLeaveBattleQuestionKey));
            popup->EditButtonName(UI::LocalizeUtility::GetLocalize(kLeaveKey),
                                  UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmNBtnKey));
            // Tested again inside, because the scene can also go while the popup is open.
            popup->RegistConfirmEvent(Delegate<>([self] {
                if (self)
                    self->Exit();
            }));
        });
}

void UISystemSettingInBattle::Start() {
    if (_exitButtonInMatching)
        _matchingHandler = _exitButtonInMatching->OnClick.Add({this, &UISystemSettingInBattle::Exit});
    // Leaving a battle that has started ends the player's match and takes them out of the party: it asks first.
    if (_exitButtonInBattle)
        _battleHandler = _exitButtonInBattle->OnClick.Add({this, &UISystemSettingInBattle::AskToLeaveBattle});
    ShowExitAvailability();
}

void UISystemSettingInBattle::Update() {
    // Polled, so that a change of IsTraining after Start still reaches the buttons.
    ShowExitAvailability();
}

void UISystemSettingInBattle::ShowExitAvailability() {
    // A training game has no room or party to leave, and its exits do nothing: they say so rather than stay silent.
    const bool usable = !TrainingUtility::IsTraining;
    // Empty before the first call, so that call writes to the buttons whatever the value; later
    // frames write only on a change.
    if (_exitUsable == usable)
        return;
    _exitUsable = usable;
    // The hidden button is set too: OnGameStart shows it later without refreshing it, and the test
    // above would skip an unchanged value.
    for (Engine::Button* button : {_exitButtonInMatching.Get(), _exitButtonInBattle.Get()}) {
        if (button)
            button->SetInteractable(usable);
    }
}

void UISystemSettingInBattle::OnDestroyed() {
    // The handlers are bound to this object, so they must be off the buttons before it goes.
    Detach();
    UIScene::OnDestroyed();
}

void UISystemSettingInBattle::Describe(Schema& schema) {
    UIScene::Describe(schema);
    schema("ExitButtonInMatching", _exitButtonInMatching)("ExitButtonInBattle", _exitButtonInBattle)(
        "SystemSettingTemplate", _uiSystemSettingTemplate);
}

} // namespace Dravik::ZQ
