/*
 * Runs the opening logos: a selector activates one logo object at a time, and a player raises
 * OnFinished and deactivates its object when done. The selector does not watch the players, so
 * PlayNextLogo has to be called again for each further logo. The image player chains FadeIn and
 * FadeOut through tween completions, while the video player waits in a routine until its video is
 * prepared.
 */
#include "client/flow/logo/LogoPlayers.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void LogoSelector::Describe(Schema& schema) {
    schema("Logos", _logos)("OnFinished", OnFinished);
    schema.Operation("PlayNextLogo", this, &LogoSelector::PlayNextLogo);
}

void LogoSelector::PlayNextLogo() {
    // An empty entry counts as the end of the list: with A, empty, B the second call raises
    // OnFinished and _next stays at 1.
    if (_next < static_cast<int>(_logos.size()) && _logos[static_cast<size_t>(_next)])
        return PlayLogo(_next++);
    OnFinished();
}

void LogoSelector::PlayLogo(int index) {
    if (index >= 0 && index < static_cast<int>(_logos.size()))
        if (SceneObject* logo = _logos[static_cast<size_t>(index)])
            logo->SetActive(true);
}

void LogoPlayer::Describe(Schema& schema) {
    schema("Duration", Duration)("FadeTime", FadeTime)("DelayTime", DelayTime)("Images", _images);
    schema("OnFinished", OnFinished);
}

void LogoPlayer::Awake() {
    if (_images.empty()) {
        for (Engine::RawImage* image : Owner().FindAllInChildren<Engine::RawImage>(Inactive::Include))
            _images.emplace_back(image);
    }
    // The tint is overwritten with transparent white, so the first fade-in starts from alpha 0.
    for (const auto& image : _images) {
        if (image)
            image->SetTint(Color{1, 1, 1, 0});
    }
}

void LogoPlayer::FadeIn() {
    // Past the last image, or with none at all, the component disables itself, and OnDisabled does
    // the finishing.
    if (_index >= static_cast<int>(_images.size()))
        return SetEnabled(false);
    Ref<Engine::RawImage> image = _images[static_cast<size_t>(_index)];
    // With the default times an image takes 1 s of delay, 1 s of fade-in, 2 s fully visible and 1
    // s of fade-out, 5 s in all. An image that has gone still takes up its time.
    _fadeIn = Tweens::Value(this, image ? image->Alpha() : 0, 1, FadeTime,
                            [image](float alpha) {
                                if (image)
                                    image->SetAlpha(alpha);
                            })
                  .WithDelay(DelayTime)
                  .IgnoringTimeScale()
                  .Then([this] { FadeOut(); });
}

void LogoPlayer::FadeOut() {
    // The index moves on here, before the completion calls FadeIn for the next image.
    Ref<Engine::RawImage> image = _images[static_cast<size_t>(_index++)];
    _fadeOut = Tweens::Value(this, image ? image->Alpha() : 1, 0, FadeTime,
                             [image](float alpha) {
                                 if (image)
                                     image->SetAlpha(alpha);
                             })
                   .WithDelay(Duration)
                   .IgnoringTimeScale()
                   .Then([this] { FadeIn(); });
}

void LogoPlayer::OnDisabled() {
    // Enabling the component again starts from the first image.
    _index = 0;
    for (Tween* tween : {&_fadeIn, &_fadeOut}) {
        tween->Kill();
        *tween = {};
    }
    OnFinished();
    Owner().SetActive(false);
}

void LogoVideoPlayer::Describe(Schema& schema) {
    schema("Clip", _clip)("PrepareTimeout", _prepareTimeout)("FilePath", _filePath)("OnFinished", OnFinished);
}

void LogoVideoPlayer::Awake() {
    _videoPlayer = Owner().GetComponent<Engine::VideoPlayer>();
    if (!_videoPlayer)
        return ForceFinish();
    if (_clip)
        _videoPlayer->Clip = _clip;
    else
        _videoPlayer->File = _filePath;
}

void LogoVideoPlayer::OnEnabled() {
    // Without a video player, Awake has already finished this logo, so there is nothing to start.
    if (_videoPlayer)
        StartRoutine(PlayLogoVideo());
}

Routine LogoVideoPlayer::PlayLogoVideo() {
    _videoPlayer->Prepare();
    while (!_videoPlayer->IsPrepared()) {
        _prepareTimeout -= Time::UnscaledDelta();
        if (_prepareTimeout < 0) {
            // Without a clip there is no clip name, so the message names the file.
            FuncError("[LogoVideoPlayer.PlayLogoVideo] video \"{0}\" exceeds prepare time limit",
                      _clip ? _clip->AssetName() : _filePath);
            ForceFinish();
            co_return;
        }
        co_yield Wait::NextFrame();
    }
    // Added for one playback only: OnEnded removes it, so that a second activation does not end up
    // with two handlers.
    _videoPlayer->OnEnded.Add(this, &LogoVideoPlayer::OnEnded);
    _videoPlayer->Play();
}

void LogoVideoPlayer::OnEnded() {
    _videoPlayer->OnEnded.Remove(this, &LogoVideoPlayer::OnEnded);
    _videoPlayer->Stop();
    OnFinished();
    Owner().SetActive(false);
}

void LogoVideoPlayer::ForceFinish() {
    OnFinished();
    Owner().SetActive(false);
}

} // namespace Dravik::ZQ
