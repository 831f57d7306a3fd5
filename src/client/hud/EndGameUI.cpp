/*
 * Runs the end-of-battle screen: the result page with the team's cards, the spectator view and the
 * rank score page. InitializeEndGameInfo must run before ShowUI, which does nothing until then.
 * Two toggles choose between result and spectator view, while the score page covers both and
 * switches both toggles off. One rank button changes its role as things progress, from waiting for
 * the room's result to showing the score; if the result does not come in time, a popup leads back
 * to login.
 */
#include "client/hud/EndGameUI.h"

#include "client/flow/GameFlow.h"
#include "client/flow/ui/UISeams.h"
#include "client/host/SceneObjectExtension.h"
#include "client/hud/EndGamePlayerCard.h"
#include "client/hud/EndGameRankScoreUI.h"
#include "client/hud/HudServices.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/scenes/UIScene.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

namespace {

using ComponentBehaviourExtension::SetActive;

// Without a flow controller the trigger is dropped.
void FireFlowTrigger(AnimId id) {
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(id);
}

} // namespace

// The first call wins; later ones return before they touch the cards, the ranks or the cursor
// action.
void EndGameUI::InitializeEndGameInfo(const EndGameInfo& info, std::function<void()> switchCursorAction) {
    if (_initialized)
        return;
    SetActive(_winObj, info.IsWin);
    SetActive(_loseObj, !info.IsWin);

    // The local player's card comes first, the others fill the next free cards in order.
    const auto& scores = info.PersonalScores;
    // Holds the card that each score landed on, by the score's index, and null for a score without
    // a card. The MVP search and the tag below depend on it.
    std::vector<EndGamePlayerCard*> placed(scores.size(), nullptr);
    size_t nextCard = 1;
    _teamKills = 0;
    for (size_t i = 0; i < scores.size(); ++i) {
        // Card 0 is kept for the local player, wherever that score stands in the list. Scores in
        // the order mate, self, mate go to cards 1, 0 and 2.
        const size_t card = scores[i].IsSelf ? 0 : nextCard++;
        if (card >= _endGamePlayerCards.size() || !_endGamePlayerCards[card])
            continue;
        placed[i] = _endGamePlayerCards[card].Get();
        placed[i]->SetData(scores[i]);
        placed[i]->Owner().SetActive(true);
        // The team total is built from the members that got a card.
        _teamKills += scores[i].KillCount;
    }
    // The earliest of the highest kill counts, if anyone killed at all.
    int32_t mvp = -1;
    for (size_t i = 0; i < scores.size(); ++i) {
        // The strict comparison keeps the earlier of two equal counts: kills of 2, 5 and 5 make
        // index 1 the MVP. If nobody has a kill, `mvp` stays -1 and no tag is shown.
        if (placed[i] && scores[i].KillCount > 0 && (mvp < 0 || scores[i].KillCount > scores[mvp].KillCount))
            mvp = static_cast<int32_t>(i);
    }
    for (size_t card = 0; card < _endGamePlayerCards.size(); ++card) {
        EndGamePlayerCard* target = _endGamePlayerCards[card].Get();
        if (!target)
            continue;
        // Cards past the number of scores are hidden.
        if (card >= scores.size()) {
            target->Owner().SetActive(false);
            continue;
        }
        // The pose is stored after SetData has started the load. That works because PlayAnimation
        // resets the other trigger and runs again when the card is next enabled or its model
        // arrives.
        target->SetPose(info.IsWin);
        if (mvp >= 0 && placed[mvp] == target)
            target->SetMvpTag();
    }
    const size_t cards = std::min(scores.size(), _endGamePlayerCards.size());
    // The scale list is indexed by the number of cards in use less one, so three cards take entry
    // 2. With a count beyond the list the row keeps its scale.
    if (cards > 0 && cards <= _cardsScaleByCount.size() && _endGamePlayerCards[0]) {
        if (SceneObject* row = _endGamePlayerCards[0]->Owner().Parent()) {
            const float scale = _cardsScaleByCount[cards - 1];
            row->SetLocalScale({scale, scale, 1});
        }
    }
    _teamRank = info.TeamRank;
    if (_teamRankText) {
        // The format must be read before ShowTeamRank overwrites the label, because with a key of
        // 0 the label's own text is the format.
        _teamRankFormat = _teamRankFormatLocalizeKey != 0 ? UI::LocalizeUtility::GetLocalize(_teamRankFormatLocalizeKey)
                                                          : _teamRankText->Value();
    }
    _switchCursorAction = std::move(switchCursorAction);
    _initialized = true;
    // The room's result may have arrived before this call; ShowTeamRank then uses its rank at
    // once.
    ShowTeamRank();
    // The one line a player's log keeps of each battle.
    FuncInfo(fmt::format("The battle is over: {}, team rank {}, {} team kills", info.IsWin ? "won" : "lost",
                         _roomTeamRank.value_or(_teamRank), _teamKills));
}

