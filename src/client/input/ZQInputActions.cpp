/*
 * Turns an action description into typed maps whose actions reach handler interfaces. Construction
 * looks up the maps and their actions by name and throws ContentError at the first one missing, so
 * later code can use the stored pointers without a test. Each map accessor then joins four things:
 * the map, its actions, a fixed list of handler methods in the same order, and the slot for the
 * current receiver. The default constructor also registers the on-screen device before it reads
 * the shipped description.
 */
#include "client/input/ZQInputActions.h"

#include "engine/assets/Resources.h"
#include "engine/input/InputSystem.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::ZQ {
namespace {

using Common = ZQInputActions::IGameplayCommonActions;
using Lobby = ZQInputActions::IGameplayLobbyActions;
using Battle = ZQInputActions::IGameplayBattleActions;
using UI = ZQInputActions::IUIActions;

// Names and slots are paired by index, here and in the lists below: "LookMouse" at index 2 goes
// with OnLookMouse at index 2. Change both lists together. The slots of one list share a type, so
// the compiler does not notice a swapped pair, and the action would reach the wrong handler.
constexpr std::array<std::string_view, 4> kCommonNames{"Move", "LookStick", "LookMouse", "RecenterCamera"};
constexpr std::array<void (Common::*)(const ActionContext&), 4> kCommonSlots{
    &Common::OnMove, &Common::OnLookStick, &Common::OnLookMouse, &Common::OnRecenterCamera};

constexpr std::array<std::string_view, 2> kLobbyNames{"DisableLook", "RotateModel"};
constexpr std::array<void (Lobby::*)(const ActionContext&), 2> kLobbySlots{&Lobby::OnDisableLook,
                                                                           &Lobby::OnRotateModel};

// The sizes are written by hand. A new action needs both counts raised as well as both entries: a
// list shorter than its size still compiles and ends in an empty name or a null method pointer.
constexpr std::array<std::string_view, 19> kBattleNames{"Attack",
                                                        "Skill",
                                                        "Dodge",
                                                        "ULTSkill",
                                                        "Guard",
                                                        "Run",
                                                        "ShowMap",
                                                        "Interact",
                                                        "UseItem1",
                                                        "UseItem2",
                                                        "UseItem3",
                                                        "UseItem4",
                                                        "ShowOptions",
                                                        "Lock",
                                                        "SpectatorNextPlayer",
                                                        "SpectatorPrevPlayer",
                                                        "SpectatorSwitch",
                                                        "Treasure",
                                                        "GetTreasure"};
constexpr std::array<void (Battle::*)(const ActionContext&), 19> kBattleSlots{&Battle::OnAttack,
                                                                              &Battle::OnSkill,
                                                                              &Battle::OnDodge,
                                                                              &Battle::OnULTSkill,
                                                                              &Battle::OnGuard,
                                                                              &Battle::OnRun,
                                                                              &Battle::OnShowMap,
                                                                              &Battle::OnInteract,
                                                                              &Battle::OnUseItem1,
                                                                              &Battle::OnUseItem2,
                                                                              &Battle::OnUseItem3,
                                                                              &Battle::OnUseItem4,
                                                                              &Battle::OnShowOptions,
                                                                              &Battle::OnLock,
                                                                              &Battle::OnSpectatorNextPlayer,
                                                                              &Battle::OnSpectatorPrevPlayer,
                                                                              &Battle::OnSpectatorSwitch,
                                                                              &Battle::OnTreasure,
                                                                              &Battle::OnGetTreasure};

constexpr std::array<std::string_view, 5> kUINames{"Navigate", "Submit", "Cancel", "Point", "Click"};
constexpr std::array<void (UI::*)(const ActionContext&), 5> kUISlots{&UI::OnNavigate, &UI::OnSubmit, &UI::OnCancel,
                                                                     &UI::OnPoint, &UI::OnClick};

// Turns a missing map into a ContentError that names the description file, so the map pointers set
// from this are never null.
InputActionMap& RequireMap(InputActionSet& set, std::string_view name) {
    InputActionMap* map = set.FindMap(name);
    if (!map)
        throw Engine::ContentError(
            fmt::format("{}: there is no action map \"{}\"", ZQInputActions::DescriptionFile, name));
    return *map;
}

// Fills actions in the order of names, which keeps it in step with the slot list. N is shared by
// both arrays, so a result array of another length does not compile. The pointers lead into the
// map and do not own anything.
template <size_t N>
void FindActions(InputActionMap& map, const std::array<std::string_view, N>& names,
                 std::array<InputAction*, N>& actions) {
    for (size_t index = 0; index < N; ++index) {
        actions[index] = map.FindAction(names[index]);
        if (!actions[index])
            throw Engine::ContentError(fmt::format("{}: the map \"{}\" has no action \"{}\"",
                                                   ZQInputActions::DescriptionFile, map.Name(), names[index]));
    }
}

// The device is registered before the description is read, and so before the action set is built
// from it, for bindings that point at on-screen controls.
Engine::DataNode ShippedDescription() {
    ZQInputActions::RegisterOnScreenDevice();
    return Engine::Resources::ReadData(ZQInputActions::DescriptionFile);
}

} // namespace

// An unknown name or id gives null, or KeyNotFoundError when throwIfNotFound is set.
InputAction* ZQInputActions::FindAction(std::string_view nameOrId, bool throwIfNotFound) {
    InputAction* action = _asset->FindAction(nameOrId);
    if (!action && throwIfNotFound)
        throw KeyNotFoundError(fmt::format("There is no action \"{}\".", nameOrId));
    return action;
}

