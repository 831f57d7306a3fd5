/*
 * Applies the scene's look and the quality tier. SetNowProfile, SetAnimeProfile and
 * BackupToProfile point the manager at a profile's own element list, and Update works on that
 * list: it sends the shader globals, settles a pending zone vote, repeats a fresh look once and
 * moves a running blend on. The quality half starts with RefreshLoadedQuality, which copies one
 * tier into the static qualityData; the other refresh steps read that copy, so it has to run
 * first. Camera controllers enter a table by tag as they wake, and the depth and HDR steps reach
 * the cameras through it.
 */
#include "client/rendering/GlobalShaderManager.h"

#include "client/rendering/GlobalShaderCtrl.h"
#include "client/rendering/ScreenEffects.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

const PropertyId id_UseGlobalReflectCam("_UseGlobalReflectCam");
const PropertyId id_UseGlobalCamDepth("_UseGlobalCamDepth");
const PropertyId id_GlobalDepthNrMode("_GlobalDepthNrMode");
const PropertyId id_PostHdrType("_PostHdrType");
const PropertyId _id_BBoardYonly_DirX("_BBoardYonly_DirX");
const PropertyId _id_BBoardYonly_DirZ("_BBoardYonly_DirZ");
constexpr std::string_view _matKey_SoftParticle = "CUSTSOFT_ON";

// The blend of a sender or zone that authored no curve.
const Curve kStraightBlend = Curve::Linear(0, 0, 1, 1);

// The snapshot copies pointers, not elements, so the action changes the profile's real elements,
// and an element dropped from the list halfway stays alive until the loop ends. Null entries are
// skipped.
template <class Action>
void ForEachElement(std::vector<std::shared_ptr<ShaderElement>>* elements, Action action) {
    if (!elements)
        return;
    // The work list is the profile's own, so take a snapshot in case an element's operation changes it.
    const auto snapshot = *elements;
    for (const auto& element : snapshot) {
        if (element)
            action(*element);
    }
}

} // namespace

void CameraShaderCtrl::Describe(Schema& schema) {
    schema("UserCamTag", UserCamTag)("IsDepthMode", IsDepthMode);
}

std::array<Ref<CameraShaderCtrl>, CameraShaderCtrl::kTags>& CameraShaderCtrl::cameraCtrlGroup() {
    static std::array<Ref<CameraShaderCtrl>, kTags> group;
    return group;
}

CameraShaderCtrl* CameraShaderCtrl::Find(int tag) {
    // Tags 0 to 5 are looked up; -1 or 6 gives null instead of reading outside the table.
    if (!_hasGroup || tag < 0 || tag >= kTags)
        return nullptr;
    return cameraCtrlGroup()[static_cast<size_t>(tag)];
}

std::vector<CameraShaderCtrl*> CameraShaderCtrl::All() {
    std::vector<CameraShaderCtrl*> all;
    for (const auto& controller : cameraCtrlGroup()) {
        if (controller)
            all.push_back(controller);
    }
    return all;
}

void CameraShaderCtrl::Awake() {
    _camNow = Owner().GetComponent<Engine::Camera>();
    if (!_camNow)
        return;
    // The flag stays set once a camera has registered, even after its controller is gone, so All
    // may still return an empty list.
    _hasGroup = true;
    // The tag's value is the index, so a new CamTag also needs a larger kTags.
    cameraCtrlGroup()[static_cast<size_t>(UserCamTag)] = this;
}

void CameraShaderCtrl::SetupHdr(bool myOn) {
    if (_camNow)
        _camNow->AllowsHighRange = myOn;
}

void CameraShaderCtrl::SetupDepth(bool myOn) {
    if (!_camNow)
        return;
    if (myOn && IsDepthMode)
        _camNow->MakesDepthTexture = true;
    else
        _camNow->MakesDepthTexture = false;
}

void GlobalShaderManager::Describe(Schema& schema) {
    schema("LastProfile", LastProfile)("SourceProfile", SourceProfile)("RatioCurve", _ratioCurve);
}

bool GlobalShaderManager::LoadConfig() {
    // The pack is looked up once and then shared. A failed lookup leaves the pointer null, so the
    // next call tries again.
    if (!ShaderConfig)
        ShaderConfig = Engine::Resources::Find<ShaderPack>(_reourcePath);
    return ShaderConfig != nullptr;
}

void GlobalShaderManager::InitialGlobal() {
    if (!LoadConfig() || !ShaderConfig->StartProfile)
        return;
    SetNowProfile(ShaderConfig->StartProfile, false);
    // The source is a clone, so later changes to the start profile's elements don't reach it. The
    // false passed above leaves arSource unfilled at this point.
    SourceProfile = CopyProfileAndChildren(*ShaderConfig->StartProfile, "SourceProfile");
}

