/*
 * Debug panels that change graphics settings while the program runs and report the result as text.
 * CheckScreenQuality edits the current tier of the shared shader pack, has GlobalShaderManager
 * apply it, and reads the values back a few updates later. SwitchPost works more directly, on the
 * current quality settings, the main camera and the effects in the scene's volumes, and reports
 * each change at once through its Show. CheckTextureFormat writes one list of device capabilities
 * when it starts. Both panels share the shadow helpers at the top but map their button numbers
 * differently.
 */
#include "client/scenery/QualityTesters.h"

#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/ShaderPack.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSupport.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/post/PostVolume.h"
#include "engine/render/post/StandardEffects.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/EnumNames.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Dravik::ZQ {
namespace {

// The engine draws every shadow hard, so "HardOnly" and "All" both switch them on.
std::string ShadowModeName(int mode) {
    return mode == 0 ? "Disable" : mode == 1 ? "HardOnly" : "All";
}

// Goes with the names below by index, so the two arrays must keep the same length and order.
constexpr std::array kShadowResolutions{512, 1024, 2048, 4096};
constexpr std::array<const char*, 4> kShadowResolutionNames{"Low", "Medium", "High", "VeryHigh"};

// Steps run from 0 to 3, and `at` throws beyond that; both callers bring their number into range
// first.
void SetShadowResolutionStep(size_t step) {
    Engine::Quality::Current().ShadowResolution = kShadowResolutions.at(step);
}

// Gives the first step that is at least as large as the resolution, so a value between steps also
// gets a name: 1500 is "High". The loop leaves out the last step, which takes everything above
// 2048.
std::string ShadowResolutionName() {
    const int resolution = Engine::Quality::Current().ShadowResolution;
    for (size_t step = 0; step + 1 < kShadowResolutions.size(); ++step) {
        if (resolution <= kShadowResolutions[step])
            return kShadowResolutionNames[step];
    }
    return kShadowResolutionNames.back();
}

// A text that is not set is skipped, so a panel can leave out any of its readouts.
void Show(const Ref<Engine::Text>& text, const std::string& value) {
    if (text)
        text->SetValue(value);
}

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

/// What the cameras draw: the screen reduced by the quality's screen scale.
std::string RenderSize() {
    // Each side is scaled and rounded on its own: 1920x1080 at 0.667 gives 1281x720.
    const float scale = Engine::Quality::ScreenScale();
    return Size(static_cast<int>(std::lround(static_cast<float>(Engine::Screen::Width()) * scale)),
                static_cast<int>(std::lround(static_cast<float>(Engine::Screen::Height()) * scale)));
}

/// A desktop window stands either way; only its shape tells.
std::string OrientationName() {
    // A square screen counts as landscape.
    return Engine::Screen::Width() >= Engine::Screen::Height() ? "Landscape" : "Portrait";
}

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

// ---- CheckScreenQuality

void CheckScreenQuality::Describe(Schema& schema) {
    schema("TgtScreenCheck", TgtScreenCheck)("TgtScreenNow", TgtScreenNow)("TgtScreenSystem", TgtScreenSystem);
    schema("TgtShaderLod", TgtShaderLod)("TgtAliasingNow", TgtAliasingNow)("TgtShadowType", TgtShadowType);
    schema("TgtShadowRes", TgtShadowRes)("TgtGraphic", TgtGraphic);
    schema("QualityCanvas", QualityCanvas)("QualityCanvas2", QualityCanvas2)("JoyStickCanvas", JoyStickCanvas);
    schema.Operation("SetShadowType", this, &CheckScreenQuality::SetShadowType);
    schema.Operation("SetShadowResolution", this, &CheckScreenQuality::SetShadowResolution);
    schema.Operation("SwtichQualityCanvas", this, &CheckScreenQuality::SwtichQualityCanvas);
    schema.Operation("SetAntiAliasing", this, &CheckScreenQuality::SetAntiAliasing);
    schema.Operation("ChangeScreenFull", this, &CheckScreenQuality::ChangeScreenFull);
    schema.Operation("ChangeScreenResolution", this, &CheckScreenQuality::ChangeScreenResolution);
    schema.Operation("ChangeShaderLod", this, &CheckScreenQuality::ChangeShaderLod);
}

// Must succeed before `_idNow` is used as an index into the quality groups. The pack is looked up
// only while the shared pointer is empty, but the tier is taken again on each call, so it follows
// a change of quality level.
bool CheckScreenQuality::LoadPack() {
    auto& pack = GlobalShaderManager::ShaderConfig;
    if (!pack)
        pack = Engine::Resources::Find<ShaderPack>(GlobalShaderManager::_reourcePath);
    if (!pack || pack->QualityGroup.empty())
        return false;
    // A level beyond the pack falls to its last group: level 5 with three groups gives 2. The
    // check for an empty list above keeps the upper bound from being -1.
    _idNow = std::clamp(Engine::Quality::Level(), 0, static_cast<int>(pack->QualityGroup.size()) - 1);
    return true;
}

// Shows the values in force before anything is changed. The screen sizes wait for Update, and the
// shader tier appears only when the pack is there.
void CheckScreenQuality::Start() {
    _startShow = 1;
    if (TgtGraphic)
        TgtGraphic->SetValue(Engine::DeviceInfo::Query().GraphicsDevice);
    Show(TgtAliasingNow, "Start: " + std::to_string(Engine::Quality::Current().AntiAliasing));
    Show(TgtShadowType, "Start: " + ShadowModeName(Engine::Quality::Current().Shadows ? 2 : 0));
    Show(TgtShadowRes, "Start: " + ShadowResolutionName());
    if (LoadPack()) {
        const ShaderSwtich& tier = GlobalShaderManager::ShaderConfig->QualityGroup[static_cast<size_t>(_idNow)];
        Show(TgtShaderLod, EnumToString(tier.ShaderQuality));
    }
}

void CheckScreenQuality::Update() {
    // The countdowns show their text once, in the update that finds them at 0, and then rest at
    // -1. Starting from 1 that is the second update; starting from 2, as for the two below, the
    // third.
    if (_startShow >= 0 && _startShow-- == 0) {
        Show(TgtScreenNow, "Start:" + RenderSize());
        const Engine::Window* window = Engine::Window::Current();
        // The window's own size when there is one, otherwise the engine's screen size.
        const Engine::PixelSize native = window ? window->Size() : Engine::Screen::Size();
        Show(TgtScreenSystem, "System:" + Size(native.Width, native.Height));
    }
    if (_aliasingShow >= 0 && _aliasingShow-- == 0)
        Show(TgtAliasingNow, "Now: " + std::to_string(Engine::Quality::Current().AntiAliasing));
    // Reads for example "Now:960x540=1::Landscape": the size drawn now, then the status and
    // orientation kept by ApplyResolution.
    if (_resolutionShow >= 0 && _resolutionShow-- == 0)
        Show(TgtScreenNow, "Now:" + RenderSize() + "=" + std::to_string(_statId) + "::" + _orien);
}

// 0 switches shadows off and any other number switches them on; numbers other than 0 and 1 are
// shown as "All".
void CheckScreenQuality::SetShadowType(int myId) {
    Engine::Quality::Current().Shadows = myId != 0;
    Show(TgtShadowType, "Now: " + ShadowModeName(myId == 0 || myId == 1 ? myId : 2));
}

// 0 to 2 pick the first three steps; any other number, negative ones included, picks the highest.
void CheckScreenQuality::SetShadowResolution(int myId) {
    SetShadowResolutionStep(myId >= 0 && myId <= 2 ? static_cast<size_t>(myId) : 3);
    Show(TgtShadowRes, "Now: " + ShadowResolutionName());
}

// The first canvas decides for both, so they end up alike even if they differed before. The
// joystick canvas gets the opposite state, so it is hidden while the panels show.
void CheckScreenQuality::SwtichQualityCanvas() {
    if (!QualityCanvas || !QualityCanvas2)
        return;
    const bool show = !QualityCanvas->IsEnabled();
    QualityCanvas->SetEnabled(show);
    QualityCanvas2->SetEnabled(show);
    if (JoyStickCanvas)
        JoyStickCanvas->SetEnabled(!show);
}

// The number goes into the settings unchanged; the text is read back from the settings by Update
// rather than written here.
void CheckScreenQuality::SetAntiAliasing(int myId) {
    _id_Anti = myId;
    Engine::Quality::Current().AntiAliasing = _id_Anti;
    _aliasingShow = 2;
}

// Call it after the tier has been edited, since the refreshes are what put the edit to use. The
// result and orientation are kept for the text that Update shows later.
void CheckScreenQuality::ApplyResolution() {
    GlobalShaderManager::RefreshLoadedQuality();
    _statId = GlobalShaderManager::RefreshScreenResolution();
    _orien = OrientationName();
    _resolutionShow = 2;
}

void CheckScreenQuality::ChangeScreenFull() {
    if (!LoadPack())
        return;
    // A reference into the shared pack: the edit stays there after this component is gone, and
    // everything that reads this tier sees it.
    ShaderSwtich& tier = GlobalShaderManager::ShaderConfig->QualityGroup[static_cast<size_t>(_idNow)];
    tier.UseScreenResolution = true;
    tier.IsFullResolution = true;
    // Shown before the new resolution is applied, so that it still gives the old size.
    Show(TgtScreenCheck, "Old:" + RenderSize());
    ApplyResolution();
}

// The number is stored as the short edge of the screen, so on a landscape screen it sets the
// height. The size shown here is still the one before the change.
void CheckScreenQuality::ChangeScreenResolution(int myWidth) {
    if (!LoadPack())
        return;
    ShaderSwtich& tier = GlobalShaderManager::ShaderConfig->QualityGroup[static_cast<size_t>(_idNow)];
    tier.UseScreenResolution = true;
    tier.IsFullResolution = false;
    tier.ScreenShortEdge = myWidth;
    Show(TgtScreenCheck, "Get:" + RenderSize());
    ApplyResolution();
}

void CheckScreenQuality::ChangeShaderLod(int myLod) {
    if (!LoadPack())
        return;
    ShaderSwtich& tier = GlobalShaderManager::ShaderConfig->QualityGroup[static_cast<size_t>(_idNow)];
    // 1 to 4 give 250, 300, 350 and 400; any other number gives 200.
    tier.ShaderQuality = static_cast<ShaderLod>(myLod >= 1 && myLod <= 4 ? 200 + 50 * myLod : 200);
    GlobalShaderManager::RefreshAllQuality();
    Show(TgtShaderLod, EnumToString(tier.ShaderQuality));
}

// ---- SwitchPost

void SwitchPost::Describe(Schema& schema) {
    schema("MenuObj", MenuObj)("InfoTxt", InfoTxt);
    schema.Operation("ShowMenu", this, &SwitchPost::ShowMenu);
    schema.Operation("SetColorGrade", this, &SwitchPost::SetColorGrade);
    schema.Operation("SetAo", this, &SwitchPost::SetAo);
    schema.Operation("SetBloom", this, &SwitchPost::SetBloom);
    schema.Operation("SetChromatic", this, &SwitchPost::SetChromatic);
    schema.Operation("SetExposure", this, &SwitchPost::SetExposure);
    schema.Operation("SetDof", this, &SwitchPost::SetDof);
    schema.Operation("SetSSReflect", this, &SwitchPost::SetSSReflect);
    schema.Operation("SetVolumeFog", this, &SwitchPost::SetVolumeFog);
    schema.Operation("SetShadowQuality", this, &SwitchPost::SetShadowQuality);
    schema.Operation("SetShadowCascade", this, &SwitchPost::SetShadowCascade);
    schema.Operation("SetShadowResolution", this, &SwitchPost::SetShadowResolution);
    schema.Operation("SetPostLayer", this, &SwitchPost::SetPostLayer);
    schema.Operation("SetScreenResolution", this, &SwitchPost::SetScreenResolution);
    schema.Operation("SetShaderLod", this, &SwitchPost::SetShaderLod);
}

// Messages also go to the log, so they can be read without a text on screen.
void SwitchPost::Show(const std::string& message) {
    if (InfoTxt)
        InfoTxt->SetValue(message);
    Engine::EngineLog::Warning(message, this);
}

// Turns the menu's own active flag round; only opening it gives a message.
void SwitchPost::ShowMenu() {
    if (!MenuObj)
        return;
    const bool show = !MenuObj->IsActiveSelf();
    MenuObj->SetActive(show);
    if (show)
        Show("Ready for Debug");
}

namespace {

/// The effects that the main camera's volumes hold of one class; a class that the renderer does not have is never
/// found.
struct NoSuchEffect : Engine::PostEffect {};

} // namespace

template <class Effect>
void SwitchPost::SwitchEffect(const std::string& typeName, bool myOn) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        Show("Miss main-camera");
        return;
    }
    // A mask equal to the default one is taken as no post layer chosen, and the search ends before
    // any volume is touched.
    if (camera->PostVolumeMask == Engine::LayerMask()) {
        Show("Miss Post layer");
        return;
    }
    int found = 0;
    for (Engine::PostVolume* volume : Engine::Scenes::FindComponents<Engine::PostVolume>()) {
        // Only volumes on a layer in the camera's mask are switched; the others keep their
        // setting.
        if (!camera->PostVolumeMask.Contains(volume->Owner().Layer()))
            continue;
        for (const auto& effect : volume->Effects) {
            // The cast selects by class and gives null for other effects and for empty entries, so
            // both are passed over. Every match in every such volume is switched, not just the
            // first.
            if (auto* settings = dynamic_cast<Effect*>(effect.get())) {
                settings->Enabled.Override(myOn);
                ++found;
            }
        }
    }
    // "Miss" means that no matching effect was found; otherwise the text reads like "Bloom ==
    // True".
    Show(found > 0 ? typeName + " == " + TrueFalse(myOn) : "Miss " + typeName);
}

