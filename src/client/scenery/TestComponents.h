#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class AnimClip;
class Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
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

/// Samples one clip on its object, after a delay, once or in a loop.
class AnimeClipPlayer final : public Component {
public:
    std::shared_ptr<Engine::AnimClip> UserClip;
    float DelayTime = 0;
    float LifeTime = 1;
    float PlaySpeed = 1;
    bool IsLoop = false;

    bool IsPlaying() const { return _isPlay; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void Update() override;

    float _time = 0;
    bool _isPlay = false;
    bool _isInDelay = false;
};

class MaterialTrackVector;

/// Runs the clock of the track player over groups of vector tracks, which it checks but does not write.
class InstancePlayer final : public Component {
public:
    struct MaterialAnime {
        Ref<Engine::Renderer> TragetRenderer;
        std::vector<std::shared_ptr<MaterialTrackVector>> TrackGroup;
        void Describe(Schema& schema);
    };

    float DelayTime = 0;
    float LifeTime = 1;
    float PlaySpeed = 1;
    bool IsLoop = false;
    bool BackupOldValueWhenDisable = true;
    std::vector<MaterialAnime> MaterialAnimeGroup;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void Update() override;

    std::vector<std::shared_ptr<Engine::Material>> _materials;
    int _errors = 0;
    float _time = 0;
    bool _isPlay = false;
    bool _isInDelay = false;
};

/// Cycles a colour property of its renderer along a gradient, each copy from a random start.
class MatColor final : public Component {
public:
    std::string MatProp;
    Engine::Gradient ColorGradient;
    float DurationTime = 1;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void Update() override;

    static inline std::unique_ptr<PropertyBlock> _sharedBlock;
    Ref<Engine::Renderer> _renderer;
    PropertyId _property;
    float _time = 0;
};

/// Flips the objects of its group on and off, one a frame, once its first interval has passed.
class RandomStart final : public Component {
public:
    std::vector<Ref<SceneObject>> CtrlGroup;
    float IntervalTime = 0.1f;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void Update() override;

    int _count = 0;
    int _position = 0;
    float _timer = 0;
};

/// Keeps its object across scene changes.
class MarkKeep final : public Component {
public:
    void Describe(Schema&) override {}

private:
    void Start() override;
};

/// Joins the skinned meshes of its group into one mesh drawn still by `NewObj` and skinned by `NewSkin`, each source
/// following its first bone, and logs what it made.
class CheckSkin final : public Component {
public:
    std::vector<Ref<Engine::SkinnedMeshRenderer>> SkinGroup;
    Ref<SceneObject> NewObj;
    Ref<SceneObject> NewSkin;
    Ref<SceneObject> RootBone;
    bool IsNewObjInWorldCenter = true;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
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