// Fills the format with the team rank as {0} and the team kills as {1}, with the room's rank
// taking precedence over the local one. It is called both at initialization and when the room's
// result arrives, so the order of the two does not matter.
void EndGameUI::ShowTeamRank() {
    if (_teamRankText && _initialized)
        _teamRankText->SetValue(FormatText(_teamRankFormat, _roomTeamRank.value_or(_teamRank), _teamKills));
}

void EndGameUI::ShowUI(EndGameToggleType targetToggle, bool hideAgainButton) {
    if (!_initialized)
        return;
    MessageManager::Broadcast(MsgKeyOpened);
    // Done on the first showing: the toggle may have been on since before the screen was shown, so
    // the page is brought in line with it here.
    if (!_isShown) {
        _isShown = true;
        SetActive(_toggleBarObj, true);
        ResultScreenSwitch(_resultScreenToggle && _resultScreenToggle->IsOn());
    }
    // A score the player asked for stays in front until the player closes it.
    if (!IsShowingRankScore()) {
        if (targetToggle == EndGameToggleType::Spectator) {
            if (_spectatorModeToggle)
                _spectatorModeToggle->SetOn(true);
        } else if (_resultScreenToggle) {
            _resultScreenToggle->SetOn(true);
        }
    }
    if (_againBtn)
        _againBtn->Owner().SetActive(!hideAgainButton);
    // The cursor action runs even if no toggle changed, since opening the screen can itself change
    // what the cursor should do.
    RunSwitchCursorAction();
}

void EndGameUI::ResultScreenSwitch(bool value) {
    SetActive(_resultScreenObj, value);
    RunSwitchCursorAction();
}

void EndGameUI::RunSwitchCursorAction() {
    if (_switchCursorAction)
        _switchCursorAction();
}

// Switching on closes the score first. Switching off hides the result page, which is why the
// spectator handler can ignore its own switching off.
void EndGameUI::OnResultToggle(bool value) {
    if (value)
        CloseRankScore();
    ResultScreenSwitch(value);
}

void EndGameUI::OnSpectatorToggle(bool value) {
    if (!value)
        return;
    CloseRankScore();
    SetActive(_resultScreenObj, false);
    RunSwitchCursorAction();
}

void EndGameUI::DisableToggle() {
    // They stay in their group and show that they are out of the player's reach.
    if (_spectatorModeToggle)
        _spectatorModeToggle->SetInteractable(false);
    if (_resultScreenToggle)
        _resultScreenToggle->SetInteractable(false);
}

// A single input steps back from the score page if that is open, and otherwise flips between the
// result and the spectator view.
void EndGameUI::InputToggleSwitch() {
    if (IsShowingRankScore()) {
        CloseRankScore();
        return;
    }
    if (_resultScreenToggle && _resultScreenToggle->IsOn()) {
        if (_spectatorModeToggle)
            _spectatorModeToggle->SetOn(true);
    } else if (_resultScreenToggle) {
        _resultScreenToggle->SetOn(true);
    }
}

