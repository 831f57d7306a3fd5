/*
 * Lets a lobby button start the tutorial. Start hooks the click to OnStartTutorial, which stores
 * the tutorial's settings where others read them and then triggers the game flow. Target finds the
 * button for both hooking and unhooking.
 */
#include "client/screens/lobby/TutorialPresetBtn.h"

#include "client/flow/GameFlow.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/session/BattleManager.h"
#include "client/session/TrainingData.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "foundation/messaging/DataExchangeCenter.h"

namespace Dravik::ZQ {

void TutorialPresetBtn::Describe(Schema& schema) {
    schema("_tutorialData", _tutorialData)("_target", _target);
}

Engine::Button* TutorialPresetBtn::Target() {
    // The found button is kept, so OnDestroyed unhooks the same one that Start hooked.
    if (!_target)
        _target = Owner().GetComponent<Engine::Button>();
    return _target.Get();
}

void TutorialPresetBtn::Start() {
    if (Engine::Button* button = Target())
        button->OnClick.Add(this, &TutorialPresetBtn::OnStartTutorial);
}

void TutorialPresetBtn::OnDestroyed() {
    if (Engine::Button* button = Target())
        button->OnClick.Remove(this, &TutorialPresetBtn::OnStartTutorial);
}

void TutorialPresetBtn::OnStartTutorial() {
    TrainingUtility::IsTutorial = true;
    // The settings are stored before the trigger below, so they are in place when the flow moves
    // on. Without tutorial data the earlier values stay and the flow still gets its trigger.
    if (_tutorialData) {
        ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
        lobby.TutorialPresetID = _tutorialData->PresetID;
        lobby.TutorialCharacterID = _tutorialData->CharacterID;
        DataExchangeCenter::SetData<std::vector<int32_t>>(BattleManager::PlayerItemDataKey, _tutorialData->ItemIDs);
    }
    if (AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
}

} // namespace Dravik::ZQ
