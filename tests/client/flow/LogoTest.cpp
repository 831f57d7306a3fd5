#include "client/flow/FlowModule.h"
#include "client/flow/logo/LogoPlayers.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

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
    Time::SetScale(0);
    SceneObject& logos = Spawn(R"({"Name": "Logos", "GameFlowTrigger": {},
        "LogoSelector": {"Logos": ["Maker", "Empty"], "OnFinished": {"Logos.SetActive": false}},
        "Children": [{"Name": "Maker", "Active": false, "LogoPlayer": {"OnFinished": "Logos.PlayNextLogo"},
                      "Children": [{"RawImage": {}}, {"RawImage": {}}, {"RawImage": {}}]},
                     {"Name": "Empty", "Active": false, "LogoPlayer": {"OnFinished": "Logos.PlayNextLogo"}}]})");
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
    RunSeconds(2.9);
    EXPECT_TRUE(video.IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(video.IsActiveSelf());
    EXPECT_THAT(log.Errors(), testing::Contains(HasSubstr("video \"videos/Missing.ogv\" exceeds prepare time limit")));
    TakeErrors();
}

} // namespace
} // namespace Dravik::ZQ
