/*
 * Computes a camera's matrices, converts points between world, viewport and pixel space, and keeps
 * the list of enabled cameras. The conversions rest on ViewMatrix, ProjectionMatrix and
 * PixelViewport, which are worked out anew on each call, so a changed field takes effect at once.
 * OnEnabled and OnDisabled maintain the list that All and Main read.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <utility>

namespace Dravik::Engine {
namespace {

std::vector<Camera*> enabledCameras;

} // namespace

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras = enabledCameras;
    // The sort works on a copy, because Main depends on the order of enabling; being stable, it
    // also keeps that order among cameras of equal Order.
    std::ranges::stable_sort(cameras, {}, &Camera::Order);
    return cameras;
}

Camera* Camera::Main() {
    const auto main =
        std::ranges::find_if(enabledCameras, [](Camera* camera) { return camera->Owner().Tag() == kMainTag; });
    return main != enabledCameras.end() ? *main : nullptr;
}

Rect Camera::PixelViewport() const {
    const Vec2 size =
        TargetTexture ? Vec2(TargetTexture->Width(), TargetTexture->Height()) : Vec2(Screen::Width(), Screen::Height());
    // Rounding the edges instead of the size lets neighbours meet exactly: on a target 1001 pixels
    // wide, viewports 0 to 0.25 and 0.25 to 1 both put the shared edge at 250.
    return Rect::FromMinMax(glm::round(Viewport.Min() * size), glm::round(Viewport.Max() * size));
}

float Camera::Aspect() const {
    const Rect pixels = PixelViewport();
    // An empty viewport counts as square, which avoids a division by zero.
    return AspectOverride.value_or(pixels.IsEmpty() ? 1 : pixels.Width / pixels.Height);
}

Mat4 Camera::ViewMatrix() const {
    if (ViewOverride)
        return *ViewOverride;
    const Quat toView = Inverse(Owner().Rotation());
    // Undoes the move before the turn, so the negated position must itself be turned into view
    // space.
    return ComposeMatrix(toView * -Owner().Position(), toView);
}

Mat4 Camera::ProjectionMatrix() const {
    if (ProjectionOverride)
        return *ProjectionOverride;
    if (!IsOrthographic)
        return glm::perspectiveLH_NO(FieldOfView * kDegToRad, Aspect(), NearClip, FarClip);
    const float halfWidth = OrthographicSize * Aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearClip, FarClip);
}

Mat4 Camera::ObliqueProjection(const Vec4& plane) const {
    // Scales the plane so that the far plane passes through the frustum's corner opposite to it.
    Mat4 projection = ProjectionMatrix();
    const Vec4 farCorner = Inverse(projection) * Vec4(Sign(plane.x), Sign(plane.y), 1, 1);
    const Vec4 scaled = plane * (2 / Dot(plane, farCorner));
    // Clip space has its near plane where z + w = 0, so making the z and w rows add up to the
    // scaled plane moves it there. At the far corner the scaled plane gives 2 and w is 1, which
    // leaves z = 1, the far plane.
    for (int column = 0; column < 4; ++column)
        projection[column].z = scaled[column] - projection[column].w;
    return projection;
}

Vec3 Camera::WorldToViewport(const Vec3& point) const {
    const Vec3 inView = MultiplyPoint(ViewMatrix(), point);
    return {Vec2(ProjectPoint(ProjectionMatrix(), inView)) * 0.5f + 0.5f, inView.z};
}

Vec3 Camera::WorldToScreen(const Vec3& point) const {
    const Vec3 inViewport = WorldToViewport(point);
    const Rect pixels = PixelViewport();
    return {pixels.Min() + Vec2(inViewport) * pixels.Size(), inViewport.z};
}

Vec3 Camera::ViewportToWorld(const Vec3& point) const {
    // Two points of the line of sight; the far plane is avoided because it has little precision.
    const Mat4 toView = Inverse(ProjectionMatrix());
    const Vec2 clip = Vec2(point) * 2.0f - 1.0f;
    const Vec3 near = ProjectPoint(toView, {clip, -1});
    const Vec3 further = ProjectPoint(toView, {clip, 0});
    // With clip planes at 0.3 and 1000, clip depth 0 lies only about 0.6 away, so a point at 10
    // needs a factor of about 32, which a clamped blend would cut to 1.
    return MultiplyPoint(Inverse(ViewMatrix()),
                         LerpUnclamped(near, further, (point.z - near.z) / (further.z - near.z)));
}

Vec3 Camera::ScreenToWorld(const Vec3& point) const {
    return ViewportToWorld({ScreenToViewport(Vec2(point)), point.z});
}

Ray Camera::ViewportRay(const Vec2& point) const {
    const Vec3 origin = ViewportToWorld({point, NearClip});
    return {origin, ViewportToWorld({point, FarClip}) - origin};
}

Ray Camera::ScreenRay(const Vec2& point) const {
    return ViewportRay(ScreenToViewport(point));
}

Vec2 Camera::ScreenToViewport(const Vec2& point) const {
    const Rect pixels = PixelViewport();
    return (point - pixels.Min()) / glm::max(pixels.Size(), Vec2(1));
}

void Camera::AddCommandList(CameraEvent event, std::shared_ptr<CommandList> list) {
    _commandLists.at(static_cast<size_t>(event)).push_back(std::move(list));
}

void Camera::RemoveCommandList(CameraEvent event, const CommandList& list) {
    // Compares addresses and drops every match, so a list added twice is gone after one call.
    std::erase_if(_commandLists.at(static_cast<size_t>(event)),
                  [&](const auto& added) { return added.get() == &list; });
}

const std::vector<std::shared_ptr<CommandList>>& Camera::CommandLists(CameraEvent event) const {
    return _commandLists.at(static_cast<size_t>(event));
}

void Camera::Describe(Schema& schema) {
    schema("Order", Order)("Clear", Clear)("Background", Background)("CullingMask", CullingMask);
    schema("FieldOfView", FieldOfView)("IsOrthographic", IsOrthographic)("OrthographicSize", OrthographicSize);
    schema("NearClip", NearClip)("FarClip", FarClip)("Viewport", Viewport);
    schema("LayerCullDistances", LayerCullDistances)("PostVolumeMask", PostVolumeMask);
    schema("PostProcessing", _postProcessing);
    schema("AllowsHighRange", AllowsHighRange)("MakesDepthTexture", MakesDepthTexture);
}

void Camera::SetPostProcessing(bool on) {
    // The new value is stored before any return, so a disabled camera keeps it and OnEnabled
    // raises the event later.
    if (std::exchange(_postProcessing, on) == on || !on || !IsActiveAndEnabled())
        return;
    RaisePostProcessingEnabled();
}

void Camera::RaisePostProcessingEnabled() {
    if (_postProcessing && PostVolumeMask != LayerMask())
        OnPostProcessingEnabled(*this);
}

void Camera::OnEnabled() {
    // Listed first, so that handlers of the event already find this camera through All.
    enabledCameras.push_back(this);
    RaisePostProcessingEnabled();
}

void Camera::OnDisabled() {
    std::erase(enabledCameras, this);
}

} // namespace Dravik::Engine
