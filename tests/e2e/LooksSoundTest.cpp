#include "client/sound/MusicBeatCallback.h"
#include "client/sound/VolumeControls.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/e2e/AppTest.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Dravik::ZQ {
namespace {

using Engine::AudioSystem;

constexpr std::string_view kClub = R"({"Objects": [
    {"Name": "ClubMusic", "MusicBeatCallback": {"EventPath": "event:/Music/Lobby"}},
    {"Name": "MusicFader", "VCAController": {"VcaName": "Music"}},
    {"Name": "Locker", "ChannelGroupLocker": {}}]})";

class Looks : public Testing::AppTest {
protected:
    void BootInto(std::string_view scene) {
        options.FirstScene.clear();
        Boot();
        AudioSystem::Get().LoadBank("audio/Lobby");
        AudioSystem::Get().LoadBank("audio/Battle");
        WriteContent("scenes/LooksScene.json", scene);
        SceneLoader::Load("LooksScene");
        RunFrames();
    }

    /// The loudness of what was mixed over the next half second.
    float Loudness() {
        AudioSystem::Get().Output().TakeMix();
        RunSeconds(0.5);
        const std::vector<Vec2> mix = AudioSystem::Get().Output().TakeMix();
        double energy = 0;
        for (const Vec2& frame : mix)
            energy += frame.x * frame.x + frame.y * frame.y;
        return mix.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(mix.size())));
    }

    template <class T>
    static T* Find(std::string_view object) {
        SceneObject* found = Scenes::FindObject(object);
        return found ? found->GetComponent<T>() : nullptr;
    }
};

TEST_F(Looks, VolumeGroupsChangeTheMix) {
    BootInto(kClub);
    RunSeconds(0.5);
    const float full = Loudness();
    ASSERT_GT(full, 0.01f) << "the lobby tune is heard";

    Find<VCAController>("MusicFader")->SetVolume(0.25f);
    const float quarter = Loudness();
    EXPECT_NEAR(quarter / full, 0.25f, 0.08f);

    EXPECT_EQ(Find<ChannelGroupLocker>("Locker"), nullptr) << "the locker goes once it has run";
    EXPECT_TRUE(AudioSystem::Get().FindBus("bus:/ResonanceAudio")->IsLocked);

    // A bar-long effect of the other group is unaffected by the music's fader.
    AudioSystem::Get().FindGroup("vca:/Music")->Volume = 0;
    EXPECT_LT(Loudness(), 0.002f);
    AudioSystem::Get().PlayOnce("event:/Effect/Boom");
    RunFrames();
    EXPECT_GT(Loudness(), 0.01f);
}

TEST_F(Looks, BeatsAndMarkersReachTheSceneFrameByFrame) {
    BootInto(kClub);
    const auto info = Find<MusicBeatCallback>("ClubMusic")->Info;
    ASSERT_NE(info, nullptr);

    // The record as a scene component reads it each frame: beats of a four-beat bar, and the marker of bar two.
    std::vector<int> beats;
    double kickAt = 0;
    for (double seconds = 0; seconds < 4.0; seconds += kFrameSeconds) {
        RunFrames();
        if (beats.empty() || beats.back() != info->CurrentMusicBeat)
            beats.push_back(info->CurrentMusicBeat);
        if (kickAt == 0 && info->LastMarker == "Kick")
            kickAt = seconds;
    }
    ASSERT_GE(beats.size(), 8u);
    EXPECT_THAT(std::vector(beats.begin(), beats.begin() + 6), testing::ElementsAre(1, 2, 3, 4, 1, 2));
    EXPECT_EQ(info->CurrentMusicBar, 2);
    EXPECT_NEAR(kickAt, 4 * 60.0 / 112, 0.05) << "on the first beat of the second bar";
}

} // namespace
} // namespace Dravik::ZQ
