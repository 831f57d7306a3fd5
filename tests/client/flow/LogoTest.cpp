/*
 * Plays start-up logos made of images or videos from JSON-built scene objects and checks when they
 * end. A selector shows its logos one after another: each player's OnFinished calls PlayNextLogo,
 * and after the last one the selector's own OnFinished switches the whole object off. The tests
 * run the host for a number of seconds just short of the expected end and then just past it, and
 * read the active flags to see where the chain stands.
 */
#include "client/flow/FlowModule.h"
#include "client/flow/logo/LogoPlayers.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/video/TestVideo.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::HasSubstr;

class LogoTest : public Testing::HostTest {
protected:
    LogoTest() {
        RegisterUI(Types());
        RegisterVideo(Types());
        RegisterFlow(Types());
    }
};

TEST_F(LogoTest, ThreeImagesTakeFifteenSecondsOfRealTimeEvenWhenTheGameStandsStill) {
    // With the game's time scale at zero only unscaled time moves, so the logos would never end if
    // they used game time. The scale is static and is put back at the end.
    Time::SetScale(0);
    SceneObject& logos = Spawn(R"({"Name": "Logos", "GameFlowTrigger": {},
        "LogoSelector": {"Logos": ["Maker", "Empty"], "OnFinished": {"Logos.SetActive": false}},
        "Children": [{"Name": "Maker", "Active": false, "LogoPlayer": {"OnFinished": "Logos.PlayNextLogo"},
                      "Children": [{"RawImage": {}}, {"RawImage": {}}, {"RawImage": {}}]},
                     {"Name": "Empty", "Active": false, "LogoPlayer": {"OnFinished": "Logos.PlayNextLogo"}}]})");
    // Together the two runs bracket fifteen seconds: 14.9 is too early, 15.1 is past the end.
    RunSeconds(14.9);
    EXPECT_TRUE(logos.IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(logos.IsActiveSelf()) << "A player without images finishes at once.";
    Time::SetScale(1);
}

TEST_F(LogoTest, AVideoThatIsNotReadyInTimeIsSkipped) {
    Testing::LogCapture log;
    SceneObject& video = Spawn(R"({"Name": "Intro", "VideoPlayer": {},
        "LogoVideoPlayer": {"FilePath": "videos/Missing.ogv", "OnFinished": {"Intro.SetActive": false}}})");
    // The prepare limit lies between 2.9 and 3.1 seconds.
    RunSeconds(2.9);
    EXPECT_TRUE(video.IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(video.IsActiveSelf());
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("video \"videos/Missing.ogv\" exceeds prepare time limit")));
    TakeErrors();
}

TEST_F(LogoTest, AVideoWithItsSoundPlaysOnceAndAnObjectWithoutAPlayerFinishesAtOnce) {
    // Written before the spawn, since the player opens the path once its object is shown.
    WriteContent("videos/Intro.ogv", Testing::EncodeTestVideo() + Testing::EncodeTestSoundTrack());
    SceneObject& logos = Spawn(R"({"Name": "Logos", "LogoSelector": {"Logos": ["Intro", "Broken"],
        "OnFinished": {"Logos.SetActive": false}}, "Children": [
        {"Name": "Intro", "Active": false, "VideoPlayer": {},
         "LogoVideoPlayer": {"FilePath": "videos/Intro.ogv", "OnFinished": "Logos.PlayNextLogo"}},
        {"Name": "Broken", "Active": false, "LogoVideoPlayer": {"OnFinished": "Logos.PlayNextLogo"}}]})");
    // "Intro" is the first child; it starts inactive and is switched on by the selector.
    auto& player = *logos.Child(0).GetComponent<VideoPlayer>();
    RunFrames(2);
    EXPECT_TRUE(player.IsPlaying());
    RunSeconds(0.8);
    EXPECT_TRUE(logos.IsActiveSelf()) << "The video lasts a second.";
    // 0.8 + 0.4 = 1.2 seconds, past the end of the one-second video.
    RunSeconds(0.4);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(logos.Child(0).IsActiveSelf());
    EXPECT_FALSE(logos.IsActiveSelf()) << "The logo without a video player finished as soon as it was shown.";
}

} // namespace
} // namespace Dravik::ZQ
