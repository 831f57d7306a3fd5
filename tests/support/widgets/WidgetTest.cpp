/*
 * Starts the renderer and user interface on top of the engine fixture and feeds posted device
 * events into each frame's input phase. No window exists until a test takes a picture.
 */
#include "tests/support/widgets/WidgetTest.h"

#include "engine/core/FrameLoop.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace Dravik::Testing {

using namespace Engine;

WidgetTest::WidgetTest() {
    Screen::SetSize({1920, 1080});
    RegisterRender(Types());
    RegisterUI(Types());
    FrameLoop::AddHook(
        Phase::Input, [] { Devices::Get().BeginFrame(); }, INT32_MIN);
    StartRender();
    StartUI();
}

void WidgetTest::TearDown() {
    EngineTest::TearDown();
    // Devices and the safe area are reached through statics and outlive the fixture, so they are
    // reset for the next test.
    Devices::Get().Reset();
    Screen::OverrideSafeArea(std::nullopt);
}

std::shared_ptr<Texture> WidgetTest::Photograph(std::string_view name) {
    if (!_window)
        _window.emplace(WindowOptions{.Title = "Widgets", .Size = Screen::Size(), .Offscreen = true});
    const auto picture = RenderSystem::Screenshot();
    picture->SavePng(ScreenshotPath(std::string(name)));
    return picture;
}

SceneObject& WidgetTest::SpawnCanvas(std::string_view children) {
    // The children are pasted into the JSON array as they stand; an empty string gives a bare
    // canvas.
    SceneObject& canvas = Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [)" + std::string(children) + "]}");
    RunFrames();
    return canvas;
}

} // namespace Dravik::Testing
