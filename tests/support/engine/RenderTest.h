#pragma once

#include "engine/math/Color.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace Dravik::Testing {

/// The engine with its renderer started on an offscreen window.
class RenderTest : public EngineTest {
protected:
    explicit RenderTest(Engine::PixelSize size = {64, 64});

    /// Draws the present state; given a name, the picture is also left among the screenshots.
    static std::shared_ptr<Engine::Texture> Capture(std::string_view name = {});

private:
    Engine::Window _window;
};

/// Compares red, green and blue.
::testing::AssertionResult LooksLike(Engine::Color actual, Engine::Color expected, float tolerance = 0.02f);

} // namespace Dravik::Testing
