/*
 * Switches the overlays for a downed player and for the battle's outcome. Their precedence is kept
 * in no separate state: each show method reads the active flags of the overlays that outrank it
 * and hides those it replaces. The rescue's start and end arrive as broadcasts, which swap the
 * waiting picture between Start and OnDestroyed.
 */
#include "client/hud/GameOverUI.h"

#include "client/ui/widgets/AtlasImage.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

// Static, so the code that runs a rescue needs no reference to the overlay.
void GameOverUI::ResurrectStart() {
    MessageManager::Broadcast(ResurrectStartKey);
}

void GameOverUI::ResurrectEnd() {
    MessageManager::Broadcast(ResurrectEndKey);
}

SceneObject* GameOverUI::WaitObject() const {
    return _waitForHelpObj ? &_waitForHelpObj->Owner() : nullptr;
}

// An unset reference counts as inactive, so a missing overlay never blocks another.
bool GameOverUI::IsActive(const Ref<SceneObject>& object) {
    return object && object->IsActiveSelf();
}

void GameOverUI::Hide(const Ref<SceneObject>& object) {
    if (IsActive(object))
        object->SetActive(false);
}

void GameOverUI::ShowWaitForHelp() {
    if (!_waitForHelpObj || IsActive(_teamWipedObj) || IsActive(_winObj) || IsActive(_loseObj))
        return;
    // ShowReceivingHelp swaps the picture even while the overlay is hidden, so one left from an
    // earlier rescue is cleared before showing.
    _waitForHelpObj->SetOverrideSpriteName({});
    WaitObject()->SetActive(true);
}

void GameOverUI::ShowReceivingHelp() {
    if (_waitForHelpObj)
        _waitForHelpObj->SetOverrideSpriteName(_receivingHelpSpriteID);
}

void GameOverUI::ResetReceivingHelp() {
    if (_waitForHelpObj)
        _waitForHelpObj->SetOverrideSpriteName({});
}

void GameOverUI::HideWaitForHelp() {
    if (SceneObject* wait = WaitObject())
        wait->SetActive(false);
}

void GameOverUI::ShowTeamWiped() {
    if (!_teamWipedObj || IsActive(_winObj) || IsActive(_loseObj))
        return;
    HideWaitForHelp();
    _teamWipedObj->SetActive(true);
}

void GameOverUI::ShowTeamWin() {
    // Without a win banner nothing is hidden either, and the earlier overlay stays up.
    if (!_winObj)
        return;
    HideWaitForHelp();
    Hide(_teamWipedObj);
    _winObj->SetActive(true);
}

void GameOverUI::ShowTeamLose() {
    if (!_loseObj)
        return;
    HideWaitForHelp();
    Hide(_teamWipedObj);
    _loseObj->SetActive(true);
}

void GameOverUI::SetBattleHudShown(bool shown) {
    // The shift below is relative, so a repeated call must not apply it twice. With a rise of 40,
    // hiding the HUD adds 40 and showing it again subtracts 40, which restores the original
    // offset.
    if (_bannersRisen == !shown)
        return;
    _bannersRisen = !shown;
    const float rise = shown ? -_bannerRiseWithoutHud : _bannerRiseWithoutHud;
    // Both banners move whether or not they are active, so one shown later already stands in the
    // right place.
    for (const Ref<SceneObject>& banner : {_winObj, _loseObj}) {
        if (!banner)
            continue;
        auto& rect = Engine::UIRect::Of(*banner);
        rect.SetOffset(rect.Offset() + Engine::Vec2{0, rise});
    }
}

void GameOverUI::Start() {
    _showReceivingHelpSubscription.Listen(ResurrectStartKey, this, &GameOverUI::ShowReceivingHelp);
    _resetReceivingHelpSubscription.Listen(ResurrectEndKey, this, &GameOverUI::ResetReceivingHelp);
    _isListening = true;
}

void GameOverUI::OnDestroyed() {
    // Does nothing if Start never ran, or on a second call.
    if (!std::exchange(_isListening, false))
        return;
    _showReceivingHelpSubscription.Reset();
    _resetReceivingHelpSubscription.Reset();
}

void GameOverUI::Describe(Schema& schema) {
    schema("WaitForHelpObj", _waitForHelpObj)("ReceivingHelpSpriteID", _receivingHelpSpriteID)(
        "TeamWipedObj", _teamWipedObj)("WinObj", _winObj)("LoseObj", _loseObj)("BannerRiseWithoutHud",
                                                                               _bannerRiseWithoutHud);
}

} // namespace Dravik::ZQ
