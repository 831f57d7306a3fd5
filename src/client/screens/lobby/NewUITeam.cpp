/*
 * Ties the party room's screen to NewTeamSystem: a valid open sends the create request, the ready
 * button sends a status update and the close event sends the leave request.
 */
#include "client/screens/lobby/NewUITeam.h"

#include "client/meta/party/NewTeamSystem.h"
#include "client/screens/lobby/UITeam.h"
#include "engine/assets/Schema.h"
#include "engine/ui/controls/Button.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void NewUITeam::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("ReadyBtn", _readyBtn);
}

void NewUITeam::Awake() {
    UIZQBaseScene::Awake();
    CloseUIEvent.Add(this, &NewUITeam::Leave);
    if (_readyBtn)
        _readyBtn->OnClick.Add(this, &NewUITeam::Ready);
}

void NewUITeam::OnDestroyed() {
    CloseUIEvent.Remove(this, &NewUITeam::Leave);
    if (_readyBtn)
        _readyBtn->OnClick.Remove(this, &NewUITeam::Ready);
    UIZQBaseScene::OnDestroyed();
}

void NewUITeam::OpenUI(const std::any& openData) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The test stands
    // before SendCreate, so refused data asks for no party.
    if (!std::any_cast<UITeamData>(&openData)) {
        FuncError("invalid type open data");
        return;
    }
    NewTeamSystem::Instance()->SendCreate();
    UIZQBaseScene::OpenUI(openData);
}

void NewUITeam::Leave() {
    NewTeamSystem::Instance()->SendLeave();
}

void NewUITeam::Ready() {
    NewTeamSystem::Instance()->SendUpdateStatus();
}

} // namespace Dravik::ZQ
