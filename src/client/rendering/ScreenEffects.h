#pragma once

#include "client/host/ClientNames.h"
#include "client/rendering/GlobalShaderManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/shading/PropertyBlock.h"
#include "foundation/text/EnumNames.h"

#include <map>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class Camera;
class CommandList;
class Material;
class Renderer;
class RenderTexture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

enum class MapQuality { Map_128 = 128, Map_256 = 256, Map_512 = 512, Map_1024 = 1024, Map_2048 = 2048 };
ZQ_ENUM_NAMES(MapQuality, Map_128, Map_256, Map_512, Map_1024, Map_2048);

/// Renders what a tagged camera sees mirrored in a plane, for the receiving renderers to show as "_ReflectTex". The
/// quality tier switches it for every instance at once.
class PlanarReflectCamera final : public Component {
public:
    Ref<SceneObject> ReflectPlaneTfm;
    std::vector<Ref<Engine::Renderer>> RecieveRendererGroup;
    CamTag TargetCameraTag = CamTag::Cam_0;
    MapQuality UserQuality = MapQuality::Map_1024;
    float ClipPlaneOffset = 0.05f;

    static void SetActive(bool active) { _isActive = active; }
    static bool IsActive() { return _isActive; }
    /// The mirror matrix of the plane (n.x, n.y, n.z, w).
    static Mat4 GetReflectMatrix(const Vec4& plane);

    const std::shared_ptr<Engine::RenderTexture>& Texture() const { return _rtTex; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { Initialize(); }
    void OnDisabled() override;
    void LateUpdate() override;
    void Initialize();

    static inline bool _isActive = true;

    Ref<Engine::Camera> _camera;
    Ref<Engine::Camera> _targetCamera;
    std::shared_ptr<Engine::RenderTexture> _rtTex;
    int _map_Width = 0;
    Engine::TargetFormat _rtFormat = Engine::TargetFormat::Color;
    std::vector<std::shared_ptr<Engine::Material>> _materials;
};

/// Copies the screen before the transparent pass into "_BackgroundTex", for materials that distort what lies behind
/// them. Each camera gets one copy, made the first time it draws such an object.
class GrabScreenTex final : public Component {
public:
    static void SetActive(bool active) { _isActive = active; }
    static bool IsActive() { return _isActive; }
    /// Detaches every copy from its camera.
    static void ClearBuffer();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Grab(Engine::Camera& camera);

    static std::map<Engine::Camera*, std::pair<Ref<Engine::Camera>, std::shared_ptr<Engine::CommandList>>>& dicCam();
    static inline bool _isActive = false;
    static constexpr const char* _cmd_name = "Grab Screen";
    static inline const PropertyId _screenCopyID{"_ScreenCopyTexture"};

    const PropertyId _id_BackgroundTex{"_BackgroundTex"};
    Ref<Engine::Renderer> _renderer;
    size_t _subscription = 0;
};

/// Lists the shaders of an effect's distortion materials with the manager, which lowers their level of detail on
/// tiers without distortion.
class EffectDistortLod final : public Component {
public:
    std::vector<std::shared_ptr<Engine::Material>> DistortMatGroup;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
};

} // namespace Dravik::ZQ
