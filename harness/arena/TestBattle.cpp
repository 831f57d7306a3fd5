/*
 * Drives a game on the fixture's tables one logic frame at a time. Tests collect input per player
 * in `_nextInputs`, and `Step` hands it to the input manager, updates the game and moves both
 * managers' windows on. System commands skip the collecting and go straight to their manager. The
 * tables have to be installed before any state is made, which the constructor sees to.
 */
#include "harness/arena/TestBattle.h"

#include "battle/game/DefaultGameStateGenerator.h"
#include "battle/state/GameStateUtility.h"

namespace Dravik::Testing {

namespace {

constexpr int32_t kInputWindow = 8;

// Lets the constructor install the tables within its initializer list, before the state that reads
// them is generated.
std::unique_ptr<GameState> InstallAndMakeState(const BattleSetup& setup, const FixtureData& data) {
    data.Install();
    return MakeState(setup);
}

} // namespace

// Fills teams in player order: with a team size of 2, players 0 and 1 form team 0 and players 2
// and 3 team 1. The size must not be 0, as it is a divisor.
DefaultGameStateCreateParameter MakeParameter(const BattleSetup& setup) {
    DefaultGameStateCreateParameter parameter{
        .RandomSeed = setup.Seed, .SettingID = Ids::Setting, .MapID = setup.MapID, .TeamSize = setup.TeamSize};
    for (int32_t player = 0; player < setup.Players; ++player)
        parameter.PlayerBattleEntryDatas.push_back({.CharacterID = Ids::Fighter, .TeamID = player / setup.TeamSize});
    return parameter;
}

std::unique_ptr<GameState> MakeState(const BattleSetup& setup) {
    auto parameter = MakeParameter(setup);
    auto state = DefaultGameStateGenerator().Create(parameter);
    if (setup.OpeningImmortality)
        return state;

    // Skips the opening phase, so that fighters can be hurt from the first frame and have a full
    // guard.
    for (int32_t player = 0; player < setup.Players; ++player) {
        state->PlayerCharacterStates[player].LifePhase = LifePhase::Alive;
        state->PlayerGuardStates[player].GuardValue =
            OrZero(StaticDataManagerHelper::TryGetCharacterData(Ids::Fighter)).MaxGuardValue;
    }
    return state;
}

// Adds up all matching entries, since a player may hold the same buff in more than one: stacks of
// 2 and 1 give 3.
int32_t BuffStacks(const GameState& state, int32_t buffID, int32_t player) {
    int32_t stacks = 0;
    for (const Entity entity : state.BuffStore) {
        const BuffState buff = state.BuffStore.UnsafeGetComponentData(entity);
        if (buff.BuffID == buffID && buff.Target == player)
            stacks += buff.Stack;
    }
    return stacks;
}

InputEvent RandomInput(XorshiftRandom& random, int64_t frame, int32_t player) {
    using enum CompositeButtonCode;
    // Repeated entries act as weights: an attack comes up 3 times in 11, a dodge once.
    constexpr std::array kButtons{None, None, None, Attack, Attack, Attack, Guard, Dodge, Skill, Skill, ULTSkill};

    InputEvent input{.Frame = frame, .PlayerIndex = player, .SerialNumber = frame};
    const auto sometimes = [&](int32_t oneIn, InputEventType part) {
        if (random.NextInt(oneIn) == 0)
            input.Type |= part;
    };
    sometimes(8, InputEventType::JoystickState);
    sometimes(3, InputEventType::ButtonInput);
    sometimes(60, InputEventType::UseItem);
    sometimes(200, InputEventType::HoldItem);
    sometimes(20, InputEventType::Interact);

    // Drawn even when the flag is not set. The level is 0, 60, 120 or 180.
    input.JoystickState.DirectionIndex = static_cast<uint8_t>(random.NextInt(256));
    input.JoystickState.Level = static_cast<uint8_t>(random.NextInt(4) * 60);
    input.Buttons = kButtons[random.NextInt(kButtons.size())];
    if (input.Has(InputEventType::UseItem))
        input.ItemSlotIndex = random.NextInt(4);
    return input;
}

TestBattle::TestBattle(const BattleSetup& setup, const FixtureData& data)
    : _inputs(setup.Players, kInputWindow), _commands(setup.Players, kInputWindow),
      _nextInputs(static_cast<size_t>(setup.Players)), _game(InstallAndMakeState(setup, data), LastTeamStanding) {
    _game.SetInputManager(_inputs);
    _game.SetPlayerSystemCommandManager(_commands);
}

// The window moves on only after the update, which still needs the input of its own frame. From
// frame 9, one step sends for 10, plays 10 and then raises the bound to 11.
void TestBattle::Step(int64_t frames) {
    for (; frames > 0; --frames) {
        const int64_t frame = Frame() + 1;
        SendInputs(frame);
        _game.Update({frame, 0});
        _inputs.SetLowerBound(frame + 1);
        _commands.SetLowerBound(frame + 1);
    }
}

// Checks before each step, so a condition that already holds costs no frame. It is evaluated again
// for the result and should have no side effects.
bool TestBattle::StepUntil(const std::function<bool()>& condition, int64_t limit) {
    for (; limit > 0 && !condition(); --limit)
        Step();
    return condition();
}

// Keeps x and z and takes the height from the floor. Triangle index and facing matrix are stored
// separately from the transform and have to agree with it.
void TestBattle::Place(int32_t player, FixVec3 position, Fix16 heading) {
    GameState& state = State();
    const GroundPoint ground = GameStateUtility::TryGetClosestPointOnMesh(state, position);
    state.PlayerTransforms[player] = {{position.X, ground.Projection.Y, position.Z}, heading};
    state.PlayerStandTriangleIndices[player] = ground.MeshIndex;
    state.PlayerRotationStates[player].FacingRotation = FixMatrix2(heading);
}

void TestBattle::FaceOff(int32_t attacker, int32_t target, Fix16 distance) {
    Place(attacker, OnFloor(1_fx, 2_fx));
    Place(target, OnFloor(1_fx, 2_fx + distance), Fix16::Pi);
}

void TestBattle::Tap(int32_t player, CompositeButtonCode buttons) {
    Hold(player, buttons);
    Step();
    Release(player);
}

// Flags add up over several calls before a step, while a field written twice keeps the last value.
// The returned slot is cleared by the next step.
InputEvent& TestBattle::Input(int32_t player, InputEventType parts) {
    _nextInputs[player].Type |= parts;
    return _nextInputs[player];
}

void TestBattle::Command(int32_t player, PlayerSystemCommandType type, std::array<int32_t, 4> params) {
    if (_commands.TryAddInputEvent(player, {Frame() + 1, player, type, params}) != AddInputResult::Successful)
        throw InvalidOperationError("The player already has a command for the next frame.");
}

// Takes a heading in the world: an eighth of a turn becomes stick angle 0.
void TestBattle::PushStick(int32_t player, Fix16 heading, uint8_t level) {
    // The stick is relative to the battle camera.
    const uint8_t direction = JoystickState::GetDirectionIndexFromGameRadian(heading - Fix16::PiDiv4);
    Input(player, InputEventType::JoystickState).JoystickState = {direction, level};
}

// The exchange empties the slot, so input is sent for one frame only and has to be given again for
// the next.
void TestBattle::SendInputs(int64_t frame) {
    for (int32_t player = 0; player < _nextInputs.Length(); ++player) {
        InputEvent input = std::exchange(_nextInputs[player], {});
        input.Frame = frame;
        input.PlayerIndex = player;
        if (input.Type != InputEventType::None)
            _inputs.TryAddInputEvent(player, input);
    }
}

} // namespace Dravik::Testing