void GlobalShaderManager::OnDestroyed() {
    // The content goes with the application; a later one loads its own.
    ShaderConfig = nullptr;
    // These are static and outlive the component, so a later manager would otherwise start with
    // this one's elements and a pending vote.
    arSource = {};
    targetTrigger = nullptr;
    checkTrigger = false;
}

void GlobalShaderManager::SetNowProfile(const std::shared_ptr<ShaderProfile>& myProfile, bool myOnSource) {
    if (!myProfile)
        return;
    LastProfile = myProfile;
    // _arWorkElement points into the profile, and _workProfile is what keeps that memory alive.
    // The two have to change together.
    _workProfile = myProfile;
    _arWorkElement = &myProfile->Elements;
    if (myOnSource)
        SetupSourceProfile(myProfile);
    ForEachElement(_arWorkElement, [](ShaderElement& element) { element.Render(); });
    // The look has been rendered just now; the flag makes the next Update render it one more time.
    _isSetNow = true;
}

void GlobalShaderManager::SetAnimeProfile(const std::shared_ptr<ShaderProfile>& myProfile, float myLife,
                                          const Curve& myCurve, bool myOnSource) {
    if (!myProfile)
        return;
    LastProfile = myProfile;
    _ratioCurve = myCurve.IsEmpty() ? kStraightBlend : myCurve;
    _animeOn = true;
    _ratioTime = 0;
    _mixWeight = 0;
    // Update divides by this, so the life must be above zero. Zones pass BlendSeconds, which is at
    // least 0.05.
    _lifeTime = myLife;
    _workProfile = myProfile;
    _arWorkElement = &myProfile->Elements;
    // Elements are set up before Update lerps them for the first time, and before the new profile
    // can replace the source.
    ForEachElement(_arWorkElement, [](ShaderElement& element) { element.SetupAnime(); });
    if (myOnSource)
        SetupSourceProfile(myProfile);
}

void GlobalShaderManager::SetupSourceProfile(const std::shared_ptr<ShaderProfile>& myProfile) {
    if (!myProfile)
        return;
    SourceProfile = myProfile;
    // Kinds that the profile lacks keep their earlier source element, so arSource can mix elements
    // of several profiles. If a kind occurs twice, the later element wins.
    for (const auto& element : myProfile->Elements) {
        const int id = element ? element->GetTypeId() : -1;
        if (id >= 0 && id < kShaderElementKinds)
            arSource[static_cast<size_t>(id)] = element;
    }
}

void GlobalShaderManager::BackupToProfile(const std::shared_ptr<ShaderProfile>& myProfile) {
    if (!myProfile)
        return;
    // The given profile is overwritten by its elements' Backup and also becomes the work list.
    // Unlike SetupSourceProfile, this leaves arSource as it was.
    _workProfile = myProfile;
    _arWorkElement = &myProfile->Elements;
    ForEachElement(_arWorkElement, [](ShaderElement& element) { element.Backup(); });
    SourceProfile = myProfile;
}

std::shared_ptr<ShaderProfile> GlobalShaderManager::CopyProfileAndChildren(const ShaderProfile& myProfile,
                                                                           std::string myName) {
    auto copy = std::make_shared<ShaderProfile>();
    copy->SetAssetName(std::move(myName));
    // Null entries are copied as null, so the elements keep their positions.
    for (const auto& element : myProfile.Elements)
        copy->Elements.push_back(element ? element->Clone() : nullptr);
    return copy;
}

void GlobalShaderManager::Update() {
    UpdateShaderGlobal();
    // The vote is settled before the blend step, so a look elected in this frame also takes its
    // first blend step in this frame.
    if (checkTrigger && targetTrigger)
        ElectTrigger();
    if (_isSetNow) {
        ForEachElement(_arWorkElement, [](ShaderElement& element) { element.Render(); });
        _isSetNow = false;
    }
    if (!_animeOn)
        return;
    // With a life of 1 s and frames of 0.25 s the ratio goes 0.25, 0.5, 0.75, 1 and, as 1 is not
    // above 1, on to 1.25. The next frame evaluates the curve at exactly 1 and ends the blend, so
    // the final weight doesn't depend on the frame rate. That frame still reaches the Lerp below.
    if (_ratioTime > 1) {
        _mixWeight = _ratioCurve.Evaluate(1);
        _animeOn = false;
    } else {
        _ratioTime += Engine::Time::Delta() / _lifeTime;
        _mixWeight = _ratioCurve.Evaluate(_ratioTime);
    }
    const float weight = _mixWeight;
    ForEachElement(_arWorkElement, [weight](ShaderElement& element) { element.Lerp(weight); });
}

