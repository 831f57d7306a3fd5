/*
 * Makes the lobby's classes known to the engine and its screens known to the UI stack. The first
 * function adds flow states, the loading step, screens and widgets to the type registry. The
 * second gives the stack the screens alone, each with the scene it lives in.
 */
#include "client/screens/lobby/LobbyScreensModule.h"

#include "client/screens/lobby/FriendPanel.h"
#include "client/screens/lobby/LobbyMapLoadHelper.h"
#include "client/screens/lobby/LobbyStateEvent.h"
#include "client/screens/lobby/NewUITeam.h"
#include "client/screens/lobby/TutorialPresetBtn.h"
#include "client/screens/lobby/UICharacterSelect.h"
#include "client/screens/lobby/UIFriendPlayerList.h"
#include "client/screens/lobby/UIFriendStatusConfig.h"
#include "client/screens/lobby/UILobby.h"
#include "client/screens/lobby/UIPageTitleInfo.h"
#include "client/screens/lobby/UIStageSelect.h"
#include "client/screens/lobby/UITeam.h"
#include "client/screens/lobby/UITrainingPath.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterLobbyScreens(Engine::TypeRegistry& types) {
    // The sign-in's state is added here too, next to the lobby's own state and its loading step.
    types.Add<LobbyStateEvent, LoginStateEvent, LobbyMapLoadHelper>();
    types.Add<UILobby, LobbyTopGroup, LobbyPartyMemberStatus, UITeam, UITeammateInfo, UIPageTitleInfo,
              UIPageTitleValueInfo, TutorialPresetBtn>();
    types.Add<UIStageSelect, UIStageSelectToggle, UICharacterSelect, UICharacterSelectButton>();
    types.Add<FriendPanel, FriendPanelUnit, FriendOptionPanel, UIFriendStatusConfig, UIFriendPlayerList, UIFriendPlayer,
              NewUITeam, UITrainingPath, UITrainingPathItemCard>();
}

// Rows, cards and toggles are left out here because they are parts of a screen, not something the
// stack opens. A new screen needs an entry in both functions, a new widget only one in the first.
void RegisterLobbyScreensWithStack(UI::StackableUISystem& stack) {
    stack.Register<UILobby>("UI_Lobby", 99);
    stack.Register<UITeam>("UI_Team", 99);
    stack.Register<UIStageSelect>("UI_StageSelect", 99);
    stack.Register<UICharacterSelect>("UI_CharacterSelect", 99);
    stack.Register<NewUITeam>("UI_NewTeam", 99);
    stack.Register<UITrainingPath>("UI_TrainingPath", 99);
}

} // namespace Dravik::ZQ
