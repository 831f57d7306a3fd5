#pragma once

#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/widgets/UIDriver.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace Dravik::Testing {

/// The engine with devices, renderer and user interface, on a 1920x1080 screen where a canvas unit is a pixel.
class WidgetTest : public EngineTest {
protected:
    WidgetTest();
    void TearDown() override;

    /// Opens an offscreen window on first use, draws, and keeps the picture among the screenshots.
    std::shared_ptr<Engine::Texture> Photograph(std::string_view name);

    /// Spawns a canvas with these comma-separated children, and runs a frame.
    static Engine::SceneObject& SpawnCanvas(std::string_view children);

    /// A component of the active object with that name.
    template <typename T>
    static T& Get(std::string_view name) {
        Engine::SceneObject* object = Engine::Scenes::FindObject(name);
        if (!object)
            throw std::runtime_error("No active object " + std::string(name));
        return object->RequireComponent<T>();
    }

    UIDriver ui{[] { RunFrames(); }};

private:
    std::optional<Engine::Window> _window;
};

} // namespace Dravik::Testing
