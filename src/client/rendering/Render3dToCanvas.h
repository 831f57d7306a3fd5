#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Canvas;
class RawImage;
class RenderTexture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// config/Canvas3d_ConfigSetting: per quality level, whether the 3D view is drawn into a smaller picture, and how
/// small its short side may be.
class Canvas3dConfig : public Asset {
public:
    struct Canvas3dQuality {
        std::string Name;
        bool UseCanvas3d = false;
        int ScreenShortResolution = 720;
        /// A depth buffer of 24 bits with stencil; otherwise 16 bits.
        bool IsNeedStencil = false;

        void Describe(Schema& schema);
    };

    std::vector<Canvas3dQuality> QualityGroup;

    void Describe(Schema& schema) override;
};

/// Draws a camera into a picture whose short side the quality level caps, and shows it on a background canvas, so
/// the 3D view costs fewer pixels than the screen. Where the level does not want it, the camera draws as usual.
class Render3dToCanvas final : public Component {
public:
    Ref<Engine::RawImage> TargetRawImage;
    Ref<Engine::Canvas> BackgroundCanvas;
    Ref<Engine::Camera> TargetCam;

    static inline bool isWork = false;
    static inline Ref<Render3dToCanvas> workCtrl;

    static void RefreshQuality();
    static float GetAdjustScreenRatio() { return _adjustScreenRatio; }
    /// False when there is no usable table, which leaves the feature off.
    static bool CheckQuality();

    void ChangeCanvas();
    void RefreshRenderTextureInCanvas();
    const std::shared_ptr<Engine::RenderTexture>& Texture() const { return _renderTex_3dScene; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    Vec2 GetSourceScreenSize() const;
    void AdjustScreenSize();

    static inline float _adjustScreenRatio = 1;
    static inline std::string _configPath = "config/Canvas3d_ConfigSetting";
    static inline std::shared_ptr<Canvas3dConfig> _qualityConfig;
    static inline Canvas3dConfig::Canvas3dQuality _qualityNow{};
    static inline bool _hasQuality = false;

    std::shared_ptr<Engine::RenderTexture> _renderTex_3dScene;
    Vec2 _sourceScreenSize{1920, 1080};
    Vec2 _nowScreenSize{1920, 1080};
    RoutineHandle _delayWork;
};

} // namespace Dravik::ZQ
