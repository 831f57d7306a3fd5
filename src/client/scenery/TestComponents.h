#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class Template;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Turns its object about the world's up axis, for the test scenes.
class Rotator final : public Component {
public:
    /// Degrees per second.
    float Speed = 30;

    void Describe(Schema& schema) override;

private:
    void Update() override;
};

/// Measures frame times for a while and shows their average, the average of the middle 80%, the median, the extremes
/// and the frame rate.
class FpsRecord final : public Component {
public:
    Ref<Engine::Text> TxtAverage;
    Ref<Engine::Text> Txt80Average;
    Ref<Engine::Text> TxtFps;
    Ref<Engine::Text> TxtMedian;
    Ref<Engine::Text> TxtMax;
    Ref<Engine::Text> TxtMin;

    /// Measures for `myDuration` seconds from now.
    void CountStart(float myDuration);
    bool IsRunning() const { return _isRun; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void Update() override;
    void Stop();

    float _sumDeltaTime = 0;
    bool _isRun = false;
    int _countFrameTotal = 0;
    float _maxDelta = -1;
    float _minDelta = 10;
    std::vector<float> _listDeltaTime;
    float _duration = 0.5f;
    float _deltaNow = 0;
};

/// Fills a test scene with a crowd: copies of a template that carries a GpuSkinCtrl, column by column and row by row
/// (odd rows shifted by half a column), one every `EveryDelayTime` seconds, each with a random clip, colour and start
/// when asked.
class SpawnSkinModel final : public Component {
public:
    std::shared_ptr<Engine::Template> SourceTemplate;
    bool IsRandomAnimeId = false;
    bool IsRandomColorRGB = false;
    bool IsRandomColorAlpha = false;
    bool IsRandomTimeShift = false;
    Vec2 SpaceOffset{1, 2};
    int WidthCount = 50;
    int DeepCount = 15;
    float EveryDelayTime = 0.05f;

    /// The members made so far, in order.
    const std::vector<Ref<SceneObject>>& Spawned() const { return _spawned; }

    void Describe(Schema& schema) override;

private:
    struct Pending {
        float Due = 0;
        Vec3 Position{0};
        int Number = 0;
    };

    void Start() override;
    void Update() override;
    void SpawnOne(const Pending& pending);

    Ref<SceneObject> _cache;
    std::vector<Pending> _pending;
    size_t _next = 0;
    float _clock = 0;
    float _cacheDue = 0;
    std::vector<Ref<SceneObject>> _spawned;
};

} // namespace Dravik::ZQ
