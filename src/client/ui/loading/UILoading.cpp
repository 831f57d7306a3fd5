/*
 * Runs the loading screens that cover a scene change or a download. Each screen takes its root out
 * of the scene it woke in, follows a progress value up to 1, announces that it is about to leave,
 * and then closes. The fading screens change the alpha of a canvas group, while UISceneLoading
 * plays authored tweens and shows hints. None of them finishes until StartScyncProgress has been
 * called.
 */
#include "client/ui/loading/UILoading.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/flow/GameFlow.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/ui/InputLock.h"
#include "client/host/DelayDoHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/windows/UITweenExtensions.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/math/ViewRandom.h"
#include "foundation/text/FormatText.h"

#include <algorithm>

namespace Dravik::ZQ::UI {
namespace {

float SceneChangeProgress() {
    const auto manager = MultiSceneManager::Existing();
    // Without a manager the progress is 0, so a screen goes on waiting instead of taking the
    // change as finished.
    return manager ? manager->Progress() : 0;
}

/// Leaves the scene the root woke in, and unloads that scene, so that the root covers the change that follows.
void LeaveOwnScene(Engine::SceneObject& root) {
    // Read before the root is kept across scenes, because afterwards its owning scene is no longer
    // the one to unload.
    Engine::Scene* scene = root.OwningScene();
    root.KeepAcrossScenes();
    if (scene && scene != &Engine::Scenes::Persistent())
        Engine::SceneLoader::UnloadAsync(*scene);
}

} // namespace

void UIFadingLoading::Awake() {
    UIScene::Awake();
    LeaveOwnScene(Owner().Root());
    if (_progressBar)
        _progressBar->SetValue(0);
    // Without a fade-in time or a canvas group, the screen shows at its authored alpha from the
    // start.
    if (_fadeInTime > 0 && _canvasGroup) {
        _canvasGroup->SetAlpha(0);
        FadeTo(1, _fadeInTime);
    }
}

void UIFadingLoading::FadeTo(float alpha, float seconds) {
    // The earlier fade is stopped so that two tweens never write the alpha together.
    _fade.Kill();
    if (!_canvasGroup)
        return;
    // Starts from the alpha of the moment, so a cut-off fade-in does not jump. From 0.6 towards 0,
    // half-way gives 0.6 + (0 - 0.6) * 0.5 = 0.3.
    const float from = _canvasGroup->Alpha();
    Engine::Ref<Engine::CanvasGroup> group = _canvasGroup;
    _fade = Engine::Tween(this, {.Duration = seconds, .Easing = Engine::Ease::Linear, .IgnoresTimeScale = true},
                          [group, from, alpha](float progress) {
                              if (group)
                                  group->SetAlpha(from + (alpha - from) * progress);
                          });
    _fade.Play();
}

void UIFadingLoading::StartScyncProgress() {
    StartRoutine(SyncProgress());
}

// Waits for full progress, then the delay, then the fade-out, and only then calls OnFadedOut and
// removes the screen.
Engine::Routine UIFadingLoading::SyncProgress() {
    if (WaitsAFrame())
        co_yield Engine::Wait::NextFrame();
    if (_progressBar) {
        // The loop watches the value on the bar, not Progress() itself. The bar is tested again
        // after each wait because it may be destroyed meanwhile, which ends the loop.
        while (_progressBar && _progressBar->Value() < 1) {
            co_yield Engine::Wait::EndOfFrame();
            if (_progressBar)
                _progressBar->SetValue(Progress());
        }
    } else {
        while (Progress() < 1)
            co_yield Engine::Wait::EndOfFrame();
    }
    co_yield Engine::Wait::Seconds(_delayFadeOutTime);
    _onStartFadeOutLoadingUI();
    if (_fadeOutTime > 0 && _canvasGroup) {
        FadeTo(0, _fadeOutTime);
        co_yield _fade.UntilStopped();
    }
    // Runs even when there is no fade-out, and before the root is destroyed, so an override can
    // still use the screen.
    OnFadedOut();
    if (_destroyAtLast)
        Owner().Root().Destroy();
}

void UIFadingLoading::Describe(Engine::Schema& schema) {
    schema("FadeInTime", _fadeInTime)("DelayFadeOutTime", _delayFadeOutTime)("FadeOutTime", _fadeOutTime)(
        "DestroyAtLast", _destroyAtLast)("CanvasGroup", _canvasGroup)("ProgressBar", _progressBar);
}

float UILoading::Progress() const {
    return SceneChangeProgress();
}

float UIBundleDownloading::Progress() const {
    return CatalogLoadManager::DownloadProgress();
}

// Moves the game flow on once the download screen has faded, not at the moment the download
// completes.
void UIBundleDownloading::OnFadedOut() {
    if (Engine::AnimStateMachine* flow = GameFlow::Controller())
        flow->SetTrigger(GameFlow::IsFinished);
}

void LoadingHintConfig::HintData::GetSprite(
    const std::function<void(std::shared_ptr<Engine::Sprite>)>& callback) const {
    // The callback runs before this call returns.
    if (callback)
        callback(HintSprite);
}

void LoadingHintConfig::HintData::Describe(Engine::Schema& schema) {
    schema("HintSprite", HintSprite)("HintKey", HintKey);
}

// Starts at a random hint and then goes through the list in order, wrapping at the end: with 4
// hints and a start at 2, the order is 2, 3, 0, 1.
LoadingHintConfig::HintData LoadingHintConfig::GetNextHintData() {
    if (HintDataList.empty())
        return {};
    const auto count = static_cast<int32_t>(HintDataList.size());
    if (_nextIndex == -1)
        _nextIndex = Engine::ViewRandom::Range(0, count - 1);
    // Keeps the index inside the list even if the list has become shorter since the last call.
    const int32_t taken = std::clamp(_nextIndex, 0, count - 1);
    _nextIndex = taken + 1 >= count ? 0 : taken + 1;
    return HintDataList[static_cast<size_t>(taken)];
}

void LoadingHintConfig::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("HintDataList", HintDataList);
}

