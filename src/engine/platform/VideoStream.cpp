/*
 * Splits an Ogg file held in memory into Theora packets and a copy of the sound track, then
 * decodes pictures as time passes. The constructor runs the steps in their required order:
 * `Demultiplex` fills `_packets`, `ReadHeaders` consumes the leading header packets and creates
 * the decoding context, and `Advance` decodes whatever is due. From then on `_packets` holds one
 * entry per picture, on which both the timing and `Duration` rely.
 */
#include "engine/platform/VideoStream.h"

#include "foundation/common/Errors.h"

#include <theora/theoradec.h>

#include <algorithm>
#include <optional>

namespace Dravik::Engine {
namespace {

constexpr size_t kHeaderCount = 3;
constexpr uint32_t kMaxSide = 4096;
constexpr std::string_view kVideoSignature = "\x80theora";
constexpr std::string_view kSoundSignature = "\x01vorbis";

std::string_view Bytes(const unsigned char* data, long size) {
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

// Only a track's first page carries the beginning-of-stream mark, and its body starts with the
// codec's signature.
bool BeginsTrack(const ogg_page& page, std::string_view signature) {
    return ogg_page_bos(&page) != 0 && Bytes(page.body, page.body_len).starts_with(signature);
}

// The packet borrows `bytes`, which must stay alive and unchanged while the packet is in use.
ogg_packet AsPacket(std::string& bytes, bool isFirst = false) {
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(bytes.data());
    packet.bytes = static_cast<long>(bytes.size());
    packet.b_o_s = isFirst ? 1 : 0;
    return packet;
}

/// The planes of colour may be coarser than the frame.
int Sample(const th_img_plane& plane, const th_img_plane& frame, int x, int y) {
    // Multiplies before dividing to keep the integer precision: in a plane 8 wide for a frame 16
    // wide, x = 5 reads column 5 * 8 / 16 = 2.
    return plane.data[(y * plane.height / frame.height) * plane.stride + x * plane.width / frame.width];
}

// Adding 128, half of 256, rounds to nearest. Brightest studio luma 235 gives 298 * 219 = 65262,
// which becomes 255; anything beyond is clamped.
uint8_t ToChannel(int scaledBy256) {
    return static_cast<uint8_t>(std::clamp((scaledBy256 + 128) >> 8, 0, 255));
}

} // namespace

struct VideoStream::Decoder {
    Decoder() {
        ogg_sync_init(&Sync);
        th_info_init(&Info);
        th_comment_init(&Comment);
    }

    // Also runs when the `VideoStream` constructor throws halfway. The members start zeroed or
    // null, which these calls accept, so parts that were never set up do no harm.
    ~Decoder() {
        th_decode_free(Context);
        th_setup_free(Setup);
        th_comment_clear(&Comment);
        th_info_clear(&Info);
        ogg_stream_clear(&Track);
        ogg_sync_clear(&Sync);
    }

