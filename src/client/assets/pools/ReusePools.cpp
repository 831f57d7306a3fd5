/*
 * Hands out copies of one template: the copy that has waited longest goes first, and a new one is
 * made only when none is waiting and the limit allows it.
 */
#include "client/assets/pools/ReusePools.h"

#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"

#include <algorithm>

namespace Dravik::ZQ {

void ObjectReusePool::Describe(Schema& schema) {
    schema("Parent", _parent)("Base", _base)("PoolMaxCount", _poolMaxCount);
}

SceneObject* ObjectReusePool::AddNewChild() {
    if (!_base)
        return nullptr;
    SceneObject& copy = Instantiate(*_base, _parent.Get());
    // Under a parent the copy starts from a neutral local pose and takes the parent's layer,
    // whatever the template had.
    if (_parent) {
        copy.SetLocalPosition(Vec3(0));
        copy.SetLocalRotation(kNoRotation);
        copy.SetLocalScale(Vec3(1));
        copy.SetLayer(_parent->Layer());
    }
    return &copy;
}

SceneObject* ObjectReusePool::TakeLiveCopy() {
    for (;;) {
        if (_reusePool.empty()) {
            // A maximum of 0 means no limit. With 2, a third copy is refused while both are out.
            if (_poolMaxCount != 0 && _currCount >= _poolMaxCount)
                return nullptr;
            ++_currCount;
            return AddNewChild();
        }
        const Ref<SceneObject> oldest = _reusePool.front();
        _reusePool.pop_front();
        // A copy that was destroyed while it waited is dropped, and still counts.
        if (oldest)
            return oldest.Get();
    }
}

void ObjectReusePool::Return(SceneObject& copy) {
    // A copy queued twice would later be handed to two users at once.
    if (std::ranges::any_of(_reusePool, [&](const Ref<SceneObject>& waiting) { return waiting.Get() == &copy; })) {
        FuncError("Component already Despawn.");
        return;
    }
    if (_parent)
        copy.SetParent(_parent, Keep::WorldPose);
    copy.SetActive(false);
    _reusePool.emplace_back(&copy);
}

} // namespace Dravik::ZQ
