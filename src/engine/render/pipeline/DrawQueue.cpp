/*
 * Culls, sorts and draws what one camera sees, in stages that share two lists. The constructor
 * fills _seen with the renderers in view, Build turns those and the loose meshes into sorted
 * _items, and the drawing functions walk _items without changing it. Build has to run before any
 * drawing, since _items is empty until then. Items point at meshes, materials and override blocks
 * without owning them, so the scene's and the loose meshes' data must stay alive and in place
 * until the drawing is done.
 */
#include "engine/render/pipeline/DrawQueue.h"

#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/culling/LodGroup.h"
#include "engine/render/lighting/BakedLighting.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace Dravik::Engine {

bool DrawQueue::Item::IsTransparent() const {
    return Queue > RenderQueue::kLastOpaque;
}

DrawQueue::DrawQueue(Camera& camera, const Viewpoint& viewpoint, DrawStatistics& statistics)
    : _camera(camera), _eyeToWorld(Inverse(viewpoint.View)), _frustum(viewpoint.Projection * viewpoint.View) {
    // IsDrawable reads the renderers' hidden-by-LOD flag, so the levels are chosen before the
    // loop.
    LodGroup::SelectLevels(camera);
    for (Renderer* renderer : Renderer::All()) {
        const int layer = renderer->Owner().Layer();
        // A renderer turned away here counts neither as visible nor as culled.
        if (!camera.CullingMask.Contains(layer) || !IsDrawable(*renderer))
            continue;
        const auto distance = DistanceIfSeen(renderer->WorldBounds(), layer);
        ++(distance ? statistics.VisibleRenderers : statistics.CulledRenderers);
        if (distance) {
            renderer->_lastSeenFrame = RenderSystem::DrawnFrameCount();
            _seen.push_back({renderer, *distance});
        }
    }
    // The callbacks wait until the walk over Renderer::All() has ended, so scene code that adds or
    // removes renderers cannot disturb it. One callback may also destroy a renderer further down
    // the list, hence the test of each Target.
    for (const Seen& seen : _seen) {
        if (seen.Target)
            EngineLog::Guard([&] { seen.Target->OnWillDraw(camera); }, seen.Target);
    }
}

std::optional<float> DrawQueue::DistanceIfSeen(const Bounds& bounds, int layer) const {
    if (!_frustum.Intersects(bounds))
        return std::nullopt;
    const Vec3 eye = PositionOf(_eyeToWorld);
    // A limit of zero or less means none. The limit is measured to the nearest point of the
    // bounds, so a large object stays until all of it is too far away.
    const float limit = _camera.LayerCullDistances.at(static_cast<size_t>(layer));
    if (limit > 0 && Distance(eye, bounds.ClosestPoint(eye)) > limit)
        return std::nullopt;
    // An orthographic camera sorts by depth along its view axis, a perspective one by true
    // distance. With the eye at the origin looking along z, a centre at (30, 0, 40) gives 40 for
    // the first and 50 for the second. The depth can be negative when the centre lies behind the
    // eye.
    return _camera.IsOrthographic ? Dot(bounds.Center - eye, Vec3(_eyeToWorld[2])) : Distance(eye, bounds.Center);
}

bool DrawQueue::IsNearEye(const Bounds& bounds) const {
    const Vec3 eye = PositionOf(_eyeToWorld);
    // A reach of zero or less turns this off, even for an eye inside the bounds.
    return Shader::NearEyeReach > 0 && Distance(eye, bounds.ClosestPoint(eye)) <= Shader::NearEyeReach;
}

void DrawQueue::Build(std::span<const LooseMesh> looseMeshes) {
    for (const Seen& seen : _seen) {
        // Tested again because an OnWillDraw callback may have destroyed or disabled the renderer
        // since the culling.
        if (seen.Target && seen.Target->IsActiveAndEnabled())
            EngineLog::Guard([&] { AddRenderer(*seen.Target, seen.Distance); }, seen.Target);
    }
    for (const LooseMesh& loose : looseMeshes) {
        if (loose.OnlyFor && loose.OnlyFor != &_camera)
            continue;
        const Bounds bounds = loose.Shape->LocalBounds().Transformed(loose.ObjectToWorld);
        const auto distance = DistanceIfSeen(bounds, loose.Layer);
        if (!distance || !_camera.CullingMask.Contains(loose.Layer) || !loose.Surface->GetShader())
            continue;
        // Without a Source the item is passed over by DrawOver, and its sorting layer and order
        // stay 0.
        _items.push_back({.Shape = {loose.Shape.get(), loose.ObjectToWorld},
                          .SubMeshIndex = loose.SubMeshIndex,
                          .Surface = loose.Surface.get(),
                          .Overrides = &loose.Overrides,
                          .ReceivesShadows = loose.ReceivesShadows,
                          .IsNearEye = IsNearEye(bounds),
                          .Queue = loose.Surface->Queue(),
                          .Distance = *distance});
    }
    // Loose meshes all have Age 0, so only a stable sort keeps those that tie in the order they
    // were given.
    std::ranges::stable_sort(_items, ComesBefore);
}

