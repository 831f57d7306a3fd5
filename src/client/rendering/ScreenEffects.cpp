/*
 * Holds three independent helpers for screen effects. PlanarReflectCamera sets up a mirror texture
 * in Initialize and then, in LateUpdate, follows the camera it reflects. GrabScreenTex copies the
 * screen before transparent objects are drawn, using a static map so that its instances share one
 * copy per camera. EffectDistortLod enters its materials in a shared table by shader and takes
 * them out when destroyed.
 */
#include "client/rendering/ScreenEffects.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

const PropertyId kReflectTex("_ReflectTex");

} // namespace

void PlanarReflectCamera::Describe(Schema& schema) {
    schema("ReflectPlaneTfm", ReflectPlaneTfm)("RecieveRendererGroup", RecieveRendererGroup);
    schema("TargetCameraTag", TargetCameraTag)("UserQuality", UserQuality)("ClipPlaneOffset", ClipPlaneOffset);
}

// Mirrors a point p to p - 2(n·p + w)n, where n is the plane's xyz and must have unit length. For
// the plane (0, 1, 0, -2), which lies at height 2, a point at height 5 lands at -5 + 4 = -1, three
// below the plane instead of three above.
Mat4 PlanarReflectCamera::GetReflectMatrix(const Vec4& plane) {
    const float x = plane.x, y = plane.y, z = plane.z, w = plane.w;
    Mat4 matrix(1);
    // Columns of the engine's matrices; the rows are the mirror's.
    matrix[0] = {1 - 2 * x * x, -2 * y * x, -2 * z * x, 0};
    matrix[1] = {-2 * x * y, 1 - 2 * y * y, -2 * z * y, 0};
    matrix[2] = {-2 * x * z, -2 * y * z, 1 - 2 * z * z, 0};
    matrix[3] = {-2 * w * x, -2 * w * y, -2 * w * z, 1};
    return matrix;
}

// Each failed condition disables the component. The texture is created only after all of them
// hold, so an early exit leaves none behind.
void PlanarReflectCamera::Initialize() {
    if (!GlobalShaderManager::allowReflectCam || !_isActive)
        return SetEnabled(false);
    _materials.clear();
    int errors = 0;
    for (Engine::Renderer* renderer : RecieveRendererGroup) {
        // A missing renderer and a renderer without a material both count as errors, and a single
        // one is enough to give up the mirror.
        if (std::shared_ptr<Engine::Material> material = renderer ? renderer->OwnMaterial() : nullptr)
            _materials.push_back(std::move(material));
        else
            ++errors;
    }
    if (errors > 0) {
        Engine::EngineLog::Warning("Miss Renderer or Material !!");
        return SetEnabled(false);
    }
    _camera = Owner().GetComponent<Engine::Camera>();
    if (!_camera || !CameraShaderCtrl::HasGroup())
        return SetEnabled(false);
    CameraShaderCtrl* target = CameraShaderCtrl::Find(static_cast<int>(TargetCameraTag));
    if (!target) {
        Engine::EngineLog::Warning("Miss CameraShaderCtrl.");
        return SetEnabled(false);
    }
    _targetCamera = target->GetTagCamera();
    if (!_targetCamera) {
        Engine::EngineLog::Warning("Miss Camera for CameraShaderCtrl.");
        return SetEnabled(false);
    }
    _camera->FieldOfView = _targetCamera->FieldOfView;
    _camera->AspectOverride = _targetCamera->Aspect();
    _camera->IsOrthographic = _targetCamera->IsOrthographic;
    _camera->AllowsHighRange = _targetCamera->AllowsHighRange;
    // The mirror draws before the camera that shows it.
    _camera->Order = std::min(_camera->Order, _targetCamera->Order - 1);
    _camera->SetEnabled(true);

    // The enum value is the edge length in pixels. The texture is square, while the aspect copied
    // above keeps the view in the proportions of the target camera.
    _map_Width = static_cast<int>(UserQuality);
    _rtFormat = _camera->AllowsHighRange ? Engine::TargetFormat::HighRange : Engine::TargetFormat::Color;
    _rtTex = std::make_shared<Engine::RenderTexture>(_map_Width, _map_Width, 16, _rtFormat);
    _rtTex->SetAssetName("_TempRelfect_" + ObjectName());
    // Mipmaps keep the far reflections calm where the mirror shrinks them.
    _rtTex->SetSampling(Engine::TextureFilter::Trilinear, Engine::TextureWrap::Clamp);
    _camera->TargetTexture = _rtTex;
    for (const auto& material : _materials)
        material->SetTexture(kReflectTex, _rtTex);
}

void PlanarReflectCamera::OnDisabled() {
    // The camera is still null if Initialize gave up before finding it.
    if (_camera) {
        _camera->SetEnabled(false);
        _camera->TargetTexture = nullptr;
    }
    _rtTex.reset();
}

