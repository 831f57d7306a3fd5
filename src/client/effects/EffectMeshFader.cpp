/*
 * Moves one alpha toward its target frame by frame and writes it into the materials of all mesh
 * renderers below the owner, inactive ones included; once the target is reached, nothing more is
 * written.
 */
#include "client/effects/EffectMeshFader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {

void EffectMeshFader::ForceAlpha(float alpha) {
    _alpha = _target = alpha;
    Write(alpha);
}

void EffectMeshFader::Update() {
    if (_alpha == _target)
        return;
    const float step = Engine::Time::Delta() / kFadeSeconds;
    // The step is linear and clamped at the target: with frames of 0.1 s it is 0.2, so 1 to 0
    // takes five frames.
    _alpha = _alpha < _target ? std::min(_alpha + step, _target) : std::max(_alpha - step, _target);
    Write(_alpha);
}

void EffectMeshFader::Write(float alpha) {
    for (Engine::MeshRenderer* renderer : Owner().FindAllInChildren<Engine::MeshRenderer>(Inactive::Include)) {
        if (const auto material = renderer->OwnMaterial()) {
            Color color = material->GetColor("_Color");
            color.A = alpha;
            material->SetColor("_Color", color);
            // An opaque surface ignores its alpha: fading draws it blended.
            material->SetBlendMode(alpha < 1 ? BlendMode::Alpha : BlendMode::Opaque);
        }
    }
}

} // namespace Dravik::ZQ