void SwitchPost::SetColorGrade(bool myOn) {
    SwitchEffect<Engine::ColorGrading>("ColorGrading", myOn);
}
// The placeholder class matches no effect of a volume, so once the camera and mask checks pass,
// the message is "Miss AmbientOcclusion" for on and off alike. The other switches that use it end
// the same way.
void SwitchPost::SetAo(bool myOn) {
    SwitchEffect<NoSuchEffect>("AmbientOcclusion", myOn);
}
void SwitchPost::SetBloom(bool myOn) {
    SwitchEffect<Engine::Bloom>("Bloom", myOn);
}
void SwitchPost::SetChromatic(bool myOn) {
    SwitchEffect<NoSuchEffect>("ChromaticAberration", myOn);
}
void SwitchPost::SetExposure(bool myOn) {
    SwitchEffect<NoSuchEffect>("AutoExposure", myOn);
}
void SwitchPost::SetDof(bool myOn) {
    SwitchEffect<NoSuchEffect>("DepthOfField", myOn);
}

// Unlike SetShadowType in the other panel, a number other than 1 or 2 switches shadows off here.
void SwitchPost::SetShadowQuality(int myId) {
    const int mode = myId == 2 ? 2 : myId == 1 ? 1 : 0;
    Engine::Quality::Current().Shadows = mode != 0;
    Show("Shadow Quality=" + ShadowModeName(mode));
}