void GlobalShaderManager::UpdateShaderGlobal() {
    if (_isBillboardYonly) {
        if (_mainCam) {
            const Vec3 up{0, 1, 0};
            // Crossing with the up axis leaves both directions without a vertical part, so
            // billboards stay upright when the camera pitches. A camera whose right is (1, 0, 0)
            // gives Z (0, 0, -1) and X (-1, 0, 0). Without a main camera the last directions are
            // sent again.
            BBoardYonly_DirZ = Cross(up, _mainCam->Owner().Right());
            BBoardYonly_DirX = Cross(up, BBoardYonly_DirZ);
        }
        ShaderGlobals::SetVector(_id_BBoardYonly_DirX, Vec4(BBoardYonly_DirX, 0));
        ShaderGlobals::SetVector(_id_BBoardYonly_DirZ, Vec4(BBoardYonly_DirZ, 0));
    }
    // This renderer's depth texture carries no normals.
    if (_mainCam)
        ShaderGlobals::SetFloat(id_GlobalDepthNrMode, 0);
}

void GlobalShaderManager::ElectTrigger() {
    GlobalShaderTrigger& zone = *targetTrigger;
    // Starting from the last elected look means that a missing source look changes nothing.
    std::shared_ptr<ShaderProfile> chosen = _lastTriggerProfile;
    bool becomesSource = false;
    // A negative priority stands for a vote without a winner inside, so the zone's outside look
    // applies; 0 and above select the inside look.
    if (triggerPriority < 0) {
        if (!zone.UseSourceProfileAsOutside)
            chosen = zone.OutsideProfile;
        else if (SourceProfile)
            chosen = SourceProfile;
    } else {
        chosen = zone.InsideProfile;
        becomesSource = zone.UseInsideAsSourceProfile;
    }
    // Electing the same look again must not restart its blend. The comparison is with the last
    // look a zone brought in, not with LastProfile, which senders change too.
    if (chosen && chosen != _lastTriggerProfile) {
        SetAnimeProfile(chosen, zone.BlendSeconds(), zone.MixRatioByTime, becomesSource);
        _lastTriggerProfile = chosen;
    }
    checkTrigger = false;
    // This closes the vote: zones that still hold a collider stop voting until it is opened again.
    GlobalShaderTrigger::globalCheckStay = false;
}

void GlobalShaderManager::RefreshAllQuality() {
    if (!LoadConfig())
        return;
    // Lights take their intensity and colour as authored here; there is nothing more to switch.
    if (!RefreshLoadedQuality())
        return;
    RefreshBBoardCamera();
    RefreshShaderLod();
    RefreshCamDepth();
    RefreshDistortQuality();
    RefreshFrameRateLimit();
    RefreshScreenResolution();
    RefreshReflectCam();
    RefreshHdrType();
}

bool GlobalShaderManager::RefreshLoadedQuality() {
    if (!LoadConfig() || ShaderConfig->QualityGroup.empty())
        return false;
    const int level = Engine::Quality::Level();
    // With three tiers, level 5 becomes 2 and is logged. The check for an empty group has to come
    // first, because the upper bound would be -1 and std::clamp needs it to be no less than the
    // lower one.
    const int clamped = std::clamp(level, 0, static_cast<int>(ShaderConfig->QualityGroup.size()) - 1);
    if (clamped != level)
        Engine::EngineLog::Error("Engine QualitySetting Count is not Equal as ShaderQuality Count");
    qualityData = ShaderConfig->QualityGroup[static_cast<size_t>(clamped)];
    return true;
}

void GlobalShaderManager::RefreshBBoardCamera() {
    // UpdateShaderGlobal keeps using the camera found here, so a change of main camera takes
    // effect there with the next refresh.
    _mainCam = Engine::Camera::Main();
    _isBillboardYonly = qualityData.BillboardYonly;
    ShaderGlobals::SetVector(_id_BBoardYonly_DirX, Vec4(BBoardYonly_DirX, 0));
    ShaderGlobals::SetVector(_id_BBoardYonly_DirZ, Vec4(BBoardYonly_DirZ, 0));
}

void GlobalShaderManager::RefreshShaderLod() {
    Engine::Shader::GlobalMaximumLod = static_cast<int>(qualityData.ShaderQuality);
}