// The toggle can be on before the screen was ever shown, so its state alone is not enough.
bool EndGameUI::IsShowingResult() const {
    return _resultScreenToggle && _resultScreenToggle->IsOn() && _isShown;
}

bool EndGameUI::IsShowingRankScore() const {
    return _endGameRankScoreUI && _endGameRankScoreUI->Owner().IsActiveSelf();
}

bool EndGameUI::IsBarShown() const {
    return _toggleBarObj && _toggleBarObj->IsActive();
}

// Both toggle handlers call this, and it may itself switch a toggle on. The page is therefore
// deactivated before that, so that a nested call returns at the first check instead of going round
// again.
void EndGameUI::CloseRankScore() {
    if (!IsShowingRankScore())
        return;
    _endGameRankScoreUI->Owner().SetActive(false);
    // The score stood in for both pages; the result page comes back under it.
    const bool pageOn =
        (_resultScreenToggle && _resultScreenToggle->IsOn()) || (_spectatorModeToggle && _spectatorModeToggle->IsOn());
    // Closed by its button, the score leaves both toggles off and the result page is chosen.
    // Closed through a toggle, that toggle is on already and is left alone.
    if (!pageOn && _resultScreenToggle)
        _resultScreenToggle->SetOn(true);
    RunSwitchCursorAction();
}

// The exit button's handler is removed on the way out, so more clicks on that button do nothing.
// The exchange leaves the stored handler empty, which keeps OnDestroyed from removing it a second
// time.
void EndGameUI::LeaveGame() {
    if (_exitGameBtn && _exitHandler)
        _exitGameBtn->OnClick.Remove(std::exchange(_exitHandler, {}));
    FireFlowTrigger(GameFlow::IsFinished);
}

void EndGameUI::MatchAgain() {
    // Clearing the cards destroys their models and makes running loads stale before listeners of
    // the event act.
    for (const auto& card : _endGamePlayerCards) {
        if (card)
            card->Clear();
    }
    OnMatchAgainEvent();
}

// Puts the waiting mark in the button's place and starts the countdown that Update runs;
// RankResultNotifyEvent undoes both.
void EndGameUI::WaitForResultNotify() {
    SetActive(_rpBtnWaiting, true);
    if (_rpBtn)
        _rpBtn->Owner().SetActive(false);
    _startTimeOut = true;
}

// The result may come before or after the player presses the button. Either way the countdown
// stops, the button is back and its next press opens the score. The rank is kept even if the
// screen is not yet initialized.
void EndGameUI::RankResultNotifyEvent(const Net::RankScore::BattleResultNotifyData& notify) {
    if (_endGameRankScoreUI)
        _endGameRankScoreUI->SetData(notify);
    // The room's place of the team, which its own rank page shows too, is what the team rank says; a copy that had to
    // guess at the end may have placed it otherwise.
    if (_initialized && _roomTeamRank.value_or(_teamRank) != notify.Ranking)
        FuncInfo("The room placed the team {0}, the battle here {1}", notify.Ranking, _teamRank);
    _roomTeamRank = notify.Ranking;
    ShowTeamRank();
    _startTimeOut = false;
    if (_rpBtn)
        _rpBtn->Owner().SetActive(true);
    SetActive(_rpBtnWaiting, false);
    _rankButtonRole = RankButtonRole::ShowScore;
}

