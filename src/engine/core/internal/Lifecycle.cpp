/*
 * Drives components from waking to destruction, settling flags first and calling back second. A
 * change of activity goes through UpdateFlags, Wake and Reconcile; Reconcile queues newly running
 * components, and the next RunPass starts them and sorts them into the lists of the passes.
 * Destruction tells the components, then marks and unlinks the objects and moves them to Buried,
 * where FreeBuried deletes them. The loops here hold raw pointers across callbacks and rely on
 * that delay, so FreeBuried belongs outside the callbacks.
 */
#include "engine/core/internal/Lifecycle.h"

#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Dravik::Engine {
namespace {

struct PassEntry {
    Ref<Component> Target;
    // The execution order at the time of listing. The binary search in AdmitEnabled relies on the
    // list being sorted by this copy.
    int Order;
};

struct PendingDestruction {
    Ref<Object> Target;
    double DueTime;
};

struct State {
    std::vector<Ref<Component>> Enabled;
    std::array<std::vector<PassEntry>, kPassCount> Passes;
    std::vector<PendingDestruction> Doomed;
    std::vector<std::unique_ptr<Object>> Buried;
};

State& Shared() {
    // Allocated once and never deleted, so that no destructor running at program exit can find it
    // gone.
    static auto* state = new State;
    return *state;
}

} // namespace

void Lifecycle::RefreshActivity(SceneObject& object) {
    RefreshActivity(std::array{&object});
}

void Lifecycle::RefreshActivity(std::span<SceneObject* const> objects) {
    std::vector<Component*> affected;
    for (SceneObject* object : objects)
        UpdateFlags(*object, affected);
    SortByOrder(affected);

    // Routines of objects that became inactive stop before any callback runs.
    for (Component* component : affected) {
        if (!component->Owner().IsActive())
            component->StopAllRoutines();
    }
    // Waking has a loop of its own so that each affected component has had its Awake before the
    // first OnEnabled, which may then use its neighbours.
    for (Component* component : affected)
        Wake(*component);
    for (Component* component : affected)
        Reconcile(*component);
}

void Lifecycle::UpdateFlags(SceneObject& object, std::vector<Component*>& affected) {
    // A root counts as active only while it belongs to a scene; a child depends on its parent's
    // flag, which the recursion has updated by then.
    const bool isPlaceActive = object._parent ? object._parent->_isActive : object._scene != nullptr;
    const bool isActive = isPlaceActive && object._isActiveSelf && !object._isDestroying;
    // The objects below inherit nothing but this flag, so if it stays the same the whole subtree
    // can be skipped.
    if (std::exchange(object._isActive, isActive) == isActive)
        return;
    ++object._subtreeVersion;
    for (const auto& component : object._components)
        affected.push_back(component.get());
    for (SceneObject* child : object._children)
        UpdateFlags(*child, affected);
}

void Lifecycle::SortByOrder(std::vector<Component*>& components) {
    const auto orderOf = [](const Component* component) { return component->ExecutionOrder(); };
    // The stable sort keeps components of equal order in the sequence in which they were
    // collected.
    if (!std::ranges::is_sorted(components, {}, orderOf))
        std::ranges::stable_sort(components, {}, orderOf);
}

void Lifecycle::Wake(Component& component) {
    if (component._isAwake || component._isDestroying || !component.Owner().IsActive())
        return;
    // Set before the call, so that a refresh triggered from within Awake does not wake the
    // component again. A disabled component on an active object is woken too; only OnEnabled waits
    // for the enabled flag.
    component._isAwake = true;
    EngineLog::Guard([&] { component.Awake(); }, &component);
}

void Lifecycle::Reconcile(Component& component) {
    Wake(component);
    const bool shouldRun = component._isEnabled && !component._isDestroying && component.Owner().IsActive();
    // The new state is stored before the callback, so a nested call made from OnEnabled or
    // OnDisabled compares against it and only reacts to a further change.
    if (std::exchange(component._isRunning, shouldRun) == shouldRun)
        return;
    if (shouldRun)
        Shared().Enabled.emplace_back(&component);
    EngineLog::Guard([&] { shouldRun ? component.OnEnabled() : component.OnDisabled(); }, &component);
}

