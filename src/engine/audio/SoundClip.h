#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// A mono or stereo sound from a WAV, Ogg Vorbis or FLAC file. It is decoded when its samples are first wanted.
class SoundClip : public Asset {
public:
    /// Takes the bytes of a whole file; throws `FormatError` if they are no sound.
    explicit SoundClip(std::string file);

    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    double Duration() const { return static_cast<double>(_frames) / _sampleRate; }

    /// Interleaved.
    std::span<const int16_t> Samples();
    /// The largest sample of either channel as a share of full scale, between two times in seconds; a time past the
    /// end comes round from the start again.
    float Peak(double from, double to);

private:
    std::string _file;
    std::vector<int16_t> _samples;
    /// The largest sample of each block of `kPeakBlock` frames.
    std::vector<float> _peaks;
    int64_t _frames = 0;
    int _channels = 0;
    int _sampleRate = 0;
};

} // namespace Dravik::Engine
