/*
 * Lends out instances of templates and takes them back. Loaned maps an instance's id to its
 * template's id, which is how a returned object finds its queue in Idle.
 */
#include "client/effects/EffectObjectPool.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"

#include <deque>
#include <map>

namespace Dravik::ZQ::EffectObjectPool {
namespace {

struct Pool {
    Ref<SceneObject> Root;
    std::map<uint64_t, std::deque<Ref<SceneObject>>> Idle;
    std::map<uint64_t, uint64_t> Loaned;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

SceneObject& EffectPoolRoot() {
    Pool& pool = ThePool();
    // The root is gone after a scene change, and the ids and queues are cleared with it.
    if (!pool.Root) {
        pool.Root = &SceneObject::Create(std::string(EffectPoolRootName));
        pool.Idle.clear();
        pool.Loaned.clear();
    }
    return *pool.Root;
}

SceneObject* CreateEffectObject(SceneObject& original) {
    SceneObject& root = EffectPoolRoot();
    auto& queue = ThePool().Idle[original.InstanceId()];
    SceneObject* object = nullptr;
    // Queued objects destroyed in the meantime read as null and are skipped.
    while (!object && !queue.empty()) {
        object = queue.front();
        queue.pop_front();
    }
    if (!object) {
        object = &Engine::Instantiate(original);
        object->SetParent(&root, Keep::WorldPose);
    }
    ThePool().Loaned[object->InstanceId()] = original.InstanceId();
    return object;
}

void DestroyEffectObject(SceneObject& effectObject) {
    SceneObject& root = EffectPoolRoot();
    effectObject.SetActive(false);
    effectObject.SetParent(&root, Keep::WorldPose);
    auto& loaned = ThePool().Loaned;
    const auto loan = loaned.find(effectObject.InstanceId());
    // An object without a loan, such as one made elsewhere or lent before the root was replaced,
    // has no queue to go to and is destroyed.
    if (loan == loaned.end())
        return effectObject.Destroy();
    ThePool().Idle[loan->second].emplace_back(&effectObject);
    loaned.erase(loan);
}

int IdleCount(const SceneObject& original) {
    const auto found = ThePool().Idle.find(original.InstanceId());
    return found == ThePool().Idle.end() ? 0 : static_cast<int>(found->second.size());
}

} // namespace Dravik::ZQ::EffectObjectPool
