#pragma once

#include "client/battlescreen/HudKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <string>

namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

/// The overlays of the end of a life and of a battle: waiting for a teammate's help (another picture while the rescue
/// charges), team wiped, team won and team lost. A later overlay takes the place of an earlier one, never the reverse.
class GameOverUI final : public Component {
public:
    static constexpr auto ResurrectStartKey = HudKeys::ResurrectStartKey;
    static constexpr auto ResurrectEndKey = HudKeys::ResurrectEndKey;

    static void ResurrectStart();
    static void ResurrectEnd();

    void ShowWaitForHelp();
    void ShowReceivingHelp();
    void ResetReceivingHelp();
    void HideWaitForHelp();
    void ShowTeamWiped();
    /// The end screen that follows the wipe takes its place.
    void HideTeamWiped() { Hide(_teamWipedObj); }
    void ShowTeamWin();
    void ShowTeamLose();
    /// The win and lose banners stand under the clock and the scores while those show, and rise to the screen's top
    /// edge, over the end camera's name plates, while the battle's HUD is away.
    void SetBattleHudShown(bool shown);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    SceneObject* WaitObject() const;
    static bool IsActive(const Ref<SceneObject>& object);
    static void Hide(const Ref<SceneObject>& object);

    Ref<UI::AtlasImage> _waitForHelpObj;
    std::string _receivingHelpSpriteID;
    Ref<SceneObject> _teamWipedObj;
    Ref<SceneObject> _winObj;
    Ref<SceneObject> _loseObj;
    float _bannerRiseWithoutHud = 0;
    bool _bannersRisen = false;
    bool _isListening = false;

    Subscription _resetReceivingHelpSubscription;
    Subscription _showReceivingHelpSubscription;
};

} // namespace Dravik::ZQ
