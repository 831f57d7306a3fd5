#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Dravik::Engine {
class SceneObject;
}

namespace Dravik::ZQ {

/// Keeps effect objects for reuse, a queue per template, under one root of the current scene: a scene change
/// forgets them all.
namespace EffectObjectPool {

inline constexpr std::string_view EffectPoolRootName = "EffectPoolRoot";

SceneObject& EffectPoolRoot();
SceneObject* CreateEffectObject(SceneObject& original);
void DestroyEffectObject(SceneObject& effectObject);
/// Idle objects of a template.
int IdleCount(const SceneObject& original);

} // namespace EffectObjectPool

} // namespace Dravik::ZQ
