/*
 * Times FrameLoop::RunFrame over a large scene that stands mostly still and is built once, ahead
 * of the measured loop.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace Dravik::Engine {
namespace {

class Scenery : public Component {};

class Drifter : public Component {
    void Update() override { Owner().SetPosition(Owner().Position() + kForward * Time::Delta()); }
};

/// Ten thousand objects in groups of ten, of which the leaders move.
void FrameWithTenThousandObjects(benchmark::State& state) {
    for (int group = 0; group < 1000; ++group) {
        SceneObject& leader = SceneObject::Create().AddComponent<Drifter>().Owner();
        // Counting starts at 1 because the leader is itself a member: 1 + 9 = 10 a group, over
        // 1000 groups.
        for (int member = 1; member < 10; ++member)
            SceneObject::Create({}, &leader).AddComponent<Scenery>();
    }
    // An untimed frame, so that whatever new objects cost on their first frame stays out of the
    // measurement.
    FrameLoop::RunFrame(0.1, false);

    for ([[maybe_unused]] auto iteration : state)
        FrameLoop::RunFrame(1.0 / 60, false);
    FrameLoop::Shutdown();
}
BENCHMARK(FrameWithTenThousandObjects)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Dravik::Engine
