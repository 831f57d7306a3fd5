/*
 * Helpers for searching object hierarchies, combining routines and sharing wait objects. The
 * hierarchy functions recurse in pre-order over copies of the child lists, and the searches stop
 * at the first match. The routine functions are coroutines that take their arguments by value,
 * since the body runs on after the caller has returned. The shared waits are handed out by
 * reference and live until the program ends.
 */
#include "client/flow/utility/ZQUtility.h"

#include "client/assets/bundles/BundleSystem.h"
#include "client/flow/RoutineStack.h"
#include "foundation/logging/Log.h"

#include <unordered_map>

namespace Dravik::ZQ {

std::string ZQUtility::FormatMemberID(std::string_view memberId) {
    std::string formatted(memberId);
    if (formatted.size() < 9)
        return formatted;
    // The later dash goes in first, so that it does not shift the position of the other. The other
    // way round, 123456789 would become 123-45-6789. Further characters stay in the last group:
    // 1234567890 gives 123-456-7890.
    formatted.insert(6, "-");
    formatted.insert(3, "-");
    return formatted;
}

SceneObject* ZQUtility::FindChildWithName(std::string_view name, SceneObject* object) {
    if (!object)
        return nullptr;
    if (object->Name() == name)
        return object;
    for (SceneObject* child : std::vector(object->Children())) {
        // Skips the whole subtree of an inactive child. The object the search starts from is not
        // tested, so it can be found while inactive.
        if (!child->IsActive())
            continue;
        if (SceneObject* found = FindChildWithName(name, child))
            return found;
    }
    return nullptr;
}

void ZQUtility::ClearCache() {
    if (!BundleSystem::ClearCache())
        FuncError(CallSite("ZQUtility", "ClearCache"), "ClearCache Fail");
}

// The topmost object of the hierarchy, not the direct parent.
SceneObject& SceneObjectExtension::GetAncestor(SceneObject& object) {
    return object.Root();
}

// Unlike ZQUtility::FindChildWithName, this also enters inactive children.
SceneObject* SceneObjectExtension::FindRecursively(SceneObject& object,
                                                   const std::function<SceneObject*(SceneObject&)>& find) {
    if (SceneObject* found = find(object))
        return found;
    for (SceneObject* child : std::vector(object.Children())) {
        if (SceneObject* found = FindRecursively(*child, find))
            return found;
    }
    return nullptr;
}

SceneObject* SceneObjectExtension::GetSceneObjectByName(SceneObject& object, std::string_view name) {
    if (name.empty())
        return nullptr;
    return FindRecursively(object,
                           [name](SceneObject& candidate) { return candidate.Name() == name ? &candidate : nullptr; });
}

SceneObject* SceneObjectExtension::GetSceneObjectByRegex(SceneObject& object, const std::string& pattern) {
    if (pattern.empty())
        return nullptr;
    // Compiled once for the whole search. A malformed pattern throws std::regex_error.
    const std::regex expression(pattern);
    return FindRecursively(object, [&expression](SceneObject& candidate) {
        return std::regex_search(candidate.Name(), expression) ? &candidate : nullptr;
    });
}

void SceneObjectExtension::DoRecursively(SceneObject& object, const std::function<void(SceneObject&)>& action) {
    action(object);
    // The list is copied after the action has run on this object, so children added by that call
    // are visited too. Changes to the list made while the loop runs do not disturb it.
    for (SceneObject* child : std::vector(object.Children()))
        DoRecursively(*child, action);
}

void SceneObjectExtension::SetLayerRecursively(SceneObject& object, int layer) {
    DoRecursively(object, [layer](SceneObject& each) { each.SetLayer(layer); });
}

Routine ComponentBehaviourExtension::Execute(Routine routine, std::function<void()> onFinish) {
    // The lines below run only when this routine is resumed after the yield, so stopping it
    // earlier means that `onFinish` is not called.
    co_yield std::move(routine);
    if (onFinish)
        onFinish();
}

Routine ComponentBehaviourExtension::Execute(Routine routine, int minMilliseconds) {
    return RunFast(std::move(routine), minMilliseconds);
}

RoutineHandle ComponentBehaviourExtension::StartRoutine(Component& component, Routine routine, float minExecuteTime) {
    // 0.0125 seconds become 12 milliseconds.
    return component.StartRoutine(Execute(std::move(routine), static_cast<int>(minExecuteTime * 1000)));
}

RoutineHandle ComponentBehaviourExtension::StartRoutine(Component& component, Routine routine,
                                                        std::function<void()> onFinish) {
    return component.StartRoutine(Execute(std::move(routine), std::move(onFinish)));
}

Routine ComponentBehaviourExtension::SequenceRoutines(std::vector<Routine> routines) {
    for (Routine& routine : routines)
        co_yield std::move(routine);
}

Routine ComponentBehaviourExtension::ParallelRoutines(std::vector<Routine> routines) {
    for (;;) {
        bool advanced = false;
        // `|=` steps each routine on every pass, where `||` would skip the rest after the first
        // that advanced. The loop relies on Step returning false for a finished routine. If two
        // routines advance once and three times, there are three yields, and the fourth pass ends
        // without one.
        for (Routine& routine : routines)
            advanced |= routine.Step();
        if (!advanced)
            co_return;
        co_yield Wait::NextFrame();
    }
}

const Wait& Yielders::ForSeconds(float seconds) {
    // Never deleted, so the references stay valid even during shutdown. Growth of an unordered_map
    // does not move its elements either. Each distinct duration keeps one entry for good, so this
    // suits a fixed set of durations.
    static auto* waits = new std::unordered_map<float, Wait, FloatComparer, FloatComparer>;
    return waits->try_emplace(seconds, Wait::Seconds(seconds)).first->second;
}

const Wait& Yielders::ForEndOfFrame() {
    static const Wait wait = Wait::EndOfFrame();
    return wait;
}

const Wait& Yielders::ForFixedUpdate() {
    static const Wait wait = Wait::FixedStep();
    return wait;
}

} // namespace Dravik::ZQ
