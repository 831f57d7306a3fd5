/*
 * Finds the controller beside a component on demand and caches it; a failed search is repeated
 * next call.
 */
#include "client/view/PlayerComponentBase.h"

#include "client/view/PlayerController.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

PlayerController* PlayerComponentBase::Controller() {
    if (!_playerController)
        _playerController = Owner().GetComponent<PlayerController>();
    return _playerController.Get();
}

} // namespace Dravik::ZQ
