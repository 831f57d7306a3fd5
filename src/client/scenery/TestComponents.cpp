#include "client/scenery/TestComponents.h"

#include "client/scenery/GpuSkin.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/ViewRandom.h"
#include "engine/ui/graphics/Text.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

void Rotator::Describe(Schema& schema) {
    schema("Speed", Speed);
}

void Rotator::Update() {
    const float degrees = Speed * Engine::Time::Delta();
    Owner().SetRotation(glm::angleAxis(glm::radians(degrees), kUp) * Owner().Rotation());
}

void FpsRecord::Describe(Schema& schema) {
    schema("TxtAverage", TxtAverage)("Txt80Average", Txt80Average)("TxtFps", TxtFps)("TxtMedian", TxtMedian);
    schema("TxtMax", TxtMax)("TxtMin", TxtMin);
}

void FpsRecord::CountStart(float myDuration) {
    _duration = myDuration;
    SetEnabled(false);
    SetEnabled(true);
}

void FpsRecord::OnEnabled() {
    _listDeltaTime.clear();
    _listDeltaTime.reserve(16000);
    _sumDeltaTime = 0;
    _countFrameTotal = 0;
    _maxDelta = -1;
    _minDelta = 10;
    _isRun = true;
    if (TxtAverage)
        TxtAverage->SetValue("_startCounter");
}

void FpsRecord::Update() {
    if (!_isRun)
        return;
    ++_countFrameTotal;
    _deltaNow = Engine::Time::UnscaledDelta();
    _maxDelta = std::max(_maxDelta, _deltaNow);
    _minDelta = std::min(_minDelta, _deltaNow);
    _sumDeltaTime += _deltaNow;
    _listDeltaTime.push_back(_deltaNow);
    if (_sumDeltaTime > _duration)
        Stop();
}

namespace {

std::string Milliseconds(float seconds) {
    return std::to_string(std::lround(seconds * 1000));
}

} // namespace

void FpsRecord::Stop() {
    _isRun = false;
    const float average = _sumDeltaTime / static_cast<float>(_countFrameTotal);
    std::ranges::sort(_listDeltaTime);
    const auto n = static_cast<long>(_listDeltaTime.size());
    const long from = std::lround(0.1 * static_cast<double>(n)), to = std::lround(0.9 * static_cast<double>(n));
    float middle = 0;
    for (long i = from; i < to; ++i)
        middle += _listDeltaTime[static_cast<size_t>(i)];
    middle = to > from ? middle / static_cast<float>(to - from) : average;
    // The upper of the two middle entries is past the end for a single frame.
    const auto upper = static_cast<size_t>(std::min((n + 1) / 2, n - 1));
    const float median = (_listDeltaTime[static_cast<size_t>(n / 2)] + _listDeltaTime[upper]) / 2;
    const auto show = [](const Ref<Engine::Text>& text, const std::string& value) {
        if (text)
            text->SetValue(value);
    };
    show(Txt80Average, "80%_Avg ms: " + Milliseconds(middle));
    show(TxtMedian, "Med ms: " + Milliseconds(median));
    show(TxtAverage, "All_Avg ms: " + Milliseconds(average));
    show(TxtFps, "All Avg fps: " + std::to_string(std::lround(1 / average)));
    show(TxtMax, "Max ms: " + Milliseconds(_maxDelta));
    show(TxtMin, "Min ms: " + Milliseconds(_minDelta));
    SetEnabled(false);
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
