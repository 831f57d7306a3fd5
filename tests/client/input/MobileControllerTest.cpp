#include "client/input/touch/MobileController.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

TEST(MobileControllerTest, TheInteractCooldownShowsSecondsWithOneDecimalBelowTen) {
    const std::pair<int32_t, const char*> cases[] = {
        {245, "12"}, {150, "7.5"}, {199, "10.0"}, {250, "13"}, {5, "0.3"}, {1, "0.1"},
    };
    for (const auto& [frames, text] : cases)
        EXPECT_EQ(MobileController::CooldownText(frames), text) << frames;
}

} // namespace
} // namespace Dravik::ZQ