void Lifecycle::AdmitEnabled() {
    State& state = Shared();
    // Start may enable more components. They land in the emptied queue and form the next batch,
    // until a round adds none.
    while (!state.Enabled.empty()) {
        std::vector<Component*> batch;
        for (Component* component : std::exchange(state.Enabled, {})) {
            if (component)
                batch.push_back(component);
        }
        SortByOrder(batch);

        for (Component* component : batch) {
            // Disabled again since it was queued. Its Start stays pending, because enabling it
            // later queues it anew.
            if (!component->_isRunning)
                continue;
            if (!std::exchange(component->_hasStarted, true))
                EngineLog::Guard([&] { component->Start(); }, component);

            const int order = component->ExecutionOrder();
            for (size_t pass = 0; pass < kPassCount; ++pass) {
                const uint8_t bit = BitOf(static_cast<Pass>(pass));
                // A component that was enabled, disabled and enabled again can be queued twice;
                // the listed bit keeps it from being entered, and thus visited, twice.
                if ((component->_listedPasses | component->_unusedPasses) & bit)
                    continue;
                component->_listedPasses |= bit;
                auto& entries = state.Passes[pass];
                // Goes behind entries of equal order: with orders 0, 0, 5 in the list, a new 0
                // lands at index 2.
                entries.insert(std::ranges::upper_bound(entries, order, {}, &PassEntry::Order), {component, order});
            }
        }
    }
}

void Lifecycle::Visit(Component& component, Pass pass) {
    switch (pass) {
    case Pass::FixedStep: return component.FixedStep();
    case Pass::Update: return component.Update();
    case Pass::LateUpdate: return component.LateUpdate();
    case Pass::Gui: return component.DrawGui();
    case Pass::DebugDraw: return component.DrawDebug();
    }
}

void Lifecycle::RunPass(Pass pass) {
    AdmitEnabled();
    auto& entries = Shared().Passes[static_cast<size_t>(pass)];
    // A component enabled by one of these callbacks only joins the queue, and is admitted by the
    // next RunPass, whichever pass that is. One disabled by an earlier callback is skipped at
    // once.
    for (size_t i = 0; i < entries.size(); ++i) {
        Component* component = entries[i].Target;
        if (component && component->_isRunning)
            EngineLog::Guard([&] { Visit(*component, pass); }, component);
    }

    // Entries leave the list only after the visits, so indices hold during the loop. Clearing the
    // listed bit is what lets AdmitEnabled enter the component again once it is re-enabled.
    std::erase_if(entries, [bit = BitOf(pass)](const PassEntry& entry) {
        Component* component = entry.Target;
        if (component && component->_isRunning && !(component->_unusedPasses & bit))
            return false;
        if (component)
            component->_listedPasses &= static_cast<uint8_t>(~bit);
        return true;
    });
}

std::vector<Component*> Lifecycle::AwakeComponents() {
    auto components = Scenes::FindComponents<Component>();
    SortByOrder(components);
    return components;
}

void Lifecycle::NotifyPaused(bool paused) {
    // The list is a snapshot, so a component destroyed by an earlier callback is still in it and
    // has to be checked.
    for (Component* component : AwakeComponents()) {
        if (component->IsAlive())
            EngineLog::Guard([&] { component->OnPaused(paused); }, component);
    }
}

void Lifecycle::NotifyQuit() {
    for (Component* component : AwakeComponents()) {
        if (component->IsAlive())
            EngineLog::Guard([&] { component->OnQuit(); }, component);
    }
}

