#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"

#include <string>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {
class Render3dToCanvas;

/// What the diagnostic texts print, read when they are written.
struct ScreenResolutionFacts {
    Engine::PixelSize Native;
    Engine::PixelSize Screen;
    Engine::PixelSize Rendering;
    Engine::PixelSize Resolution;
    std::string Orientation;

    /// From the window, the screen and the render scale of now.
    static ScreenResolutionFacts Current();
};

/// A diagnostic widget: re-applies the rendering quality and, a tenth of a second later, prints the display's sizes.
class ScreenResolutionUI final : public Component {
public:
    static constexpr float kWriteDelaySeconds = 0.1f;

    /// The ratio is not used: the quality decides the rendering size.
    void SetResolution(float ratio);
    /// Changes nothing.
    void ChangeCanvasResolution(float ratio);

    static std::string SystemLine(const ScreenResolutionFacts& facts);
    static std::string RenderLine(const ScreenResolutionFacts& facts);

    void Describe(Schema& schema) override;

private:
    Engine::Routine WriteAfterDelay();

    Ref<Engine::Text> TextRes;
    Ref<Engine::Text> TextRes2;
    Ref<Engine::Text> TextRes3;
    Ref<Render3dToCanvas> Canvas3dCtrl;
    Engine::RoutineHandle _writeRoutine;
};

} // namespace Dravik::ZQ
