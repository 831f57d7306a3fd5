/*
 * Turns scene state into shader inputs through four independent components that share no state.
 * One publishes a moving force point to the global shader values, one sets texture tiling on a
 * plant material, one writes an eye offset to its renderer's overrides, and one varies a vector on
 * a fur material. Three of them work in every frame while they have what they need; the plant
 * mapping is done only when it is called.
 */
#include "client/scenery/SceneShaderInputs.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Noise.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::ZQ {

void PlayerPointForce::Describe(Schema& schema) {
    schema("ForceCenterTfm", ForceCenterTfm)("CenterOffset", CenterOffset)("MoveThreshold", MoveThreshold);
    schema("ForceRadius", ForceRadius)("MaxForce", MaxForce)("MinForce", MinForce)("DeltaForce", DeltaForce);
    schema("OffsetMax", OffsetMax)("AddGlowScale", AddGlowScale);
}

// Leaves the y component alone, since that holds the running strength. The radius is stored
// squared, so 2 becomes 4.
void PlayerPointForce::SetupParam() {
    _vectParam.x = ForceRadius * ForceRadius;
    _vectParam.z = OffsetMax;
    _vectParam.w = AddGlowScale;
    _moveThreshold = MoveThreshold * MoveThreshold;
}

// Assigning the whole vector restarts the strength at 0, unlike `SetupParam`. With the default
// fields, a first resting frame lifts it straight to 0.2, as max(0 - 0.05, 0.2).
void PlayerPointForce::OnEnabled() {
    _vectParam = {ForceRadius * ForceRadius, 0, OffsetMax, AddGlowScale};
    _moveThreshold = MoveThreshold * MoveThreshold;
}

// The fields are taken again in each frame, so edits show at once. With the defaults, a step of
// 0.05 units counts as movement because it exceeds 0.01, and the strength needs 16 such frames to
// climb from 0.2 to 1.
void PlayerPointForce::LateUpdate() {
    // Without a centre there is nothing to follow, and the shaders keep what they had.
    if (!ForceCenterTfm)
        return;
    _posForce = ForceCenterTfm->Position() + CenterOffset;
    SetupParam();
    // The plain length against the squared threshold, as the plant shaders were tuned.
    if (Length(_posForce - _posForce_old) > _moveThreshold)
        _vectParam.y = std::min(MaxForce, _vectParam.y + DeltaForce);
    else
        _vectParam.y = std::max(_vectParam.y - DeltaForce, MinForce);
    Engine::Shader::Globals().SetVector(_id_PointForce, Vec4(_posForce, 0));
    Engine::Shader::Globals().SetVector(_id_PointForceParam, _vectParam);
    _posForce_old = _posForce;
}

void PlantMatArea::Describe(Schema& schema) {
    schema("PlantMaterial", PlantMaterial)("WorldSizeX", WorldSizeX)("WorldSizeZ", WorldSizeZ);
}

// Gives the factors for world position times tiling plus offset. With a size of 10 and this object
// at x = 20, the tiling is 0.1 and the offset -2, so world x 20 maps to 0 and 30 maps to 1. Both
// sizes are divisors and must not be zero.
void PlantMatArea::RefreshParam() {
    const Vec3 position = Owner().Position();
    _tileVal = {1 / WorldSizeX, 1 / WorldSizeZ};
    _offsetVal = {-position.x / WorldSizeX, -position.z / WorldSizeZ};
}

// Has to be called again after the object moves or a size changes, as nothing here follows them.
void PlantMatArea::SetPlantWorldMap() {
    if (!PlantMaterial || !PlantMaterial->HasProperty(_id_WorldMapTex))
        return;
    RefreshParam();
    PlantMaterial->SetTextureScale(_id_WorldMapTex, _tileVal);
    PlantMaterial->SetTextureOffset(_id_WorldMapTex, _offsetVal);
    Engine::EngineLog::Message(fmt::format("set tile==({:.2f}, {:.2f})", _tileVal.x, _tileVal.y), this);
}

void EyeFocus::Describe(Schema& schema) {
    schema("Focus", Focus)("ScaleOffset", ScaleOffset)("MaxHorizonVal", MaxHorizonVal)("MinHorizonVal", MinHorizonVal);
    schema("MaxVerticalVal", MaxVerticalVal)("MinVerticalVal", MinVerticalVal);
}

void EyeFocus::Awake() {
    _renderer = Owner().GetComponent<Engine::Renderer>();
}

// Without a main camera the component switches itself off, and the camera is looked up again only
// at the next enable.
void EyeFocus::OnEnabled() {
    _camera = Engine::Camera::Main();
    if (!_camera)
        SetEnabled(false);
}

void EyeFocus::LateUpdate() {
    if (!_camera || !_renderer)
        return;
    _eyeScreenPos = _camera->WorldToScreen(Owner().Position());
    const Vec2 pointer = Engine::Devices::Get().Mouse().Position;
    // The lower bound of 1 keeps the divisions below from dividing by zero.
    const float width = static_cast<float>(std::max(Engine::Screen::Width(), 1));
    // Both by the width, so that the eyes move alike along both axes.
    const float x = ScaleOffset * (_eyeScreenPos.x - pointer.x) / width;
    const float y = ScaleOffset * (_eyeScreenPos.y - pointer.y) / width;
    // With a width of 1000, the eye at x = 600 and the pointer at 200, x is 0.5 * 400 / 1000 =
    // 0.2, inside the default limits. Each minimum must not exceed its maximum, or the clamp is
    // undefined.
    _offset = {std::clamp(x, MinHorizonVal, MaxHorizonVal), std::clamp(y, MinVerticalVal, MaxVerticalVal), Focus};
    _renderer->Overrides.SetVector(_id_EyeOffset, Vec4(_offset, 0));
}

void FurForce::Describe(Schema& schema) {
    schema("Frequency", Frequency)("Scale", Scale);
}

void FurForce::Start() {
    auto* renderer = Owner().GetComponent<Engine::Renderer>();
    if (!renderer || !renderer->SharedMaterial())
        return;
    _material = renderer->OwnMaterial();
    // Kept as the base that `Update` scales and `OnDisabled` writes back, so it must be read
    // before the first update changes the material.
    _furParam = _material->GetVector(_id_FurForce);
}

void FurForce::Update() {
    if (!_material)
        return;
    // On the time since start-up, so that every piece of fur sways in step, whenever it came.
    const float noise = Engine::PerlinNoise(Engine::Time::Now() * Frequency, 0.5f);
    // Computed from the stored base and not from the material's present value, so the factors do
    // not build up from frame to frame. A base x of 2, noise of 0.5 and `Scale` of 3 give 3.
    _material->SetVector(_id_FurForce, Vec4(_furParam.x * noise * Scale, _furParam.y, _furParam.z, _furParam.w));
}

void FurForce::OnDisabled() {
    if (_material)
        _material->SetVector(_id_FurForce, _furParam);
}

} // namespace Dravik::ZQ
