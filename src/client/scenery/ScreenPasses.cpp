/*
 * Draws full-screen effects from command lists that a camera on the same object runs after its
 * transparent geometry. The lists are recorded ahead of time, added to the camera on enable and
 * removed on disable, so a changed setting shows only after a new recording. The effects cover the
 * screen with the same kind of single triangle and differ in material, passes and targets. The
 * light mask also renders chosen layers through a second camera into a texture for its material to
 * use. A small test component only passes a refresh on to the fake shadow drawer.
 */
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

// The corners reach to 3 so that one triangle covers the whole clip square from -1 to 1: its long
// edge, x + y = 2, just touches the corner (1, 1). The mesh carries positions only, so a shader
// has to derive its texture coordinates from them. Each call builds a new mesh.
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
    // Without a material no list is made, and enabling and disabling then do nothing.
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

// ---- DrawStencil

namespace {

const PropertyId kCmdMainTex = "_CmdMainTex";
const PropertyId kBlurSampleOffset = "_BlurSampleOffset";

} // namespace

void DrawStencil::Describe(Schema& schema) {
    schema("StencilMat", StencilMat)("ResolutionDivide", ResolutionDivide)("UseBlurInsideOnly", UseBlurInsideOnly);
    schema("BlurSampleCount", BlurSampleCount)("BlurSampleDistance", BlurSampleDistance);
    // Makes the recording callable by name, which is how edited fields can take effect without
    // disabling the component.
    schema.Operation("SetupScreenBuffer", this, &DrawStencil::SetupScreenBuffer);
}

void DrawStencil::Awake() {
    _triangle = FullScreenTriangle();
    // Must come before the setup, which reads this camera's viewport for the blur's aspect.
    _camera = Owner().GetComponent<Engine::Camera>();
    SetupScreenBuffer();
}

void DrawStencil::OnEnabled() {
    if (!_camera)
        return;
    // Recorded again on each enable, so that fields or a viewport changed in the meantime are
    // taken in.
    SetupScreenBuffer();
    if (_cmd)
        _camera->AddCommandList(Engine::CameraEvent::AfterTransparent, _cmd);
}

void DrawStencil::OnDisabled() {
    if (_camera && _cmd)
        _camera->RemoveCommandList(Engine::CameraEvent::AfterTransparent, *_cmd);
}

// Records one full-screen pass from one named temporary to another. The two names must differ,
// since a texture cannot be reliably read while it is being drawn to. `_cmd` must already exist.
void DrawStencil::CustCommandBlit(const std::string& source, const std::string& destination, int pass) {
    _cmd->SetGlobalTexture(kCmdMainTex, PropertyId(source));
    _cmd->SetTarget(PropertyId(destination));
    _cmd->DrawMesh(_triangle, Mat4(1), StencilMat, 0, pass);
}