void EndGameUI::ProceedToShowScore() {
    if (_endGameRankScoreUI) {
        _endGameRankScoreUI->Owner().SetActive(true);
        // The opening tween is restarted so that it plays on later openings as well.
        Engine::TweenAnimation::RestartOn(_endGameRankScoreUI->Owner(), UI::UITweenExtensions::TweenOpenID);
        _endGameRankScoreUI->ShowScore();
        // The score is a page of its own: neither toggle is on while it shows, so either brings its page back.
        if (_resultScreenToggle)
            _resultScreenToggle->SetOn(false, Engine::Notify::No);
        // The toggles go off without notice, so OnResultToggle does not run and the result page
        // keeps its state beneath the score.
        if (_spectatorModeToggle)
            _spectatorModeToggle->SetOn(false, Engine::Notify::No);
        RunSwitchCursorAction();
    }
    // The room is left and the event raised the first time, whether or not there is a score page.
    // Later presses just open the page again.
    if (std::exchange(_scoreShown, true))
        return;
    HudServices::Get().SafeLeaveRoom();
    OnEndGamePrematurelyEvent();
}

// Start sets the first role: leaving in the tutorial, waiting in a normal battle, and no change in
// training. The arrival of the result moves it on to showing the score.
void EndGameUI::OnRankButton() {
    switch (_rankButtonRole) {
    case RankButtonRole::LeaveGame: LeaveGame(); break;
    case RankButtonRole::WaitForResult: WaitForResultNotify(); break;
    case RankButtonRole::ShowScore: ProceedToShowScore(); break;
    case RankButtonRole::None: break;
    }
}

void EndGameUI::Update() {
    if (!_startTimeOut)
        return;
    _timeOutTimer += Engine::Time::Delta();
    if (_timeOutTimer >= _timeOutTime)
        TimeOut();
}

void EndGameUI::TimeOut() {
    // Cleared first, as Update would otherwise open another popup on the next frame.
    _startTimeOut = false;
    const std::string title = UI::LocalizeUtility::GetLocalize(_errorMessageTitleLocalizeKey);
    const std::string message = UI::LocalizeUtility::GetLocalize(_waitResultTimeOutLocalizeKey);
    // The callback may run after this component is gone, so it captures copies of the two texts
    // and nothing of the object itself.
    UI::LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        "UI_PopupConfirm", [title, message](IUIPopupConfirm* popup) {
            if (!popup) {
                FuncError("There is no confirm popup to tell the player: " + message);
                // With no popup to close, the way back to login starts immediately.
                FireFlowTrigger(GameFlow::Relogin);
                return;
            }
            popup->SetType(PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(title, message);
            const std::string ok = UI::LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey);
            popup->EditButtonName(ok, ok);
            // Login is tied to the popup's destruction, so it follows however the popup is closed.
            if (auto* scene = dynamic_cast<UI::IUIScene*>(popup))
                scene->RigistOnDestroyEvent([] { FireFlowTrigger(GameFlow::Relogin); });
        });
}

void EndGameUI::Start() {
    SetActive(_winObj, false);
    SetActive(_loseObj, false);
    if (_exitGameBtn)
        _exitHandler = _exitGameBtn->OnClick.Add({this, &EndGameUI::LeaveGame});
    if (_againBtn)
        _againHandler = _againBtn->OnClick.Add({this, &EndGameUI::MatchAgain});
    if (_resultScreenToggle)
        _toggleHandler = _resultScreenToggle->OnValueChanged.Add({this, &EndGameUI::OnResultToggle});
    if (_spectatorModeToggle)
        _spectatorToggleHandler = _spectatorModeToggle->OnValueChanged.Add({this, &EndGameUI::OnSpectatorToggle});
    if (_rankScoreCloseBtn)
        _rankScoreCloseHandler = _rankScoreCloseBtn->OnClick.Add({this, &EndGameUI::CloseRankScore});
    // The tutorial is tested before training, so it gets the leave button even if both flags are
    // set. Plain training neither listens for a result nor gives the button a role.
    if (TrainingUtility::IsTutorial) {
        _rankButtonRole = RankButtonRole::LeaveGame;
        if (_rpBtn) {
            _rpBtn->Owner().SetActive(true);
            ShowLeaveCaption();
        }
    } else if (!TrainingUtility::IsTraining) {
        // The result event belongs to a shared service, so the flag records that there is a
        // handler to take off again.
        _resultHandler = HudServices::Get().OnGetBattleResultNotify.Add({this, &EndGameUI::RankResultNotifyEvent});
        _listensForResult = true;
        _rankButtonRole = RankButtonRole::WaitForResult;
        if (_rpBtn)
            _rpBtn->Owner().SetActive(true);
    }
    if (_rpBtn)
        _rankHandler = _rpBtn->OnClick.Add({this, &EndGameUI::OnRankButton});
    _isShown = false;
    _matchAgainMessageSubscription.Listen(MsgKeyMatchAgain, this, &EndGameUI::OnMatchAgainMessage);
    _isListening = true;
}