void Lifecycle::DestroyLater(Object& object, float seconds) {
    // Due by the scaled clock: at scale 0.5 a delay of 2 seconds lasts 4 unscaled ones, and at
    // scale 0 it does not run down.
    Shared().Doomed.push_back({&object, Time::PreciseNow() + seconds});
}

void Lifecycle::DestroyDue() {
    auto& doomed = Shared().Doomed;
    // By index, since destroying one object may doom others.
    for (size_t i = 0; i < doomed.size(); ++i) {
        if (doomed[i].DueTime > Time::PreciseNow())
            continue;
        // Emptied before the destruction, whose callbacks may grow the vector and move its
        // entries. The null also marks the entry for removal below.
        Object* target = std::exchange(doomed[i].Target, nullptr);
        if (auto* component = dynamic_cast<Component*>(target))
            component->DestroyNow();
        else if (auto* object = dynamic_cast<SceneObject*>(target))
            object->DestroyNow();
    }
    std::erase_if(doomed, [](const PendingDestruction& entry) { return !entry.Target; });
}

void Lifecycle::NotifyDestroyed(Component& component) {
    // Lets only the first call through, so OnDestroyed runs at most once.
    if (std::exchange(component._isDestroying, true))
        return;
    // With the destroying flag set, this can only disable: a running component gets OnDisabled
    // before OnDestroyed. One that never woke gets neither.
    Reconcile(component);
    if (component._isAwake)
        EngineLog::Guard([&] { component.OnDestroyed(); }, &component);
    component.StopAllRoutines();
}

void Lifecycle::Destroy(Component& component) {
    if (component._isDestroying)
        return;
    NotifyDestroyed(component);
    component.MarkDestroyed();

    SceneObject& owner = component.Owner();
    // Searched for only now, since the callbacks above may have added or removed components and
    // shifted the slots.
    const auto slot = std::ranges::find(owner._components, &component, &std::unique_ptr<Component>::get);
    Bury(std::move(*slot));
    owner._components.erase(slot);
    owner.TouchSubtree();
}

void Lifecycle::Destroy(std::vector<SceneObject*> objects) {
    // Drops objects already being destroyed as well as repeats: of A, A, B the second A finds its
    // flag set and goes.
    std::erase_if(objects, [](SceneObject* object) { return std::exchange(object->_isDestroying, true); });
    // The destroying flag makes the objects inactive, so running components throughout the
    // subtrees get OnDisabled before the first OnDestroyed.
    RefreshActivity(objects);

    // Everything stays reachable until all have been told, so that a component can still detach from its neighbours.
    for (SceneObject* object : objects) {
        for (Component* component : object->FindAllInChildren<Component>(Inactive::Include)) {
            // An earlier callback may have moved this component's object out of the doomed
            // subtree, in which case it lives on.
            if (component->Owner().IsWithin(*object))
                NotifyDestroyed(*component);
        }
    }
    for (SceneObject* object : objects) {
        MarkDestroyed(*object);
        object->Unlink();
        Bury(std::unique_ptr<Object>(object));
    }
}

void Lifecycle::MarkDestroyed(SceneObject& object) {
    object._isDestroying = true;
    object.MarkDestroyed();
    for (const auto& component : object._components) {
        component->_isDestroying = true;
        component->MarkDestroyed();
    }
    for (SceneObject* child : object._children)
        MarkDestroyed(*child);
}

void Lifecycle::Bury(std::unique_ptr<Object> object) {
    Shared().Buried.push_back(std::move(object));
}

void Lifecycle::FreeBuried() {
    auto& buried = Shared().Buried;
    // The list is swapped out before deleting, so a burial made by a destructor goes into a fresh
    // vector and not the one being walked.
    while (!buried.empty()) {
        // A destructor may bury more.
        for (auto& object : std::exchange(buried, {}))
            object.reset();
    }
}

void Lifecycle::Reset() {
    // Must come first: destructors may still bury objects, which needs a list that is not itself
    // being replaced.
    FreeBuried();
    Shared() = {};
}

} // namespace Dravik::Engine
