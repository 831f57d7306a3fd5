#pragma once

#include "client/host/ClientNames.h"
#include "client/rendering/QuadPool.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Rotation.h"
#include "foundation/text/EnumNames.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class CommandList;
class Material;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class FakeShadowAnchor;

/// config/FakeShadow_Config: the blob shadows' material and pictures, and per quality level whether there are any,
/// how many, and how they land.
class FakeShadowConfig : public Asset {
public:
    enum class LandType { LinkRoot_Pos, LinkRoot_Pos_Rot, LandCollider_Pos_Rot };

    struct QualityLevel {
        std::string Name;
        bool UseFakeShadow = false;
        int MaxCount = 0;
        Engine::LayerMask RenderTargetLayer;
        float RayMaxDistance = 2;
        Engine::LayerMask LandingMask = Engine::LayerMask::All();
        LandType ShadowLandType = LandType::LinkRoot_Pos;

        void Describe(Schema& schema);
    };

    struct ShadowSetup {
        std::string Name;
        Rect UvRect{0, 0, 1, 1};

        void Describe(Schema& schema);
    };

    std::shared_ptr<Engine::Material> ShadowMaterial;
    float LandingOffset = 0.1f;
    std::vector<QualityLevel> QualityGroup;
    std::vector<ShadowSetup> SetupGroup;

    void Describe(Schema& schema) override;
};
ZQ_ENUM_NAMES(FakeShadowConfig::LandType, LinkRoot_Pos, LinkRoot_Pos_Rot, LandCollider_Pos_Rot);

/// Keeps every blob shadow of the game in one mesh, moves those of moving anchors each frame, and draws them all in
/// one draw after the main camera's opaque geometry. It lives on a hidden object for the rest of the run.
class FakeShadowDrawer final : public Component {
public:
    enum class QuadPos { BotLeft, TopLeft, BotRight, TopRight };

    /// The slot given, a free one for -1, or -1 while none is free, the drawer is off or no main camera exists.
    int Reserve(FakeShadowAnchor& anchor, int myId);
    void Release(FakeShadowAnchor& anchor, int myId);
    void SetupShadowQuad(FakeShadowAnchor& anchor, int shadowID);
    /// After the quality level changed: hands the slots out again to the anchors that are on.
    void RefreshQuality();

    const QuadPool* Pool() const { return _shadowQuadPool.get(); }

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override { ClearBuffer(); }
    void OnDestroyed() override;
    void LateUpdate() override;

    void AwakeData();
    void Initialize();
    void BuildDicUvBuffer();
    void CreatePool();
    void SetupBuffer();
    void ClearBuffer();
    void HandOutShadows();
    void SetUV(const FakeShadowAnchor& anchor, int id);
    void SetPos(const FakeShadowAnchor& anchor, int id);
    void UpdateDynamic();
    void Collapse(int id);
    void Place(int id, const Vec3& centre, const Quat& rotation, const QuadPool::QuadData& corners);

    std::string _configPath = "config/FakeShadow_Config";
    std::shared_ptr<FakeShadowConfig> _internalProfile;
    int _qualityId = 0;
    FakeShadowConfig::QualityLevel _targetQuality;
    std::vector<FakeShadowConfig::ShadowSetup> _shadowSetups;
    std::shared_ptr<Engine::Material> _shadowMaterial;
    std::unique_ptr<QuadPool> _shadowQuadPool;
    Ref<Engine::Camera> _camMain;
    Ref<Engine::Camera> _attachedCamera;
    FakeShadowConfig::LandType _landType = FakeShadowConfig::LandType::LinkRoot_Pos;
    int _countMax = 100;
    std::shared_ptr<Engine::CommandList> _cmd_draw;

    std::vector<Ref<FakeShadowAnchor>> _listWaitQuality;
    std::vector<bool> _usedIdGroup;
    std::vector<int> _dynamicIdList;
    std::vector<Ref<FakeShadowAnchor>> _dynamicAnchorList;
    /// Newest first.
    std::vector<Ref<FakeShadowAnchor>> _listQueueCapacity;
    std::vector<std::array<Vec2, 4>> _dic_UVbuffer;
    float _rayLength = 2;
    Engine::LayerMask _hitMask = Engine::LayerMask::All();
    Vec3 _landingOffset{0, 0.1f, 0};
};

/// Asks the drawer for a blob shadow under its object while it is enabled.
class FakeShadowAnchor final : public Component {
public:
    Ref<SceneObject> RootTrans;
    Ref<SceneObject> CenterTrans;
    /// Half the side of the square, before the root's scale.
    float SizeScale = 1;
    bool IsStatic = false;
    int ShadowType = 0;

    static inline Ref<FakeShadowDrawer> Drawer;

    int ShadowId() const { return _shadowId; }
    void SetShadowId(int id) { _shadowId = id; }
    void ClearShadowId() { _shadowId = -1; }
    const QuadPool::QuadData& GetUnitQuad() const { return _vertGroup; }

    void GetShadow();
    void ReleaseShadow();

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override { GetShadow(); }
    void OnDisabled() override;
    static void CheckAndInstantiateDrawer();

    int _shadowId = -1;
    QuadPool::QuadData _vertGroup;
};

} // namespace Dravik::ZQ
