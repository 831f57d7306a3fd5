/*
 * Decodes a small encoded clip, moves it through time and checks single pixels of the picture
 * shown, then checks that bytes that are no video are refused.
 */
#include "engine/platform/VideoStream.h"

#include "foundation/common/Errors.h"
#include "tests/support/video/TestVideo.h"

#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

// Allows a difference of 12 out of 255 on each colour channel and leaves the fourth byte
// unchecked.
void ExpectPixel(std::span<const uint8_t> pixel, int red, int green, int blue) {
    EXPECT_NEAR(pixel[0], red, 12);
    EXPECT_NEAR(pixel[1], green, 12);
    EXPECT_NEAR(pixel[2], blue, 12);
}

TEST(VideoStream, ShowsEachPictureAtItsTimeBottomRowFirst) {
    VideoStream video(Testing::EncodeTestVideo());
    EXPECT_EQ(video.Size(), (PixelSize{30, 32}));
    EXPECT_DOUBLE_EQ(video.Duration(), 1);
    // Rows run from the bottom up, so the first four bytes are the bottom left pixel and the last
    // four the top right one.
    ExpectPixel(video.Pixels().first(4), 0, 0, 0);
    ExpectPixel(video.Pixels().last(4), 255, 0, 0);

    EXPECT_FALSE(video.Advance(0.05));
    EXPECT_TRUE(video.Advance(0.5));
    ExpectPixel(video.Pixels().last(4), 0, 0, 255);
    EXPECT_FALSE(video.HasEnded());

    video.Advance(5);
    EXPECT_TRUE(video.HasEnded());
}

TEST(VideoStream, RefusesWhatIsNoVideo) {
    // Nothing at all, bytes of no format, and a real clip cut off after 200 bytes.
    for (const std::string& file : {std::string(), std::string(500, 'x'), Testing::EncodeTestVideo().substr(0, 200)})
        EXPECT_THROW(VideoStream{file}, FormatError);
}

} // namespace
} // namespace Dravik::Engine
