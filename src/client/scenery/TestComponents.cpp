#include "client/scenery/TestComponents.h"

#include "client/scenery/GpuSkin.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/ViewRandom.h"

namespace Dravik::ZQ {

void Rotator::Describe(Schema& schema) {
    schema("Speed", Speed);
}

void Rotator::Update() {
    const float degrees = Speed * Engine::Time::Delta();
    Owner().SetRotation(glm::angleAxis(glm::radians(degrees), kUp) * Owner().Rotation());
}

void SpawnSkinModel::Describe(Schema& schema) {
    schema("SourceTemplate", SourceTemplate)("IsRandomAnimeId", IsRandomAnimeId)("IsRandomColorRGB", IsRandomColorRGB);
    schema("IsRandomColorAlpha", IsRandomColorAlpha)("IsRandomTimeShift", IsRandomTimeShift);
    schema("SpaceOffset", SpaceOffset)("WidthCount", WidthCount)("DeepCount", DeepCount);
    schema("EveryDelayTime", EveryDelayTime);
}

void SpawnSkinModel::Start() {
    if (!SourceTemplate)
        return;
    if (!_cache) {
        SceneObject& cache = Engine::Instantiate(SourceTemplate->Root());
        cache.SetName("_Cache___" + SourceTemplate->Root().Name());
        cache.SetActive(false);
        _cache = &cache;
    }
    const auto* ctrl = _cache->GetComponent<GpuSkinCtrl>();
    if (!ctrl || !ctrl->AnimePack || !ctrl->GpuMeshRender || ctrl->AnimePack->UvGroup.empty())
        return;
    const Vec3 origin = Owner().Position();
    const float half = SpaceOffset.x * 0.5f;
    int number = 0;
    for (int i = 0; i < WidthCount; ++i) {
        for (int j = 0; j < DeepCount; ++j) {
            ++number;
            const float x = origin.x + SpaceOffset.x * static_cast<float>(i) + (j % 2 == 1 ? half : 0);
            const float z = origin.z + SpaceOffset.y * static_cast<float>(j);
            _pending.push_back({static_cast<float>(number) * EveryDelayTime, Vec3(x, 0, z), number});
        }
    }
    _cacheDue = static_cast<float>(number) * EveryDelayTime + 1;
}

void SpawnSkinModel::Update() {
    if (!_cache)
        return;
    _clock += Engine::Time::Delta();
    while (_next < _pending.size() && _pending[_next].Due <= _clock)
        SpawnOne(_pending[_next++]);
    if (_next == _pending.size() && _clock >= _cacheDue) {
        Engine::EngineLog::Message("delete cache==" + _cache->Name(), this);
        _cache->Destroy();
        _cache = nullptr;
    }
}

void SpawnSkinModel::SpawnOne(const Pending& pending) {
    SceneObject& member = Engine::Instantiate(*_cache, pending.Position, Quat(1, 0, 0, 0));
    member.SetLocalScale(Vec3(1));
    member.SetName(_cache->Name() + "_" + std::to_string(pending.Number));
    member.SetActive(true);
    if (auto* ctrl = member.GetComponent<GpuSkinCtrl>()) {
        if (IsRandomAnimeId)
            ctrl->AnimeId = Engine::ViewRandom::Range(0, static_cast<int>(ctrl->AnimePack->UvGroup.size()));
        if (IsRandomColorRGB) {
            ctrl->RenderColor.R = Engine::ViewRandom::Value();
            ctrl->RenderColor.G = Engine::ViewRandom::Value();
            ctrl->RenderColor.B = Engine::ViewRandom::Value();
        }
        if (IsRandomColorAlpha)
            ctrl->RenderColor.A = Engine::ViewRandom::Value();
        if (IsRandomTimeShift)
            ctrl->StartTimeShiftRatio = Engine::ViewRandom::Value();
        ctrl->SetupAnimeData();
        // The clip may have changed since the copy woke.
        ctrl->SetEnabled(ctrl->IsValid());
    }
    _spawned.emplace_back(&member);
}

} // namespace Dravik::ZQ
