/*
 * Gathers one snapshot of the display's sizes and formats it into up to three texts, any of which
 * may be absent. SetResolution refreshes the quality first and then schedules the write, so the
 * routine reads the sizes after the refresh and not before it. The two line builders depend only
 * on the snapshot passed to them.
 */
#include "client/screens/settings/ScreenResolutionUI.h"

#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/Render3dToCanvas.h"
#include "engine/assets/Schema.h"
#include "engine/platform/Window.h"
#include "engine/render/lighting/Quality.h"
#include "engine/ui/graphics/Text.h"

#include <string>

namespace Dravik::ZQ {

namespace {

std::string Sized(Engine::PixelSize size) {
    return std::to_string(size.Width) + "x" + std::to_string(size.Height);
}

} // namespace

ScreenResolutionFacts ScreenResolutionFacts::Current() {
    ScreenResolutionFacts facts;
    facts.Screen = Engine::Screen::Size();
    facts.Resolution = facts.Screen;
    const Engine::Window* window = Engine::Window::Current();
    // Without a window the native size falls back to the screen size.
    facts.Native = window ? window->DisplaySize() : facts.Screen;
    const float scale = Engine::Quality::RenderScale();
    // The casts drop the fraction: 1366x768 at a scale of 0.75 gives 1024x576, from 1024.5 and
    // 576.
    facts.Rendering = {static_cast<int>(static_cast<float>(facts.Screen.Width) * scale),
                       static_cast<int>(static_cast<float>(facts.Screen.Height) * scale)};
    // A square screen counts as landscape.
    facts.Orientation = facts.Screen.Width >= facts.Screen.Height ? "Landscape" : "Portrait";
    return facts;
}

std::string ScreenResolutionUI::SystemLine(const ScreenResolutionFacts& facts) {
    return "System:" + Sized(facts.Native) + "; Now:" + Sized(facts.Screen);
}

std::string ScreenResolutionUI::RenderLine(const ScreenResolutionFacts& facts) {
    return "Display render:" + Sized(facts.Rendering) + " ;; " + Sized(facts.Resolution);
}

void ScreenResolutionUI::Describe(Schema& schema) {
    schema("TextRes", TextRes)("TextRes2", TextRes2)("TextRes3", TextRes3)("Canvas3dCtrl", Canvas3dCtrl);
    schema.Operation("SetResolution", this, &ScreenResolutionUI::SetResolution);
    schema.Operation("ChangeCanvasResolution", this, &ScreenResolutionUI::ChangeCanvasResolution);
}

void ScreenResolutionUI::SetResolution(float /*ratio*/) {
    GlobalShaderManager::RefreshAllQuality();
    // Stopping the pending routine restarts the delay, so a burst of calls ends in a single write.
    StopRoutine(_writeRoutine);
    _writeRoutine = StartRoutine(WriteAfterDelay());
}

void ScreenResolutionUI::ChangeCanvasResolution(float /*ratio*/) {}

Engine::Routine ScreenResolutionUI::WriteAfterDelay() {
    co_yield Engine::Wait::Seconds(kWriteDelaySeconds);
    const ScreenResolutionFacts facts = ScreenResolutionFacts::Current();
    if (TextRes)
        TextRes->SetValue(SystemLine(facts));
    if (TextRes2)
        TextRes2->SetValue(RenderLine(facts));
    if (TextRes3)
        TextRes3->SetValue(facts.Orientation);
}

} // namespace Dravik::ZQ
