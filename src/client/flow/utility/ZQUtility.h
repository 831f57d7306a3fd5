#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/events/Event.h"
#include "foundation/text/FormatText.h"

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

namespace StringUtility {

/// Each item's text followed by the separator, without the last separator.
template <typename Range>
std::string ToLinkString(const Range& items, std::string_view split) {
    std::string linked;
    for (const auto& item : items)
        linked += FormatText("{0}{1}", item, split);
    if (!linked.empty())
        linked.resize(linked.size() - split.size());
    return linked;
}

} // namespace StringUtility

namespace ZQUtility {

/// An id of 9 characters or more gets a dash after the 3rd and the 6th: 123-456-789.
std::string FormatMemberID(std::string_view memberId);
/// The first object of that name among the object and its active descendants, in pre-order.
SceneObject* FindChildWithName(std::string_view name, SceneObject* object);
inline SceneObject* FindChildWithName(std::string_view name, SceneObject& object) {
    return FindChildWithName(name, &object);
}

/// Every T of every loaded scene, scene by scene and root by root, inactive ones included.
template <typename T>
std::vector<T*> FindAllInLoadedScenes() {
    std::vector<T*> all;
    for (const Scene* scene : Scenes::Loaded()) {
        for (const SceneObject* root : scene->Roots()) {
            const auto found = root->FindAllInChildren<T>(Inactive::Include);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

/// Empties the cache of downloaded bundles; a failure is logged as "ClearCache Fail".
void ClearCache();

} // namespace ZQUtility

/// Hierarchy helpers; pre-order is the object, then each child's subtree in child order.
namespace SceneObjectExtension {

SceneObject& GetAncestor(SceneObject& object);
/// None for an empty name.
SceneObject* GetSceneObjectByName(SceneObject& object, std::string_view name);
/// The first name that the pattern matches anywhere; none for an empty pattern.
SceneObject* GetSceneObjectByRegex(SceneObject& object, const std::string& pattern);
void SetLayerRecursively(SceneObject& object, int layer);
void DoRecursively(SceneObject& object, const std::function<void(SceneObject&)>& action);
SceneObject* FindRecursively(SceneObject& object, const std::function<SceneObject*(SceneObject&)>& find);

} // namespace SceneObjectExtension

/// Routines that combine other routines.
namespace ComponentBehaviourExtension {

/// Steps the routine and then calls `onFinish`.
Routine Execute(Routine routine, std::function<void()> onFinish);
/// Runs the steps that ask only for the next frame back to back until at least `minMilliseconds` of the frame have
/// passed; any other wait ends the frame's run at once.
Routine Execute(Routine routine, int minMilliseconds);
/// Execute with `minExecuteTime` seconds, truncated to whole milliseconds.
RoutineHandle StartRoutine(Component& component, Routine routine, float minExecuteTime);
RoutineHandle StartRoutine(Component& component, Routine routine, std::function<void()> onFinish);
/// One after the other, yielding what each step yields; one that ends moves on to the next at once.
Routine SequenceRoutines(std::vector<Routine> routines);
/// Each resumption advances every routine once; what they yield is not honoured, so each of their steps is a frame.
Routine ParallelRoutines(std::vector<Routine> routines);

} // namespace ComponentBehaviourExtension

/// Equal when the two floats compare equal, as a key of a hashed table.
struct FloatComparer {
    bool operator()(float left, float right) const { return left == right; }
    size_t operator()(float value) const { return std::hash<float>{}(value); }
};

/// Shared wait objects, made on first request.
namespace Yielders {

const Wait& ForSeconds(float seconds);
const Wait& ForEndOfFrame();
const Wait& ForFixedUpdate();

} // namespace Yielders

/// Keeps callback parameters until the event is raised: one or two stored, or two stored and a third given to Action.
template <typename... Types>
class ActionParamHelper;

template <typename T>
class ActionParamHelper<T> {
public:
    explicit ActionParamHelper(T param) : Param(std::move(param)) {}

    T Param;
    Event<const T&> OnActionEvent;

    void Action() const { OnActionEvent(Param); }
};

template <typename T, typename T2>
class ActionParamHelper<T, T2> {
public:
    ActionParamHelper(T param, T2 param2) : _param(std::move(param)), _param2(std::move(param2)) {}

    Event<const T&, const T2&> OnActionEvent;

    void Action() const { OnActionEvent(_param, _param2); }

private:
    T _param;
    T2 _param2;
};

template <typename T, typename T2, typename T3>
class ActionParamHelper<T, T2, T3> {
public:
    ActionParamHelper(T param, T2 param2) : _param(std::move(param)), _param2(std::move(param2)) {}

    Event<const T&, const T2&, const T3&> OnActionEvent;

    void Action(const T3& param3) const { OnActionEvent(_param, _param2, param3); }

private:
    T _param;
    T2 _param2;
};

/// A table of tables: the indexer makes a missing inner table.
template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
public:
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.contains(key2);
    }
};

/// Whether an installed app can open the address; a question of another platform, false here.
namespace IOSCanOpenURL {
inline bool CheckUrl(std::string_view /*url*/) {
    return false;
}
} // namespace IOSCanOpenURL

} // namespace Dravik::ZQ
