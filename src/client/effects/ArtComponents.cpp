/*
 * Copies values of scene objects into shader properties and projector sizes, so that effect
 * materials follow the height, scale and progress of their objects. The components built on
 * ChildrenComponentBase reach one renderer or projector through Target(), which searches below the
 * owner whenever its reference is empty. What OnEnabled writes is taken once per enabling, while
 * Update and FixedStep keep writing as time passes.
 */
#include "client/effects/ArtComponents.h"

#include "client/host/Cache.h"
#include "engine/anim/bones/PositionConstraint.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

const PropertyId kLocalPos("_LocalPos");
const PropertyId kProgress("_Progress");
const PropertyId kLocalScale("_LocalScale");
const PropertyId kParentObjectScale("_ParentObjectScale");

/// A projector of size 1 covers two units, and the pictures that it throws leave a margin.
constexpr float kProjectorSizePerScale = 0.67f;

// Without a material the value is dropped, so callers need no check of their own.
void SetOn(Engine::Renderer& renderer, PropertyId id, float value) {
    if (const auto material = renderer.OwnMaterial())
        material->SetFloat(id, value);
}

} // namespace

template <class T>
void ChildrenComponentBase<T>::FuncWarnNoTarget(const std::string& text) {
    FuncWarn(text);
}

// The body of FuncWarnNoTarget stands in this source file, so each target type needs its
// instantiation here; a new type without one fails to link.
template class ChildrenComponentBase<Engine::MeshRenderer>;
template class ChildrenComponentBase<Engine::ParticleSystem>;
template class ChildrenComponentBase<Engine::Projector>;

void MeshProgress::Describe(Schema& schema) {
    schema("Progresstime", Progresstime);
}

void MeshProgress::OnEnabled() {
    realtime = 0;
    if (Engine::MeshRenderer* renderer = Target())
        SetOn(*renderer, kLocalPos, Owner().Position().y);
}

// Steps of 0.1 s against a Progresstime of 0.25 give 0.4, 0.8 and then exactly 1, after which the
// first test ends the writing until the next enabling. That test also turns away a Progresstime of
// 0, which the division could not take.
void MeshProgress::FixedStep() {
    if (Progresstime <= realtime)
        return;
    realtime += Engine::Time::FixedDelta();
    progress = realtime >= Progresstime ? 1 : realtime / Progresstime;
    if (Engine::MeshRenderer* renderer = Target())
        SetOn(*renderer, kProgress, progress);
}

void MeshProgressOneSec::Describe(Schema& schema) {
    schema("_progresstime", _progresstime);
}

// The shader gets elapsed seconds and not a fraction: a duration of 2 ends at 2. Time runs on
// without a renderer, and the height is renewed until the duration is over.
void MeshProgressOneSec::Update() {
    if (_realtime >= _progresstime)
        return;
    Engine::MeshRenderer* renderer = Target();
    if (renderer)
        SetOn(*renderer, kLocalPos, Owner().Position().y);
    _realtime += Engine::Time::Delta();
    if (renderer)
        SetOn(*renderer, kProgress, std::min(_realtime, _progresstime));
}

void InteractiveUV::Update() {
    Engine::MeshRenderer* renderer = Target();
    if (!renderer)
        return;
    if (const auto material = renderer->OwnMaterial())
        material->SetVector(kLocalScale, Vec4(Owner().LocalScale(), 0));
}

void FakeSoftParticle::OnEnabled() {
    if (Engine::ParticleSystem* particles = Target())
        SetOn(*particles, kLocalPos, Owner().Position().y);
}

void ProjectorScale::OnEnabled() {
    if (Engine::Projector* projector = Target()) {
        const Vec3& scale = Owner().LocalScale();
        // X 2 and Z 4 average to 3, which gives a size of 2.01; Y plays no part.
        projector->OrthographicSize = (scale.x + scale.z) / 2 * kProjectorSizePerScale;
    }
}

void ProjectoRealTimeScale::Update() {
    Engine::Projector* projector = Target();
    if (!projector)
        return;
    const float scale = Owner().LocalScale().x;
    projector->OrthographicSize = scale * kProjectorSizePerScale;
    if (projector->Surface)
        projector->Surface->SetFloat(kParentObjectScale, scale);
}

void PosConstraint::Awake() {
    auto* constraint = Owner().GetComponent<Engine::PositionConstraint>();
    if (!constraint) {
        constraint = &Owner().AddComponent<Engine::PositionConstraint>();
        // A new constraint rests where its object stands, as it would have been set up by hand, rather than taking
        // the object to the world's origin.
        constraint->TranslationAtRest = Owner().Position();
    }
    // Replaces the sources of a constraint that was there before.
    constraint->Sources = {Engine::ConstraintSource{.Source = nullptr, .Weight = 0}};
    constraint->IsActive = true;
    constraint->IsLocked = true;
    SetEnabled(false);
    Destroy();
}

void SkinMeshPosition::OnEnabled() {
    // Read once from this object, so its meshes all get the same height, wherever they stand
    // themselves.
    const float height = Owner().Position().y;
    for (Engine::SkinnedMeshRenderer* renderer : SkinnedMeshRendererCache::GetComponentsInChildren(Owner())) {
        if (renderer && renderer->SharedMaterial())
            SetOn(*renderer, kLocalPos, height);
    }
}

} // namespace Dravik::ZQ
