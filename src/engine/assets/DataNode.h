#pragma once

#include "foundation/text/JsonNode.h"

namespace Dravik::Engine {

class SceneObject;

using Dravik::ContentError;

/// A value in a content file that knows where it stands, and the scene object from which references in it are looked
/// up. Asking for the wrong kind throws a ContentError.
class DataNode : public JsonNode<DataNode> {
public:
    explicit DataNode(JsonValue value, SceneObject* anchor = nullptr) : JsonNode(std::move(value)), _anchor(anchor) {}

    /// A value inside this one, with the same anchor.
    DataNode Within(JsonValue value) const { return DataNode(std::move(value), _anchor); }

    /// The object from which references in this value are looked up; null outside scenes and templates.
    SceneObject* Anchor() const { return _anchor; }
    DataNode WithAnchor(SceneObject* anchor) const { return DataNode(static_cast<const JsonValue&>(*this), anchor); }

private:
    SceneObject* _anchor;
};

} // namespace Dravik::Engine