void DrawQueue::AddRenderer(Renderer& renderer, float distance) {
    const Geometry geometry = renderer.GeometryFor(_eyeToWorld);
    if (!geometry.Shape)
        return;
    BakedLighting::Fill(renderer, renderer._bakedLighting);
    const bool isNearEye = IsNearEye(renderer.WorldBounds());
    int slot = 0;
    for (const auto& material : renderer.SharedMaterials()) {
        // The slot advances for a missing material too, so later ones keep their sub-mesh: with
        // materials A, none, C, C still gets the one for slot 2.
        const int subMesh = geometry.SubMeshFor(slot++);
        if (!material || !material->GetShader())
            continue;
        _items.push_back({.Shape = geometry,
                          .SubMeshIndex = subMesh,
                          .Surface = material.get(),
                          .Overrides = &renderer.Overrides,
                          .Owner = &renderer,
                          .Source = &renderer,
                          .Baked = renderer._bakedLighting.IsEmpty() ? nullptr : &renderer._bakedLighting,
                          .ReceivesShadows = renderer.ReceivesShadows,
                          .IsNearEye = isNearEye,
                          .SortingLayer = renderer.SortingLayer,
                          .SortingOrder = renderer.SortingOrder,
                          .Queue = material->Queue(),
                          .Distance = distance,
                          .Age = renderer.InstanceId()});
    }
}

bool DrawQueue::ComesBefore(const Item& a, const Item& b) {
    const auto rank = [](const Item& item) { return std::tuple(item.SortingLayer, item.SortingOrder, item.Queue); };
    if (rank(a) != rank(b))
        return rank(a) < rank(b);
    // Equal ranks imply equal queues, so asking one item answers for both. Negating the distance
    // puts the farther first: for 10 and 4, -10 is less than -4.
    if (a.IsTransparent())
        return std::tuple(-a.Distance, a.Age) < std::tuple(-b.Distance, b.Age);
    if (a.Surface->GetShader() != b.Surface->GetShader())
        return a.Surface->GetShader()->Serial() < b.Surface->GetShader()->Serial();
    return std::tuple(a.Distance, a.Age) < std::tuple(b.Distance, b.Age);
}

void DrawQueue::DrawOpaque(Painter& painter) const {
    Draw(painter, false);
}

void DrawQueue::DrawTransparent(Painter& painter) const {
    Draw(painter, true);
}

void DrawQueue::Draw(Painter& painter, bool transparent) const {
    for (const Item& item : _items) {
        if (item.IsTransparent() != transparent)
            continue;
        // Every value is set for each item, as the painter would otherwise keep those of the item
        // before.
        const auto draw = [&] {
            painter.SetDrawValues(item.Baked);
            painter.SetReceivesShadows(item.ReceivesShadows);
            painter.SetNearEye(item.IsNearEye);
            painter.Draw(*item.Shape.Shape, item.SubMeshIndex, item.Shape.ObjectToWorld, *item.Surface, item.Overrides);
        };
        EngineLog::Guard(draw, item.Owner);
    }
    // Back to the defaults, so that later draws do not inherit the last item's values.
    painter.SetDrawValues(nullptr);
    painter.SetReceivesShadows(true);
    painter.SetNearEye(false);
}

void DrawQueue::DrawOver(Painter& painter, const Material& surface, const PropertyBlock& values, const Frustum& volume,
                         LayerMask layers) const {
    // Each sub-mesh of a renderer is an item; the projection covers them all at once.
    std::unordered_set<const Renderer*> covered;
    for (const Item& item : _items) {
        // The order of the tests matters: a transparent item leaves before the insertion, so it
        // does not use up its renderer's turn when an opaque item follows.
        if (item.IsTransparent() || !item.Source || !covered.insert(item.Source).second)
            continue;
        if (!layers.Contains(item.Source->Owner().Layer()) || !volume.Intersects(item.Source->WorldBounds()))
            continue;
        const auto draw = [&] {
            // Covers all sub-meshes, including any whose own material is transparent or missing.
            for (int subMesh = 0; subMesh < item.Shape.Shape->SubMeshCount(); ++subMesh)
                painter.Draw(*item.Shape.Shape, subMesh, item.Shape.ObjectToWorld, surface, &values);
        };
        EngineLog::Guard(draw, item.Owner);
    }
}

} // namespace Dravik::Engine
