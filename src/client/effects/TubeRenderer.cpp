/*
 * Samples curves through anchor points and wraps each sampled line in a tube mesh. BezierPath
 * turns its local anchors into world points; TubeRenderer passes them to GenerateMesh, which
 * writes one ring of vertices per point and joins neighbouring rings. RenderTubeByData creates,
 * updates and trims paths from records, while RenderTube draws the paths that already stand under
 * the root. Both keep their tube objects in _pathRenderers for reuse.
 */
#include "client/effects/TubeRenderer.h"

#include "client/gamedata/RecordFieldReading.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"

#include <cmath>
#include <numbers>

namespace Dravik::ZQ {
namespace {

const PropertyId kMainTex("_MainTex");

std::string PathName(size_t index) {
    return "Path" + std::to_string(index);
}

// The four weights add up to 1: t = 0 gives a, t = 1 gives d, and t = 0.5 weighs the points 0.125,
// 0.375, 0.375 and 0.125.
Vec3 Cubic(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

} // namespace

void BezierPath::Describe(Schema& schema) {
    schema("Anchors", Anchors)("ControlPointMode", ControlPointMode)("GlobalNormalsAngle", GlobalNormalsAngle);
    schema("Resolution", Resolution);
}

std::vector<Vec3> BezierPath::VertexPath() const {
    std::vector<Vec3> points;
    const size_t count = Anchors.size();
    if (count == 0)
        return points;
    const Mat4 toWorld = Owner().LocalToWorld();
    const auto world = [&](const Vec3& local) { return Vec3(toWorld * Vec4(local, 1)); };
    points.push_back(world(Anchors[0]));
    // Each handle lies on the line through the anchor's neighbours, a third of the way to the next anchor, so the
    // curve passes every anchor smoothly; the ends point at their only neighbour.
    const auto tangent = [&](size_t i) {
        // Inner anchors divide by 2 because their neighbours lie two stretches apart. With anchors
        // at x = 0, 3 and 6 each tangent is 3, so the first stretch has its handles at 1 and 2.
        const Vec3 previous = Anchors[i == 0 ? 0 : i - 1];
        const Vec3 next = Anchors[i + 1 == count ? i : i + 1];
        return (next - previous) / (i == 0 || i + 1 == count ? 1.0f : 2.0f);
    };
    const int steps = std::max(Resolution, 1);
    for (size_t i = 0; i + 1 < count; ++i) {
        const Vec3 a = Anchors[i];
        const Vec3 d = Anchors[i + 1];
        const Vec3 b = a + tangent(i) / 3.0f;
        const Vec3 c = d - tangent(i + 1) / 3.0f;
        // Starts at 1 because the point at step 0 is already in the list as the end of the stretch
        // before. Three anchors at the default resolution of 12 give 1 + 2 * 12 = 25 points.
        for (int step = 1; step <= steps; ++step)
            points.push_back(world(Cubic(a, b, c, d, static_cast<float>(step) / static_cast<float>(steps))));
    }
    return points;
}

void TubeRenderer::Describe(Schema& schema) {
    schema("TubeMaterial", _tubeMaterial)("TextureTiling", _textureTiling)("PathRoot", _pathRoot);
    schema("PathTemplate", _pathTemplate)("Sides", _sides)("Radius", _radius);
    schema.Operation("RenderTube", this, &TubeRenderer::RenderTube);
    schema.Operation("CreateOnePath", [this] { CreateOnePath(); });
}

// Rebuilds the list from the scene, so paths added or removed elsewhere are picked up. A path on
// the root object itself is left out, and names follow the list order from Path0.
void TubeRenderer::RefreshPathList() {
    _pathList.clear();
    if (!_pathRoot)
        return;
    for (BezierPath* path : _pathRoot->FindAllInChildren<BezierPath>()) {
        if (&path->Owner() == _pathRoot.Get())
            continue;
        path->Owner().SetName(PathName(_pathList.size()));
        _pathList.emplace_back(path);
    }
}

BezierPath& TubeRenderer::CreatePathFromTemplate(const Vec3& position) {
    SceneObject* root = _pathRoot ? _pathRoot.Get() : &Owner();
    BezierPath* path = nullptr;
    if (_pathTemplate) {
        path = &Instantiate(*_pathTemplate, root);
    } else {
        path = &SceneObject::Create({}, root).AddComponent<BezierPath>();
    }
    path->Owner().SetPosition(position);
    path->Owner().SetRotation(kNoRotation);
    return *path;
}

BezierPath* TubeRenderer::CreateOnePath() {
    BezierPath& path = CreatePathFromTemplate(_pathRoot ? _pathRoot->Position() : Owner().Position());
    path.Owner().SetName(PathName(_pathList.size()));
    _pathList.emplace_back(&path);
    return &path;
}

// Refreshing first lets record i take over the path at index i; further records get new paths. The
// same index selects the tube. Surplus entries go from the back, so the remaining indices still
// match their records: with five paths and three records, entries 4 and 3 are destroyed.
void TubeRenderer::RenderTubeByData(std::span<const BezierPathData> bezierPathDatas) {
    RefreshPathList();
    for (size_t i = 0; i < bezierPathDatas.size(); ++i) {
        const BezierPathData& data = bezierPathDatas[i];
        if (i >= _pathList.size())
            _pathList.emplace_back(&CreatePathFromTemplate(data.PathTransformPosition));
        BezierPath& path = *_pathList[i];
        path.Owner().SetName(PathName(i));
        path.Anchors = data.BezierPathPoints;
        path.ControlPointMode = _pathTemplate ? _pathTemplate->ControlPointMode : ControlMode::Automatic;
        path.GlobalNormalsAngle = data.GlobalAngle;
        if (Engine::MeshRenderer* renderer = MeshParts(static_cast<int>(i), &Owner(), PathName(i))) {
            ApplyMaterial(*renderer);
            GenerateMesh(renderer->SharedMesh.get(), path.VertexPath());
        }
    }
    while (_pathList.size() > bezierPathDatas.size()) {
        if (BezierPath* path = _pathList.back())
            path->Owner().Destroy();
        _pathList.pop_back();
    }
    while (_pathRenderers.size() > bezierPathDatas.size()) {
        if (SceneObject* tube = _pathRenderers.back())
            tube->Destroy();
        _pathRenderers.pop_back();
    }
}

void TubeRenderer::RenderTube() {
    if (!_pathRoot)
        return;
    for (int i = 0; i < _pathRoot->ChildCount(); ++i) {
        SceneObject& child = _pathRoot->Child(i);
        const BezierPath* path = child.GetComponent<BezierPath>();
        if (!path)
            continue;
        if (Engine::MeshRenderer* renderer = MeshParts(i, &Owner(), child.Name())) {
            ApplyMaterial(*renderer);
            GenerateMesh(renderer->SharedMesh.get(), path->VertexPath());
        }
    }
}

// A slot whose object is gone is refilled in place. RenderTubeByData asks for slots in rising
// order from 0, so a tube appended here lands in the slot asked for.
Engine::MeshRenderer* TubeRenderer::MeshParts(int index, SceneObject* root, const std::string& name) {
    if (!root)
        return nullptr;
    const auto slot = static_cast<size_t>(index);
    SceneObject* tube = slot < _pathRenderers.size() ? _pathRenderers[slot].Get() : nullptr;
    if (!tube) {
        tube = &SceneObject::Create(name, root);
        if (slot < _pathRenderers.size())
            _pathRenderers[slot] = tube;
        else
            _pathRenderers.emplace_back(tube);
    }
    // The vertices come in world space, so the tube must stand unrotated at the world origin; its
    // own transform would otherwise move them a second time.
    tube->SetRotation(kNoRotation);
    tube->SetPosition(Vec3(0));
    tube->SetLocalScale(Vec3(1));
    auto* renderer = tube->GetComponent<Engine::MeshRenderer>();
    if (!renderer)
        renderer = &tube->AddComponent<Engine::MeshRenderer>();
    if (!renderer->SharedMesh)
        renderer->SharedMesh = std::make_shared<Engine::Mesh>();
    return renderer;
}

// The tiling is written to the shared material, so it holds for everything drawn with that
// material.
void TubeRenderer::ApplyMaterial(Engine::MeshRenderer& renderer) const {
    if (!_tubeMaterial)
        return;
    renderer.SetSharedMaterials({_tubeMaterial});
    _tubeMaterial->SetTextureScale(kMainTex, Vec2(1, _textureTiling));
}

// Writes n rings of s vertices: 25 points with 8 sides make 200 vertices and 24 * 8 * 6 = 1152
// indices. Fewer than two points leave the mesh as it is, which also keeps the divisor n - 1 above
// zero.
void TubeRenderer::GenerateMesh(Engine::Mesh* mesh, std::span<const Vec3> points) const {
    const size_t n = points.size();
    const auto s = static_cast<size_t>(std::max(_sides, 1));
    if (!mesh || n <= 1)
        return;
    std::vector<uint32_t>& indices = mesh->EditIndices();
    indices.clear();
    for (size_t j = 1; j < n; ++j) {
        for (size_t k = 0; k < s; ++k) {
            const auto a = static_cast<uint32_t>((j - 1) * s + k);
            const auto b = static_cast<uint32_t>(j * s + k);
            // The last side closes the ring by going back to vertex 0. With 8 sides, j = 1 and k =
            // 7 yield the triangles (7, 8, 15) and (0, 8, 7), both wound the same way.
            const size_t next = k + 1 == s ? 0 : k + 1;
            indices.insert(indices.end(), {a, static_cast<uint32_t>(j * s + next), b});
            indices.insert(indices.end(),
                           {static_cast<uint32_t>((j - 1) * s + next), static_cast<uint32_t>(j * s + next), a});
        }
    }
    std::vector<Vec2>& uvs = mesh->EditUvs();
    uvs.resize(n * s);
    std::vector<Vec3>& positions = mesh->EditPositions();
    positions.resize(n * s);
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(s);
    for (size_t i = 0; i < n; ++i) {
        // Each stretch's direction is normalised before the sum, so a long stretch tilts the ring
        // no more than a short one. Where a stretch along x meets one along y, the ring stands at
        // 45 degrees to both.
        Vec3 direction(0);
        if (i >= 1)
            direction += Normalized(points[i] - points[i - 1]);
        if (i + 1 < n)
            direction += Normalized(points[i + 1] - points[i]);
        direction = Normalized(direction);
        // Any fixed vector that no direction of a path runs along gives the ring's plane.
        const Vec3 u = Normalized(Cross(direction, direction + Vec3(0.123564f, 0.34675f, 0.756892f)));
        const Vec3 v = Normalized(Cross(direction, u));
        // u and v span the ring's plane at right angles: with 8 sides, k = 0 lies one radius along
        // u and k = 2 one radius along v.
        for (size_t k = 0; k < s; ++k) {
            const float angle = step * static_cast<float>(k);
            positions[i * s + k] = points[i] + u * (std::cos(angle) * _radius) + v * (std::sin(angle) * _radius);
            // The second coordinate advances by sample, not by length, from 0 at the first ring to
            // 1 at the last. A single side takes 0 for the first, as s - 1 would be zero.
            uvs[i * s + k] = Vec2(s > 1 ? static_cast<float>(k) / static_cast<float>(s - 1) : 0,
                                  static_cast<float>(i) / static_cast<float>(n - 1));
        }
    }
    mesh->RecalculateNormals();
    mesh->SetBounds(std::nullopt);
}

} // namespace Dravik::ZQ
