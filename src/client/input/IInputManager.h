#pragma once

#include "battle/state/input/InputEvent.h"

namespace Dravik::ZQ {

/// What a battle session asks of the local player's input, once per update.
class IInputManager {
public:
    virtual ~IInputManager() = default;
    /// Hands over the pending event when any of its parts changed since the last call; otherwise zeroes `event` and
    /// returns false. The session stamps frame, player and serial number.
    virtual bool UpdateInput(GameCore::InputEvent& event) = 0;
    /// Marks parts to be sent again in the next event.
    virtual void SetDirtyType(GameCore::InputEventType type) = 0;
};

/// The battle HUD as the input reaches it: the HUD fills this in and hands it to the battle input manager.
class IBattleInputHud {
public:
    virtual ~IBattleInputHud() = default;
    virtual void ShowHideMap() = 0;
    virtual void ShowHideOptions() = 0;
    virtual void SwitchResultAndSpectator() = 0;
    /// Opening an open panel changes nothing.
    virtual void OpenTreasurePanel() = 0;
    /// The treasure that the HUD targets now.
    virtual int32_t CurrentTreasureTargetIndex() const = 0;
    /// The press effect on the energy gauge of the ultimate.
    virtual void PlayUltimatePressEffect() = 0;
};

} // namespace Dravik::ZQ
