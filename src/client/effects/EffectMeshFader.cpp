#include "client/effects/Attacher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {

void Attacher::Setup(bool fixedTranslate, bool fixedRotation, bool fixedScale, const Vec3& position,
                     const Quat& rotation) {
    _fixedTranslate = fixedTranslate;
    _fixedRotation = fixedRotation;
    _fixedScale = fixedScale;
    _position = position;
    _rotation = rotation;
}

void Attacher::LateUpdate() {
    SceneObject& object = Owner();
    if (_fixedTranslate)
        object.SetPosition(_position);
    if (_fixedRotation && !_fixedTranslate)
        object.SetRotation(_rotation);
    if (_fixedScale && object.Parent()) {
        const Vec3 parentScale = object.Parent()->WorldScale();
        object.SetLocalScale({1 / std::max(parentScale.x, 1e-6f), 1 / std::max(parentScale.y, 1e-6f),
                              1 / std::max(parentScale.z, 1e-6f)});
    }
}

void EffectMeshFader::ForceAlpha(float alpha) {
    _alpha = _target = alpha;
    Write(alpha);
}

void EffectMeshFader::Update() {
    if (_alpha == _target)
        return;
    const float step = Engine::Time::Delta() / kFadeSeconds;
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
