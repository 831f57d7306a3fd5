#pragma once

#include "client/flow/ui/UISeams.h"
#include "client/ui/loading/UISceneProgressBar.h"
#include "client/ui/scenes/UIScene.h"
#include "engine/anim/tween/Tween.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ::UI {

/// A loading screen that fades in, follows a progress and fades out. Its root leaves its own scene when it wakes and
/// that scene is unloaded at once, so the screen outlives the scene change it covers and goes when it has faded.
class UIFadingLoading : public UIScene, public IUILoading {
public:
    float FadeInTime() const override { return _fadeInTime; }
    float DelayFadeOutTime() const override { return _delayFadeOutTime; }
    float FadeOutTime() const { return _fadeOutTime; }
    Event<>& OnStartFadeOutLoadingUI() override { return _onStartFadeOutLoadingUI; }
    void StartScyncProgress() override;

    void Describe(Engine::Schema& schema) override;

protected:
    void Awake() override;
    /// 0 to 1.
    virtual float Progress() const = 0;
    /// Whether the progress task waits a frame before it reads the progress.
    virtual bool WaitsAFrame() const { return true; }
    /// Once faded out, before the root goes.
    virtual void OnFadedOut() {}

private:
    Engine::Routine SyncProgress();
    void FadeTo(float alpha, float seconds);

    float _fadeInTime = 0;
    float _delayFadeOutTime = 0;
    float _fadeOutTime = 0;
    bool _destroyAtLast = true;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<UISceneSystem::UIProgressBar> _progressBar;
    Event<> _onStartFadeOutLoadingUI;
    Engine::Tween _fade;
};

/// Covers a scene change of the flow.
class UILoading final : public UIFadingLoading {
protected:
    float Progress() const override;
};

/// Covers the download of content, and moves the flow on once it has faded out.
class UIBundleDownloading final : public UIFadingLoading {
protected:
    float Progress() const override;
    bool WaitsAFrame() const override { return false; }
    void OnFadedOut() override;
};

/// The hints of the loading screens. The first hint of a run is chosen at random and the others follow in order,
/// also from one loading screen to the next.
class LoadingHintConfig final : public Engine::Asset {
public:
    struct HintData {
        /// May be empty.
        std::shared_ptr<Engine::Sprite> HintSprite;
        int32_t HintKey = 0;

        void GetSprite(const std::function<void(std::shared_ptr<Engine::Sprite>)>& callback) const;
        void Describe(Engine::Schema& schema);
    };

    std::vector<HintData> HintDataList;

    /// An empty hint when there are none.
    HintData GetNextHintData();

    void Describe(Engine::Schema& schema) override;

private:
    int32_t _nextIndex = -1;
};

/// The tweened loading screen of scene changes, with hints and a numeric progress. It shows for at least
/// `_minShowDuration` after the progress is complete.
class UISceneLoading final : public UIScene, public IUILoading {
public:
    static constexpr std::string_view AssetReferenceLoadingPoolName = "Loading";

    float FadeInTime() const override { return _openTweenDuration; }
    float DelayFadeOutTime() const override { return _minShowDuration; }
    float FadeOutTime() const { return _closeTweenDuration; }
    Event<>& OnStartFadeOutLoadingUI() override { return _onStartFadeOutLoadingUI; }
    void StartScyncProgress() override;

    void Describe(Engine::Schema& schema) override;

private:
    void Awake() override;
    void Start() override;
    void OnDestroyed() override;
    void ShowNextHint();
    Engine::Routine Run();
    Engine::Routine PlayTween(Engine::Ref<Engine::TweenAnimation> tween, float fallback);

    Engine::Ref<Engine::TweenAnimation> _openTween;
    Engine::Ref<Engine::TweenAnimation> _closeTween;
    float _openTweenDuration = 0.3f;
    float _closeTweenDuration = 0.3f;
    float _minShowDuration = 3;
    std::shared_ptr<LoadingHintConfig> _hintConfig;
    Engine::Ref<Engine::Image> _hintImage;
    Engine::Ref<Engine::Text> _hintText;
    Engine::Ref<Engine::Button> _hintBtn;
    Engine::Ref<Engine::Text> _loadingText;
    bool _startSync = false;
    Event<> _onStartFadeOutLoadingUI;
};

} // namespace Dravik::ZQ::UI
