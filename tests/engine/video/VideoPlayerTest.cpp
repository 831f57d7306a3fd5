/*
 * Plays generated clips through a spawned video player and checks picture, sound and the end event
 * against each other. The fixture registers the video types and starts loopback audio before a
 * test spawns its entity, and the mix taken back from that output tells whether anything was
 * heard. Each test first writes the content file that its entity's JSON refers to.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/video/TestVideo.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Dravik::Engine {
namespace {

class Video : public Testing::EngineTest {
protected:
    Video() {
        RegisterVideo(Types());
        StartAudio(AudioOutput::Loopback);
    }

    static bool WasAnythingHeard() {
        return std::ranges::any_of(AudioSystem::Get().Output().TakeMix(), [](Vec2 frame) { return frame.x > 0.05f; });
    }
};

TEST_F(Video, PlaysPictureAndSoundToTheEnd) {
    WriteContent("logo.ogv", Testing::EncodeTestVideo() + Testing::EncodeTestSoundTrack());
    auto& player = *Spawn(R"({"VideoPlayer": {"Clip": "logo"}})").GetComponent<VideoPlayer>();
    int endings = 0;
    player.OnEnded.Add([&] { ++endings; });
    const auto blueAtTheTop = [&] { return player.Picture()->Pixels().last(4)[2]; };

    player.Prepare();
    RunSeconds(0.7);
    // Preparing shows a picture but neither moves it on nor makes a sound, however long the engine
    // runs.
    EXPECT_LT(blueAtTheTop(), 20);
    EXPECT_FALSE(WasAnythingHeard());

    player.Play();
    RunSeconds(0.7);
    EXPECT_GT(blueAtTheTop(), 230);
    EXPECT_TRUE(WasAnythingHeard());
    EXPECT_EQ(endings, 0);
    // Played time is now 1.4 s, so the end must fall after 0.7 s and be raised once.
    RunSeconds(0.7);
    EXPECT_EQ(endings, 1);
}

TEST_F(Video, ABrokenFileIsNamedAndNeverPrepared) {
    WriteContent("broken.ogv", "no video");
    auto& player = *Spawn(R"({"VideoPlayer": {"File": "broken.ogv"}})").GetComponent<VideoPlayer>();
    player.Play();
    EXPECT_FALSE(player.IsPrepared() || player.IsPlaying());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken.ogv")));
}

} // namespace
} // namespace Dravik::Engine