void PlanarReflectCamera::LateUpdate() {
    if (!_isActive)
        return SetEnabled(false);
    if (!_camera || !_targetCamera || !ReflectPlaneTfm)
        return;
    const bool anyVisible = std::any_of(RecieveRendererGroup.begin(), RecieveRendererGroup.end(),
                                        [](Engine::Renderer* renderer) { return renderer && renderer->IsVisible(); });
    // While no receiver is visible, the matrices and the pose simply stay as they were.
    if (!anyVisible)
        return;
    const Vec3 position = ReflectPlaneTfm->Position();
    const Vec3 normal = ReflectPlaneTfm->Up();
    // Plane points satisfy n·p + w = 0. With an upward normal, height 2 and an offset of 0.1, w is
    // -2.1, so the mirror plane lies at height 2.1. The clip point below is moved by the same
    // offset and lies on that plane too.
    const float w = -Dot(normal, position) - ClipPlaneOffset;
    const Mat4 reflect = GetReflectMatrix(Vec4(normal, w));

    // The right-hand factor acts first: world points are mirrored and then seen through the target
    // camera.
    const Mat4 view = _targetCamera->ViewMatrix() * reflect;
    _camera->ViewOverride = view;
    const Vec3 clipPoint = position + normal * ClipPlaneOffset;
    // The clip plane is needed in camera space. The point is transformed with a fourth component
    // of 1 and the normal with 0, so that translation moves the point but leaves the direction
    // alone. The oblique projection then cuts at the mirror plane, which keeps things behind it
    // out of the reflection.
    const Vec3 cameraPoint = Vec3(view * Vec4(clipPoint, 1));
    const Vec3 cameraNormal = Normalized(Vec3(view * Vec4(normal, 0)));
    _camera->ProjectionOverride = _targetCamera->ObliqueProjection(Vec4(cameraNormal, -Dot(cameraPoint, cameraNormal)));

    const Vec3 euler = _targetCamera->Owner().EulerAngles();
    Owner().SetPosition(Vec3(reflect * Vec4(_targetCamera->Owner().Position(), 1)));
    // A pitch of 30 becomes -30, while yaw and roll are kept. The picture itself comes from the
    // view and projection overrides above.
    Owner().SetEulerAngles({-euler.x, euler.y, euler.z});
}

// The address serves only as a key. The Ref beside it tells whether the camera still exists, and
// the list is kept so that exactly this one can be removed later.
std::map<Engine::Camera*, std::pair<Ref<Engine::Camera>, std::shared_ptr<Engine::CommandList>>>&
GrabScreenTex::dicCam() {
    static std::map<Engine::Camera*, std::pair<Ref<Engine::Camera>, std::shared_ptr<Engine::CommandList>>> cameras;
    return cameras;
}

// Empties the map for all instances, not just the caller. A camera that is gone is skipped and
// loses only its entry; the others get a new list at the next Grab.
void GrabScreenTex::ClearBuffer() {
    for (auto& [address, entry] : dicCam()) {
        if (Engine::Camera* camera = entry.first)
            camera->RemoveCommandList(Engine::CameraEvent::BeforeTransparent, *entry.second);
    }
    dicCam().clear();
}

void GrabScreenTex::OnEnabled() {
    ClearBuffer();
    _renderer = Owner().GetComponent<Engine::Renderer>();
    if (_renderer)
        _renderer->OnWillDraw.Add(this, &GrabScreenTex::Grab);
}

void GrabScreenTex::OnDisabled() {
    ClearBuffer();
    if (_renderer)
        _renderer->OnWillDraw.Remove(this, &GrabScreenTex::Grab);
}

// The first active instance drawn for a camera attaches the list; later draws find the camera in
// the map and return.
void GrabScreenTex::Grab(Engine::Camera& camera) {
    if (!_isActive || dicCam().contains(&camera))
        return;
    auto list = std::make_shared<Engine::CommandList>(_cmd_name);
    // The temporary texture must exist before the blit fills it, and is filled before shaders get
    // it under the global name.
    list->AddTemporary(_screenCopyID);
    list->Blit(Engine::CameraTarget{}, _screenCopyID);
    list->SetGlobalTexture(_id_BackgroundTex, _screenCopyID);
    camera.AddCommandList(Engine::CameraEvent::BeforeTransparent, list);
    dicCam()[&camera] = {Ref<Engine::Camera>(&camera), std::move(list)};
}

void EffectDistortLod::Describe(Schema& schema) {
    schema("DistortMatGroup", DistortMatGroup);
}

void EffectDistortLod::Awake() {
    for (const auto& material : DistortMatGroup) {
        if (!material || !material->GetShader())
            continue;
        const auto& shader = material->GetShader();
        auto& materials = GlobalShaderManager::dicDistortShader[shader];
        // Instances may share a material; the search keeps it from being listed twice.
        if (std::ranges::find(materials, material.get()) == materials.end())
            materials.push_back(material.get());
        // The limit is set on the shader, so it affects every material that uses it.
        shader->MaximumLod = GlobalShaderManager::EffectShaderDistortLod;
    }
}

void EffectDistortLod::OnDestroyed() {
    for (const auto& material : DistortMatGroup) {
        if (!material || !material->GetShader())
            continue;
        auto found = GlobalShaderManager::dicDistortShader.find(material->GetShader());
        if (found == GlobalShaderManager::dicDistortShader.end())
            continue;
        // The table holds raw pointers, so the entry has to go before the material may be freed.
        std::erase(found->second, material.get());
        if (found->second.empty())
            GlobalShaderManager::dicDistortShader.erase(found);
    }
}

} // namespace Dravik::ZQ
