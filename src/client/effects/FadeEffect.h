#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Dravik::Engine {
class Renderer;
}

namespace Dravik::ZQ {

/// Fades every renderer under its object, but those marked PlayerRendererAlphaExcluder, in or out by the alpha of its
/// colour, drawing them blended meanwhile. A fade out ends with the renderers off; a fade in ends opaque.
class FadeEffect final : public Component {
public:
    using Callback = std::function<void()>;

    void FadeIn(Callback onFinish = {}) { FadeIn(0, _fadeInDuring, std::move(onFinish)); }
    void FadeIn(float during, Callback onFinish) { FadeIn(0, during, std::move(onFinish)); }
    void FadeIn(float delay, float during, Callback onFinish);
    void FadeOut(Callback onFinish = {}) { FadeOut(0, _fadeOutDuring, std::move(onFinish)); }
    void FadeOut(float during, Callback onFinish) { FadeOut(0, during, std::move(onFinish)); }
    void FadeOut(float delay, float during, Callback onFinish);

    bool IsFading() const { return _task.IsRunning(); }

    void Describe(Schema& schema) override;

private:
    void Awake() override { Prepare(); }
    void Prepare();
    void SetRenderersEnabled(bool enabled);
    Routine Fade(float delay, float during, bool fadingIn, Callback finish);

    float _fadeInDuring = 0.5f;
    float _fadeOutDuring = 0.5f;
    /// Seconds between alpha steps.
    float _refreshInterval = 0.1f;
    std::vector<Ref<Engine::Renderer>> _renderers;
    RoutineHandle _task;
    using AlphaCurve = std::function<float(float)>;
    AlphaCurve _fadeInAlpha;
    AlphaCurve _fadeOutAlpha;
    bool _isInitialize = false;
};

} // namespace Dravik::ZQ