// An id in the mask takes precedence and its path is then ignored; without an id the effective
// path is compared, so overrides count. A mask with neither matches nothing. The result is the
// index within the action, not within the map: if a map lists two bindings of Move and then one of
// Attack, a match on the third gives Attack and 0. When nothing is found the result is -1.
int ZQInputActions::FindBinding(const Engine::InputBinding& mask, InputAction*& action) {
    action = nullptr;
    for (Engine::InputActionMap& map : _asset->Maps()) {
        const auto bindings = map.Bindings();
        for (const Engine::InputBinding& binding : bindings) {
            const bool matches =
                !mask.Id.empty() ? binding.Id == mask.Id : !mask.Path.empty() && binding.EffectivePath() == mask.Path;
            if (!matches)
                continue;
            action = map.FindAction(binding.Action);
            if (!action)
                continue;
            for (int index = 0; index < action->BindingCount(); ++index) {
                if (action->Binding(index).Id == binding.Id)
                    return index;
            }
        }
    }
    return -1;
}

// Compares addresses, so an action of the same name from another ZQInputActions is not contained.
bool ZQInputActions::Contains(const InputAction& action) {
    for (InputAction* each : Actions()) {
        if (each == &action)
            return true;
    }
    return false;
}

// Builds a new list on each call, map by map. The pointers lead into _asset and end with it.
std::vector<InputAction*> ZQInputActions::Actions() {
    std::vector<InputAction*> actions;
    for (Engine::InputActionMap& map : _asset->Maps()) {
        for (InputAction& action : map.Actions())
            actions.push_back(&action);
    }
    return actions;
}

// May be called repeatedly: a device already present under this name is kept, so building a second
// ZQInputActions does not add another.
void ZQInputActions::RegisterOnScreenDevice() {
    Engine::InputSystem& system = Engine::InputSystem::Get();
    if (system.FindDevice(OnScreenDeviceName))
        return;
    Engine::DeviceLayout layout{.Name = std::string(OnScreenDeviceName), .Extends = "Mouse"};
    layout.Controls.push_back({"JoyStick", Engine::ControlKind::Stick});
    for (const std::string_view button : {"RecenterCamera",
                                          "Attack",
                                          "Skill",
                                          "Dodge",
                                          "ULTSkill",
                                          "Guard",
                                          "Run",
                                          "ShowMap",
                                          "Interact",
                                          "UseItem1",
                                          "UseItem2",
                                          "UseItem3",
                                          "UseItem4",
                                          "ShowOption",
                                          "Lock",
                                          "SpectatorNextPlayer",
                                          "SpectatorPrevPlayer",
                                          "SpectatorSwitch",
                                          "Treasure",
                                          "GetTreasure"})
        layout.Controls.push_back({std::string(button), Engine::ControlKind::Button});
    // The layout is handed over only after its stick and buttons are all listed.
    system.AddDevice(layout);
}

ZQInputActions::ZQInputActions() : ZQInputActions(ShippedDescription()) {}

// The maps are looked up in _asset, so _asset must stay declared before the four map pointers. A
// throw here or in the body means no object comes to be; one that exists has its four maps and all
// thirty named actions.
ZQInputActions::ZQInputActions(const Engine::DataNode& description)
    : _asset(std::make_unique<InputActionSet>(description)), _common(&RequireMap(*_asset, "GameplayCommon")),
      _lobby(&RequireMap(*_asset, "GameplayLobby")), _battle(&RequireMap(*_asset, "GameplayBattle")),
      _ui(&RequireMap(*_asset, "UI")) {
    FindActions(*_common, kCommonNames, _commonActions);
    FindActions(*_lobby, kLobbyNames, _lobbyActions);
    FindActions(*_battle, kBattleNames, _battleActions);
    FindActions(*_ui, kUINames, _uiActions);
}

// The view is made anew on each call, but it carries the address of _commonReceiver, so a receiver
// set through one view can be cleared through another, as InputSource does. For the same reason a
// view must not outlive this object. The other three accessors work alike, each with its own
// receiver.
ZQInputActions::GameplayCommonActions ZQInputActions::GameplayCommon() {
    return {*_common, _commonActions, kCommonSlots, &_commonReceiver};
}

ZQInputActions::GameplayLobbyActions ZQInputActions::GameplayLobby() {
    return {*_lobby, _lobbyActions, kLobbySlots, &_lobbyReceiver};
}

ZQInputActions::GameplayBattleActions ZQInputActions::GameplayBattle() {
    return {*_battle, _battleActions, kBattleSlots, &_battleReceiver};
}

ZQInputActions::UIActions ZQInputActions::UI() {
    return {*_ui, _uiActions, kUISlots, &_uiReceiver};
}

// Searches by name once and keeps the index; a negative index means not found yet, so a failed
// search is repeated, and throws again, on the next call. The kept index relies on the order of
// the schemes staying the same.
const Engine::ControlScheme& ZQInputActions::PCScheme() {
    const auto schemes = _asset->Schemes();
    if (_pcSchemeIndex < 0) {
        for (size_t index = 0; index < schemes.size(); ++index) {
            if (schemes[index].Name == "PC") {
                _pcSchemeIndex = static_cast<int>(index);
                break;
            }
        }
        if (_pcSchemeIndex < 0)
            throw KeyNotFoundError("The input actions have no control scheme \"PC\".");
    }
    return schemes[static_cast<size_t>(_pcSchemeIndex)];
}

} // namespace Dravik::ZQ
