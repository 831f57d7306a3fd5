/*
 * Lays out, draws and hit-tests trees of widgets. Drawing, raycasts and visibility tests share
 * Walk, which first brings the layout up to date, then visits objects parent before child while
 * handing down a DrawState that widgets may change. The layout and the draw list are each kept
 * under a Stamp of subtree version, screen size and shown layers, and are redone when that
 * differs. Enabled canvases sit in one static list, from which Roots builds a sorted copy.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/assets/Schema.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/ui/canvas/DrawList.h"
#include "engine/ui/canvas/UIRect.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

constexpr std::string_view kHiddenLayer = "Hiding";

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vec2 ScreenSize() {
    // At least one pixel each way, because the scale is derived from this and CoverScreen divides
    // by it.
    return glm::max(Vec2(Screen::Width(), Screen::Height()), Vec2(1));
}

// Takes each outline as convex and counter-clockwise with y up, so that inside points lie left of
// every edge or on it. For the edge from (0, 0) to (10, 0), the point (5, 3) passes because 30 < 0
// is false, while (5, -1) gives -10 < 0 and is outside. Without outlines only the clip rectangle
// counts.
bool IsInsideClip(const DrawState& state, Vec2 point) {
    const auto isInside = [&](const std::vector<Vec2>& outline) {
        for (size_t corner = 0; corner < outline.size(); ++corner) {
            const Vec2 edge = outline[(corner + 1) % outline.size()] - outline[corner];
            const Vec2 toPoint = point - outline[corner];
            if (edge.x * toPoint.y < edge.y * toPoint.x)
                return false;
        }
        return true;
    };
    return state.Clip.Contains(point) && std::ranges::all_of(state.ClipOutlines, isInside);
}

} // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots = EnabledCanvases();
    std::erase_if(roots, [](const Canvas* canvas) { return !canvas->IsRoot(); });
    // Canvases with a camera come first, by the camera's order, then those without one. Canvases
    // that tie stay in the order they were enabled.
    std::ranges::stable_sort(roots, {}, [](const Canvas* canvas) {
        const Camera* camera = canvas->_camera;
        return std::tuple(camera == nullptr, camera ? camera->Order : 0, canvas->_sortOrder);
    });
    return roots;
}

void Canvas::Describe(Schema& schema) {
    schema("Camera", _camera)("SortOrder", _sortOrder)("ReferenceSize", _referenceSize).Shorthand("SortOrder");
    schema("AdditionalShaderChannels", _additionalShaderChannels);
}

Camera* Canvas::RenderCamera() const {
    return _camera;
}

void Canvas::SetRenderCamera(Camera* camera) {
    _camera = camera;
}

float Canvas::ScaleFactor() const {
    const Vec2 ratio = ScreenSize() / RootCanvas()->_referenceSize;
    // The smaller ratio keeps the whole reference size on screen. A 1920 x 1200 screen over 1280 x
    // 720 gives 1.5 and 1.67, so the scale is 1.5 and CoverScreen makes the canvas 1280 x 800
    // units.
    return std::min(ratio.x, ratio.y);
}

Vec2 Canvas::ReferenceSize() const {
    return RootCanvas()->_referenceSize;
}

void Canvas::Awake() {
    if (IsRoot())
        CoverScreen();
}

void Canvas::OnEnabled() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisabled() {
    std::erase(EnabledCanvases(), this);
}

LayerMask Canvas::ShownLayers() const {
    if (const Camera* camera = _camera)
        return camera->IsActiveAndEnabled() ? camera->CullingMask : LayerMask{};
    return {~LayerMask::Of({kHiddenLayer}).Bits};
}

Canvas::Stamp Canvas::CurrentStamp() const {
    return {Owner().SubtreeVersion(), ScreenSize(), ShownLayers()};
}

void Canvas::CoverScreen() {
    const float scale = ScaleFactor();
    LayoutRect()._screenSize = ScreenSize() / scale;
    const Vec3 center{ScreenSize() * 0.5f, 0};
    if (Owner().Position() != center)
        Owner().SetPosition(center);
    if (Owner().LocalScale() != Vec3(scale))
        Owner().SetLocalScale(Vec3(scale));
}

void Canvas::UpdateLayout() {
    if (CurrentStamp() == _laidOut)
        return;
    CoverScreen();
    LayoutRect().Arrange();
    // Taken again after arranging, so that changes made by the layout itself do not call for
    // another one.
    _laidOut = CurrentStamp();
}

template <typename Visit>
void Canvas::Walk(Visit visit) {
    UpdateLayout();
    DrawState state;
    state.Clip = Rect::FromMinSize({0, 0}, ScreenSize());
    state.PixelsPerUnit = ScaleFactor();
    Walk(Owner(), std::move(state), ShownLayers(), visit);
}

// The state is taken by value, so what widgets change reaches the children but not the siblings.
template <typename Visit>
void Canvas::Walk(SceneObject& object, DrawState state, LayerMask layers, Visit& visit) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled())
        return;
    state.Area = UIRect::Of(object)._arranged;
    state.ToScreen = object.LocalToWorld();
    // An object on layer 0 keeps the layer handed down from its parent.
    if (object.Layer() != 0)
        state.Layer = object.Layer();
    bool hasFlatChildren = true;
    ForEachWidget(object, [&](Widget& widget) {
        widget.Influence(state);
        hasFlatChildren &= widget.HasFlatChildren();
    });
    if (state.Clip.IsEmpty())
        return;

    // Only the visit is skipped here; a child with a layer of its own may still be shown.
    if (layers.Contains(state.Layer))
        visit(object, state);
    if (!hasFlatChildren)
        return;
    for (SceneObject* child : object.Children()) {
        if (child->IsActive())
            Walk(*child, state, layers, visit);
    }
}

void Canvas::Rebuild() {
    if (_drawList && CurrentStamp() == _batched)
        return;
    if (!_drawList)
        _drawList = std::make_unique<DrawList>();
    _drawList->Clear();
    Walk([this](SceneObject& object, const DrawState& state) {
        if (state.Tint.A > 0)
            ForEachWidget(object, [&](Widget& widget) { widget.AddTo(*_drawList, state); });
    });
    _batched = CurrentStamp();
    ++_rebuildCount;
}

size_t Canvas::DrawCount() {
    Rebuild();
    return _drawList->DrawCount();
}

void Canvas::Draw(Painter& painter) {
    Rebuild();
    // A target of another size than the screen shows the canvas stretched.
    painter.SetViewpoint(Viewpoint::Pixels(ScreenSize().x, ScreenSize().y));
    _drawList->Draw(painter);
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<SceneObject*>& hits) {
    const auto first = std::ssize(hits);
    Walk([&](SceneObject& object, const DrawState& state) {
        const auto local = ToLocalPlane(screenPoint, state.ToScreen);
        if (!state.TakesPointer || !local || !state.Area.Contains(*local) || !IsInsideClip(state, screenPoint))
            return;
        bool catches = false;
        ForEachWidget(object, [&](Widget& widget) { catches |= widget.CatchesPointer(); });
        if (catches)
            hits.push_back(&object);
    });
    // Later visits lie in front, so the new hits are turned round to put the front-most first.
    // Hits from before the call stay in place.
    std::reverse(hits.begin() + first, hits.end());
}

bool Canvas::Shows(const SceneObject& wanted) {
    bool isShown = false;
    Walk([&](SceneObject& object, const DrawState& state) {
        if (&object == &wanted)
            isShown = state.Tint.A > 0 && TransformedBounds(state.Area, state.ToScreen).Overlaps(state.Clip);
    });
    // The walk asks whether the canvas is enabled, but not whether its own object is active.
    return isShown && IsActiveAndEnabled();
}

} // namespace Dravik::Engine
