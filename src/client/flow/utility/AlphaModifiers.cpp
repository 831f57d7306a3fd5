/*
 * Fades renderers by scaling the alpha of their materials' main colour. FadeInOut hands a target
 * to the modifiers it has collected; each one enables itself, moves towards the target in
 * LateUpdate and passes the value to OnSetAlpha, where the subclasses multiply it by the alpha
 * recorded in Backup. Backup must therefore run before any alpha is applied, and Restore writes
 * the recorded values back.
 */
#include "client/flow/utility/AlphaModifiers.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {
namespace {

const Engine::PropertyId& MainColor() {
    static const Engine::PropertyId id("_Color");
    return id;
}

void SetAlphaOf(Engine::Renderer& renderer, float alpha) {
    if (const auto material = renderer.OwnMaterial())
        MaterialExtension::SetMainColor(*material, MaterialExtension::GetMainColor(*material).WithAlpha(alpha));
}

float AlphaOf(Engine::Renderer& renderer) {
    const auto material = renderer.SharedMaterial();
    // A renderer without a material counts as opaque.
    return material ? MaterialExtension::GetMainColor(*material).A : 1;
}

} // namespace

Color MaterialExtension::GetMainColor(const Engine::Material& material) {
    return material.GetColor(MainColor());
}

void MaterialExtension::SetMainColor(Engine::Material& material, const Color& colour) {
    material.SetColor(MainColor(), colour);
}

void AlphaModifier::Describe(Schema& schema) {
    schema("MaxDuration", MaxDuration);
}

void AlphaModifier::SetAlpha(float alpha) {
    _targetAlpha = alpha;
    SetEnabled(true);
}

void AlphaModifier::ForcedSet(float alpha) {
    // Setting target and current together ends a running fade, as LateUpdate then finds them equal
    // and disables the component.
    _targetAlpha = alpha;
    _currentAlpha = alpha;
    OnSetAlpha(alpha);
}

void AlphaModifier::LateUpdate() {
    // Also keeps the distance below from being zero in the division.
    if (_targetAlpha == _currentAlpha)
        return SetEnabled(false);
    const float distance = std::abs(_targetAlpha - _currentAlpha);
    // Dividing by the distance makes the speed constant: the step is Delta / MaxDuration. With
    // MaxDuration 2 and a frame of 0.1 s, a distance of 1 gives factor 0.05 and one of 0.5 gives
    // 0.1, both a step of 0.05. The cap at 1 prevents overshooting.
    const float factor = std::min(Time::Delta() / (MaxDuration * distance), 1.0f);
    _currentAlpha = _currentAlpha + (_targetAlpha - _currentAlpha) * factor;
    OnSetAlpha(_currentAlpha);
}

void MeshAlphaModifier::Backup() {
    _renderer = Owner().GetComponent<Engine::MeshRenderer>();
    if (!_renderer)
        return Destroy();
    // A disabled renderer counts as faded out, so a later fade to 1 starts from 0.
    _targetAlpha = _currentAlpha = _renderer->IsEnabled() ? 1.0f : 0.0f;
    _originAlpha = AlphaOf(*_renderer);
}

void MeshAlphaModifier::OnSetAlpha(float alpha) {
    // The alpha is relative to the original: an original of 0.6 at half fade gives 0.3.
    if (_renderer)
        SetAlphaOf(*_renderer, _originAlpha * alpha);
}

void MeshAlphaModifier::Restore() {
    if (_renderer)
        SetAlphaOf(*_renderer, _originAlpha);
}

template <typename TRenderer>
void BaseRenderersAlphaModifier<TRenderer>::Backup() {
    for (TRenderer* renderer : Owner().FindAllInChildren<TRenderer>(Inactive::Include)) {
        // Both lists grow together, since OnSetAlpha and Restore pair them by index.
        _renderers.emplace_back(renderer);
        _originAlpha.push_back(AlphaOf(*renderer));
    }
    if (_renderers.empty())
        return this->Destroy();
    _targetAlpha = _currentAlpha = 1;
}

template <typename TRenderer>
void BaseRenderersAlphaModifier<TRenderer>::OnSetAlpha(float alpha) {
    for (size_t index = 0; index < _renderers.size(); ++index) {
        // A renderer may have been destroyed since Backup; its slot stays, so the indices still
        // match.
        if (TRenderer* renderer = _renderers[index])
            SetAlphaOf(*renderer, _originAlpha[index] * alpha);
    }
}

template <typename TRenderer>
void BaseRenderersAlphaModifier<TRenderer>::Restore() {
    for (size_t index = 0; index < _renderers.size(); ++index) {
        if (TRenderer* renderer = _renderers[index])
            SetAlphaOf(*renderer, _originAlpha[index]);
    }
}

// The member templates are defined in this source file, so each renderer type used elsewhere needs
// its instantiation here.
template class BaseRenderersAlphaModifier<Engine::MeshRenderer>;
template class BaseRenderersAlphaModifier<Engine::SkinnedMeshRenderer>;

void FadeInOut::Describe(Schema& schema) {
    schema("FadeTime", FadeTime);
    schema.Operation("FadeIn", this, &FadeInOut::FadeIn);
    schema.Operation("FadeOut", this, &FadeInOut::FadeOut);
}

void FadeInOut::OnReset() {
    _alphaModifiers.clear();
    for (AlphaModifier* modifier : Owner().FindAllInChildren<AlphaModifier>(Inactive::Skip))
        _alphaModifiers.emplace_back(modifier);
    // Gives the newly collected modifiers the last requested alpha; before the first fade there is
    // none to repeat.
    if (_alpha)
        SetAlpha(*_alpha);
}

void FadeInOut::FadeIn() {
    // An empty optional differs from any number, so the first call always takes effect, while a
    // repeated one does nothing.
    if (_alpha != 1.0f)
        SetAlpha(1);
}

void FadeInOut::FadeOut() {
    if (_alpha != 0.0f)
        SetAlpha(0);
}

void FadeInOut::SetAlpha(float alpha) {
    for (const auto& modifier : _alphaModifiers) {
        if (modifier) {
            // Replaces the modifier's own duration, and comes first so that the fade runs at this
            // speed from its first frame.
            modifier->MaxDuration = FadeTime;
            modifier->SetAlpha(alpha);
        }
    }
    _alpha = alpha;
}

} // namespace Dravik::ZQ
