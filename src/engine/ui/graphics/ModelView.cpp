/*
 * Draws 3D objects in the middle of a flat canvas. AddTo works out the rectangle on the screen and
 * queues a callback; when the list is painted, Draw sets up a viewport and a perspective, paints
 * the renderers below and puts the canvas state back.
 */
#include "engine/ui/graphics/ModelView.h"

#include "engine/assets/Schema.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Screen.h"
#include "engine/render/Painter.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/ui/canvas/DrawList.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Dravik::Engine {
namespace {

constexpr float kNearClip = 0.1f;
constexpr float kFarClip = 100;
/// Models cannot fade, so they leave halfway through the fade of their canvas.
constexpr float kLeastAlpha = 0.5f;

} // namespace

void ModelView::Describe(Schema& schema) {
    schema("Eye", Eye)("Target", Target)("FieldOfView", FieldOfView);
}

void ModelView::AddTo(DrawList& list, const DrawState& state) {
    const Rect area = TransformedBounds(state.Area, state.ToScreen);
    const Rect shown = area.Intersection(state.Clip);
    // Dropping an empty part here also lets Draw divide by the sizes of both rectangles.
    if (shown.IsEmpty() || state.Tint.A < kLeastAlpha)
        return;
    // The callback runs later, so it holds a Ref and checks that the view still exists.
    list.AddCustom(shown, [view = Ref(this), area, shown](Painter& painter) {
        if (view)
            view->Draw(painter, area, shown);
    });
}

void ModelView::Draw(Painter& painter, const Rect& area, const Rect& shown) const {
    const Rect viewport = painter.Viewport();
    const Viewpoint flat = painter.CurrentViewpoint();
    // Converts screen pixels to those of the target: 0.5 for a viewport 960 wide on a screen of
    // 1920.
    const Vec2 toTarget = viewport.Size() / Vec2(Screen::Width(), Screen::Height());
    painter.SetViewport(Rect::FromMinSize(viewport.Min() + shown.Min() * toTarget, shown.Size() * toTarget));
    painter.Clear(std::nullopt, true);

    // The perspective belongs to the whole rectangle; the crop picks out the part that is shown.
    const Mat4 perspective =
        glm::perspectiveLH_NO(FieldOfView * kDegToRad, area.Width / area.Height, kNearClip, kFarClip);
    // If only the right half of an area from 0 to 200 is shown, the shift is (100 - 150) * 2 / 100
    // = -1 and the scale 2, so 0 to 1 becomes -1 to 1.
    const Vec2 shift = (area.Center() - shown.Center()) * 2.0f / shown.Size();
    const Mat4 crop = ComposeMatrix({shift, 0}, kNoRotation, {area.Size() / shown.Size(), 1});
    const Mat4 eyeToWorld = Owner().LocalToWorld() * ComposeMatrix(Eye, LookRotation(Target - Eye), Vec3(1));
    painter.SetViewpoint({Inverse(eyeToWorld), crop * perspective});
    for (Renderer* renderer : Owner().FindAllInChildren<Renderer>()) {
        if (renderer->IsActiveAndEnabled())
            painter.Draw(*renderer);
    }

    // What the canvas draws next relies on the flat view.
    painter.SetViewport(viewport);
    painter.SetViewpoint(flat);
}

} // namespace Dravik::Engine
