#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <memory>

namespace Dravik::Engine {
class Button;
}

namespace Dravik::ZQ {

class TutorialData;

/// Starts the tutorial straight from the lobby: marks it, hands its preset, character and items to the lobby and the
/// local game, and moves the flow on. No party request is sent.
class TutorialPresetBtn final : public Component {
public:
    void OnStartTutorial();
    /// The authored button, else the one on this object.
    Engine::Button* Target();

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;

    std::shared_ptr<TutorialData> _tutorialData;
    Ref<Engine::Button> _target;
};

} // namespace Dravik::ZQ
