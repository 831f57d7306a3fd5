#pragma once

#include "client/input/BattleInputManager.h"
#include "client/input/InputSystemManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Devices.h"
#include "tests/support/host/HostTest.h"

#include <initializer_list>

namespace Dravik::ZQ {

/// The host with the shipped input configuration installed and the input system running.
class InputFixture : public Testing::HostTest {
protected:
    InputFixture() {
        Engine::StartInput();
        InputSystemUtility::SetInputSystemConfig(InputSystemConfig::Instance());
    }
    ~InputFixture() override { InputSystemUtility::ResetConfig(); }

    /// One frame with these device events.
    static void Frame(std::initializer_list<Engine::DeviceEvent> events = {}) {
        for (const Engine::DeviceEvent& event : events)
            Engine::Devices::Get().Post(event);
        Engine::Devices::Get().BeginFrame();
        RunFrames();
    }

    static InputSystemManager& Manager() { return *InputSystemManager::Instance(); }
};

/// A battle input manager that receives the battle's two maps, as the battle sets it up.
class BattleInput {
public:
    explicit BattleInput(IBattleInputHud* hud = nullptr) : _manager(InputSystemManager::Instance().Get(), hud) {
        ZQInputActions& actions = InputSystemManager::Instance()->InputWrapper();
        actions.GameplayCommon().Enable();
        actions.GameplayBattle().Enable();
        actions.GameplayCommon().SetCallbacks(&_manager);
        actions.GameplayBattle().SetCallbacks(&_manager);
    }
    ~BattleInput() {
        ZQInputActions& actions = InputSystemManager::Instance()->InputWrapper();
        actions.GameplayBattle().SetCallbacks(nullptr);
        actions.GameplayBattle().Disable();
        actions.GameplayCommon().SetCallbacks(nullptr);
    }

    BattleInputManager& operator*() { return _manager; }
    BattleInputManager* operator->() { return &_manager; }

    /// The event the session would get now, if any.
    std::optional<GameCore::InputEvent> Take() {
        GameCore::InputEvent event{};
        return _manager.UpdateInput(event) ? std::optional(event) : std::nullopt;
    }

private:
    BattleInputManager _manager;
};

} // namespace Dravik::ZQ
