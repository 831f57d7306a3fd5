#pragma once

#include "client/host/ClientNames.h"

#include <memory>

namespace Dravik::Engine {
class Mesh;
} // namespace Dravik::Engine

namespace Dravik::ZQ::MeshWork {

/// A mesh of its own to deform, with every stream and sub-mesh of the original; skinning is left out.
std::shared_ptr<Mesh> CopyMesh(const Mesh& original);
/// The same into a mesh that exists, keeping its name.
void CopyInto(Mesh& target, const Mesh& original);
/// From the texture coordinates; a mesh without them keeps its tangents.
void RecalculateTangents(Mesh& mesh);

} // namespace Dravik::ZQ::MeshWork
