/*
 * Plays a generated tone through the audio system and judges it by the mix that comes out. The
 * fixture starts the system with a loopback output, writes the tone as a WAV file and loads a bank
 * of events over it; the tests start sounds by event name, let frames run and measure the mix with
 * Listen or Level. Many checks compare two levels as a ratio, which keeps them independent of how
 * loud the tone itself is.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr float kSilence = 0.001f;

// Hum loops with curves for volume and pan, Body stays alive while none of its layers sounds, and
// Line has no clip of its own. "tone" is the file that the fixture writes.
constexpr std::string_view kBank = R"({
    "Groups": ["SFX", "Music"], "Buses": ["Hall", "Cave"], "Table": {"greeting": "tone"},
    "Events": {
        "event:/Beep": {"Group": "SFX", "Layers": "tone", "MaxInstances": 2},
        "event:/Hum": {"Group": "SFX", "Bus": "Hall", "FadeOut": 0.5, "Parameters": {"Fade": {"SeekSpeed": 2}},
                       "Layers": {"Clips": "tone", "Loop": true, "VolumeBy": {"Fade": [[0, 1], [1, 0]]},
                                  "PanBy": {"LR": [[-1, -1], [1, 1]]}}},
        "event:/Fountain": {"Spatial": true, "MinDistance": 10, "MaxDistance": 30,
                            "Layers": {"Clips": "tone", "Loop": true}},
        "event:/Body": {"Sustain": true, "Layers": {"Clips": "tone", "When": {"State": 2.1}}},
        "event:/Song": {"Group": "Music", "Tempo": 240, "BeatsPerBar": 2, "Markers": [{"Name": "Kick", "Time": 0.3}],
                        "Layers": {"Clips": "tone", "Loop": true}},
        "event:/Line": {"Layers": {"ChosenByCode": true}}}})";

// Copies the value as it lies in memory. WAV numbers are little-endian, so the machine must be
// too, and T must have the exact width of the field.
template <class T>
void Append(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A WAV file of half a second at 400 Hz.
std::string Tone() {
    constexpr int32_t kRate = 8000;
    std::string file = "RIFF";
    // The samples take kRate bytes, as there are kRate / 2 frames of two bytes; 36 is the rest of
    // the header after this field.
    Append<int32_t>(file, 36 + kRate);
    file += "WAVEfmt ";
    // The chunk's size, PCM in one channel, frames and bytes per second, two bytes of 16 bits.
    for (const int32_t field : {16, 0x1'0001, kRate, 2 * kRate, 0x10'0002})
        Append(file, field);
    file += "data";
    Append(file, kRate);
    // A period is 20 frames, so the 4000 frames hold 200 whole ones and a loop closes without a
    // step.
    for (int frame = 0; frame < kRate / 2; ++frame)
        Append(file, static_cast<int16_t>(12'000 * std::sin(static_cast<float>(frame) * kPi / 10)));
    return file;
}

class Audio : public Testing::EngineTest {
protected:
    Audio() {
        RegisterAudio(Types());
        StartAudio(AudioOutput::Loopback);
        // A bank whose clip is absent does not load, so the file comes first.
        WriteContent("tone.wav", Tone());
        audio.LoadBank("Test", kBank);
    }

    /// The level on the left and on the right over the next tenth of a second, once changes have settled.
    Vec2 Listen() {
        // The first TakeMix throws away what was mixed up to the end of the settling. What six
        // more frames add is reduced to the root of the mean square for each side; the mix must
        // not be empty, as its size is the divisor.
        RunFrames(3);
        audio.Output().TakeMix();
        RunFrames(6);
        const std::vector<Vec2> mix = audio.Output().TakeMix();
        Vec2 energy(0);
        for (const Vec2& frame : mix)
            energy += frame * frame;
        return glm::sqrt(energy / static_cast<float>(mix.size()));
    }

    float Level() { return Length(Listen()); }

    Sound Started(std::string_view event) {
        const Sound sound = audio.Create(event);
        sound.Start();
        return sound;
    }

    AudioSystem& audio = AudioSystem::Get();
};

TEST_F(Audio, AnEventIsHeardAtTheVolumeOfItsGroupAndBus) {
    const Sound hum = Started("event:/Hum");
    const float full = Level();
    ASSERT_GT(full, 0.1f);

    audio.FindGroup("vca:/Music")->Volume = 0;
    EXPECT_NEAR(Level() / full, 1, 0.02);
    audio.FindGroup("vca:/SFX")->Volume = 0.25f;
    EXPECT_NEAR(Level() / full, 0.25, 0.02);
    audio.FindBus("bus:/Hall")->Volume = 0.5f;
    hum.SetVolume(4);
    // 0.25 of the group, 0.5 of the bus and 4 of the sound multiply to 0.5.
    EXPECT_NEAR(Level() / full, 0.5, 0.02);
}

TEST_F(Audio, PausesAndStopsFadingOrAtOnce) {
    const Sound beep = Started("event:/Beep");
    RunFrames(2);
    beep.SetPaused(true);
    EXPECT_LT(Level(), kSilence);
    // Longer than the half second of the clip, so the sound can be heard afterwards just if its
    // position stood still while paused.
    RunSeconds(1);
    beep.SetPaused(false);
    EXPECT_GT(Level(), kSilence);
    beep.Stop(StopMode::AtOnce);
    EXPECT_LT(Level(), kSilence);

    const Sound hum = Started("event:/Hum");
    const float full = Level();
    hum.Stop();
    hum.Release();
    // Listen hears the time from 0.05 to 0.15 seconds after the stop, on average a fifth into the
    // fade of 0.5. The release does not cut the fade short; the handle turns invalid once it is
    // over.
    EXPECT_NEAR(Level() / full, 0.8, 0.05);
    EXPECT_EQ(hum.State(), SoundState::FadingOut);
    RunSeconds(0.5);
    EXPECT_FALSE(hum.IsValid());
}

TEST_F(Audio, ParametersFadeAndPan) {
    const Sound hum = Started("event:/Hum");
    hum.SetParameter("LR", -1);
    const Vec2 panned = Listen();
    EXPECT_GT(panned.x, 2 * panned.y);

    hum.SetParameter("Fade", 1);
    // 15 frames are a quarter of a second, which at a seek speed of 2 moves the parameter by 0.5.
    // The true below skips the seeking.
    RunFrames(15);
    EXPECT_NEAR(hum.Parameter("Fade"), 0.5, 0.01);
    hum.SetParameter("Fade", 1, true);
    EXPECT_LT(Level(), kSilence);
}

TEST_F(Audio, ALayerSoundsEachTimeItsConditionComesToHold) {
    const Sound body = Started("event:/Body");
    body.SetParameter("State", 2);
    EXPECT_LT(Level(), kSilence);
    body.SetParameter("State", 2.1f);
    EXPECT_GT(Level(), kSilence);
    RunSeconds(0.5);
    // The clip has run out and the condition has held all along, so setting the same value starts
    // nothing.
    body.SetParameter("State", 2.1f);
    EXPECT_LT(Level(), kSilence);

    // No frame runs between these two, so the change has to be noticed as it is set.
    body.SetParameter("State", 0);
    body.SetParameter("State", 2.1f);
    EXPECT_GT(Level(), kSilence);
}

TEST_F(Audio, DirectionGoesByTheListenerAndLoudnessByItsTarget) {
    auto& listener = *Spawn(R"({"AudioListener": {}})").GetComponent<AudioListener>();
    SceneObject& fountain = Spawn(R"({"Position": [20, 0, 0]})");
    Started("event:/Fountain").AttachTo(fountain);
    const Vec2 far = Listen();
    EXPECT_GT(far.y, 2 * far.x);

    listener.AttenuationTarget = &Spawn(R"({"Position": [15, 0, 0]})");
    // From the listener the fountain is 20 away, halfway between 10 and 30, where the level is 0.5
    // squared. From the target it is 5, within the minimum distance, and plays in full.
    EXPECT_NEAR(Length(far) / Level(), 0.25, 0.02);

    listener.Owner().SetRotation(FromEuler(0, 180, 0));
    const Vec2 turned = Listen();
    EXPECT_GT(turned.x, 2 * turned.y);

    // At 35 from the target it is out of reach. The frame lets the sound follow before its object
    // goes, and it must stay there: back at the origin, 15 away, it would be heard.
    fountain.SetPosition({50, 0, 0});
    RunFrames();
    fountain.Destroy();
    EXPECT_LT(Level(), kSilence);
}

TEST_F(Audio, AnnouncesBeatsAndMarkersInEachRoundOfALoop) {
    std::vector<std::string> heard;
    SoundCallbacks callbacks;
    callbacks.OnBeat = [&](SoundBeat beat) { heard.push_back(std::to_string(beat.Bar * 10 + beat.Beat)); };
    callbacks.OnMarker = [&](const std::string& name) { heard.push_back(name); };
    Started("event:/Song").SetCallbacks(callbacks);

    RunSeconds(0.9);
    // Beats fall every 0.25 seconds and the clip starts over at 0.5, which repeats the marker but
    // lets the bars count on.
    EXPECT_THAT(heard, ElementsAre("11", "12", "Kick", "21", "22", "Kick"));
}

TEST_F(Audio, AsksTheGameForAClipThatIsChosenByCode) {
    const Sound line = Started("event:/Line");
    RunFrames();
    EXPECT_EQ(line.State(), SoundState::Stopped);

    SoundCallbacks callbacks;
    callbacks.OnNeedsClip = [&](std::shared_ptr<SoundClip>& clip) { clip = audio.FindTableClip("greeting"); };
    line.SetCallbacks(callbacks);
    line.Start();
    EXPECT_GT(Level(), kSilence);
}

TEST_F(Audio, OneShotsRunTheirCourseWithinTheirLimitWithOrWithoutADevice) {
    for (const AudioOutput output : {AudioOutput::Loopback, AudioOutput::Silent}) {
        audio.Reset(output);
        audio.LoadBank("Test", kBank);
        const Sound oldest = audio.PlayOnce("event:/Beep");
        const Sound second = audio.PlayOnce("event:/Beep");
        // The third start exceeds the limit of 2 and pushes out the oldest.
        audio.PlayOnce("event:/Beep");

        RunSeconds(0.4);
        EXPECT_FALSE(oldest.IsValid());
        EXPECT_EQ(second.State(), SoundState::Playing);
        RunSeconds(0.2);
        EXPECT_FALSE(second.IsValid());
    }
}

// A loud tone at three times its level peaks at 1.1 at full gain. The mixer gives a voice ahead or all around no more
// than 0.6 of it on either side, which leaves a decibel short of full scale and needs no turning down; one from the
// side takes all of it on that side, and is turned down to stay short.
TEST_F(Audio, TheHeadroomTurnsAVoiceDownOnlyAsFarAsItsSideNeeds) {
    audio.LoadBank("Loud", R"({"Groups": ["SFX"], "Events": {
        "event:/Ahead": {"Group": "SFX", "Volume": 3, "Layers": "tone"},
        "event:/Side": {"Group": "SFX", "Volume": 3, "Layers": {"Clips": "tone", "PanBy": {"LR": [[0, 1], [1, 1]]}}},
        "event:/Here": {"Group": "SFX", "Volume": 3, "Spatial": true, "Layers": "tone"}}})");
    // On the side, a peak of 1.1 has to come down to about 0.89, which leaves a gain of 3 * 0.89 /
    // 1.1, about 2.4.
    const std::tuple<const char*, float, float> cases[] = {
        {"event:/Ahead", 3, 3}, {"event:/Here", 3, 3}, {"event:/Side", 2.3f, 2.5f}};
    for (const auto& [event, least, most] : cases) {
        SCOPED_TRACE(event);
        std::vector<MixedStart> starts;
        audio.Output().TakeMix(starts);
        audio.PlayOnce(event);
        RunSeconds(0.6);
        const std::vector<Vec2> mix = audio.Output().TakeMix(starts);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_GE(starts[0].Gain, least - 0.01f);
        EXPECT_LE(starts[0].Gain, most);
        float peak = 0;
        for (const Vec2& frame : mix)
            peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
        EXPECT_GT(peak, 0.6f);
        EXPECT_LT(peak, 0.891f);
    }
}

TEST_F(Audio, ABankTakesItsSoundsAlongWhenItsLastUserUnloadsIt) {
    // The fixture has loaded the bank already, so this makes two users and it takes two unloads.
    audio.LoadBank("Test", kBank, true);
    const Sound hum = Started("event:/Hum");
    audio.FindBus("bus:/Hall")->IsLocked = true;
    audio.UnloadBank("Test");
    EXPECT_GT(Level(), kSilence);

    audio.UnloadBank("Test");
    EXPECT_LT(Level(), kSilence);
    EXPECT_FALSE(hum.IsValid());
    EXPECT_THROW(audio.Create("event:/Hum"), SoundNotFoundError);
    // The locked bus and the group outlast the bank; the unlocked Cave goes with it.
    EXPECT_TRUE(audio.FindBus("bus:/Hall") && audio.FindGroup("vca:/SFX"));
    EXPECT_FALSE(audio.FindBus("bus:/Cave"));
}

TEST_F(Audio, ABrokenBankNamesItsFaultAndIsNotLoaded) {
    WriteContent("noise.wav", "RIFF but no more");
    const std::pair<const char*, const char*> faults[] = {
        {R"({"Events": {"e": {"Layers": "absent"}}})", "absent"},
        {R"({"Events": {"e": {"Layers": "noise"}}})", "noise.wav"},
        {R"({"Events": {"e": {"Group": "SXF"}}})", "Group"},
        {R"({"Events": )", "Broken"},
    };
    for (const auto& [json, place] : faults) {
        EXPECT_THAT([&] { audio.LoadBank("Broken", json); }, testing::ThrowsMessage<BankLoadError>(HasSubstr(place)));
        EXPECT_FALSE(audio.IsBankLoaded("Broken"));
    }
    EXPECT_THROW(audio.LoadBank("audio/Absent"), BankLoadError);
}

} // namespace
} // namespace Dravik::Engine
