#pragma once

#include "engine/platform/Screen.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// Decodes an Ogg Theora video, picture by picture, as its time is moved on.
class VideoStream {
public:
    /// Shows the first picture. Throws `FormatError` when `file`, the bytes of a whole file, holds no such video.
    explicit VideoStream(std::string_view file);
    ~VideoStream();

    PixelSize Size() const { return _size; }
    double Duration() const;
    bool HasEnded() const { return _time >= Duration(); }

    /// Returns whether another picture is now showing.
    bool Advance(double seconds);

    /// The current picture as RGBA, bottom row first.
    std::span<const uint8_t> Pixels() const { return _pixels; }

    /// The first sound track as an Ogg Vorbis file of its own; empty for a silent video.
    const std::string& SoundTrack() const { return _soundTrack; }

private:
    struct Decoder;

    void Demultiplex(std::string_view file);
    void ReadHeaders();
    void ConvertPicture();

    std::unique_ptr<Decoder> _decoder;
    std::vector<std::string> _packets;
    size_t _decodedCount = 0;
    double _secondsPerPicture = 0;
    double _time = 0;
    PixelSize _size;
    std::vector<uint8_t> _pixels;
    std::string _soundTrack;
};

} // namespace Dravik::Engine
