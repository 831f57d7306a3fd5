#include "client/meta/broadcast/BroadcastSystem.h"

#include "client/flow/ui/UISeams.h"
#include "client/meta/FeaturePeers.h"
#include "client/meta/broadcast/BroadcastAgent.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "net/records/BroadcastRecords.h"

namespace Dravik::ZQ {
namespace {

/// "Your account was in use in another game. That game has been signed out."
constexpr int32_t kTookOverMessageKey = 89921017;

} // namespace

BroadcastSystem::BroadcastSystem() = default;

void BroadcastSystem::Awake() {
    SceneSingleton::Awake();
    if (const auto peers = FeaturePeers::Current()) {
        _agent = std::make_unique<BroadcastAgent>(peers->Global);
        _agent->OnBroadcastMessageNotifyAction.Add(this, &BroadcastSystem::OnBroadcastMessageNotify);
    }
}

BroadcastSystem::~BroadcastSystem() = default;

void BroadcastSystem::OnDestroyed() {
    if (_agent) {
        _agent->OnBroadcastMessageNotifyAction.Remove(this, &BroadcastSystem::OnBroadcastMessageNotify);
        _agent->Dispose();
        _agent.reset();
    }
    SceneSingleton::OnDestroyed();
}

void BroadcastSystem::OnBroadcastMessageNotify(const Net::Broadcast::BroadcastMessageNotify& notify) {
    // The word that this sign-in signed the account out of another game is the game's own line, which fades by
    // itself, and no announcement that waits for its player.
    if (notify.Type == static_cast<int32_t>(Net::Broadcast::BroadcastType::TookOver)) {
        LoadUISceneHelper::GetUISceneInstance<UI::IUIPopupMessage>(
            std::string(UI::UIPopupMessage::SceneNameConst),
            [text = LocalizeUtility::GetLocalize(kTookOverMessageKey)](UI::IUIPopupMessage* popup) {
                if (popup)
                    popup->SetMessage(text);
            });
        return;
    }
    if (!BroadcastMessageEvent.IsEmpty())
        BroadcastMessageEvent(notify.Message, notify.BroadcastTime);
}

} // namespace Dravik::ZQ
