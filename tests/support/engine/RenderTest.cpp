/*
 * Starts the renderer on the fixture's own window, takes screenshots and compares colours. The
 * window is a member, so it exists before the constructor's body starts the renderer.
 */
#include "tests/support/engine/RenderTest.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"

#include <string>

namespace Dravik::Testing {

using namespace Engine;

RenderTest::RenderTest(PixelSize size) : _window({.Size = size, .Offscreen = true}) {
    RegisterRender(Types());
    StartRender();
}

std::shared_ptr<Texture> RenderTest::Capture(std::string_view name) {
    const auto picture = RenderSystem::Screenshot();
    if (!name.empty())
        picture->SavePng(ScreenshotPath(std::string(name)));
    return picture;
}

::testing::AssertionResult LooksLike(Color actual, Color expected, float tolerance) {
    // Vec3 drops alpha, and each channel must keep within the tolerance by itself: at 0.02, a red
    // off by 0.03 fails however well the others match.
    if (glm::all(glm::lessThanEqual(glm::abs(Vec3((actual - expected).ToVec4())), Vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "#" << actual.ToHex() << " instead of #" << expected.ToHex();
}

} // namespace Dravik::Testing