void SwitchPost::SetShadowCascade(int myId) {
    // The renderer draws one shadow map whatever the count; the message tells the count asked for.
    Show("Shadow Cascade=" + std::to_string(myId == 2 ? 4 : myId == 1 ? 2 : 1));
}

// 1 to 3 pick the upper three steps and any other number the lowest, so a number out of range
// gives "Low" here but "VeryHigh" in the other panel.
void SwitchPost::SetShadowResolution(int myId) {
    SetShadowResolutionStep(myId >= 1 && myId <= 3 ? static_cast<size_t>(myId) : 0);
    Show("Shadow Resolution=" + ShadowResolutionName());
}

void SwitchPost::SetPostLayer(bool myOn) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        Show("Miss main-camera");
        return;
    }
    if (camera->PostVolumeMask == Engine::LayerMask()) {
        Show("Miss Post Layer");
        return;
    }
    camera->SetPostProcessing(myOn);
    // Only switching off touches the depth texture flag; switching on leaves it as it stands.
    if (!myOn)
        camera->MakesDepthTexture = false;
    Show("Post Layer == " + TrueFalse(myOn));
}

// The number picks the same place in both arrays: 1 asks for a short edge of 720 and shows
// "Sc=1280x720". The names assume a 16:9 landscape screen. The range check comes first because
// both arrays are indexed without one.
void SwitchPost::SetScreenResolution(int myId) {
    static constexpr std::array<int, 3> kShortEdges{1080, 720, 540};
    static constexpr std::array<const char*, 3> kNames{"Sc=1920x1080", "Sc=1280x720", "Sc=960x540"};
    if (myId < 0 || myId > 2) {
        Show("Do Nothing");
        return;
    }
    GlobalShaderManager::RefreshCustScreenResolution(kShortEdges[static_cast<size_t>(myId)]);
    Show(kNames[static_cast<size_t>(myId)]);
}

