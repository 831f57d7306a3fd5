/*
 * Fades a group of renderers by writing the alpha of their materials' colour from a routine.
 * FadeIn and FadeOut both collect the renderers again, stop the fade in progress and start Fade
 * with their own direction. One task handle is shared by both directions, so a new fade replaces
 * the old one. The finish callback runs only when a fade reaches its end.
 */
#include "client/effects/FadeEffect.h"

#include "client/effects/PlayerMarkers.h"
#include "client/host/Cache.h"
#include "client/rendering/MatShareUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

namespace Dravik::ZQ {
namespace {

const PropertyId kUseAlphaBlend("_UseAlphaBlend");
const PropertyId kColor("_Color");

} // namespace

void FadeEffect::Describe(Schema& schema) {
    schema("FadeInDuring", _fadeInDuring)("FadeOutDuring", _fadeOutDuring)("RefreshInterval", _refreshInterval);
    schema.Operation("FadeIn", [this] { FadeIn(); }).Operation("FadeOut", [this] { FadeOut(); });
}

void FadeEffect::Prepare() {
    _renderers.clear();
    for (Engine::Renderer* renderer : RendererCache::GetComponentsInChildren(Owner())) {
        // The marker is looked up on the renderer's own object, so a marker on a parent does not
        // exclude the renderers below it.
        if (renderer && !renderer->Owner().GetComponent<PlayerRendererAlphaExcluder>())
            _renderers.emplace_back(renderer);
    }
    // Both curves take the elapsed share of the fade. At a rate of 0.25 the fade in gives alpha
    // 0.25 and the fade out 0.75, and the clamp keeps a rate beyond 1 in range.
    _fadeInAlpha = [](float rate) { return Clamp01(rate); };
    _fadeOutAlpha = [](float rate) { return Clamp01(1 - rate); };
    _isInitialize = true;
}

void FadeEffect::SetRenderersEnabled(bool enabled) {
    for (Engine::Renderer* renderer : _renderers) {
        if (renderer)
            renderer->SetEnabled(enabled);
    }
}

void FadeEffect::FadeIn(float delay, float during, Callback onFinish) {
    Prepare();
    _task.Stop();
    // A finished fade out leaves the renderers off, so they must be on again before the alpha
    // rises. This happens at once, even when the fade itself is delayed.
    SetRenderersEnabled(true);
    _task = StartRoutine(Fade(delay, during, true, std::move(onFinish)));
}

void FadeEffect::FadeOut(float delay, float during, Callback onFinish) {
    Prepare();
    _task.Stop();
    // The caller's callback is wrapped so that the renderers are already off when it runs.
    _task = StartRoutine(Fade(delay, during, false, [this, onFinish = std::move(onFinish)] {
        SetRenderersEnabled(false);
        if (onFinish)
            onFinish();
    }));
}

Routine FadeEffect::Fade(float delay, float during, bool fadingIn, Callback finish) {
    if (delay > 0)
        co_yield Wait::Seconds(delay);
    const AlphaCurve alphaAt = fadingIn ? _fadeInAlpha : _fadeOutAlpha;
    const auto write = [this](float alpha) {
        for (Engine::Renderer* renderer : _renderers) {
            if (!renderer)
                continue;
            for (const auto& material : renderer->OwnMaterials()) {
                Color color = material->GetColor(kColor);
                color.A = alpha;
                material->SetColor(kColor, color);
            }
        }
    };
    // Blending is switched on before the first alpha is written. Materials without the switch
    // property are skipped here, but still get the alpha.
    for (Engine::Renderer* renderer : _renderers) {
        if (!renderer)
            continue;
        for (const auto& material : renderer->OwnMaterials()) {
            if (material->HasProperty(kUseAlphaBlend))
                MatShareUtility::SetGameAlphaBlend(*material, true);
        }
    }
    const float start = Engine::Time::Now();
    // With the default 0.5 seconds and steps of 0.1, the rate climbs by about 0.2 each step. A
    // duration of zero or less skips the loop, which also keeps the division away from zero.
    while (Engine::Time::Now() - start < during) {
        write(alphaAt((Engine::Time::Now() - start) / during));
        co_yield Wait::Seconds(_refreshInterval);
    }
    // The last step in the loop falls short of the full rate, so the end value is written
    // separately.
    write(alphaAt(1));
    // Only a fade in goes back to opaque drawing; after a fade out the materials stay blended.
    if (fadingIn) {
        for (Engine::Renderer* renderer : _renderers) {
            if (!renderer)
                continue;
            for (const auto& material : renderer->OwnMaterials()) {
                if (material->HasProperty(kUseAlphaBlend))
                    MatShareUtility::SetGameAlphaBlend(*material, false);
            }
        }
    }
    // The handle is cleared before the callback, because the callback may start another fade,
    // whose new handle must not be overwritten.
    _task = {};
    if (finish)
        finish();
}

} // namespace Dravik::ZQ
