/*
 * Two authoring tools that drive effect players. The viewer waits a few frames, then runs its
 * stages in order: PlayStage starts a stage's clip and packs and a countdown for its length, and
 * FinishStage moves on, ends the play or loops. PlayIndex, the countdown and the timer flag
 * together describe the running stage, and StopPlay must undo one run before StartPlay begins the
 * next. The tester loads one named pack when enabled and copies its fields to that player on each
 * update.
 */
#include "client/effects/EffectTester.h"

#include "client/effects/EffectManager.h"
#include "client/effects/EffectPack.h"
#include "client/effects/EffectPlayer.h"
#include "engine/anim/clip/AnimClip.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Dravik::ZQ {

void FXPackViewer::FXPackSetting::Describe(Schema& schema) {
    schema("IsActive", IsActive)("FXPack", FXPack);
}

void FXPackViewer::EffectStage::Describe(Schema& schema) {
    schema("IsExpanded", IsExpanded)("IsPackExpanded", IsPackExpanded)("IsActive", IsActive)("Duration", Duration);
    schema("PlayTime", PlayTime)("MotionIndex", MotionIndex)("FXPackSettings", FXPackSettings);
}

void FXPackViewer::Describe(Schema& schema) {
    schema("Character", Character)("LastCharacter", LastCharacter)("Dummy", Dummy)("Stages", Stages);
    schema("EffectViewerAnimator", EffectViewerAnimator)("MotionClips", MotionClips)("MotionNames", MotionNames);
    schema("IsPlaying", IsPlaying)("IsPause", IsPause)("IsLooped", IsLooped)("PlayIndex", PlayIndex);
    schema.Operation("StartPlay", this, &FXPackViewer::StartPlay).Operation("StopPlay", this, &FXPackViewer::StopPlay);
    schema.Operation("NextStage", this, &FXPackViewer::NextStage);
}

// Also true when there are no stages at all.
bool FXPackViewer::IsAllDeactive() const {
    return std::ranges::none_of(Stages, &EffectStage::IsActive);
}

void FXPackViewer::Update() {
    if (_isPreloading) {
        // Gives the packs' first loads a few frames before the first stage is timed.
        if (_frameCount > _preloadFrameNumber) {
            // With a limit of 10, eleven updates count up and the twelfth starts the play.
            _isPreloading = false;
            StartPlay();
        } else {
            ++_frameCount;
        }
        return;
    }
    if (!_isTimerRunning || PlayIndex < 0 || PlayIndex >= std::ssize(Stages))
        return;
    // A stage that is switched off while it runs is cut short here. NextStage may end the play or
    // move PlayIndex, which is why the timer flag and the range are tested again below.
    if (!Stages[static_cast<size_t>(PlayIndex)].IsActive)
        NextStage();
    if (!IsPause && _isTimerRunning && PlayIndex < std::ssize(Stages))
        Stages[static_cast<size_t>(PlayIndex)].PlayTime += Engine::Time::UnscaledDelta();
}

void FXPackViewer::StartPlay() {
    // Set before PlayStage, because PlayEffect creates players only while this is true.
    IsPlaying = true;
    if (Dummy) {
        _animator = Dummy->FindInChildren<Engine::AnimStateMachine>(Inactive::Include);
        if (Engine::AnimStateMachine* animator = _animator) {
            // The dummy's own graph is noted before the viewer's replaces it, so that StopMotion
            // can put it back. Starting twice without a StopPlay between would note the viewer's
            // graph instead.
            _ownGraph = animator->Graph();
            if (EffectViewerAnimator)
                animator->SetGraph(EffectViewerAnimator);
        }
    }
    PlayStage(0);
}

void FXPackViewer::PlayStage(int index) {
    for (;; ++index) {
        PlayIndex = index;
        // Testing for no active stage also keeps a looped play from restarting itself without end,
        // since the branch for the last stage below calls StartPlay, which comes back here.
        if (index >= std::ssize(Stages) || IsAllDeactive()) {
            StopPlay();
            return;
        }
        EffectStage& stage = Stages[static_cast<size_t>(index)];
        if (stage.IsActive) {
            stage.PlayTime = 0;
            const float clipLength = PlayMotion(index);
            const float longestLife = PlayEffect(index);
            // With a Duration of 0, a clip of 2 seconds and packs living 1 and 3 seconds, the
            // stage lasts 2 seconds with a dummy and 3 without.
            const float seconds = stage.Duration > 0 ? stage.Duration : (Dummy ? clipLength : longestLife);
            _countdown.Stop();
            _isTimerRunning = true;
            _countdown = StartRoutine(Countdown(seconds, index));
            return;
        }
        if (index + 1 == std::ssize(Stages)) {
            StopPlay();
            if (IsLooped)
                StartPlay();
            return;
        }
    }
}

Routine FXPackViewer::Countdown(float seconds, int index) {
    co_yield Wait::Seconds(seconds);
    FinishStage(index);
}

// Between stages only the effects are stopped; the dummy keeps the viewer's graph and the next
// PlayMotion replaces the clip. After the last stage everything is undone first, even when
// looping.
void FXPackViewer::FinishStage(int index) {
    if (index + 1 >= std::ssize(Stages)) {
        StopPlay();
        if (IsLooped)
            StartPlay();
        return;
    }
    StopEffect();
    PlayStage(index + 1);
}

