#pragma once

#include "client/host/ClientNames.h"
#include "engine/anim/tween/Tween.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class RawImage;
class VideoPlayer;
struct VideoClip;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Shows the makers' logos one after the other: each entry is activated in turn when the one before has finished.
class LogoSelector final : public Component {
public:
    AuthoredEvent<> OnFinished;

    /// Activates the next logo, or, when there is none, raises OnFinished.
    void PlayNextLogo();
    void PlayLogo(int index);

    void Describe(Schema& schema) override;

private:
    void Awake() override { PlayNextLogo(); }

    std::vector<Ref<SceneObject>> _logos;
    int _next = 0;
};

/// Fades its images in and out one after the other, in real time; then raises OnFinished and deactivates its object.
class LogoPlayer final : public Component {
public:
    /// Seconds an image stays fully visible.
    float Duration = 2;
    /// Seconds of each fade.
    float FadeTime = 1;
    /// Seconds before each fade-in.
    float DelayTime = 1;
    AuthoredEvent<> OnFinished;

    void FadeIn();
    void FadeOut();

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override { FadeIn(); }
    void OnDisabled() override;

    std::vector<Ref<Engine::RawImage>> _images;
    Tween _fadeIn;
    Tween _fadeOut;
    int _index = 0;
};

/// Plays a video with its sound once, then raises OnFinished and deactivates its object. A video that is not ready
/// within the time-out is skipped with an error.
class LogoVideoPlayer final : public Component {
public:
    AuthoredEvent<> OnFinished;

    Routine PlayLogoVideo();
    void ForceFinish();

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnEnded();

    std::shared_ptr<Engine::VideoClip> _clip;
    Ref<Engine::VideoPlayer> _videoPlayer;
    /// Seconds; not reset between activations.
    float _prepareTimeout = 3;
    /// A content file, played when no clip is set.
    std::string _filePath;
};

} // namespace Dravik::ZQ