void DrawStencil::SetupScreenBuffer() {
    // The passes are addressed by fixed numbers, so a shader with another pass count is refused.
    // An earlier recording then stays as it was; if there is none, `_cmd` stays null and nothing
    // is added to the camera.
    if (!StencilMat || !StencilMat->GetShader() || StencilMat->GetShader()->PassCount() != kPassCount)
        return;
    if (!_cmd)
        _cmd = std::make_shared<Engine::CommandList>("DrawStencil");
    // The same list object is emptied and refilled, so `OnDisabled` can still remove the one that
    // was added.
    _cmd->Clear();
    // Without blur one pass straight to the camera is enough and no temporaries are needed.
    // Returning here also keeps a count of 0 from reaching the division for `step`.
    if (BlurSampleCount < 1) {
        _cmd->SetTarget(Engine::CameraTarget{});
        _cmd->DrawMesh(_triangle, Mat4(1), StencilMat, 0, _pass_ScreenStencil);
        return;
    }
    const int horizontal = UseBlurInsideOnly ? 6 : 4;
    const int vertical = UseBlurInsideOnly ? 7 : 5;
    const Engine::RenderTexture::Layout full{.Width = -1, .Height = -1};
    const Engine::RenderTexture::Layout reduced{.Width = ResolutionDivide, .Height = ResolutionDivide};

    // The marked part of the picture, on a clear ground; the picture is copied to be read.
    _cmd->AddTemporary("RtxTemp0", full);
    _cmd->SetGlobalTexture(kCmdMainTex, Engine::CameraTarget{});
    // Bound with the camera's depth so that this pass can test against what the camera has already
    // drawn; the clear that follows is for the colour.
    _cmd->SetTargetWithCameraDepth(PropertyId("RtxTemp0"));
    _cmd->ClearTarget(Color(0, 0, 0, 0), false);
    _cmd->DrawMesh(_triangle, Mat4(1), StencilMat, 0, _pass_GrabStencil);
    _cmd->AddTemporary("RtxTemp1", reduced);
    CustCommandBlit("RtxTemp0", "RtxTemp1", _pass_DownSample);

    _cmd->AddTemporary("RtxTemp2", reduced);
    const Engine::Rect pixels = _camera ? _camera->PixelViewport() : Engine::Rect{0, 0, _baseWidth, _baseWidth};
    // Height over width: 1920 by 1080 gives 0.5625. An empty viewport counts as square, as does a
    // missing camera through the fallback rectangle.
    const float aspect = pixels.Width > 0 ? pixels.Height / pixels.Width : 1;
    // Spreads the distance evenly over the rounds: a distance of 4 with 2 rounds gives offsets of
    // 2 and then 4, so the last round reaches the full distance.
    const float step = BlurSampleDistance / static_cast<float>(BlurSampleCount);
    for (int i = 1; i <= BlurSampleCount; ++i) {
        _cmd->SetGlobal(kBlurSampleOffset, Vec4(step * static_cast<float>(i) / _baseWidth, 0, 0, 0));
        CustCommandBlit("RtxTemp1", "RtxTemp2", horizontal);
        // Dividing by the aspect makes the vertical reach equal to the horizontal one in pixels.
        // At 1920 by 1080, a fraction f of the width is 1920 f pixels, and f / 0.5625 of the
        // height is 1920 f as well.
        _cmd->SetGlobal(kBlurSampleOffset, Vec4(step * static_cast<float>(i) / (_baseWidth * aspect), 0, 0, 0));
        // Each round ends back in "RtxTemp1", so the next round and the final pass read the same
        // texture whatever the count.
        CustCommandBlit("RtxTemp2", "RtxTemp1", vertical);
    }
    _cmd->SetGlobalTexture(kCmdMainTex, PropertyId("RtxTemp1"));
    _cmd->SetTarget(Engine::CameraTarget{});
    _cmd->DrawMesh(_triangle, Mat4(1), StencilMat, 0, _pass_ScreenMap);
}

// ---- LightMask

void LightMask::Describe(Schema& schema) {
    schema("FakeLightLayer", FakeLightLayer)("CmdMat", CmdMat)("ResolutionDivid", ResolutionDivid);
    schema("ShaderReplace", ShaderReplace);
}

// Copies the camera's settings once per enable. Later changes to the source camera, including its
// size, reach the mask only when this component is enabled again.
void LightMask::OnEnabled() {
    _camera = Owner().GetComponent<Engine::Camera>();
    if (!_camera)
        return;
    // The mask camera is made once, under this object, and reused by later enables.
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
    // At least one pixel each way, so that an empty viewport does not ask for a texture of no
    // size.
    _maskTexture = std::make_shared<Engine::RenderTexture>(std::max(1, static_cast<int>(pixels.Width)),
                                                           std::max(1, static_cast<int>(pixels.Height)), 0);
    // The texture is new on each enable, so both the camera that fills it and the material that
    // reads it have to be pointed at it again.
    mask.TargetTexture = _maskTexture;
    if (CmdMat)
        CmdMat->SetTexture("_MainTex", _maskTexture);

    if (!_triangle)
        _triangle = FullScreenTriangle();
    if (!_cmd)
        _cmd = std::make_shared<Engine::CommandList>("Blit_FakeLight_Blend");
    // Without this, a second enable would record the blend twice in the same list.
    _cmd->Clear();
    _cmd->SetTarget(Engine::CameraTarget{});
    if (CmdMat)
        _cmd->DrawMesh(_triangle, Mat4(1), CmdMat, 0, 0);
    _camera->AddCommandList(Engine::CameraEvent::AfterTransparent, _cmd);
    // Reports on the main camera, which need not be the one the list was just added to.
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

void CheckFakeShadow::Describe(Schema& schema) {
    schema.Operation("RefreshQuality", this, &CheckFakeShadow::RefreshQuality);
}

void CheckFakeShadow::RefreshQuality() {
    Engine::EngineLog::Message("press", this);
    // The drawer is a static pointer that may be null; the press is logged either way.
    if (FakeShadowDrawer* drawer = FakeShadowAnchor::Drawer)
        drawer->RefreshQuality();
}

} // namespace Dravik::ZQ
