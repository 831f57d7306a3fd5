#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

#include <memory>
#include <string>

namespace Dravik::Engine {

class RawImage;
class Schema;
class Texture;
class TypeRegistry;
class VideoStream;

void RegisterVideo(TypeRegistry& types);

/// An Ogg Theora file (".ogv"), not yet decoded.
struct VideoClip : Asset {
    std::string Bytes;
};

/// Plays a video once, with its sound, in unscaled time.
class VideoPlayer : public Component {
public:
    std::shared_ptr<VideoClip> Clip;
    /// A file of the content, with its extension; played when there is no clip.
    std::string File;
    /// Shows the picture.
    Ref<RawImage> Target;
    /// The volume group of the sound track.
    std::string SoundGroup;

    Event<> OnEnded;

    VideoPlayer();
    ~VideoPlayer() override;
    void Describe(Schema& schema) override;

    /// Gets the first picture ready. A video that cannot be read is logged and stays unprepared.
    void Prepare();
    bool IsPrepared() const { return _stream != nullptr; }

    /// Prepares first, if need be.
    void Play();
    /// Leaves the last picture showing, and the video unprepared.
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

    /// Null until the video has been prepared.
    const std::shared_ptr<Texture>& Picture() const { return _picture; }

private:
    void Update() override;
    void OnDisabled() override { Stop(); }
    void StartSoundTrack();

    std::unique_ptr<VideoStream> _stream;
    std::shared_ptr<Texture> _picture;
    Sound _sound;
    bool _isPlaying = false;
};

} // namespace Dravik::Engine
