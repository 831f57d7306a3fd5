#pragma once

#include "battle/state/input/InputEvent.h"
#include "bots/agents/AIAgent.h"

#include <cstdint>

namespace Dravik::ZQ::AI {

/// The entries of a bot's final action array.
enum class ZQActionCode : int32_t {
    /// 0 is the stick at rest; 50 walks and 100 runs.
    JoystickLevel = 0,
    /// 256 directions a turn, from the camera's forward direction.
    JoystickDirection = 1,
    HoldItem = 2,
    /// The item slot plus 1; 0 uses none.
    UseItem = 3,
    /// Button entries: 0 no input, 1 held down, 2 released.
    Button_Attack = 4,
    Button_Guard = 5,
    Button_Dodge = 6,
    Button_Skill = 7,
    Button_Ultimate = 8,
    Count = 9,
};

class IInputEventGenerator {
public:
    virtual ~IInputEventGenerator() = default;
    virtual bool TryCreate(int32_t id, int64_t frame, const std::vector<float>* action,
                           GameCore::InputEvent& inputEvent) const = 0;
};

/// Turns a final action array into the input event that a player's controls would make.
class DefaultInputEventGenerator final : public IInputEventGenerator {
public:
    bool TryCreate(int32_t id, int64_t frame, const std::vector<float>* action,
                   GameCore::InputEvent& inputEvent) const override;

    /// Whether an item or button entry is set: its whole value minus 1 is 0 or more.
    static bool TryGetDiscreteAction(float action, int32_t& realAction);
    static void GenerateButton(const std::vector<float>& actions, GameCore::InputEvent& inputEvent, ZQActionCode code);
    static GameCore::CompositeButtonCode ToCompositeButtonCode(ZQActionCode code);
    /// Truncates toward zero; a value that no 32-bit integer holds, NaN included, gives 0.
    static int32_t Truncate(float value);
};

} // namespace Dravik::ZQ::AI