// Writes the limit shared by all shaders directly, without changing a tier of the pack and without
// a message.
void SwitchPost::SetShaderLod(int myVal) {
    Engine::Shader::GlobalMaximumLod = myVal;
}

// ---- CheckTextureFormat

void CheckTextureFormat::Describe(Schema& schema) {
    schema("InfoText", InfoText);
}

std::string CheckTextureFormat::Report() {
    const Engine::GraphicsSupport support = Engine::GraphicsSupport::Query();
    // The size must match the number of rows: more rows would not compile, and fewer would leave
    // pairs with a null name, from which no string can be built below.
    const std::array<std::pair<const char*, std::string>, 15> lines{{
        {"ASTC4x4", TrueFalse(support.Astc4x4)},
        {"ASTC6x6", TrueFalse(support.Astc6x6)},
        {"ASTC8x8", TrueFalse(support.Astc8x8)},
        {"ASTC_HDR4x4", TrueFalse(support.AstcHdr4x4)},
        {"ASTC_HDR6x6", TrueFalse(support.AstcHdr6x6)},
        {"ASTC_HDR8x8", TrueFalse(support.AstcHdr8x8)},
        {"RGBA_Half", TrueFalse(support.RgbaHalf)},
        {"R_Half", TrueFalse(support.RHalf)},
        {"RGBA_Float", TrueFalse(support.RgbaFloat)},
        {"Mult_RenterTexture", std::to_string(support.MaxSamples)},
        {"TextureArray", TrueFalse(support.TextureArrays)},
        {"Tex3D", TrueFalse(support.VolumeTextures)},
        {"CubeArray", TrueFalse(support.CubeArrays)},
        {"MotionVect", TrueFalse(support.MotionVectors)},
        {"Compute", TrueFalse(support.Compute)},
    }};
    std::string report;
    for (const auto& [name, value] : lines) {
        // The break goes before every line but the first, so the report does not end with an empty
        // line.
        if (!report.empty())
            report += "\r\n";
        report += std::string(name) + " ==> " + value;
    }
    return report;
}

// The device is queried only when there is a text to fill.
void CheckTextureFormat::Start() {
    if (InfoText)
        InfoText->SetValue(Report());
}

} // namespace Dravik::ZQ