void GlobalShaderManager::RefreshCamDepth() {
    const bool softParticles = Engine::Quality::Current().SoftParticles;
    // Either feature is enough for depth, and each controller still adds its own IsDepthMode. With
    // soft particles on and EnvDepth off, cameras may render depth and the keyword is set, but the
    // shader value below is 0.
    allowDepth = softParticles || qualityData.EnvDepth;
    // Until a camera has registered, only allowDepth is updated; the shader value and the keyword
    // wait for a later refresh.
    if (!CameraShaderCtrl::HasGroup())
        return;
    for (CameraShaderCtrl* controller : CameraShaderCtrl::All())
        controller->SetupDepth(allowDepth);
    ShaderGlobals::SetFloat(id_UseGlobalCamDepth, qualityData.EnvDepth ? 1 : 0);
    Engine::Shader::GlobalKeywords().Set(_matKey_SoftParticle, softParticles);
}

void GlobalShaderManager::RefreshDistortQuality() {
    EffectShaderDistortLod = qualityData.EffectDistort ? 200 : 100;
    GrabScreenTex::SetActive(qualityData.EffectDistort);
    GrabScreenTex::ClearBuffer();
    // This reaches the shaders registered so far; EffectShaderDistortLod keeps the limit for code
    // that needs it later.
    for (const auto& [shader, materials] : dicDistortShader) {
        if (shader)
            shader->MaximumLod = EffectShaderDistortLod;
    }
}

void GlobalShaderManager::RefreshFrameRateLimit() {
    if (!qualityData.UseFrameRate)
        return;
    const int rate = static_cast<int>(qualityData.FrameRate);
    // A negative rate is passed on as 0. A tier without UseFrameRate leaves the cap in force
    // untouched.
    Engine::Time::SetFrameCap(rate < 0 ? 0 : rate);
}

int GlobalShaderManager::RefreshScreenResolution() {
    if (!qualityData.UseScreenResolution)
        return -1;
    return RefreshCustScreenResolution(qualityData.ScreenShortEdge);
}

bool GlobalShaderManager::CheckResolutionIsTheSame(int myShortEdgeWidth) {
    const float scale = Engine::Quality::ScreenScale();
    // Rounding absorbs the error of the stored fraction: a short edge of 1080 at scale 0.6667
    // gives 720.04, which has to match 720.
    const int width = static_cast<int>(std::lround(static_cast<float>(Engine::Screen::Width()) * scale));
    const int height = static_cast<int>(std::lround(static_cast<float>(Engine::Screen::Height()) * scale));
    return myShortEdgeWidth == std::min(width, height);
}

int GlobalShaderManager::RefreshCustScreenResolution(int myShortEdge) {
    const Engine::Window* window = Engine::Window::Current();
    const Engine::PixelSize native = window ? window->Size() : Engine::Screen::Size();
    const int nativeShort = std::min(native.Width, native.Height);
    if (qualityData.IsFullResolution) {
        if (CheckResolutionIsTheSame(nativeShort))
            return 0;
    } else if (CheckResolutionIsTheSame(myShortEdge)) {
        return 1;
    }
    // A desktop window is always landscape: the long side is its width.
    float width = static_cast<float>(std::max(native.Width, native.Height));
    float height = static_cast<float>(nativeShort);
    const auto edge = static_cast<float>(myShortEdge);
    // The resolution is only ever lowered. A native short edge of 1080 and a wanted 720 give a
    // scale of 720 / 1080, about 0.667; a wanted 1440 leaves the height at 1080 and the scale at
    // 1.
    if (!qualityData.IsFullResolution && height > edge) {
        width = std::ceil(width / height * edge);
        height = edge;
    }
    // The window keeps its size; the cameras draw at this fraction of it.
    Engine::Quality::SetScreenScale(height / static_cast<float>(nativeShort));
    return 2;
}

void GlobalShaderManager::RefreshReflectCam() {
    allowReflectCam = qualityData.EnvReflectCam;
    PlanarReflectCamera::SetActive(allowReflectCam);
    ShaderGlobals::SetFloat(id_UseGlobalReflectCam, allowReflectCam ? 1 : 0);
}

void GlobalShaderManager::RefreshHdrType() {
    _postHdrType = static_cast<float>(Engine::Shader::Globals().GetInt(id_PostHdrType));
    // A positive value leaves the cameras as they are. Otherwise high range is switched off on
    // every registered camera; this step never switches it on.
    if (_postHdrType > 0 || !CameraShaderCtrl::HasGroup())
        return;
    for (CameraShaderCtrl* controller : CameraShaderCtrl::All())
        controller->SetupHdr(false);
}

} // namespace Dravik::ZQ
