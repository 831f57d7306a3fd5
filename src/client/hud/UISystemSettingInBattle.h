#pragma once

#include "client/host/ClientNames.h"
#include "client/ui/scenes/UIScene.h"
#include "foundation/events/Event.h"

#include <optional>
#include <string_view>

namespace Dravik::Engine {
class Button;
}

namespace Dravik::ZQ {

class UISystemSettingTemplate;

/// The UI scene "UI_SystemSettingInBattle": the settings window of a battle and its two ways out, one shown while the
/// battle still waits for its players and one once it has started. Leaving a training game does nothing but take the
/// action off both buttons; leaving an online one leaves the room, the match request and the party and returns to the
/// lobby, once the player has said so in a window of its own when the battle has started.
class UISystemSettingInBattle final : public UI::UIScene {
public:
    static constexpr std::string_view SceneName = "UI_SystemSettingInBattle";

    UISystemSettingTemplate* SystemSettingTemplate() const { return _uiSystemSettingTemplate.Get(); }
    bool IsOpen() const { return _isOpen; }

    void OpenUI();
    void CloseUI();
    /// The battle has started: only the button that leaves the battle remains.
    void OnGameStart();
    void Exit();
    /// The exit of a started battle: a window asks whether to leave before Exit.
    void AskToLeaveBattle();

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void Detach();
    void ShowExitAvailability();

    Ref<Engine::Button> _exitButtonInMatching;
    Ref<Engine::Button> _exitButtonInBattle;
    Ref<UISystemSettingTemplate> _uiSystemSettingTemplate;
    Event<>::Handler _matchingHandler;
    Event<>::Handler _battleHandler;
    bool _isOpen = false;
    /// What the exit buttons last showed.
    std::optional<bool> _exitUsable;
};

} // namespace Dravik::ZQ
