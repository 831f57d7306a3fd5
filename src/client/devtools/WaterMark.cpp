/*
 * Draws a text or picture mark at a place given in fractions of the screen. Init creates the
 * configured object at start-up, and Awake then decides whether the component stays enabled. Each
 * drawing works out its rectangle anew from the current screen size and fields, so a resize or a
 * changed text shows at the next drawing.
 */
#include "client/devtools/WaterMark.h"

#include "client/host/Singleton.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/gui/Gui.h"
#include "foundation/text/Utf8.h"

namespace Dravik::ZQ {

void CoreSettingConfig::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("ShowWaterMark", ShowWaterMark)("WaterMarkObj", WaterMarkObj);
}

bool CoreSettingConfig::IsWaterMarkShown() {
    const CoreSettingConfig* settings = Instance();
    // Missing settings count as not shown, so a WaterMark component then disables itself in Awake.
    return settings && settings->ShowWaterMark;
}

void WaterMark::Describe(Engine::Schema& schema) {
    schema("UserColor", UserColor)("PosX", PosX)("PosY", PosY);
}

void WaterMark::Awake() {
    if (!CoreSettingConfig::IsWaterMarkShown()) {
        SetEnabled(false);
        return;
    }
    // Only a root can outlive its scene; the overlays that use the label live below scene objects and stay there.
    if (!Owner().Parent())
        Owner().KeepAcrossScenes();
}

Engine::Rect WaterMarkLabel::Area() const {
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    // Counts characters, not bytes, so a multi-byte character is not given extra width.
    const auto characters = static_cast<float>(Utf8::Length(LabelText));
    // On a screen 1920 wide, PosX 0.5 and "ABC" at size 40 give x 960, width 120 and height 40.
    return {PosX * width, PosY * height, characters * static_cast<float>(FontSize), static_cast<float>(FontSize)};
}

void WaterMarkLabel::Describe(Engine::Schema& schema) {
    // Without the base call, the colour and position would be missing from the schema.
    WaterMark::Describe(schema);
    schema("LabelText", LabelText)("FontSize", FontSize);
}

void WaterMarkLabel::DrawGui() {
    Engine::Gui::Label(Area(), LabelText, {.FontSize = static_cast<float>(FontSize), .Tint = UserColor});
}

Engine::Rect WaterMarkTexture::Area() const {
    // The height check also protects the division below.
    if (!UserMap || UserMap->Height() == 0)
        return {};
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    // Both ratios are multiples of the screen's height. A 200 by 100 picture with HeightRatio 0.3
    // gets widthRatio 0.6, which is 648 by 324 on a screen 1080 high. Without
    // KeepAspectRatioByHeight, WidthRatioByHeight is taken as it stands and the picture may be
    // stretched.
    const float widthRatio = KeepAspectRatioByHeight ? HeightRatio * static_cast<float>(UserMap->Width()) /
                                                           static_cast<float>(UserMap->Height())
                                                     : WidthRatioByHeight;
    return {PosX * width, PosY * height, widthRatio * height, HeightRatio * height};
}

void WaterMarkTexture::Describe(Engine::Schema& schema) {
    WaterMark::Describe(schema);
    schema("UserMap", UserMap)("HeightRatio", HeightRatio)("KeepAspectRatioByHeight", KeepAspectRatioByHeight)(
        "WidthRatioByHeight", WidthRatioByHeight);
}

void WaterMarkTexture::DrawGui() {
    if (UserMap)
        Engine::Gui::Picture(Area(), UserMap, UserColor);
}

// Keeps no record of an earlier call, so each call that passes the checks creates another
// watermark.
void CoreRuntimeInitializeUtility::Init() {
    const CoreSettingConfig* settings = CoreSettingConfig::Instance();
    if (!settings || !settings->ShowWaterMark || !settings->WaterMarkObj)
        return;
    const auto host = Singleton<>::Instance();
    if (!host)
        return;
    // Placed below the host, the new object is not a root, so staying across scenes depends on the
    // host.
    Engine::Instantiate(*settings->WaterMarkObj, host.Get());
}

} // namespace Dravik::ZQ
