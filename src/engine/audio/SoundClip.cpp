/*
 * Checks a sound file's header when the clip is made and decodes the whole of it on the first call
 * for samples or peaks. Until then the clip keeps the file's bytes; afterwards it keeps 16-bit
 * samples and a coarse table of peaks instead. libsndfile reads the bytes through callbacks that
 * treat a string in memory as a file.
 */
#include "engine/audio/SoundClip.h"

#include "foundation/common/Errors.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Dravik::Engine {
namespace {

/// About a hundredth of a second at the clips' rate.
constexpr size_t kPeakBlock = 256;

/// Twenty minutes at 48 kHz.
constexpr sf_count_t kMaxFrames = 20 * 60 * 48'000;

/// A sound file that is read from memory.
class SoundFile {
public:
    // The library keeps `this` for its callbacks, so the object must stay where it was made and
    // the viewed bytes must outlive it.
    explicit SoundFile(std::string_view bytes) : _bytes(bytes) {
        SF_VIRTUAL_IO io{&Length, &Seek, &Read, nullptr, &Tell};
        _handle.reset(sf_open_virtual(&io, SFM_READ, &Info, this));
        if (!_handle)
            throw FormatError(std::string("Not a sound file: ") + sf_strerror(nullptr));
    }

    std::vector<int16_t> Decode() {
        // By way of floats, since a lossy format may overshoot full scale and would wrap around as integers.
        std::vector<float> levels(static_cast<size_t>(Info.frames * Info.channels));
        sf_readf_float(_handle.get(), levels.data(), Info.frames);
        std::vector<int16_t> samples(levels.size());
        // The order of the arguments matters: a level that is not a number fails the comparison in
        // `max` and becomes -1, where the cast of such a value would be undefined.
        std::ranges::transform(levels, samples.begin(), [](float level) {
            return static_cast<int16_t>(std::min(1.0f, std::max(-1.0f, level)) * INT16_MAX);
        });
        return samples;
    }

    SF_INFO Info{};

private:
    static SoundFile& Self(void* context) { return *static_cast<SoundFile*>(context); }
    static sf_count_t Length(void* context) { return std::ssize(Self(context)._bytes); }
    static sf_count_t Tell(void* context) { return Self(context)._position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* context) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(context) : Length(context);
        // Keeps the position between zero and the length, which `Read` relies on, as `copy` throws
        // for a start beyond the end. With 100 bytes and the position at 90, a step of 20 ends at
        // 100.
        return Self(context)._position = origin + std::clamp(offset, -origin, Length(context) - origin);
    }

    static sf_count_t Read(void* out, sf_count_t count, void* context) {
        SoundFile& file = Self(context);
        const auto copied = static_cast<sf_count_t>(
            file._bytes.copy(static_cast<char*>(out), static_cast<size_t>(count), static_cast<size_t>(file._position)));
        file._position += copied;
        return copied;
    }

    std::string_view _bytes;
    sf_count_t _position = 0;
    std::unique_ptr<SNDFILE, decltype(&sf_close)> _handle{nullptr, &sf_close};
};

} // namespace

SoundClip::SoundClip(std::string file) : _file(std::move(file)) {
    const SF_INFO info = SoundFile(_file).Info;
    if (info.channels > 2)
        throw FormatError("A sound must be mono or stereo.");
    if (info.frames <= 0)
        throw FormatError("The sound holds no samples.");
    // A compressed file cut short has lost the end that tells its length, which the decoder then gives as the most.
    if (info.frames == SF_COUNT_MAX)
        throw FormatError("The sound is cut short or damaged: its length cannot be read.");
    if (info.frames > kMaxFrames)
        throw FormatError("A sound must be at most twenty minutes long.");
    _frames = info.frames;
    _channels = info.channels;
    _sampleRate = info.samplerate;
}

std::span<const int16_t> SoundClip::Samples() {
    // The constructor refuses clips without frames, so empty samples mean not yet decoded. The
    // file's bytes are gone after this, and it cannot run twice.
    if (_samples.empty()) {
        _samples = SoundFile(_file).Decode();
        std::string().swap(_file);
        const size_t block = kPeakBlock * static_cast<size_t>(_channels);
        // Rounded up, so that a shorter last block counts: 1000 stereo frames are 2000 samples in
        // blocks of 512, which makes 4.
        _peaks.assign((_samples.size() + block - 1) / block, 0);
        for (size_t at = 0; at < _samples.size(); ++at)
            _peaks[at / block] = std::max(_peaks[at / block], std::abs(static_cast<float>(_samples[at])) / 32768.0f);
    }
    return _samples;
}

float SoundClip::Peak(double from, double to) {
    Samples();
    if (_peaks.empty() || to < from)
        return 0;
    const auto blocks = static_cast<int64_t>(_peaks.size());
    const auto first = static_cast<int64_t>(std::floor(from * _sampleRate / kPeakBlock));
    const auto last = static_cast<int64_t>(std::floor(to * _sampleRate / kPeakBlock));
    float peak = 0;
    // Goes round the table once at most, however long the span. With 4 blocks, 3 to 5 reads 3, 0
    // and 1; the second remainder brings a negative block into range, -1 to 3.
    for (int64_t block = first; block <= std::min(last, first + blocks - 1); ++block)
        peak = std::max(peak, _peaks[static_cast<size_t>(((block % blocks) + blocks) % blocks)]);
    return peak;
}

} // namespace Dravik::Engine
