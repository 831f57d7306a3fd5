#include "client/scenery/ScreenPasses.h"

#include "client/rendering/FakeShadow.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

namespace Dravik::ZQ {

std::shared_ptr<Mesh> FullScreenTriangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetAssetName("FullScreen_Triangle");
    mesh->EditPositions() = {Vec3(-1, -1, 0), Vec3(-1, 3, 0), Vec3(3, -1, 0)};
    mesh->EditIndices() = {0, 1, 2};
    return mesh;
}

// ---- DrawScreenMask

void DrawScreenMask::Describe(Schema& schema) {
    schema("ScreenMaterial", ScreenMaterial);
}

void DrawScreenMask::Awake() {
    _triangle = FullScreenTriangle();
    if (ScreenMaterial && !_cmd) {
        _cmd = std::make_shared<Engine::CommandList>("DrawScreenMask");
        _cmd->DrawMesh(_triangle, Mat4(1), ScreenMaterial, 0, 0);
    }
    _camera = Owner().GetComponent<Engine::Camera>();
}

void DrawScreenMask::OnEnabled() {
    if (_camera && _cmd)
        _camera->AddCommandList(Engine::CameraEvent::AfterTransparent, _cmd);
}

void DrawScreenMask::OnDisabled() {
    if (_camera && _cmd)
        _camera->RemoveCommandList(Engine::CameraEvent::AfterTransparent, *_cmd);
}

// ---- LightMask

void LightMask::Describe(Schema& schema) {
    schema("FakeLightLayer", FakeLightLayer)("CmdMat", CmdMat)("ResolutionDivid", ResolutionDivid);
    schema("ShaderReplace", ShaderReplace);
}

void LightMask::OnEnabled() {
    _camera = Owner().GetComponent<Engine::Camera>();
    if (!_camera)
        return;
    if (!_maskCamera) {
        SceneObject& object = SceneObject::Create("_Camera_LightMask", &Owner());
        _maskCamera = &object.AddComponent<Engine::Camera>();
    }
    Engine::Camera& mask = *_maskCamera;
    const Engine::Camera& source = *_camera;
    // All of the source's settings, then what makes it a mask: its layers alone over transparent black, first.
    mask.FieldOfView = source.FieldOfView;
    mask.IsOrthographic = source.IsOrthographic;
    mask.OrthographicSize = source.OrthographicSize;
    mask.NearClip = source.NearClip;
    mask.FarClip = source.FarClip;
    mask.Viewport = source.Viewport;
    mask.AspectOverride = source.AspectOverride;
    mask.CullingMask = FakeLightLayer;
    mask.AllowsHighRange = false;
    mask.Clear = Engine::ClearMode::Color;
    mask.Background = Color(0, 0, 0, 0);
    mask.Order = -100;

    const Engine::Rect pixels = source.PixelViewport();
    _maskTexture = std::make_shared<Engine::RenderTexture>(std::max(1, static_cast<int>(pixels.Width)),
                                                           std::max(1, static_cast<int>(pixels.Height)), 0);
    mask.TargetTexture = _maskTexture;
    if (CmdMat)
        CmdMat->SetTexture("_MainTex", _maskTexture);

    if (!_triangle)
        _triangle = FullScreenTriangle();
    if (!_cmd)
        _cmd = std::make_shared<Engine::CommandList>("Blit_FakeLight_Blend");
    _cmd->Clear();
    _cmd->SetTarget(Engine::CameraTarget{});
    if (CmdMat)
        _cmd->DrawMesh(_triangle, Mat4(1), CmdMat, 0, 0);
    _camera->AddCommandList(Engine::CameraEvent::AfterTransparent, _cmd);
    if (const Engine::Camera* main = Engine::Camera::Main())
        Engine::EngineLog::Message(
            main->ObjectName() + " == " +
                std::to_string(main->CommandLists(Engine::CameraEvent::AfterTransparent).size()) + "==" + _cmd->Name,
            this);
}

void LightMask::OnDisabled() {
    if (_camera && _cmd)
        _camera->RemoveCommandList(Engine::CameraEvent::AfterTransparent, *_cmd);
}

// ---- CheckFakeShadow

void CheckFakeShadow::RefreshQuality() {
    Engine::EngineLog::Message("press", this);
    if (FakeShadowDrawer* drawer = FakeShadowAnchor::Drawer)
        drawer->RefreshQuality();
}

} // namespace Dravik::ZQ