void UISceneLoading::Awake() {
    UIScene::Awake();
    LeaveOwnScene(Owner().Root());
}

void UISceneLoading::Start() {
    if (_hintBtn)
        _hintBtn->OnClick.Add(this, &UISceneLoading::ShowNextHint);
    StartRoutine(Run());
}

void UISceneLoading::OnDestroyed() {
    if (_hintBtn)
        _hintBtn->OnClick.Remove(this, &UISceneLoading::ShowNextHint);
    UIScene::OnDestroyed();
}

// Only raises a flag, a frame later. Run reads it after the opening tween, so a call made during
// the opening is not lost.
void UISceneLoading::StartScyncProgress() {
    DelayDoHelper::DelayDoAction({this, [this] { _startSync = true; }});
}

void UISceneLoading::ShowNextHint() {
    if (!_hintConfig)
        return;
    const LoadingHintConfig::HintData hint = _hintConfig->GetNextHintData();
    if (_hintImage) {
        // Captures the image reference and not the screen, and checks it again when the sprite
        // comes.
        hint.GetSprite([image = _hintImage](std::shared_ptr<Engine::Sprite> sprite) {
            if (image)
                image->SetOverrideSprite(sprite);
        });
    }
    if (_hintText) {
        std::string text;
        LocalizeUtility::TryGetLocalize(hint.HintKey, text);
        _hintText->SetValue(text);
    }
}

// Without a tween the wait is the fallback time in seconds, so the screen keeps its pace.
Engine::Routine UISceneLoading::PlayTween(Engine::Ref<Engine::TweenAnimation> tween, float fallback) {
    if (!tween) {
        co_yield Engine::Wait::Seconds(fallback);
        co_return;
    }
    // The authored "Open" starts "Close" when it completes, and the wait is for that one.
    const auto isDone = std::make_shared<bool>(false);
    // Added before the restart so that the completion can't be missed. The flag is shared because
    // the callback may outlive this routine.
    UITweenExtensions::AddCompleteByIDClose(*tween, [isDone] { *isDone = true; });
    UITweenExtensions::RestartByIDOpen(*tween);
    const std::function<bool()> done = [isDone] { return *isDone; };
    co_yield Engine::Wait::Until(done);
}

Engine::Routine UISceneLoading::Run() {
    ShowNextHint();
    co_yield PlayTween(_openTween, _openTweenDuration);
    ZQInputConstraint::UnlockALL();
    while (true) {
        // Counts as 0 until the flag is raised, so a progress of 1 left by an earlier change can't
        // close the screen.
        const float progress = _startSync ? SceneChangeProgress() : 0;
        if (_loadingText)
            _loadingText->SetValue(FormatText("{0:F1}", progress * 100));
        // Tested after the text is set, so the last number shown is the full one, "100.0".
        if (_startSync && progress >= 1)
            break;
        co_yield Engine::Wait::NextFrame();
    }
    // Added after the progress is full, however long the screen has already been up.
    co_yield Engine::Wait::Seconds(_minShowDuration);
    _onStartFadeOutLoadingUI();
    co_yield PlayTween(_closeTween, _closeTweenDuration);
    Owner().Root().Destroy();
}

void UISceneLoading::Describe(Engine::Schema& schema) {
    schema("OpenTween", _openTween)("CloseTween", _closeTween)("OpenTweenDuration", _openTweenDuration)(
        "CloseTweenDuration", _closeTweenDuration)("MinShowDuration", _minShowDuration)("HintConfig", _hintConfig)(
        "HintImage", _hintImage)("HintText", _hintText)("HintBtn", _hintBtn)("LoadingText", _loadingText);
}

} // namespace Dravik::ZQ::UI
