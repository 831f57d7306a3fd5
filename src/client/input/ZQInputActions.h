#pragma once

#include "engine/input/InputActionSet.h"

#include <array>
#include <memory>
#include <string_view>

namespace Dravik::ZQ {

using Engine::ActionContext;
using Engine::InputAction;
using Engine::InputActionMap;
using Engine::InputActionSet;

/// The game's one collection of input actions, read from config/ZQInputActions.json: the maps "GameplayCommon",
/// "GameplayLobby", "GameplayBattle" and "UI", and the "PC" scheme. Every map, action and binding has a fixed id, under
/// which the player's binding overrides are kept. Maps start disabled; enabling a map and registering its receiver are
/// separate steps.
class ZQInputActions {
public:
    static constexpr std::string_view DescriptionFile = "config/ZQInputActions.json";
    /// The layout of the device that the on-screen controls write into.
    static constexpr std::string_view OnScreenDeviceName = "ZQOnScreenSetting";

    struct IGameplayCommonActions {
        virtual ~IGameplayCommonActions() = default;
        virtual void OnMove(const ActionContext& context) = 0;
        virtual void OnLookStick(const ActionContext& context) = 0;
        virtual void OnLookMouse(const ActionContext& context) = 0;
        virtual void OnRecenterCamera(const ActionContext& context) = 0;
    };

    struct IGameplayLobbyActions {
        virtual ~IGameplayLobbyActions() = default;
        virtual void OnDisableLook(const ActionContext& context) = 0;
        virtual void OnRotateModel(const ActionContext& context) = 0;
    };

    struct IGameplayBattleActions {
        virtual ~IGameplayBattleActions() = default;
        virtual void OnAttack(const ActionContext& context) = 0;
        virtual void OnSkill(const ActionContext& context) = 0;
        virtual void OnDodge(const ActionContext& context) = 0;
        virtual void OnULTSkill(const ActionContext& context) = 0;
        virtual void OnGuard(const ActionContext& context) = 0;
        virtual void OnRun(const ActionContext& context) = 0;
        virtual void OnShowMap(const ActionContext& context) = 0;
        virtual void OnInteract(const ActionContext& context) = 0;
        virtual void OnUseItem1(const ActionContext& context) = 0;
        virtual void OnUseItem2(const ActionContext& context) = 0;
        virtual void OnUseItem3(const ActionContext& context) = 0;
        virtual void OnUseItem4(const ActionContext& context) = 0;
        virtual void OnShowOptions(const ActionContext& context) = 0;
        virtual void OnLock(const ActionContext& context) = 0;
        virtual void OnSpectatorNextPlayer(const ActionContext& context) = 0;
        virtual void OnSpectatorPrevPlayer(const ActionContext& context) = 0;
        virtual void OnSpectatorSwitch(const ActionContext& context) = 0;
        virtual void OnTreasure(const ActionContext& context) = 0;
        virtual void OnGetTreasure(const ActionContext& context) = 0;
    };

    struct IUIActions {
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const ActionContext& context) = 0;
        virtual void OnSubmit(const ActionContext& context) = 0;
        virtual void OnCancel(const ActionContext& context) = 0;
        virtual void OnPoint(const ActionContext& context) = 0;
        virtual void OnClick(const ActionContext& context) = 0;
    };

    /// A light view of one map. `SetCallbacks` moves every action's three notifications from the receiver registered
    /// before to this one; null detaches the map.
    template <typename Receiver>
    class MapActions {
    public:
        InputActionMap& Get() const { return *_map; }
        void Enable() const { _map->Enable(); }
        void Disable() const { _map->Disable(); }
        bool IsEnabled() const { return _map->IsEnabled(); }
        operator InputActionMap&() const { return *_map; }
        void SetCallbacks(Receiver* receiver) const;
        Receiver* Callbacks() const { return *_receiver; }

    protected:
        using Slot = void (Receiver::*)(const ActionContext&);
        MapActions(InputActionMap& map, std::span<InputAction* const> actions, std::span<const Slot> slots,
                   Receiver** receiver)
            : _map(&map), _actions(actions), _slots(slots), _receiver(receiver) {}
        InputAction& At(size_t index) const { return *_actions[index]; }

    private:
        InputActionMap* _map;
        std::span<InputAction* const> _actions;
        std::span<const Slot> _slots;
        Receiver** _receiver;
    };

    class GameplayCommonActions : public MapActions<IGameplayCommonActions> {
    public:
        InputAction& Move() const { return At(0); }
        InputAction& LookStick() const { return At(1); }
        InputAction& LookMouse() const { return At(2); }
        InputAction& RecenterCamera() const { return At(3); }

