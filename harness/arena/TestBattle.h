#pragma once

#include "battle/game/DefaultGameStateCreateParameter.h"
#include "battle/game/Game.h"
#include "harness/arena/FixtureData.h"

namespace Dravik::Testing {

struct BattleSetup {
    int32_t Players = 2;
    /// Players fill the teams in order.
    int32_t TeamSize = 1;
    int32_t MapID = Ids::EmptyArena;
    uint32_t Seed = 7;
    /// Otherwise everybody starts alive, with a full guard gauge.
    bool OpeningImmortality = false;
};

DefaultGameStateCreateParameter MakeParameter(const BattleSetup& setup);

/// The first state of such a battle, on the tables that are installed.
std::unique_ptr<GameState> MakeState(const BattleSetup& setup);

/// The stacks of every instance of a buff on a player, whoever gave them.
int32_t BuffStacks(const GameState& state, int32_t buffID, int32_t player);

/// What a player who mashes the controls sends in one frame.
InputEvent RandomInput(XorshiftRandom& random, int64_t frame, int32_t player);

/// A real battle, played by script. Inputs apply to the next logic frame; output events pile up until cleared.
///
///     TestBattle battle;
///     battle.FaceOff(0, 1);
///     battle.Tap(0, CompositeButtonCode::Attack);
///     battle.Step(10);
///     EXPECT_EQ(battle.HP(1), 900);
class TestBattle {
public:
    /// Installs `data`.
    explicit TestBattle(const BattleSetup& setup = {}, const FixtureData& data = {});
    TestBattle(const TestBattle&) = delete;
    TestBattle& operator=(const TestBattle&) = delete;

    ZQ::GameCore::Game& Game() { return _game; }
    GameState& State() { return _game.GameState(); }
    /// The last logic frame simulated; 0 at first.
    int64_t Frame() const { return _game.LastUpdateFrame.Frame(); }

    void Step(int64_t frames = 1);
    /// False when the condition still fails after `limit` frames.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, int64_t limit = 400);
    void ClearEvents() { _game.ClearOutputEventBuffer(); }

    /// Puts a player on the ground below `position`. A heading is 0 along +Z and a quarter turn along +X.
    void Place(int32_t player, FixVec3 position, Fix16 heading = {});
    /// Puts the two face to face near the middle, the attacker looking along +Z.
    void FaceOff(int32_t attacker, int32_t target, Fix16 distance = 1.5_fx);

    /// The stick stays where it is put. Its 256 directions meet a heading only to within two degrees.
    void Walk(int32_t player, Fix16 heading) { PushStick(player, heading, 50); }
    void Run(int32_t player, Fix16 heading) { PushStick(player, heading, 255); }
    void Stop(int32_t player) { PushStick(player, {}, 0); }

    /// Holds exactly these buttons from now on.
    void Hold(int32_t player, CompositeButtonCode buttons) {
        Input(player, InputEventType::ButtonInput).Buttons = buttons;
    }
    void Release(int32_t player) { Hold(player, CompositeButtonCode::None); }
    /// Steps one frame with the buttons down; they are up again in the next.
    void Tap(int32_t player, CompositeButtonCode buttons);

    void UseItem(int32_t player, int32_t slot) { Input(player, InputEventType::UseItem).ItemSlotIndex = slot; }
    void HoldItem(int32_t player, int32_t slot) { Input(player, InputEventType::HoldItem).ItemSlotIndex = slot; }
    void Interact(int32_t player) { Input(player, InputEventType::Interact); }
    /// The player's input for the next frame, with `parts` added to its type.
    InputEvent& Input(int32_t player, InputEventType parts);
    /// One per player and frame.
    void Command(int32_t player, PlayerSystemCommandType type, std::array<int32_t, 4> params);

    int32_t HP(int32_t player) { return State().PlayerCharacterStates[player].HP; }
    int32_t Action(int32_t player) { return State().PlayerActionStates[player].ActionDataID; }
    FixVec3 Position(int32_t player) { return State().PlayerTransforms[player].Position; }

private:
    void PushStick(int32_t player, Fix16 heading, uint8_t level);
    void SendInputs(int64_t frame);

    InputEventManager<InputEvent> _inputs;
    InputEventManager<PlayerSystemCommand> _commands;
    CheckedArray<InputEvent> _nextInputs;
    ZQ::GameCore::Game _game;
};

} // namespace Dravik::Testing
