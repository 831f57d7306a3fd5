/*
 * Turns an axis number into a float read from one of two input actions. GetAxisValue picks the
 * reference, ResolveForPlayer finds the action through a cache with one slot per axis, and
 * disabling the component drops that cache. References hold a weak lifetime token beside the raw
 * pointer, so an action that is gone reads as none and its axis as 0.
 */
#include "client/tools/mapeditor/ZQCameraRigInputProvider.h"

#include "engine/assets/Schema.h"
#include "engine/input/InputAction.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::ZQ::MapEditor {

InputActionReference::InputActionReference(Engine::InputAction* action)
    : _action(action), _lifetime(action ? action->Lifetime() : std::weak_ptr<const void>{}) {}

Engine::InputAction* InputActionReference::Get() const {
    return _action && !_lifetime.expired() ? _action : nullptr;
}

void ZQCameraRigInputProvider::Describe(Schema& schema) {
    schema("PlayerIndex", PlayerIndex);
}

void ZQCameraRigInputProvider::OnDisabled() {
    m_cachedActions.reset();
}

Engine::InputAction* ZQCameraRigInputProvider::ResolveForPlayer(int axis, const InputActionReference& reference) {
    Engine::InputAction* action = reference.Get();
    if (axis < 0 || axis >= NUM_AXES || !action)
        return nullptr;
    if (!m_cachedActions)
        m_cachedActions.emplace();
    InputActionReference& slot = (*m_cachedActions)[static_cast<size_t>(axis)];
    // Ids decide whether the slot still fits: with id 4 cached and id 7 referenced, the slot is
    // emptied here and refilled below.
    if (const Engine::InputAction* cached = slot.Get(); cached && cached->Id() != action->Id())
        slot = {};
    if (!slot.Get()) {
        // The engine pairs no input users with devices, so every user index lies beyond the list.
        if (PlayerIndex != -1)
            throw OutOfRangeError(
                fmt::format("The input user {} is not among the 0 paired users of the camera rig.", PlayerIndex));
        slot = action;
    }
    return slot.Get();
}

float ZQCameraRigInputProvider::GetAxisValue(int axis) {
    // An axis such as 5 also takes XYAxis here, but the range check in ResolveForPlayer turns it
    // into null, hence 0.
    Engine::InputAction* action = ResolveForPlayer(axis, axis == 2 ? ZAxis : XYAxis);
    if (!action)
        return 0;
    switch (axis) {
    case 0: return action->Read<Vec2>().x;
    case 1: return action->Read<Vec2>().y;
    case 2: return action->Read<float>();
    default: return 0;
    }
}

} // namespace Dravik::ZQ::MapEditor
