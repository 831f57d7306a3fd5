#include "client/effects/ArtComponents.h"

#include "client/host/Cache.h"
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

void SetOn(Engine::Renderer& renderer, PropertyId id, float value) {
    if (const auto material = renderer.OwnMaterial())
        material->SetFloat(id, value);
}

} // namespace

template <class T>
void ChildrenComponentBase<T>::FuncWarnNoTarget(const std::string& text) {
    FuncWarn(text);
}

template class ChildrenComponentBase<Engine::MeshRenderer>;
template class ChildrenComponentBase<Engine::ParticleSystem>;

void MeshProgress::Describe(Schema& schema) {
    schema("Progresstime", Progresstime);
}

void MeshProgress::OnEnabled() {
    realtime = 0;
    if (Engine::MeshRenderer* renderer = Target())
        SetOn(*renderer, kLocalPos, Owner().Position().y);
}

void MeshProgress::FixedStep() {
    if (Progresstime <= realtime)
        return;
    realtime += Engine::Time::FixedDelta();
    progress = realtime >= Progresstime ? 1 : realtime / Progresstime;
    if (Engine::MeshRenderer* renderer = Target())
        SetOn(*renderer, kProgress, progress);
}

void MeshProgressOneSec::Describe(Schema& schema) {
    schema("Progresstime", _progresstime);
}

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

void SkinMeshPosition::OnEnabled() {
    const float height = Owner().Position().y;
    for (Engine::SkinnedMeshRenderer* renderer : SkinnedMeshRendererCache::GetComponentsInChildren(Owner())) {
        if (renderer && renderer->SharedMaterial())
            SetOn(*renderer, kLocalPos, height);
    }
}

} // namespace Dravik::ZQ
