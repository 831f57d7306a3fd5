/*
 * Runs a real window off screen, feeds it through SDL's event queue or a raised signal, and checks
 * what the devices report. A test pushes events and then calls NextFrame, which hands them to the
 * devices. What belongs to one frame, such as a press or a movement, is gone after the next call.
 */
#include "engine/platform/Window.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Devices.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include <array>
#include <csignal>

namespace Dravik::Engine {
namespace {

class OffscreenWindow : public testing::Test {
protected:
    // The devices are shared by the process, so what an earlier test left in them is cleared.
    OffscreenWindow() { devices.Reset(); }

    void NextFrame() {
        window.PollEvents();
        devices.BeginFrame();
    }

    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    Window window{{.Size = {320, 200}, .Offscreen = true}};
    Devices& devices = Devices::Get();
};

TEST_F(OffscreenWindow, DrawsIntoItsWholeSurfaceAfterGrowing) {
    EXPECT_FALSE(epoxy_is_desktop_gl());
    // Epoxy gives the version as ten times the major number plus the minor one, so 31 is OpenGL ES
    // 3.1.
    EXPECT_GE(epoxy_gl_version(), 31);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 8);
    EXPECT_NE(DeviceInfo::Query().GraphicsDevice, DeviceInfo::kUnknown);

    window.Resize({640, 400});
    NextFrame();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> corner{};
    // The top right pixel, which exists only once the surface has grown with the window.
    glReadPixels(639, 399, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());

    EXPECT_THAT(corner, testing::ElementsAre(0, 255, 0, 255));
    EXPECT_EQ(Screen::SafeArea(), (PixelRect{0, 0, 640, 400}));
    EXPECT_FALSE(window.IsQuitRequested());
}

TEST_F(OffscreenWindow, TurnsATerminationSignalIntoAQuitRequest) {
    // Without a handler this signal would end the test process, so the window must have installed
    // one by now.
    std::raise(SIGTERM);
    NextFrame();
    EXPECT_TRUE(window.IsQuitRequested());
}

TEST_F(OffscreenWindow, ReportsPositionsFromTheBottomLeftAndKeepsAShortTap) {
    SDL_Event move{SDL_MOUSEMOTION};
    move.motion.x = 10;
    // SDL counts y downwards, so -3 is a move up by 3. The event's y stays 0, the top row, which
    // is 200 - 1 - 0 = 199 from the bottom.
    move.motion.yrel = -3;
    Push(move);
    // Down and up arrive within one frame: the press must be reported although the key is already
    // up.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{type};
        key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
        Push(key);
    }
    NextFrame();

    EXPECT_EQ(devices.Mouse().Position, Vec2(10, 199));
    EXPECT_EQ(devices.Mouse().Delta, Vec2(0, 3));
    EXPECT_TRUE(devices.Keyboard().WasPressed(Key::LeftShift));
    EXPECT_FALSE(devices.Keyboard().IsDown(Key::LeftShift));

    NextFrame();
    EXPECT_EQ(devices.Mouse().Delta, Vec2(0, 0));
    EXPECT_FALSE(devices.Keyboard().WasPressed(Key::LeftShift));
}

TEST_F(OffscreenWindow, GivesEachFingerTheLowestFreeIndex) {
    const auto touch = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event event{type};
        event.tfinger.fingerId = id;
        event.tfinger.y = 0.25f;
        Push(event);
        NextFrame();
    };
    touch(SDL_FINGERDOWN, 70);
    touch(SDL_FINGERDOWN, 80);
    touch(SDL_FINGERUP, 70);
    EXPECT_EQ(devices.Touches()[0].Phase, TouchPhase::Ended);
    // Finger 70 stayed in the list for one frame as ended and then freed index 0. Finger 90 takes
    // that index but is listed after 80, which keeps index 1.
    touch(SDL_FINGERDOWN, 90);

    ASSERT_EQ(devices.Touches().size(), 2u);
    EXPECT_EQ(devices.Touches()[0].Finger, 1);
    EXPECT_EQ(devices.Touches()[1].Finger, 0);
    // SDL gives finger positions as shares of the window: 0.25 of 200 from the top is 150 from the
    // bottom.
    EXPECT_EQ(devices.Touches()[1].Position, Vec2(0, 150));
}

TEST_F(OffscreenWindow, OnADeclaredHandheldTheLeftButtonIsAFingerThatTheMouseMovesAndNothingElse) {
    // Holds for the whole process, so the test takes it back at the end.
    DeviceInfo::DeclareHandheld(true);
    EXPECT_TRUE(DeviceInfo::Query().IsHandheld);
    const auto mouse = [&](Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{type};
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.xrel = 5;
        } else {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
        NextFrame();
    };
    mouse(SDL_MOUSEMOTION, 40, 50);
    EXPECT_TRUE(devices.Touches().empty()) << "a mouse that moves with no button held touches nothing";
    mouse(SDL_MOUSEBUTTONDOWN, 40, 50, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(devices.Touches().empty()) << "nor does its right button";
    mouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    ASSERT_EQ(devices.Touches().size(), 1u);
    EXPECT_EQ(devices.Touches()[0].Phase, TouchPhase::Began);
    EXPECT_EQ(devices.Touches()[0].Position, Vec2(40, 149));
    mouse(SDL_MOUSEMOTION, 60, 50);
    ASSERT_EQ(devices.Touches().size(), 1u);
    EXPECT_EQ(devices.Touches()[0].Phase, TouchPhase::Moved);
    EXPECT_EQ(devices.Touches()[0].Position, Vec2(60, 149));
    mouse(SDL_MOUSEBUTTONUP, 60, 50);
    ASSERT_EQ(devices.Touches().size(), 1u);
    EXPECT_EQ(devices.Touches()[0].Phase, TouchPhase::Ended);
    EXPECT_FALSE(devices.Mouse().IsDown(MouseButton::Left)) << "the mouse itself never pressed";
    EXPECT_EQ(devices.Mouse().Delta, Vec2(0, 0));
    DeviceInfo::DeclareHandheld(false);
    EXPECT_FALSE(DeviceInfo::Query().IsHandheld);
}

TEST(Window, FailsInOneLineWithoutADisplay) {
    // With no driver named and both displays pointing nowhere, SDL finds no screen to open.
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", "/nowhere:99", 1);
    setenv("WAYLAND_DISPLAY", "/nowhere", 1);
    EXPECT_THAT([] { Window window; }, testing::ThrowsMessage<WindowError>(testing::StartsWith("No display")));
    // A constructor that throws must not leave its window behind as the current one.
    EXPECT_EQ(Window::Current(), nullptr);
}

} // namespace
} // namespace Dravik::Engine
