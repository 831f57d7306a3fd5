#pragma once

#include "client/host/ClientNames.h"
#include "client/rendering/ShaderPack.h"
#include "client/rendering/ShaderProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Material;
class Shader;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class GlobalShaderTrigger;

enum class CamTag { Cam_0, Cam_1, Cam_2, Cam_3, Cam_4, Cam_5 };
ZQ_ENUM_NAMES(CamTag, Cam_0, Cam_1, Cam_2, Cam_3, Cam_4, Cam_5);

/// Registers its camera under a tag, so that looks and reflections can find it; a later one of the tag replaces it.
class CameraShaderCtrl final : public Component {
public:
    static constexpr int kTags = 6;

    CamTag UserCamTag = CamTag::Cam_0;
    bool IsDepthMode = false;

    /// Null for a tag without a living controller.
    static CameraShaderCtrl* Find(int tag);
    /// False until the first controller has registered.
    static bool HasGroup() { return _hasGroup; }
    static std::vector<CameraShaderCtrl*> All();

    Engine::Camera* GetTagCamera() const { return _camNow; }
    void SetupHdr(bool myOn);
    /// Renders depth only when both the tier and this controller want it; a camera that already does keeps doing so.
    void SetupDepth(bool myOn);

    void Describe(Schema& schema) override;

private:
    void Awake() override;

    static std::array<Ref<CameraShaderCtrl>, kTags>& cameraCtrlGroup();
    static inline bool _hasGroup = false;

    Ref<Engine::Camera> _camNow;
};

/// The one keeper of the scene's look: applies and blends shader profiles, holds the source look that zones fall back
/// to, and applies the quality tier of the engine's quality level. It lives on a hidden object for the whole run.
class GlobalShaderManager final : public Component {
public:
    std::shared_ptr<ShaderProfile> LastProfile;
    std::shared_ptr<ShaderProfile> SourceProfile;

    /// The source element of each kind, by type id.
    static inline std::array<std::shared_ptr<ShaderElement>, kShaderElementKinds> arSource{};
    static inline std::shared_ptr<ShaderPack> ShaderConfig;
    static inline ShaderSwtich qualityData{};
    static inline std::string _reourcePath = "config/Shader_Config";
    static inline bool allowReflectCam = false;
    static inline bool allowDepth = false;
    static inline float _postHdrType = 0;
    static inline GlobalShaderTrigger* targetTrigger = nullptr;
    static inline int triggerPriority = -1;
    static inline bool checkTrigger = false;
    static inline int EffectShaderDistortLod = 100;
    /// Distortion shaders in use, with the materials that use each.
    static inline std::map<std::shared_ptr<Engine::Shader>, std::vector<const Engine::Material*>> dicDistortShader;
    static inline Vec3 BBoardYonly_DirX{1, 0, 0};
    static inline Vec3 BBoardYonly_DirZ{0, 0, 1};
    static inline bool _isBillboardYonly = false;
    /// The camera that the billboards face.
    static inline Ref<Engine::Camera> _mainCam;

    void SetNowProfile(const std::shared_ptr<ShaderProfile>& myProfile, bool myOnSource);
    /// An empty curve blends along the straight line from 0 to 1.
    void SetAnimeProfile(const std::shared_ptr<ShaderProfile>& myProfile, float myLife, const Curve& myCurve,
                         bool myOnSource);
    void SetupSourceProfile(const std::shared_ptr<ShaderProfile>& myProfile);
    /// Turns the profile into a snapshot of the look in force and makes it the source.
    void BackupToProfile(const std::shared_ptr<ShaderProfile>& myProfile);
    static std::shared_ptr<ShaderProfile> CopyProfileAndChildren(const ShaderProfile& myProfile, std::string myName);
    bool GetAnimeState() const { return _animeOn; }

    static void RefreshAllQuality();
    static bool RefreshLoadedQuality();
    static void RefreshBBoardCamera();
    static void RefreshShaderLod();
    static void RefreshCamDepth();
    static void RefreshDistortQuality();
    static void RefreshFrameRateLimit();
    static int RefreshScreenResolution();
    /// 0: full resolution already in effect; 1: that short edge already in effect; 2: a new resolution was set.
    static int RefreshCustScreenResolution(int myShortEdge);
    static bool CheckResolutionIsTheSame(int myShortEdgeWidth);
    static void RefreshReflectCam();
    static void RefreshHdrType();

    void Describe(Schema& schema) override;

private:
    void Awake() override { InitialGlobal(); }
    void OnEnabled() override { RefreshAllQuality(); }
    void Update() override;
    void OnDestroyed() override;
    void InitialGlobal();
    void UpdateShaderGlobal();
    void ElectTrigger();
    static bool LoadConfig();

    std::vector<std::shared_ptr<ShaderElement>>* _arWorkElement = nullptr;
    std::shared_ptr<ShaderProfile> _workProfile;
    bool _animeOn = false;
    float _ratioTime = 0;
    float _mixWeight = 0;
    float _lifeTime = 1;
    Curve _ratioCurve;
    std::shared_ptr<ShaderProfile> _lastTriggerProfile;
    bool _isSetNow = false;
};

} // namespace Dravik::ZQ
