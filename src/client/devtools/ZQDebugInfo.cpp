/*
 * Holds the debug display switch and room text, and polls two keys to flip the switch or open the
 * log viewer. Overlays subscribe to the switch's event in Start and read the state back through
 * IsOn.
 */
#include "client/devtools/ZQDebugInfo.h"

#include "client/flow/GameFlow.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Devices.h"
#include "engine/ui/gui/LogViewer.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

void ZQDebugInfo::SetShowDeubgInfo(bool value) {
    // Set before the event is raised, because handlers read the new state through IsOn. The event
    // is raised even when the value is unchanged.
    _showDeubgInfo = value;
    OnShowDeubgInfoChange();
}

void ZQDebugInfo::SetBattleRoomID(int64_t roomID) {
    // Pads to at least three digits: 7 becomes "007", 1234 stays "1234".
    _battleRoomID = roomID < 0 ? std::string(DefaultRoomID) : fmt::format("{:03}", roomID);
}

void ZQDebugInfo::OpenRepoter() {
    Engine::SceneObject* reporter = GameFlow::Reporter();
    auto* viewer = reporter ? reporter->GetComponent<Engine::LogViewer>() : nullptr;
    if (viewer && !viewer->IsShown())
        viewer->Show();
}

void ZQDebugInfo::Update() {
    const auto& keyboard = Engine::Devices::Get().Keyboard();
    if (keyboard.WasPressed(Engine::Key::F4))
        SetShowDeubgInfo(!_showDeubgInfo);
    if (keyboard.WasPressed(Engine::Key::F3))
        OpenRepoter();
}

bool UIDebugShower::IsOn() {
    const auto info = ZQDebugInfo::Instance();
    return info && info->ShowDeubgInfo();
}

void UIDebugShower::Start() {
    if (const auto info = ZQDebugInfo::Instance()) {
        info->OnShowDeubgInfoChange.Add(this, &UIDebugShower::OnShowDeubgInfoChangeHandler);
        _isSubscribed = true;
    }
}

void UIDebugShower::OnDestroyed() {
    // An overlay destroyed before its Start never subscribed, so it has nothing to remove.
    if (const auto info = ZQDebugInfo::Existing(); info && _isSubscribed)
        info->OnShowDeubgInfoChange.Remove(this, &UIDebugShower::OnShowDeubgInfoChangeHandler);
}

void UIDebugShowObject::Start() {
    UIDebugShower::Start();
    // The event reports only later changes, so the current state is applied here once.
    OnShowDeubgInfoChangeHandler();
}

void UIDebugShowObject::OnShowDeubgInfoChangeHandler() {
    // The subscription ends at destruction, not deactivation, so a hidden object still hears the
    // switch and can return.
    Owner().SetActive(IsOn());
}

} // namespace Dravik::ZQ
