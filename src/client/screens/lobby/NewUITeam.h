#pragma once

#include "client/ui/stack/StackableUIBase.h"

namespace Dravik::Engine {
class Button;
}

namespace Dravik::ZQ {

/// The party room of the request-and-answer party protocol: opening it makes a party, ready asks to be ready, and
/// closing it leaves. The lobby leads to the other party room; this one is opened by name.
class NewUITeam final : public UI::UIZQBaseScene {
public:
    /// Takes the party room's open data; anything else is refused and the screen stays shut.
    void OpenUI(const std::any& openData) override;
    void Leave();
    void Ready();

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    Ref<Engine::Button> _readyBtn;
};

} // namespace Dravik::ZQ
