#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <span>
#include <vector>

namespace Dravik::Engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
struct BezierPathData;
}

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::BezierPathData;

/// How the handles of a path's anchors are placed: `Automatic` lays them along the line through the neighbours.
enum class ControlMode { Aligned, Mirrored, Free, Automatic };
ZQ_ENUM_NAMES(ControlMode, Aligned, Mirrored, Free, Automatic);

/// An open cubic Bezier curve through anchor points given in its object's space, and the points sampled along it.
class BezierPath final : public Component {
public:
    std::vector<Vec3> Anchors;
    ControlMode ControlPointMode = ControlMode::Automatic;
    /// Degrees the path's normals turn about it.
    float GlobalNormalsAngle = 0;
    /// Samples per stretch between two anchors.
    int Resolution = 12;

    /// The sampled points in world space, both ends included; empty without anchors.
    std::vector<Vec3> VertexPath() const;

    void Describe(Schema& schema) override;
};

/// Builds a tube mesh along each path under `PathRoot`; the battle maps draw their transfer routes with it.
class TubeRenderer final : public Component {
public:
    SceneObject* PathRoot() const { return _pathRoot; }
    void SetPathRoot(SceneObject* root) { _pathRoot = root; }
    const std::vector<Ref<BezierPath>>& Paths() const { return _pathList; }
    const std::vector<Ref<SceneObject>>& PathRenderers() const { return _pathRenderers; }

    /// One path and one tube per entry; paths and tubes beyond them are destroyed.
    void RenderTubeByData(std::span<const BezierPathData> bezierPathDatas);
    /// A tube for every path under the root, as the paths stand.
    void RenderTube();
    /// Adds a path made from the template under the root.
    BezierPath* CreateOnePath();

    void Describe(Schema& schema) override;

private:
    void RefreshPathList();
    BezierPath& CreatePathFromTemplate(const Vec3& position);
    /// The object that draws tube `index`, made when missing; none without a root.
    Engine::MeshRenderer* MeshParts(int index, SceneObject* root, const std::string& name);
    void ApplyMaterial(Engine::MeshRenderer& renderer) const;
    void GenerateMesh(Engine::Mesh* mesh, std::span<const Vec3> points) const;

    std::shared_ptr<Engine::Material> _tubeMaterial;
    float _textureTiling = 1;
    Ref<SceneObject> _pathRoot;
    Ref<BezierPath> _pathTemplate;
    int _sides = 8;
    float _radius = 0.2f;
    std::vector<Ref<BezierPath>> _pathList;
    std::vector<Ref<SceneObject>> _pathRenderers;
};

} // namespace Dravik::ZQ
