/*
 * Encodes a tiny Theora clip and a Vorbis tone on demand and returns each as the bytes of an Ogg
 * file. The video is built in memory: the encoder hands out its header packets, then the packets
 * of each picture, and all of them pass through one Ogg stream whose pages are appended to the
 * result. The sound takes a detour through a temporary file, which is read back.
 */
#include "tests/support/video/TestVideo.h"

#include "tests/support/main/TestPaths.h"

#include <cmath>
#include <fstream>
#include <sndfile.h>
#include <theora/theoraenc.h>
#include <vector>

#include <algorithm>
#include <array>

namespace Dravik::Testing {
namespace {

using YCbCr = std::array<unsigned char, 3>;

constexpr int kSide = 32;
constexpr int kPictureCount = 10;
constexpr YCbCr kBlack{16, 128, 128};
constexpr YCbCr kRed{81, 90, 240};
constexpr YCbCr kBlue{41, 240, 110};

th_enc_ctx* CreateEncoder() {
    th_info info;
    th_info_init(&info);
    info.frame_width = info.frame_height = info.pic_height = kSide;
    // Theora needs frame sizes in multiples of 16, so the frame stays 32 wide and only the visible
    // picture narrows to 30.
    info.pic_width = kSide - 2;
    info.fps_numerator = kPictureCount;
    info.fps_denominator = 1;
    // With 4:4:4 all three planes have the full size, so EncodePicture can lay them out alike.
    info.pixel_fmt = TH_PF_444;
    info.quality = 63;
    return th_encode_alloc(&info);
}

void EncodePicture(th_enc_ctx* encoder, YCbCr upperHalf) {
    std::array<std::array<unsigned char, kSide * kSide>, 3> samples;
    th_ycbcr_buffer planes;
    for (size_t plane = 0; plane < samples.size(); ++plane) {
        samples[plane].fill(kBlack[plane]);
        // Samples lie row by row, so the first 512 of 1024 are the upper 16 rows.
        std::fill_n(samples[plane].begin(), kSide * kSide / 2, upperHalf[plane]);
        planes[plane] = {kSide, kSide, kSide, samples[plane].data()};
    }
    th_encode_ycbcr_in(encoder, planes);
}

} // namespace

std::string EncodeTestVideo() {
    std::string file;
    ogg_stream_state track;
    ogg_stream_init(&track, 1);
    ogg_packet packet;
    const auto writePacket = [&] {
        ogg_stream_packetin(&track, &packet);
        // Flushing after each packet leaves the first header alone on its page, as Theora in Ogg
        // requires.
        for (ogg_page page; ogg_stream_flush(&track, &page) != 0;)
            file.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
    };

    th_enc_ctx* encoder = CreateEncoder();
    th_comment comment;
    th_comment_init(&comment);
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
        writePacket();
    for (int picture = 0; picture < kPictureCount; ++picture) {
        EncodePicture(encoder, picture < kPictureCount / 2 ? kRed : kBlue);
        // The flag is true for picture 9 alone and marks the end of the stream.
        while (th_encode_packetout(encoder, picture + 1 == kPictureCount, &packet) > 0)
            writePacket();
    }

    th_comment_clear(&comment);
    th_encode_free(encoder);
    ogg_stream_clear(&track);
    return file;
}

std::string EncodeTestSoundTrack() {
    constexpr int kRate = 22'050;
    std::vector<float> tone(kRate);
    std::ranges::generate(tone, [phase = 0.0f]() mutable { return 0.5f * std::sin(phase += 0.1f); });

    const TempDir folder;
    const auto path = folder.Path() / "tone.ogg";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* encoder = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_writef_float(encoder, tone.data(), kRate);
    sf_close(encoder);

    // Reading has to wait for sf_close, which finishes the file.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace Dravik::Testing
