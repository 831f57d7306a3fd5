#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The value of a material's "RenderType" tag. The first name is spelt as the authored shaders expect it.
enum class RenderType { Opaqu, Transparent, TransparentCutout, Background, Overlay };
ZQ_ENUM_NAMES(RenderType, Opaqu, Transparent, TransparentCutout, Background, Overlay);

/// config/RenderSort_Config.
class RenderSortPack final : public Asset {
public:
    int SortCapacity = 300;
    int BaseRenderQueue = 2450;
    RenderType OverrideRenderType = RenderType::TransparentCutout;

    void Describe(Schema& schema) override;
};

/// config/SortingLayers: the names of the renderers' sorting layers, in order; a layer's id is its place.
class SortingLayerNames final : public Asset {
public:
    std::vector<std::string> Names;

    /// 0, the default layer, for a name that is not listed or without the list.
    static int IdOf(std::string_view name);

    void Describe(Schema& schema) override;
};

class RenderSortCtrl;

/// Sorts every registered renderer by its distance to the main camera in each frame, the nearest drawn last.
class RenderSortManager final : public Component {
public:
    static std::vector<Ref<RenderSortCtrl>>& listCtrl();
    static inline Ref<Engine::Camera> mainCam;

    /// Negative when `a` is nearer the camera.
    static float CompareByDistance(const RenderSortCtrl& a, const RenderSortCtrl& b);

    void Describe(Schema&) override {}

private:
    void Awake() override;
    void LateUpdate() override;

    static inline Vec3 camPos{0};
    int _countN = 0;
};

/// Puts its renderer on the "SolidTransparent" sorting layer with a fixed queue and render type, and has the shared
/// manager order it back to front among the others.
class RenderSortCtrl final : public Component {
public:
    Ref<SceneObject> UserTfm;
    Ref<Engine::Renderer> UserRender;

    static inline Ref<RenderSortManager> workManager;
    static inline int sortCapacity = 300;
    static inline int baseRenderQueue = 2450;
    static inline const std::string _configPath = "config/RenderSort_Config";
    static inline std::shared_ptr<RenderSortPack> workConfig;
    static inline const std::string _renderType = "RenderType";
    static inline std::string _userType = "TransparentCutout";
    static inline int _layerId = 0;

    void Describe(Schema&) override {}

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Gives its renderer a fixed sorting order.
class ChangeSortingOrder final : public Component {
public:
    int Order = 0;

    void RefreshOrder();

    void Describe(Schema& schema) override;

private:
    void Awake() override;

    Ref<Engine::Renderer> _renderer;
};

} // namespace Dravik::ZQ