void FXPackViewer::NextStage() {
    // Stopped first, so that the countdown of the stage being left cannot finish a later one.
    _countdown.Stop();
    _isTimerRunning = false;
    FinishStage(PlayIndex);
}

// Returns the clip's length even if the dummy has no state machine to play it on. Without a dummy
// or a valid clip it returns 0 and leaves any earlier override in place.
float FXPackViewer::PlayMotion(int index) {
    const EffectStage& stage = Stages[static_cast<size_t>(index)];
    Engine::AnimStateMachine* animator = _animator;
    if (!Dummy || stage.MotionIndex < 0 || stage.MotionIndex >= std::ssize(MotionClips))
        return 0;
    const auto& clip = MotionClips[static_cast<size_t>(stage.MotionIndex)];
    if (!clip)
        return 0;
    if (animator)
        animator->OverrideClip(std::string(_defaultAnimationName), clip);
    return clip->Duration;
}

float FXPackViewer::PlayEffect(int index) {
    _players.clear();
    float longest = 0;
    const auto manager = EffectManager::Instance();
    for (const FXPackSetting& setting : Stages[static_cast<size_t>(index)].FXPackSettings) {
        if (!setting.IsActive || !setting.FXPack)
            continue;
        // Measured before the checks below, so a pack counts towards the stage's length even if no
        // player can be made for it.
        longest = std::max(longest, setting.FXPack->LifeTime);
        if (!IsPlaying || !manager)
            continue;
        SceneObject* target = Dummy.Get();
        if (!target) {
            target = &SceneObject::Create("EmptyEffectTarget", &Owner());
            target->SetPosition(Owner().Position());
            target->SetRotation(Owner().Rotation());
            _emptyTarget = target;
        }
        if (EffectPlayer* player = manager->CreateEffect(*target, setting.FXPack)) {
            player->SetEnabled(true);
            // Held as a Ref, since a player with IsOnce set removes itself when its pack ends,
            // possibly before the stage does.
            _players.emplace_back(player);
        }
    }
    return longest;
}

void FXPackViewer::StopEffect() {
    for (EffectPlayer* player : _players) {
        if (player)
            player->SetEnabled(false);
    }
}

void FXPackViewer::StopMotion() {
    Engine::AnimStateMachine* animator = _animator;
    if (!Dummy || !animator)
        return;
    animator->OverrideClip(std::string(_defaultAnimationName), nullptr);
    // Skipped when the dummy already has its own graph, as when no viewer graph was set.
    if (_ownGraph && animator->Graph() != _ownGraph)
        animator->SetGraph(_ownGraph);
}

void FXPackViewer::StopPlay() {
    IsPlaying = false;
    StopEffect();
    StopMotion();
    _countdown.Stop();
    _isTimerRunning = false;
    if (!Dummy) {
        if (SceneObject* target = _emptyTarget)
            target->Destroy();
        _emptyTarget = nullptr;
    }
}

void EffectTester::Describe(Schema& schema) {
    schema("TestHide", TestHide)("TestAttach", TestAttach)("TestAsyncLoad", TestAsyncLoad)("Offset", Offset);
    schema("Scale", Scale)("PlaybackSpeed", PlaybackSpeed)("Layer", Layer)("Position", Position);
    schema("Rotation", Rotation)("EffectName", EffectName);
}

void EffectTester::Awake() {
    // Replaces whatever the fields held, so a play that is not attached starts from this object's
    // own place unless they are changed later.
    Position = Owner().Position();
    Rotation = Owner().EulerAngles();
}

void EffectTester::OnEnabled() {
    // Pairs with OnDisabled, which only hides the player in this mode. If that player has since
    // gone, a new one is loaded below.
    if (TestHide && _player)
        return _player->SetHide(false);
    const auto manager = EffectManager::Instance();
    if (!manager)
        return;
    const Quat rotation(glm::radians(Rotation));
    if (TestAttach)
        _player =
            TestAsyncLoad ? manager->LoadEffectAsync(Owner(), EffectName) : manager->LoadEffect(Owner(), EffectName);
    else
        _player = TestAsyncLoad ? static_cast<EffectPlayer*>(manager->LoadEffectAsync(Position, rotation, EffectName))
                                : manager->LoadEffect(Position, rotation, EffectName);
    // Applied before the player is enabled, so that its first parts already start with these
    // values.
    Apply();
    if (EffectPlayer* player = _player)
        player->SetEnabled(true);
}

// Setters run only on a difference, as they go through the started parts. A value the player
// refuses has no effect: after Layer 5, going back to -1 leaves the player on 5, and a Scale of 0
// keeps the last accepted scale.
void EffectTester::Apply() {
    EffectPlayer* player = _player;
    if (!player)
        return;
    if (player->Offset != Offset)
        player->Offset = Offset;
    if (player->Scale() != Scale)
        player->SetScale(Scale);
    if (player->PlaybackSpeed() != PlaybackSpeed)
        player->SetPlaybackSpeed(PlaybackSpeed);
    if (player->Layer() != Layer)
        player->SetLayer(Layer);
}

void EffectTester::OnDisabled() {
    EffectPlayer* player = _player;
    if (!player)
        return;
    if (TestHide)
        return player->SetHide(true);
    if (player->IsOnce)
        player->Destroy();
    else
        player->SetEnabled(false);
    _player = nullptr;
}

void FXPreLoader::Describe(Schema& schema) {
    schema("PreLoadList", _preLoadList);
}

} // namespace Dravik::ZQ
