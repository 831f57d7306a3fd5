#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Dravik::Engine {
class Button;
class Text;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

/// The tutorial's dialogue line (the speaker's name and a line that types itself out) and its help cards.
class TutorialDailog final : public Component {
public:
    void SetTextAndPlay(int32_t nameLocalizeID, int32_t dailogLocalizeID);
    /// Puts the coach's line away, as when the battle is won and the line no longer holds.
    void HideDailog();
    /// The callback runs once, when the player closes the card.
    void ShowTutorialCard(const std::string& spriteName, std::function<void()> callback);
    /// The close button's action.
    void CloseTutorialCard();
    bool IsCardShown() const;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;

    Ref<SceneObject> _tutorialDailogObject;
    Ref<Engine::Text> _speakerNameText;
    Ref<Engine::Text> _dailogText;
    Ref<SceneObject> _startingTween;
    Ref<SceneObject> _dailogTween;
    Ref<SceneObject> _tutorialCardObject;
    Ref<UI::AtlasImage> _tutorialCardImage;
    Ref<SceneObject> _tutorialCardTween;
    Ref<Engine::Button> _tutorialCardCloseButton;
    std::function<void()> _tutorialCardCloseCallback;
    Event<>::Handler _closeHandler;
};

} // namespace Dravik::ZQ
