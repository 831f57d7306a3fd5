#pragma once

#include <string>

namespace Dravik::Testing {

/// An Ogg Theora file of one second, 30x32 pixels at ten pictures a second. The lower half is black; the upper half is
/// red for half a second and then blue.
std::string EncodeTestVideo();

/// An Ogg Vorbis file with one second of a tone. Appended to a video, it is its sound track.
std::string EncodeTestSoundTrack();

} // namespace Dravik::Testing