    private:
        friend class ZQInputActions;
        using MapActions::MapActions;
    };

    class GameplayLobbyActions : public MapActions<IGameplayLobbyActions> {
    public:
        InputAction& DisableLook() const { return At(0); }
        InputAction& RotateModel() const { return At(1); }

    private:
        friend class ZQInputActions;
        using MapActions::MapActions;
    };

    class GameplayBattleActions : public MapActions<IGameplayBattleActions> {
    public:
        InputAction& Attack() const { return At(0); }
        InputAction& Skill() const { return At(1); }
        InputAction& Dodge() const { return At(2); }
        InputAction& ULTSkill() const { return At(3); }
        InputAction& Guard() const { return At(4); }
        InputAction& Run() const { return At(5); }
        InputAction& ShowMap() const { return At(6); }
        InputAction& Interact() const { return At(7); }
        InputAction& UseItem1() const { return At(8); }
        InputAction& UseItem2() const { return At(9); }
        InputAction& UseItem3() const { return At(10); }
        InputAction& UseItem4() const { return At(11); }
        InputAction& ShowOptions() const { return At(12); }
        InputAction& Lock() const { return At(13); }
        InputAction& SpectatorNextPlayer() const { return At(14); }
        InputAction& SpectatorPrevPlayer() const { return At(15); }
        InputAction& SpectatorSwitch() const { return At(16); }
        InputAction& Treasure() const { return At(17); }
        InputAction& GetTreasure() const { return At(18); }

    private:
        friend class ZQInputActions;
        using MapActions::MapActions;
    };

    class UIActions : public MapActions<IUIActions> {
    public:
        InputAction& Navigate() const { return At(0); }
        InputAction& Submit() const { return At(1); }
        InputAction& Cancel() const { return At(2); }
        InputAction& Point() const { return At(3); }
        InputAction& Click() const { return At(4); }

    private:
        friend class ZQInputActions;
        using MapActions::MapActions;
    };

    /// Reads the shipped description. Throws `ContentError` if it is broken or lacks a map or an action.
    ZQInputActions();
    explicit ZQInputActions(const Engine::DataNode& description);
    ZQInputActions(const ZQInputActions&) = delete;
    ZQInputActions& operator=(const ZQInputActions&) = delete;

    /// Makes sure that the on-screen device's layout is known to the input system. Idempotent.
    static void RegisterOnScreenDevice();

    InputActionSet& Asset() { return *_asset; }
    InputAction* FindAction(std::string_view nameOrId) { return _asset->FindAction(nameOrId); }
    /// Throws `KeyNotFoundError` for a missing action when asked to.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound);
    /// The first binding of the collection with the mask's id, or else its path, and the action it belongs to.
    int FindBinding(const Engine::InputBinding& mask, InputAction*& action);
    bool Contains(const InputAction& action);
    /// Every action, map by map in order.
    std::vector<InputAction*> Actions();
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }

    GameplayCommonActions GameplayCommon();
    GameplayLobbyActions GameplayLobby();
    GameplayBattleActions GameplayBattle();
    UIActions UI();

    /// The scheme named "PC"; its index is looked up on first use.
    const Engine::ControlScheme& PCScheme();

private:
    std::unique_ptr<InputActionSet> _asset;
    InputActionMap* _common;
    InputActionMap* _lobby;
    InputActionMap* _battle;
    InputActionMap* _ui;
    std::array<InputAction*, 4> _commonActions{};
    std::array<InputAction*, 2> _lobbyActions{};
    std::array<InputAction*, 19> _battleActions{};
    std::array<InputAction*, 5> _uiActions{};
    IGameplayCommonActions* _commonReceiver = nullptr;
    IGameplayLobbyActions* _lobbyReceiver = nullptr;
    IGameplayBattleActions* _battleReceiver = nullptr;
    IUIActions* _uiReceiver = nullptr;
    int _pcSchemeIndex = -1;
};

template <typename Receiver>
void ZQInputActions::MapActions<Receiver>::SetCallbacks(Receiver* receiver) const {
    for (size_t index = 0; index < _actions.size(); ++index) {
        if (Receiver* previous = *_receiver)
            _actions[index]->Unsubscribe({previous, _slots[index]});
    }
    *_receiver = receiver;
    if (!receiver)
        return;
    for (size_t index = 0; index < _actions.size(); ++index)
        _actions[index]->Subscribe({receiver, _slots[index]});
}

} // namespace Dravik::ZQ
