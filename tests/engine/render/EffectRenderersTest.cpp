/*
 * Builds particle systems, lines and trails from JSON settings and moves time on in known steps.
 * Emission is checked by counting particles, the rest by the colour seen at points of the stage,
 * so the expected positions follow from speed, time and width.
 */
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "tests/engine/render/StageTest.h"

#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

class EffectRenderers : public StageTest {
protected:
    // The settings are pasted in after the material, so they must be at least one JSON member
    // without outer braces. Doubled braces are how fmt writes a literal one.
    static ParticleSystem& AddParticles(std::string_view settings) {
        return Spawn(fmt::format(R"({{"ParticleSystem": {{"Material": "materials/Ribbon", {}}}}})", settings))
            .RequireComponent<ParticleSystem>();
    }
};

TEST_F(EffectRenderers, ParticlesAreEmittedOnSchedule) {
    struct Case {
        const char* Settings;
        float Seconds;
        int Count;
        bool IsPlaying;
    };
    // Looping bursts of 3 give 9 after 2.5 seconds, at 0, 1 and 2, so a cycle lasts one second by
    // default. Hence a rate of 10.5 without a loop stops at 10, not 31. A system still counts as
    // playing during its start delay and while particles live.
    const Case cases[] = {
        {R"("Rate": 10, "Lifetime": 9)", 0.55f, 5, true},
        {R"("Rate": 10.5, "Lifetime": 9)", 3, 10, true},
        {R"("Bursts": [3, {"Time": 0.5, "Count": 4}], "Lifetime": 9)", 3, 7, true},
        {R"("Bursts": 3, "Loop": true, "Lifetime": 9)", 2.5f, 9, true},
        {R"("Bursts": 3, "Duration": 0)", 0.1f, 3, true},
        {R"("Bursts": 3, "StartDelay": 1)", 0.9f, 0, true},
        {R"("Bursts": 30, "MaxParticles": 8)", 0.1f, 8, true},
        {R"("Bursts": 3, "Lifetime": 0.5)", 1.1f, 0, false},
        {R"("Bursts": 3, "PlayOnEnable": false)", 0.1f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings);
        ParticleSystem& particles = AddParticles(c.Settings);
        particles.Simulate(c.Seconds);
        EXPECT_EQ(particles.ParticleCount(), c.Count);
        EXPECT_EQ(particles.IsPlaying(), c.IsPlaying);
    }
}

TEST_F(EffectRenderers, ParticlesFlyAndFollowTheirEmitterOnlyInLocalSpace) {
    const std::string rising = R"("Bursts": 1, "Speed": 2, "Lifetime": 9, "Shape": {"Kind": "Cone", "Angle": 0}, )";
    ParticleSystem& local = AddParticles(rising + R"("Color": "#ff0000")");
    ParticleSystem& world =
        AddParticles(rising + R"("Color": "#00ff00", "IsWorldSpace": true, "SimulationSpeed": 1.5)");
    // One second passes before the emitters move: the red particle has risen 2, the green one 3 at
    // 1.5 times the speed. Only the red one then shifts to x = 2.
    RunFrames(20, 0.05);
    local.Owner().SetPosition({2, 0, 0});
    world.Owner().SetPosition({2, 0, 0});

    EXPECT_TRUE(LooksLike(ColorAt(2, 2), Color::Red));
    EXPECT_TRUE(LooksLike(ColorAt(0, 3), Color::Green));
}

TEST_F(EffectRenderers, ALineHasItsWidthAndGradient) {
    Spawn(R"({"LineRenderer": {"Material": "materials/Ribbon", "Points": [[-4, 0, 0], [4, 0, 0]], "Width": 1,
                               "ColorAlong": [[0, "#ff0000"], [1, "#0000ff"]]}})");
    // x = 2 is 6 of 8 units along, so the colour is three quarters blue. Width 1 reaches 0.5 to
    // each side, between the two samples.
    EXPECT_TRUE(LooksLike(ColorAt(2, 0.4f), {0.25f, 0, 0.75f}));
    EXPECT_TRUE(LooksLike(ColorAt(2, 0.6f), Color::Black));
}

TEST_F(EffectRenderers, ATrailMarksTheRecentWay) {
    SceneObject& mover = Spawn(R"({"TrailRenderer": {"Material": "materials/Ribbon", "Width": 1, "Lifetime": 0.35}})");
    for (int x = -3; x <= 3; ++x) {
        mover.SetPosition(Vec3(x, 0, 0));
        RunFrames(1, 0.1);
    }
    // The point at 0 was set 0.3 seconds before the end and remains, while the one at -1 is past
    // 0.35.
    EXPECT_TRUE(LooksLike(ColorAt(0.5f, 0), Color::White));
    EXPECT_TRUE(LooksLike(ColorAt(-0.5f, 0), Color::Black));

    mover.SetActive(false);
    mover.SetActive(true);
    EXPECT_TRUE(LooksLike(ColorAt(0.5f, 0), Color::Black)) << "a pooled object starts without its old trail";
}

} // namespace
} // namespace Dravik::Engine
