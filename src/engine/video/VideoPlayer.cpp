/*
 * Drives a video from opening to its end event. Prepare opens the stream and shows the first
 * picture, Play starts the sound track, and Update writes new pixels into the same texture until
 * the stream ends. An open stream is what counts as prepared, so after Stop has dropped it the
 * next Play opens the clip or file again.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundEvent.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/platform/VideoStream.h"
#include "engine/render/Texture.h"
#include "engine/ui/graphics/RawImage.h"

#include <fmt/format.h>

namespace Dravik::Engine {

void RegisterVideo(TypeRegistry& types) {
    types.Add<VideoPlayer>();
    types.AddLoader<VideoClip>(".ogv", [](const AssetFile& file) {
        auto clip = std::make_shared<VideoClip>();
        clip->Bytes = file.Bytes;
        return clip;
    });
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(Schema& schema) {
    schema("Clip", Clip)("File", File)("Target", Target)("SoundGroup", SoundGroup);
    schema.Operation("Play", this, &VideoPlayer::Play).Operation("Stop", this, &VideoPlayer::Stop);
}

void VideoPlayer::Prepare() {
    // A changed Clip or File is not picked up while a stream is open; Stop has to come first.
    if (IsPrepared())
        return;
    try {
        _stream = std::make_unique<VideoStream>(Clip ? Clip->Bytes : Resources::ReadFile(File));
    } catch (const Error& error) {
        EngineLog::Error(fmt::format("Cannot play the video {}: {}", Clip ? Clip->AssetPath() : File, error.what()),
                         this);
        return;
    }

    // Each preparation makes a new texture, sized to its stream.
    _picture = std::make_shared<Texture>(_stream->Size().Width, _stream->Size().Height);
    _picture->SetPixels(_stream->Pixels());
    if (Target)
        Target->SetPicture(_picture);
}

void VideoPlayer::Play() {
    Prepare();
    if (!IsPrepared() || _isPlaying)
        return;
    _isPlaying = true;
    if (!_stream->SoundTrack().empty())
        EngineLog::Guard([this] { StartSoundTrack(); }, this);
}

void VideoPlayer::StartSoundTrack() {
    auto event = std::make_shared<SoundEvent>();
    event->Group = SoundGroup;
    event->Layers.emplace_back().Clips = {std::make_shared<SoundClip>(_stream->SoundTrack())};
    _sound = AudioSystem::Get().Create(std::move(event));
    _sound.Start();
    _sound.Release();
}

void VideoPlayer::Stop() {
    _isPlaying = false;
    _stream.reset();
    _sound.Stop(StopMode::AtOnce);
}

void VideoPlayer::Update() {
    // The flag also guards the stream: Play sets it only once a stream is open, and Stop clears it
    // when dropping the stream.
    if (!_isPlaying)
        return;
    if (_stream->Advance(Time::UnscaledDelta()))
        _picture->SetPixels(_stream->Pixels());
    // Pixels are copied before this check because Stop destroys the stream. OnEnded follows Stop,
    // so a handler can call Play again.
    if (_stream->HasEnded()) {
        Stop();
        OnEnded();
    }
}

} // namespace Dravik::Engine
