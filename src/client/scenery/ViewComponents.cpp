/*
 * Holds separate components for on-screen sticks, billboards, camera flight, star meshes, meshes
 * combined ahead of time and image coordinates. Pointer events move a stick's point, its Update
 * copies the point to the public axes, and the camera controller reads those axes to move and turn
 * its target. A billboard picks its signs and its turning routine once, when it is initialized,
 * and then runs that routine through a member pointer in each Update. The star component recolours
 * copies of the meshes below it and can then merge them into a single mesh on its own object.
 */
#include "client/scenery/ViewComponents.h"

#include "client/scenery/MeshWork.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/ViewRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Image.h"

namespace Dravik::ZQ {

// ---- MobileInputController

void MobileInputController::Describe(Schema& schema) {
    schema("Background", Background)("Knob", Knob);
}

// Works in units of half the background. With the area's Min at (100, 100) and a size of (200,
// 200), a pointer at (250, 200) gives (0.5, 0); one at (500, 200) gives (3, 0), which is cut to
// (1, 0) and puts the knob at x = 300.
void MobileInputController::Follow(Vec2 screenPoint) {
    if (!Background)
        return;
    const Engine::Rect area = Background->ScreenArea();
    const Vec2 half = area.Size() * 0.5f;
    // An area without size would divide by zero below; the last point is kept instead.
    if (half.x <= 0 || half.y <= 0)
        return;
    const Vec2 offset = (screenPoint - (area.Min() + half)) / half;
    // The limit applies after the division by `half`, so on a background that is not square the
    // knob's reach is an ellipse that touches its edges.
    _pointPosition = LengthSquared(offset) > 1 ? Normalized(offset) : offset;
    if (Knob)
        Knob->SetOffset(Knob->OffsetAt(area.Min() + half + _pointPosition * half));
}

// The point is cleared even when a reference is unset, so the axes return to zero without a knob
// to draw. Running it twice changes nothing, which lets both the pointer-up and the drag-end event
// call it.
void MobileInputController::Release() {
    _pointPosition = Vec2(0);
    if (Knob && Background) {
        const Engine::Rect area = Background->ScreenArea();
        Knob->SetOffset(Knob->OffsetAt(area.Min() + area.Size() * 0.5f));
    }
}

// Following from the press on lets the stick react before any drag begins.
void MobileInputController::OnPointerDown(const Engine::PointerEvent& event) {
    Follow(event.Position);
}

void MobileInputController::OnPointerUp(const Engine::PointerEvent&) {
    Release();
}

void MobileInputController::OnDrag(const Engine::PointerEvent& event) {
    Follow(event.Position);
}

void MobileInputController::OnDragEnd(const Engine::PointerEvent&) {
    Release();
}

// A component that updates earlier in the frame than this one still reads the axes of the previous
// frame.
void MobileInputController::Update() {
    Horizontal = _pointPosition.x;
    Vertical = _pointPosition.y;
}

// ---- Billboards

void BillboardBase::Describe(Schema& schema) {
    schema("ForwardDir", ForwardDir)("IsInverseForward", IsInverseForward)("UpDir", UpDir)("IsInverseUp", IsInverseUp);
}

// Keeps the forward axis and moves only the up axis. The replacements match the fallback branches
// of CheckSwtichFn, so equal axes lead to the same routine with or without this call.
void BillboardBase::CheckErrorInput() {
    if (ForwardDir != UpDir)
        return;
    switch (ForwardDir) {
    case RefAxis::LocalZ: UpDir = RefAxis::LocalX; break;
    case RefAxis::LocalY: UpDir = RefAxis::LocalZ; break;
    case RefAxis::LocalX: UpDir = RefAxis::LocalY; break;
    }
}

void BillboardBase::Initialize() {
    // A reference to the static slot of the concrete class, so the camera found by the first
    // billboard of a kind is reused by the others of that kind.
    Ref<Engine::Camera>& camera = SharedCamera();
    if (!camera)
        camera = Engine::Camera::Main();
    if (!camera) {
        // Without a camera the member pointer still has to name a callable routine, because Update
        // calls it unchecked. Enabling the component again repeats the search.
        RunBillboard = &BillboardBase::DoNothing;
        Engine::EngineLog::Warning("Miss Main-Camera", this);
        return SetEnabled(false);
    }
    _camTfm = &camera->Owner();
    // The signs and the routine are fixed here, so a later change to the axes or the inverse flags
    // takes effect only at the next Initialize.
    _sF = IsInverseForward ? -1.0f : 1.0f;
    _sU = IsInverseUp ? -1.0f : 1.0f;
    CheckSwtichFn();
}

// Each case tests one up axis and sends the rest to the other routine, so `RunBillboard` is set
// even when both axes are equal: LocalX with LocalX runs LocalXcamLocalYup.
void BillboardBase::CheckSwtichFn() {
    switch (ForwardDir) {
    case RefAxis::LocalX:
        RunBillboard = UpDir == RefAxis::LocalZ ? &BillboardBase::LocalXcamLocalZup : &BillboardBase::LocalXcamLocalYup;
        break;
    case RefAxis::LocalY:
        RunBillboard = UpDir == RefAxis::LocalX ? &BillboardBase::LocalYcamLocalXup : &BillboardBase::LocalYcamLocalZup;
        break;
    case RefAxis::LocalZ:
        RunBillboard = UpDir == RefAxis::LocalY ? &BillboardBase::LocalZcamLocalYup : &BillboardBase::LocalZcamLocalXup;
        break;
    }
}

// The first argument steers local Z and the second local Y. Local X cannot be given directly and
// follows as Y cross Z, which is why the routines for X work through the camera's right.
void BillboardBase::Face(const Vec3& forward, const Vec3& up) {
    Owner().SetRotation(Engine::LookRotation(forward, up));
}

// The horizontal kind takes the world's vertical, which is perpendicular to any vector from Flat,
// so the object does not tilt with the camera.
Vec3 BillboardBase::Up() const {
    return _isHorizontal ? kUp : _camTfm->Up();
}

// Y cross Z gives an X of -`_sF` times the camera's forward: `_sU` is in both arguments and
// cancels out, so flipping the up axis leaves the facing side as it is.
void BillboardBase::LocalXcamLocalYup() {
    if (!_camTfm)
        return;
    Face(_sF * _sU * Flat(_camTfm->Right()), _sU * Up());
}

void BillboardBase::LocalXcamLocalZup() {
    if (!_camTfm)
        return;
    Face(_sU * Up(), -_sF * _sU * Flat(_camTfm->Right()));
}

// Y takes the facing direction and Z the camera's right, which leaves X along `_sU` times the up
// direction.
void BillboardBase::LocalYcamLocalXup() {
    if (!_camTfm)
        return;
    // The right stays whole here, also for the horizontal kind.
    Face(-_sF * _sU * _camTfm->Right(), -_sF * Flat(_camTfm->Forward()));
}

void BillboardBase::LocalYcamLocalZup() {
    if (!_camTfm)
        return;
    Face(_sU * Up(), -_sF * Flat(_camTfm->Forward()));
}

void BillboardBase::LocalZcamLocalXup() {
    if (!_camTfm)
        return;
    Face(-_sF * Flat(_camTfm->Forward()), _sF * _sU * Flat(_camTfm->Right()));
}

// With the default flags `_sF` is -1 and `_sU` is 1, so local Z points along the camera's forward,
// away from the viewer, and local Y along the up direction.
void BillboardBase::LocalZcamLocalYup() {
    if (!_camTfm)
        return;
    Face(-_sF * Flat(_camTfm->Forward()), _sU * Up());
}

// ---- CameraJoyCtrl

void CameraJoyCtrl::Describe(Schema& schema) {
    schema("LeftCtrl", LeftCtrl)("RightCtrl", RightCtrl)("UpCtrl", UpCtrl)("RotLimit", RotLimit)("RotSpeed", RotSpeed);
    schema("MoveLimit", MoveLimit)("MoveSpeed", MoveSpeed)("TgtTfm", TgtTfm);
}

namespace {

// Gives -1, 0 or 1: for 0.3 the comparisons yield 1 - 0.
float Sign(float value) {
    return static_cast<float>((value > 0) - (value < 0));
}

} // namespace

// The limits are dead zones and only the sign of an axis counts past them, so speed does not grow
// with the push: with a limit of 0.1, a speed of 1 and a frame of 0.02, an axis at 0.3 or at 1
// moves the target by 0.02. `isCameraCtrl` is static and switches all controllers at once.
void CameraJoyCtrl::Update() {
    if (!isCameraCtrl || !TgtTfm)
        return;
    SceneObject& target = *TgtTfm;
    const float dt = Engine::Time::Delta();
    const float move = MoveSpeed * dt;
    if (LeftCtrl && std::abs(LeftCtrl->Vertical) > MoveLimit)
        target.SetPosition(target.Position() + target.Forward() * move * Sign(LeftCtrl->Vertical));
    // Rises along the world's vertical, while the left stick moves along the target's own forward
    // and right.
    if (UpCtrl && std::abs(UpCtrl->Vertical) > MoveLimit)
        target.SetPosition(target.Position() + kUp * move * Sign(UpCtrl->Vertical));
    if (LeftCtrl && std::abs(LeftCtrl->Horizontal) > MoveLimit)
        target.SetPosition(target.Position() + target.Right() * move * Sign(LeftCtrl->Horizontal));
    // Multiplying on the right pitches about the target's own right axis; the yaw below multiplies
    // on the left and so turns about the world's vertical. Swapping either side would let roll
    // build up.
    if (RightCtrl && std::abs(RightCtrl->Vertical) > RotLimit)
        target.SetRotation(target.Rotation() * Engine::AngleAxis(-dt * RotSpeed * Sign(RightCtrl->Vertical), kRight));
    if (RightCtrl && std::abs(RightCtrl->Horizontal) > RotLimit)
        target.SetRotation(Engine::AngleAxis(dt * RotSpeed * Sign(RightCtrl->Horizontal), kUp) * target.Rotation());
}

// ---- CombineStarMesh

void CombineStarMesh::Describe(Schema& schema) {
    schema("UseCustomStaticBatch", UseCustomStaticBatch)("_isCreateRandomOnStart", _isCreateRandomOnStart);
    schema("MaxScale", MaxScale)("MinScale", MinScale)("MaxAlpha", MaxAlpha)("MinAlpha", MinAlpha);
    schema("MaxBright", MaxBright)("MinBright", MinBright)("MaxLerp", MaxLerp)("MinLerp", MinLerp);
    schema("MainColor", MainColor)("LerpColor", LerpColor);
}

void CombineStarMesh::Start() {
    // Has to come before the merge, which takes over the meshes and the scales as they are at that
    // moment.
    if (_isCreateRandomOnStart)
        CreateRandomStarColorMesh(false);
    if (!UseCustomStaticBatch)
        return;
    // One mesh per material for all below, drawn by this object; the pieces stop drawing.
    std::vector<Engine::MeshRenderer*> pieces = Owner().FindAllInChildren<Engine::MeshRenderer>();
    // Drops pieces that have nothing to draw, and a renderer on this object itself, since that is
    // where the batch goes.
    std::erase_if(pieces, [this](const Engine::MeshRenderer* piece) {
        return !piece->SharedMesh || !piece->SharedMaterial() || &piece->Owner() == &Owner();
    });
    // Leaves before a renderer is added, and guarantees that `pieces.front()` exists below.
    if (pieces.empty())
        return;
    std::vector<Mesh::Piece> parts;
    // Brings each piece into this object's space, because the batch is drawn with this object's
    // transform: for an object at x = 10 and an unrotated, unscaled piece at x = 12, the piece
    // lands at x = 2 in the merged mesh.
    const Mat4 toOwn = Owner().WorldToLocal();
    for (const Engine::MeshRenderer* piece : pieces)
        parts.push_back({piece->SharedMesh.get(), toOwn * piece->Owner().LocalToWorld()});
    auto& batch = Owner().AddComponent<Engine::MeshRenderer>();
    batch.SharedMesh = Mesh::Combine(parts);
    // The whole batch is drawn with the material of the first piece that was kept.
    batch.SetSharedMaterial(pieces.front()->SharedMaterial());
    for (Engine::MeshRenderer* piece : pieces)
        piece->SetEnabled(false);
}

void CombineStarMesh::SetColorArray(std::vector<Color>& colours, const Color& colour) {
    std::ranges::fill(colours, colour);
}

// Colours and scales are set outright and not multiplied onto the old ones, so a repeated call
// rolls new values without building on the last.
void CombineStarMesh::CreateRandomStarColorMesh(bool isShareMesh) {
    _filters.clear();
    for (Engine::MeshRenderer* filter : Owner().FindAllInChildren<Engine::MeshRenderer>())
        _filters.emplace_back(filter);
    for (size_t i = 0; i < _filters.size(); ++i) {
        Engine::MeshRenderer& filter = *_filters[i];
        if (!filter.SharedMesh)
            continue;
        // Works on a copy, so other renderers that use the same mesh keep their colours.
        auto mesh = MeshWork::CopyMesh(*filter.SharedMesh);
        const float alpha = Engine::ViewRandom::Range(MinAlpha, MaxAlpha);
        const float bright = Engine::ViewRandom::Range(MinBright, MaxBright);
        const float blend = Engine::ViewRandom::Range(MinLerp, MaxLerp);
        // A blend of 1 gives `MainColor` and 0 gives `LerpColor`. With R at 1 and 0.2, a blend of
        // 0.25 gives 0.2 + 0.8 * 0.25 = 0.4, and a brightness of 0.5 then makes it 0.2; alpha is
        // rolled separately and not dimmed.
        const Color c = LerpColor + (MainColor - LerpColor) * blend;
        // Filling does not resize the array, so a mesh without vertex colours gets no tint, though
        // it is still copied, renamed and scaled.
        if (!mesh->Colors().empty())
            SetColorArray(mesh->EditColors(), Color(bright * c.R, bright * c.G, bright * c.B, alpha));
        mesh->SetAssetName("StarFlash_Mesh_" + std::to_string(i));
        // A renderer holds a single mesh, so a shared and an own copy are given to it alike.
        static_cast<void>(isShareMesh);
        filter.SharedMesh = std::move(mesh);
        filter.Owner().SetLocalScale(Vec3(Engine::ViewRandom::Range(MinScale, MaxScale)));
    }
}

// ---- CombinedMeshTool

void CombinedMeshTool::CombinedMeshData::Describe(Schema& schema) {
    schema("SourceMeshGroup", SourceMeshGroup)("CombinedMaterial", CombinedMaterial)("CombinedMesh", CombinedMesh);
}

void CombinedMeshTool::ErrorMeshData::Describe(Schema& schema) {
    schema("SourceMeshGroup", SourceMeshGroup)("CombinedMaterial", CombinedMaterial);
}

void CombinedMeshTool::Describe(Schema& schema) {
    schema("UserCombinedGroup", UserCombinedGroup)("UserErrorGroup", UserErrorGroup);
}

// Destroys the whole object of each source, not just its renderer. `CombinedMesh` and the groups
// in `UserErrorGroup` are left alone, and empty references are skipped.
void CombinedMeshTool::OnEnabled() {
    for (const CombinedMeshData& data : UserCombinedGroup) {
        for (const auto& source : data.SourceMeshGroup) {
            if (source)
                source->Owner().Destroy();
        }
    }
}

// ---- LightmapUvData

void LightmapUvData::UvData::Describe(Schema& schema) {
    schema("Name", Name)("ScaleOffset", ScaleOffset)("LightmapScale", LightmapScale);
}

void LightmapUvData::Describe(Schema& schema) {
    schema("SourceSceneName", SourceSceneName)("DataGroup", DataGroup);
}

void UiImageKeepUv::ModifyMesh(Engine::UIMesh& mesh, const Engine::Rect&) {
    const auto* image = Owner().GetComponent<Engine::Image>();
    const Engine::Sprite* sprite = image ? image->ActiveSprite().get() : nullptr;
    // A missing image or sprite becomes an empty rectangle, so the one check below covers that
    // case as well as the division by zero; `UV1` then stays as it was.
    const Engine::Rect outer = sprite ? sprite->UV : Engine::Rect{0, 0, 0, 0};
    if (outer.Width == 0 || outer.Height == 0)
        return;
    // For a sprite that starts at 0.25 in the atlas and is 0.5 wide, a `UV.x` of 0.25, 0.5 and
    // 0.75 becomes 0, 0.5 and 1. `UV` itself is kept for sampling the atlas.
    for (Engine::UIVertex& vertex : mesh.Vertices) {
        vertex.UV1.x = (vertex.UV.x - outer.X) / outer.Width;
        vertex.UV1.y = (vertex.UV.y - outer.Y) / outer.Height;
    }
}

} // namespace Dravik::ZQ
