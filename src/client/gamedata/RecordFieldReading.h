#pragma once

#include "client/assets/AssetReference.h"
#include "design/gamedata/EditorRecords.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

#include <string>

// How the engine reads the authoring records' own value types from content. Each reader is declared in its type's
// namespace, or in the engine's for the battle's fixed-point types, so that the field codec finds it; include this
// wherever the engine reads a record.

namespace Dravik::Engine {

class DataNode;

/// Content writes a fixed-point number as a decimal, which is rounded to the nearest 1/1024 alike on every machine, or
/// exactly as {"Raw": 1536}; and a vector as a list of those.
void ReadField(const DataNode& node, Fix16& value);
void ReadField(const DataNode& node, FixVec2& value);
void ReadField(const DataNode& node, FixVec3& value);

} // namespace Dravik::Engine

namespace Dravik::ZQ {

void ReadField(const Engine::DataNode& node, EditorFix16& value);
void ReadField(const Engine::DataNode& node, EditorFixVec3& value);

} // namespace Dravik::ZQ

namespace Dravik::Gameplay::ZQ::GameData {

template <typename Kind>
void ReadField(const Engine::DataNode& node, AssetHandle<Kind>& value) {
    ReadField(node, static_cast<AssetReferenceBase&>(value));
}

void ReadAddress(const Engine::DataNode& node, std::string& address);

template <typename T>
void ReadField(const Engine::DataNode& node, DataReference<T>& value) {
    ReadAddress(node, value.Address);
    value.Target = nullptr;
}

template <typename T>
void ReadField(const Engine::DataNode& node, OptionalDataReference<T>& value) {
    ReadField(node, static_cast<DataReference<T>&>(value));
}

void ReadField(const Engine::DataNode& node, EditorFixVec2& value);
void ReadField(const Engine::DataNode& node, EditorFixSphere& value);
void ReadField(const Engine::DataNode& node, EditorFixBox3D& value);
void ReadField(const Engine::DataNode& node, EditorTransform& value);
void ReadField(const Engine::DataNode& node, EditorFrameUnit& value);
void ReadField(const Engine::DataNode& node, EditorFrameInterval& value);
void ReadField(const Engine::DataNode& node, EditorFloatRange& value);
void ReadField(const Engine::DataNode& node, EditorColor& value);
void ReadField(const Engine::DataNode& node, EditorBounds& value);

/// Content may write a vertex as [position, open], a half-edge as [end vertex, twin face, twin edge] and a face as its
/// three half-edges, as the ground generator does.
void ReadField(const Engine::DataNode& node, EditorVertex& value);
void ReadField(const Engine::DataNode& node, EditorHalfEdge& value);
void ReadField(const Engine::DataNode& node, EditorFace& value);

inline Engine::Color ToColor(const EditorColor& color) {
    return {color.R, color.G, color.B, color.A};
}

inline Engine::Bounds ToBounds(const EditorBounds& bounds) {
    return Engine::Bounds::FromCenterSize(bounds.Center, bounds.Size);
}

} // namespace Dravik::Gameplay::ZQ::GameData
