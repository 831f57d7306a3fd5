#pragma once

#include "engine/assets/DataNode.h"

#include <functional>
#include <string_view>

namespace Dravik::Engine {

class Object;

/// Resolves a reference written in content to the first acceptable one of an object and its components.
///
///     "Name", "A/B"   the nearest match: below the node's anchor first, then from each of its ancestors in turn
///     ".", ".."       the anchor and its parent
///     "@path"         the root of a template
///     ":Type#1"       after any of these, the second component of that class; the number is optional
///
/// A reference that leads to no object is an error; null means that nothing on the object was acceptable.
Object* LookUp(const DataNode& node, std::string_view reference, const std::function<bool(Object&)>& accepts);

} // namespace Dravik::Engine
