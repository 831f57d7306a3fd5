/*
 * Holds the host's state in one struct that is never destroyed, and makes the scene object behind
 * it on first use. The engine calls the EventHelper on that object, which passes each call on to
 * the matching event or sets the quitting flag. All access goes through TheHost, so any accessor
 * can be the one that creates the object.
 */
#include "client/host/Singleton.h"

#include "engine/core/FrameLoop.h"

#include <atomic>
#include <climits>

namespace Dravik::ZQ {
namespace {

struct Host {
    std::atomic<bool> WasCreated = false;
    std::atomic<bool> IsQuitting = false;
    Event<> OnUpdate;
    Event<> OnLateUpdate;
    Event<> OnDestroy;
    Ref<SceneObject> Root;
    Ref<Singleton<>::EventHelper> Helper;
};

void Create(Host& host) {
    host.Root = &SceneObject::Create("Singleton");
    host.Helper = &host.Root->AddComponent<Singleton<>::EventHelper>();
    host.Root->KeepAcrossScenes();

    // The very last step of a shutdown: an engine that runs again gets a new host.
    const auto forget = [&host] {
        // Only the flags are reset. The events keep their subscribers, so one that subscribes a
        // single time, as EngineTaskScheduler does, is served by the next host as well.
        host.IsQuitting = false;
        host.WasCreated = false;
    };
    FrameLoop::AddHook(Phase::Shutdown, forget, INT_MIN);
}

Host& TheHost() {
    static auto* host = new Host;
    // The flag is set before Create runs, so a call back into TheHost during creation does not
    // start a second one. Such a call can still find Root and Helper empty.
    if (!host->WasCreated.exchange(true))
        Create(*host);
    return *host;
}

} // namespace

Event<>& Singleton<>::OnUpdate() {
    return TheHost().OnUpdate;
}

Event<>& Singleton<>::OnLateUpdate() {
    return TheHost().OnLateUpdate;
}

Event<>& Singleton<>::OnDestroy() {
    return TheHost().OnDestroy;
}

bool Singleton<>::ApplicationIsQuitting() {
    return TheHost().IsQuitting;
}

Ref<SceneObject> Singleton<>::Instance() {
    return TheHost().Root;
}

Ref<Singleton<>::EventHelper> Singleton<>::Helper() {
    return TheHost().Helper;
}

void Singleton<>::EventHelper::Update() {
    TheHost().OnUpdate();
}

void Singleton<>::EventHelper::LateUpdate() {
    TheHost().OnLateUpdate();
}

void Singleton<>::EventHelper::OnDestroyed() {
    TheHost().OnDestroy();
}

void Singleton<>::EventHelper::OnQuit() {
    TheHost().IsQuitting = true;
}

} // namespace Dravik::ZQ
