#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string_view>

#include <string>
#include <vector>

namespace Dravik::Engine {
class AnimClip;
class AnimStateMachine;
class StateGraph;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class EffectPack;
class EffectPlayer;

/// Plays a sequence of stages for whoever authors effects: each stage plays some packs together, with a clip on a
/// dummy character. A stage lasts its duration, or when that is not above 0, its clip with a dummy and its longest
/// pack without one.
class FXPackViewer final : public Component {
public:
    struct FXPackSetting {
        bool IsActive = true;
        std::shared_ptr<EffectPack> FXPack;

        void Describe(Schema& schema);
    };

    struct EffectStage {
        bool IsExpanded = true;
        bool IsPackExpanded = true;
        bool IsActive = true;
        /// Seconds; 0 or less lets the clip or the packs decide.
        float Duration = 0;
        /// Seconds the stage has been running, held while paused.
        float PlayTime = 0;
        int MotionIndex = 0;
        std::vector<FXPackSetting> FXPackSettings;

        void Describe(Schema& schema);
    };

    static constexpr std::string_view _defaultAnimationName = "DefaultAnimation";
    static constexpr int _preloadFrameNumber = 10;

    Ref<SceneObject> Character;
    Ref<SceneObject> LastCharacter;
    Ref<SceneObject> Dummy;
    std::vector<EffectStage> Stages;
    std::shared_ptr<Engine::StateGraph> EffectViewerAnimator;
    std::vector<std::shared_ptr<Engine::AnimClip>> MotionClips;
    std::vector<std::string> MotionNames;
    bool IsPlaying = false;
    bool IsPause = false;
    bool IsLooped = false;
    int PlayIndex = 0;
    Rect StagesRect{};

    void StartPlay();
    void PlayStage(int index);
    void NextStage();
    void StopPlay();
    bool IsAllDeactive() const;

    void Describe(Schema& schema) override;

private:
    void Update() override;
    float PlayMotion(int index);
    float PlayEffect(int index);
    void StopEffect();
    void StopMotion();
    void FinishStage(int index);
    Routine Countdown(float seconds, int index);

    Ref<Engine::AnimStateMachine> _animator;
    std::shared_ptr<Engine::StateGraph> _ownGraph;
    Ref<SceneObject> _emptyTarget;
    std::vector<Ref<EffectPlayer>> _players;
    RoutineHandle _countdown;
    bool _isTimerRunning = false;
    bool _isPreloading = true;
    int _frameCount = 0;
};

/// Plays one pack by name for whoever authors it, on its own object or at a place, and keeps the player's scale,
/// speed, layer and offset in step with its fields. Its plays have no handle, and so no material or afterimage data.
class EffectTester final : public Component {
public:
    bool TestHide = false;
    bool TestAttach = true;
    bool TestAsyncLoad = true;
    Vec3 Offset{0};
    float Scale = 1;
    float PlaybackSpeed = 1;
    int Layer = -1;
    Vec3 Position{0};
    /// Euler degrees.
    Vec3 Rotation{0};
    std::string EffectName;

    EffectPlayer* Player() const { return _player; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override { Apply(); }
    void Apply();

    Ref<EffectPlayer> _player;
};

/// Names the packs that a scene wants at hand; it does nothing by itself.
class FXPreLoader final : public Component {
public:
    const std::vector<std::string>& PreLoadList() const { return _preLoadList; }

    void Describe(Schema& schema) override;

private:
    std::vector<std::string> _preLoadList;
};

} // namespace Dravik::ZQ
