/*
 * Redirects a camera into a render texture of limited size and shows that texture through a raw
 * image on a background canvas. CheckQuality fills static state shared by all instances;
 * ChangeCanvas tests it and starts a routine that builds the texture one frame later. Disabling
 * stops the routine and detaches the camera again.
 */
#include "client/rendering/Render3dToCanvas.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/Quality.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RawImage.h"

#include <algorithm>

namespace Dravik::ZQ {

void Canvas3dConfig::Canvas3dQuality::Describe(Schema& schema) {
    schema("Name", Name)("UseCanvas3d", UseCanvas3d)("ScreenShortResolution", ScreenShortResolution);
    schema("IsNeedStencil", IsNeedStencil);
}

void Canvas3dConfig::Describe(Schema& schema) {
    schema("QualityGroup", QualityGroup);
}

void Render3dToCanvas::Describe(Schema& schema) {
    schema("TargetRawImage", TargetRawImage)("BackgroundCanvas", BackgroundCanvas)("TargetCam", TargetCam);
}

bool Render3dToCanvas::CheckQuality() {
    // The asset store keeps the one loaded copy for the run; asking it again finds the table of the content in use,
    // also after the content was loaded anew.
    _qualityConfig = Engine::Resources::Find<Canvas3dConfig>(_configPath);
    // An empty table counts as none: the feature stays off and the camera draws as usual.
    if (!_qualityConfig || _qualityConfig->QualityGroup.empty()) {
        _hasQuality = false;
        return false;
    }
    const auto& levels = _qualityConfig->QualityGroup;
    // The record is copied. Levels outside the table use its nearest end: level 4 of three records
    // takes index 2.
    _qualityNow =
        levels[static_cast<size_t>(std::clamp(Engine::Quality::Level(), 0, static_cast<int>(levels.size()) - 1))];
    _hasQuality = true;
    return true;
}

void Render3dToCanvas::RefreshQuality() {
    CheckQuality();
    if (Render3dToCanvas* ctrl = workCtrl)
        ctrl->ChangeCanvas();
}

// The last instance to awake becomes the one that RefreshQuality reaches.
void Render3dToCanvas::Awake() {
    workCtrl = this;
    CheckQuality();
}

void Render3dToCanvas::OnEnabled() {
    isWork = true;
    RefreshQuality();
    // RefreshQuality addresses workCtrl, which may be another instance, so this one also calls for
    // itself. If both are the same, the second call replaces the routine of the first.
    ChangeCanvas();
}

void Render3dToCanvas::OnDisabled() {
    isWork = false;
    // Stopped first, so a waiting routine cannot attach a new texture after the component is
    // disabled.
    _delayWork.Stop();
    if (Engine::Camera* camera = TargetCam)
        camera->TargetTexture = nullptr;
    if (Engine::Canvas* canvas = BackgroundCanvas)
        canvas->SetEnabled(false);
    _renderTex_3dScene = nullptr;
}

void Render3dToCanvas::ChangeCanvas() {
    if (!TargetCam || !TargetRawImage || !BackgroundCanvas || !_hasQuality || !_qualityNow.UseCanvas3d)
        return SetEnabled(false);
    // Dropping the waiting routine means that several calls within one frame build one texture.
    _delayWork.Stop();
    // The component is passed as a parameter, not captured: parameters are copied into the
    // coroutine frame, while the lambda object is gone once this statement ends. The Ref is tested
    // after the wait because the component may have been destroyed meanwhile.
    _delayWork = StartRoutine([](Ref<Render3dToCanvas> self) -> Routine {
        co_yield Wait::NextFrame();
        if (Render3dToCanvas* ctrl = self)
            ctrl->RefreshRenderTextureInCanvas();
    }(this));
}

Vec2 Render3dToCanvas::GetSourceScreenSize() const {
    // A desktop window is landscape: the longer side comes first.
    const auto w = static_cast<float>(Engine::Screen::Width());
    const auto h = static_cast<float>(Engine::Screen::Height());
    return h > w ? Vec2{h, w} : Vec2{w, h};
}

void Render3dToCanvas::AdjustScreenSize() {
    const auto edge = static_cast<float>(_qualityNow.ScreenShortResolution);
    const Vec2 source = _sourceScreenSize;
    _nowScreenSize = source;
    // A source of 2560 by 1440 with a limit of 720 gives the ratio 0.5 and a picture of 1280 by
    // 720. A short side at or below the limit keeps the source size.
    if (source.x > source.y && source.y > edge) {
        const float ratio = edge / source.y;
        _nowScreenSize = {source.x * ratio, edge};
        _adjustScreenRatio = ratio;
    } else if (source.x <= source.y && source.x > edge) {
        const float ratio = edge / source.x;
        _nowScreenSize = {edge, source.y * ratio};
        _adjustScreenRatio = ratio;
    }
}

void Render3dToCanvas::RefreshRenderTextureInCanvas() {
    _sourceScreenSize = GetSourceScreenSize();
    AdjustScreenSize();
    Engine::Camera* camera = TargetCam;
    // Tested again, since a frame has passed since ChangeCanvas looked.
    if (!camera || !TargetRawImage || !BackgroundCanvas)
        return;
    _renderTex_3dScene = std::make_shared<Engine::RenderTexture>(
        static_cast<int>(_nowScreenSize.x), static_cast<int>(_nowScreenSize.y), _qualityNow.IsNeedStencil ? 24 : 16,
        camera->AllowsHighRange ? Engine::TargetFormat::HighRange : Engine::TargetFormat::Color);
    _renderTex_3dScene->SetAssetName("Render_3dScene");
    camera->TargetTexture = _renderTex_3dScene;
    TargetRawImage->SetPicture(_renderTex_3dScene);
    BackgroundCanvas->SetEnabled(true);
}

} // namespace Dravik::ZQ
