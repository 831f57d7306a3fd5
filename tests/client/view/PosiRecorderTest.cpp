/*
 * Checks that a recorder samples its object's position at a fixed interval, and that clearing the
 * path keeps the marks.
 */
#include "client/view/PosiRecorder.h"

#include "engine/core/SceneObject.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using PosiRecorderTest = Testing::EngineTest;

TEST_F(PosiRecorderTest, SamplesOncePerIntervalFromTheFirstFrame) {
    auto& walker = Engine::SceneObject::Create("Walker");
    auto& recorder = walker.AddComponent<PosiRecorder>();
    // Frames last 0.25 seconds, so samples fall on frames 0, 4, 8 and 12, which makes the second
    // one x = 4.
    for (int frame = 0; frame < 14; ++frame) {
        walker.SetPosition({static_cast<float>(frame), 0, 0});
        RunFrames(1, 0.25);
    }
    // 3.5 seconds at one sample a second.
    EXPECT_EQ(recorder.Path().size(), 4u);
    EXPECT_EQ(recorder.Path()[1], Vec3(4, 0, 0));

    recorder.MarkPoint();
    recorder.ClearRecord();
    EXPECT_TRUE(recorder.Path().empty());
    EXPECT_EQ(recorder.Marks().size(), 1u);
}

} // namespace
} // namespace Dravik::ZQ
