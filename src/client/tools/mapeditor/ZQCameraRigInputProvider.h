#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>
#include <optional>

namespace Dravik::Engine {
class InputAction;
}

namespace Dravik::ZQ::MapEditor {

/// What turns a free-look camera: axis 0 is horizontal, 1 vertical and 2 the third.
class ICameraAxisInput {
public:
    virtual ~ICameraAxisInput() = default;
    virtual float GetAxisValue(int axis) = 0;
};

/// A reference to an input action that its owner may replace, and that reads as none once the action is gone.
class InputActionReference {
public:
    InputActionReference() = default;
    InputActionReference(Engine::InputAction* action);

    Engine::InputAction* Get() const;

private:
    Engine::InputAction* _action = nullptr;
    std::weak_ptr<const void> _lifetime;
};

/// Feeds the editor's free-look camera with axis values read from input actions: a two-component one for axes 0
/// and 1, a one-component one for axis 2, optionally those of one input user.
class ZQCameraRigInputProvider final : public Component, public ICameraAxisInput {
public:
    static constexpr int NUM_AXES = 3;

    /// -1: no particular input user.
    int PlayerIndex = -1;
    InputActionReference XYAxis;
    InputActionReference ZAxis;

    /// 0 without an action and for an axis other than 0 to 2.
    float GetAxisValue(int axis) override;

    void Describe(Schema& schema) override;

protected:
    void OnDisabled() override;

private:
    /// The action of this axis, cached per axis until the reference names another action. Throws OutOfRangeError
    /// when `PlayerIndex` names an input user that is not paired; this engine pairs none.
    Engine::InputAction* ResolveForPlayer(int axis, const InputActionReference& reference);

    std::optional<std::array<InputActionReference, NUM_AXES>> m_cachedActions;
};

} // namespace Dravik::ZQ::MapEditor
