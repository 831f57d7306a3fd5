/*
 * Runs the application frame by frame on a clock that the test moves. `RunFrames` steps the clock
 * and the application together, and the other loops are built on it. They differ in how game time
 * relates to real time: `RunUntil` ignores the real clock, `WaitUntil` sleeps after each check
 * that fails, and `Live` moves the clock on by what a slow frame took. `Boot` comes before any of
 * them, since they need an application.
 */
#include "tests/support/e2e/AppTest.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace Dravik::Testing {

using namespace Engine;

AppTest::AppTest() {
    options.ContentDir = ContentDir();
    options.DataDir = _data.Path();
    options.Offscreen = true;
}

void AppTest::Boot() {
    // An application that is still running is destroyed before the new one is made, as `emplace`
    // does.
    _application.emplace(options);
    Resources::Mount(std::make_shared<FolderSource>(_scratchContent.Path()));
}

void AppTest::Quit() {
    _application.reset();
}

void AppTest::RunFrames(int count, bool draw) {
    for (int frame = 0; frame < count; ++frame) {
        clock.Advance(TimeSpan::FromSeconds(kFrameSeconds));
        // Without a `Boot` before it, `value()` throws here instead of running on nothing.
        _application.value().RunFrame(kFrameSeconds, draw);
    }
}

void AppTest::RunSeconds(double seconds) {
    // Rounded to the nearest whole frame: 0.5 seconds are 30 frames.
    RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool AppTest::RunUntil(const std::function<bool()>& condition, double gameSeconds) {
    for (double passed = 0; passed < gameSeconds; passed += kFrameSeconds) {
        if (condition())
            return true;
        RunFrames();
    }
    // The last frame may have brought the condition about, so it is asked once more after the time
    // is used up.
    return condition();
}

bool AppTest::WaitUntil(const std::function<bool()>& condition, double gameSeconds) {
    const auto pacedCondition = [&] {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds));
        return false;
    };
    return RunUntil(pacedCondition, gameSeconds);
}

bool AppTest::Live(const std::function<bool()>& condition, double seconds) {
    auto last = std::chrono::steady_clock::now();
    const auto deadline = last + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        RunFrames(1);
        const auto now = std::chrono::steady_clock::now();
        const auto spent = std::chrono::duration<double>(now - last).count();
        // `RunFrames` has already moved the clock by one sixtieth of a second. A frame that took
        // 50 ms therefore adds about 33 ms more, while one that took 5 ms sleeps for about 12.
        if (spent < kFrameSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
        else
            clock.Advance(TimeSpan::FromSeconds(spent - kFrameSeconds));
        last = std::chrono::steady_clock::now();
    }
    return true;
}

void AppTest::StandTheCamera(const Engine::Vec3& position, const Engine::Quat& rotation) {
    Engine::SceneObject& camera = Engine::Camera::Main()->Owner();
    for (const auto& component : camera.Components()) {
        if (!dynamic_cast<Engine::Camera*>(component.get()))
            component->SetEnabled(false);
    }
    camera.SetPosition(position);
    camera.SetRotation(rotation);
}

std::shared_ptr<Texture> AppTest::Photograph(std::string_view name) {
    auto picture = RenderSystem::Screenshot();
    picture->SavePng(ScreenshotPath(name));
    return picture;
}

void AppTest::WriteContent(std::string_view file, std::string_view text) {
    _scratchContent.Write(file, text);
    Catalogue::Invalidate();
}

} // namespace Dravik::Testing