// Turns the rank button into the way out and hides the exit button, which would do the same.
// Without a text key or a caption both buttons stay as they are. The caller has checked that the
// rank button exists.
void EndGameUI::ShowLeaveCaption() {
    auto* caption = _rpBtn->Owner().FindInChildren<UI::LocalizationHelper>();
    if (_leaveCaptionLocalizeKey == 0 || !caption)
        return;
    caption->SetLocalizeKey(_leaveCaptionLocalizeKey);
    if (_exitGameBtn)
        _exitGameBtn->Owner().SetActive(false);
}

// The buttons and toggles may be gone already, and Start may have added no handler to some, so
// both are checked before a removal.
void EndGameUI::OnDestroyed() {
    if (_exitGameBtn && _exitHandler)
        _exitGameBtn->OnClick.Remove(_exitHandler);
    if (_againBtn && _againHandler)
        _againBtn->OnClick.Remove(_againHandler);
    if (_rpBtn && _rankHandler)
        _rpBtn->OnClick.Remove(_rankHandler);
    if (_resultScreenToggle && _toggleHandler)
        _resultScreenToggle->OnValueChanged.Remove(_toggleHandler);
    if (_spectatorModeToggle && _spectatorToggleHandler)
        _spectatorModeToggle->OnValueChanged.Remove(_spectatorToggleHandler);
    if (_rankScoreCloseBtn && _rankScoreCloseHandler)
        _rankScoreCloseBtn->OnClick.Remove(_rankScoreCloseHandler);
    // The service is not owned by this screen; a handler left there would call into a destroyed
    // object. The exchange makes a repeated call harmless.
    if (std::exchange(_listensForResult, false))
        HudServices::Get().OnGetBattleResultNotify.Remove(_resultHandler);
    if (std::exchange(_isListening, false))
        _matchAgainMessageSubscription.Reset();
}

void EndGameUI::Describe(Schema& schema) {
    schema("WinObj", _winObj)("LoseObj", _loseObj)("ResultScreenObj", _resultScreenObj)("ToggleBarObj", _toggleBarObj)(
        "ExitGameBtn", _exitGameBtn)("AgainBtn", _againBtn)("SpectatorModeToggle", _spectatorModeToggle)(
        "ResultScreenToggle", _resultScreenToggle)("EndGamePlayerCards", _endGamePlayerCards)(
        "EndGameRankScoreUI", _endGameRankScoreUI)("RpBtn", _rpBtn)("RpBtnWaiting", _rpBtnWaiting)(
        "RankScoreCloseBtn", _rankScoreCloseBtn)("LeaveCaptionLocalizeKey", _leaveCaptionLocalizeKey)(
        "CardsScaleByCount", _cardsScaleByCount)("TeamRankText", _teamRankText)(
        "TeamRankFormatLocalizeKey", _teamRankFormatLocalizeKey)("TimeOutTime", _timeOutTime)(
        "ErrorMessageTitleLocalizeKey", _errorMessageTitleLocalizeKey)("WaitResultTimeOutLocalizeKey",
                                                                       _waitResultTimeOutLocalizeKey);
}

} // namespace Dravik::ZQ