    ogg_sync_state Sync{};
    ogg_stream_state Track{};
    th_info Info{};
    th_comment Comment{};
    th_setup_info* Setup = nullptr;
    th_dec_ctx* Context = nullptr;
};

VideoStream::VideoStream(std::string_view file) : _decoder(std::make_unique<Decoder>()) {
    Demultiplex(file);
    ReadHeaders();
    Advance(0);
}

VideoStream::~VideoStream() = default;

void VideoStream::Demultiplex(std::string_view file) {
    const auto size = static_cast<long>(file.size());
    std::ranges::copy(file, ogg_sync_buffer(&_decoder->Sync, size));
    ogg_sync_wrote(&_decoder->Sync, size);

    std::optional<int> videoTrack;
    std::optional<int> soundTrack;
    ogg_page page;
    // Zero means that no whole page is left, and the entire file was handed over at once, so the
    // loop ends. A negative result means that bytes were skipped to find the next page.
    while (const int result = ogg_sync_pageout(&_decoder->Sync, &page)) {
        if (result < 0)
            continue;
        const int track = ogg_page_serialno(&page);
        if (!videoTrack && BeginsTrack(page, kVideoSignature)) {
            videoTrack = track;
            ogg_stream_init(&_decoder->Track, track);
        } else if (!soundTrack && BeginsTrack(page, kSoundSignature)) {
            soundTrack = track;
        }

        // An empty optional equals no track number, so pages of unrecognised or further tracks
        // fall through both branches.
        if (track == soundTrack) {
            // Whole pages are copied, headers included, which keeps the result a valid Ogg stream.
            _soundTrack.append(Bytes(page.header, page.header_len)).append(Bytes(page.body, page.body_len));
        } else if (track == videoTrack) {
            ogg_stream_pagein(&_decoder->Track, &page);
            for (ogg_packet packet; ogg_stream_packetout(&_decoder->Track, &packet) > 0;)
                _packets.emplace_back(Bytes(packet.packet, packet.bytes));
        }
    }
}

void VideoStream::ReadHeaders() {
    // Exactly three packets would be headers without a single picture, so that is refused too.
    if (_packets.size() <= kHeaderCount)
        throw FormatError("The file holds no Theora video.");
    for (size_t index = 0; index < kHeaderCount; ++index) {
        // libtheora accepts the first header only from a packet marked as the beginning of the
        // stream.
        ogg_packet header = AsPacket(_packets[index], index == 0);
        // Zero stands for a picture packet, which here means that a header is missing.
        if (th_decode_headerin(&_decoder->Info, &_decoder->Comment, &_decoder->Setup, &header) <= 0)
            throw FormatError("The video's headers are damaged.");
    }
    _packets.erase(_packets.begin(), _packets.begin() + kHeaderCount);

    const th_info& info = _decoder->Info;
    // Checked before allocating, so that a header cannot demand huge buffers; an oversized frame
    // leaves `Context` null and fails below.
    if (info.frame_width <= kMaxSide && info.frame_height <= kMaxSide)
        _decoder->Context = th_decode_alloc(&info, _decoder->Setup);
    if (!_decoder->Context)
        throw FormatError("The video's format is not supported.");
    // The visible picture may be smaller than the coded frame, whose sides are multiples of 16:
    // 1080 rows are coded as 1088.
    _size = {static_cast<int>(info.pic_width), static_cast<int>(info.pic_height)};
    _secondsPerPicture = static_cast<double>(info.fps_denominator) / info.fps_numerator;
    _pixels.resize(size_t{info.pic_width} * info.pic_height * 4);
}

double VideoStream::Duration() const {
    return static_cast<double>(_packets.size()) * _secondsPerPicture;
}

// Picture n is due at n * `_secondsPerPicture`. At 25 pictures a second, time 0.1 has reached
// those due at 0, 0.04 and 0.08, but not 0.12. This is also why `Advance(0)` shows the first one.
bool VideoStream::Advance(double seconds) {
    _time += seconds;
    bool hasChanged = false;
    // Each picture builds on the one before, so even those that are already late have to be decoded.
    while (_decodedCount < _packets.size() && static_cast<double>(_decodedCount) * _secondsPerPicture <= _time) {
        const ogg_packet packet = AsPacket(_packets[_decodedCount++]);
        // Zero means a new picture. A packet that merely repeats the last one returns another
        // code, so it does not count as a change.
        hasChanged |= th_decode_packetin(_decoder->Context, &packet, nullptr) == 0;
    }
    // Converts once after the loop, so pictures that were skipped over cost only their decoding.
    if (hasChanged)
        ConvertPicture();
    return hasChanged;
}

void VideoStream::ConvertPicture() {
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(_decoder->Context, planes);
    const auto left = static_cast<int>(_decoder->Info.pic_x);
    const auto top = static_cast<int>(_decoder->Info.pic_y);

    auto out = _pixels.begin();
    // Walks the rows upwards because the output starts with the bottom one, while the decoder's
    // planes start at the top.
    for (int y = top + _size.Height - 1; y >= top; --y) {
        for (int x = left; x < left + _size.Width; ++x) {
            // ITU-R BT.601, studio range.
            const int luma = 298 * (planes[0].data[y * planes[0].stride + x] - 16);
            const int blue = Sample(planes[1], planes[0], x, y) - 128;
            const int red = Sample(planes[2], planes[0], x, y) - 128;
            *out++ = ToChannel(luma + 409 * red);
            *out++ = ToChannel(luma - 100 * blue - 208 * red);
            *out++ = ToChannel(luma + 516 * blue);
            *out++ = 255;
        }
    }
}

} // namespace Dravik::Engine
