/*
 * Feeds marker names to a decoration that follows the lobby music and reads back the play time of
 * its sequence. The test writes LastMarker on the music's Info itself, runs frames and looks at
 * the SequencePlayer, so it does not depend on when the track reaches a marker. Music and
 * decoration are separate objects spawned in one scene.
 */
#include "client/salon/SyncOnMark.h"

#include "client/salon/SalonModule.h"
#include "client/sound/MusicBeatCallback.h"
#include "client/sound/SoundModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

class SyncOnMarkTest : public Testing::HostTest {
protected:
    SyncOnMarkTest() {
        Engine::RegisterAnimation(Types());
        Engine::RegisterAudio(Types());
        RegisterSound(Types());
        RegisterSalon(Types());
        // Audio is started before the bank is loaded, and the silent output lets the test run
        // without a sound device.
        Engine::StartAudio(Engine::AudioOutput::Silent);
        Engine::AudioSystem::Get().LoadBank("audio/Lobby");
    }
};

TEST_F(SyncOnMarkTest, EachMarkerJumpsTheDecorationOnceInItsTurn) {
    auto& music = Spawn(R"({"Name": "ClubMusic", "MusicBeatCallback": {"EventPath": "event:/Music/Lobby"}})")
                      .RequireComponent<MusicBeatCallback>();
    auto& decoration = Spawn(R"({"Name": "Decoration", "SequencePlayer": {}, "SyncOnMark": {}})");
    auto& director = decoration.RequireComponent<Engine::SequencePlayer>();
    // Info is filled in while frames run, so the assertion below has to come after them.
    RunFrames();
    ASSERT_NE(music.Info, nullptr);
    struct Case {
        const char* Marker;
        float Time;
        const char* Why;
    };
    // The rows share one decoration and build on each other: Build2 is ignored straight after
    // Kickin, and the time stays at 14.531 until Build1 takes it to 30.
    const Case cases[] = {
        {"Intro", 0, "the first part"},       {"Intro", 5, "a marker heard again changes nothing"},
        {"Kickin", 14.531f, "the next part"}, {"Build2", 14.531f, "a marker out of its turn changes nothing"},
        {"Build1", 30, "the next part"},      {"Other", 30, "an unknown marker changes nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        // The second Intro row moves the playhead to 5 by hand. Left at 0, a wrong second jump to
        // 0 could not be seen.
        if (std::string_view(c.Marker) == "Intro" && c.Time != 0)
            director.SetPlayTime(5);
        music.Info->LastMarker = c.Marker;
        RunFrames();
        EXPECT_NEAR(director.PlayTime(), c.Time, 1e-3f);
    }
}

} // namespace
} // namespace Dravik::ZQ
