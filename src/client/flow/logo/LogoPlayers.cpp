#include "client/flow/logo/LogoPlayers.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/RawImage.h"

namespace Dravik::ZQ {

void LogoSelector::Describe(Schema& schema) {
    schema("Logos", _logos)("OnFinished", OnFinished);
    schema.Operation("PlayNextLogo", this, &LogoSelector::PlayNextLogo);
}

void LogoSelector::PlayNextLogo() {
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
    for (const auto& image : _images) {
        if (image)
            image->SetTint(Color{1, 1, 1, 0});
    }
}

void LogoPlayer::FadeIn() {
    if (_index >= static_cast<int>(_images.size()))
        return SetEnabled(false);
    Ref<Engine::RawImage> image = _images[static_cast<size_t>(_index)];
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
    _index = 0;
    for (Tween* tween : {&_fadeIn, &_fadeOut}) {
        tween->Kill();
        *tween = {};
    }
    OnFinished();
    Owner().SetActive(false);
}

} // namespace Dravik::ZQ
