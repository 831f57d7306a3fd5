#include "battle/game/Game.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/session/LocalGameSession.h"
#include "client/sound/MusicBeatCallback.h"
#include "client/sound/VolumeControls.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Devices.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Dravik::ZQ {
namespace {

using Engine::AudioSystem;

/// The level of a stretch of the mix in decibels of full scale: the mean power of its two channels.
double LevelDbfs(std::span<const Vec2> mix) {
    double energy = 0;
    for (const Vec2& frame : mix)
        energy += frame.x * frame.x + frame.y * frame.y;
    return 10 * std::log10(std::max(1e-12, energy / (2.0 * static_cast<double>(std::max<size_t>(1, mix.size())))));
}

/// The levels of the tenth-of-a-second stretches of a mix, in dBFS.
std::vector<double> TenthLevels(std::span<const Vec2> mix) {
    constexpr size_t kTenth = Engine::Mixer::kLoopbackRate / 10;
    std::vector<double> levels;
    for (size_t at = 0; at + kTenth <= mix.size(); at += kTenth)
        levels.push_back(LevelDbfs(mix.subspan(at, kTenth)));
    return levels;
}

float PeakOf(std::span<const Vec2> mix) {
    float peak = 0;
    for (const Vec2& frame : mix)
        peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
    return peak;
}

/// What the loopback device mixed over a stretch of play, and the clips that came in on it.
struct Heard {
    std::vector<Vec2> Mix;
    std::vector<Engine::MixedStart> Starts;

    /// The middle of the tenth-of-a-second levels: what is heard between the sounds.
    double MedianDbfs() const {
        std::vector<double> tenths = TenthLevels(Mix);
        std::ranges::nth_element(tenths, tenths.begin() + std::ssize(tenths) / 2);
        return tenths.empty() ? -120 : tenths[tenths.size() / 2];
    }

    /// By how much each start of the clips named lifts the loudest tenth of a second of its first three over `floor`,
    /// for those played at a gain of at least `least`: the near ones, not those across the arena.
    std::map<std::string, std::vector<double>> LiftsOver(double floor, const std::vector<std::string>& clips,
                                                         float least) const {
        std::map<std::string, std::vector<double>> lifts;
        constexpr size_t kTenth = Engine::Mixer::kLoopbackRate / 10;
        for (const Engine::MixedStart& start : Starts) {
            if (std::ranges::find(clips, start.Clip) == clips.end() || start.Gain < least ||
                start.Frame + 3 * kTenth > Mix.size())
                continue;
            double level = -120;
            for (size_t at = start.Frame; at + kTenth <= start.Frame + 3 * kTenth; at += kTenth / 4)
                level = std::max(level, LevelDbfs(std::span(Mix).subspan(at, kTenth)));
            lifts[start.Clip].push_back(level - floor);
        }
        return lifts;
    }
};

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

    /// Runs frame after frame for `seconds` of game time, calling `each` with the seconds gone before every frame, and
    /// keeps what the loopback device mixed meanwhile.
    Heard Hear(double seconds, const std::function<void(double)>& each) {
        Heard heard;
        std::vector<Engine::MixedStart> starts;
        AudioSystem::Get().Output().TakeMix(starts);
        const auto take = [&] {
            const size_t offset = heard.Mix.size();
            const std::vector<Vec2> mix = AudioSystem::Get().Output().TakeMix(starts);
            heard.Mix.insert(heard.Mix.end(), mix.begin(), mix.end());
            for (Engine::MixedStart& start : starts) {
                start.Frame += offset;
                heard.Starts.push_back(std::move(start));
            }
        };
        int frames = 0;
        for (double gone = 0; gone < seconds; gone += kFrameSeconds) {
            each(gone);
            RunFrames();
            // Well within the ten seconds that the device keeps.
            if (++frames % 240 == 0)
                take();
        }
        take();
        return heard;
    }

    /// Starts the training and plays it until a bot lands a hit; `hits` goes on counting the fight's hits after that.
    IGameSession* StartTrainingUntilAHit(int& hits) {
        options.IsTraining = true;
        Boot();
        const auto session = [] {
            const BattleManager* battle = Scenes::FindComponent<BattleManager>();
            return battle ? battle->ActiveGameSession() : nullptr;
        };
        if (!RunUntil([&] { return session() != nullptr; }, 60)) {
            ADD_FAILURE() << "the training did not start";
            return nullptr;
        }
        IGameSession* const started = session();
        started->OnUpdateGame.Add([started, &hits] { hits += started->GameState().HitEventBuffer.Count(); });
        if (!RunUntil([&] { return hits > 0; }, 90)) {
            ADD_FAILURE() << "no bot landed a hit";
            return nullptr;
        }
        return started;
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
    // The mixer eases a change of gain over a few milliseconds, so the half second is not quite silent.
    EXPECT_LT(Loudness(), full * 0.02f);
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

TEST_F(Looks, TheMusicIsLongStereoAndFullAtTheDefaultSettings) {
    BootInto(R"({"Objects": []})");
    // The battle's sits lower, under the fight.
    const std::tuple<const char*, const char*, double> tunes[] = {
        {"event:/Music/Lobby", "audio/music/lobby.ogg", -24}, {"event:/Music/Battle", "audio/music/battle.ogg", -30}};
    for (const auto& [event, clip, least] : tunes) {
        SCOPED_TRACE(event);
        const Engine::SoundClip tune(Engine::Resources::ReadFile(clip));
        EXPECT_GE(tune.SampleRate(), 22050);
        EXPECT_EQ(tune.Channels(), 2);
        EXPECT_GT(tune.Duration(), 60) << "a minute before it comes round again";

        // Through the real mixer, with the groups at their stored defaults: loud enough to carry under a fight,
        // with room left for the effects above it.
        Engine::Sound music = AudioSystem::Get().Create(event);
        music.Start();
        RunSeconds(1);
        AudioSystem::Get().Output().TakeMix();
        RunSeconds(3);
        const double level = LevelDbfs(AudioSystem::Get().Output().TakeMix());
        EXPECT_GT(level, least);
        EXPECT_LT(level, -12);
        music.Stop(Engine::StopMode::AtOnce);
        music.Release();
        RunSeconds(0.5);
    }
}

/// Plays an event once, its "State" at `state`, from the listener's side, where one channel takes nearly all of it.
void PlayFromTheSide(const char* event, float state) {
    Engine::Sound sound = AudioSystem::Get().Create(event);
    sound.SetParameter("State", state);
    sound.SetPosition({2, 0, 0});
    sound.Start();
    sound.Release();
}

// A fighter's own swing, skill and dodge, and a hit beside them, stand out of the battle's music by what a player hears
// as clearly louder, and a sound at its peak over the music at its peak still stays a decibel below full scale. They
// come from the side, where one channel takes nearly all of a sound.
TEST_F(Looks, TheFightsSoundsAreHeardOverTheBattleMusicWithRoomToSpare) {
    BootInto(R"({"Objects": []})");
    Engine::Sound music = AudioSystem::Get().Create("event:/Music/Battle");
    music.Start();
    RunSeconds(1);
    AudioSystem::Get().Output().TakeMix();
    RunSeconds(8);
    const std::vector<Vec2> tune = AudioSystem::Get().Output().TakeMix();
    music.Stop(Engine::StopMode::AtOnce);
    music.Release();
    std::vector<double> tenths = TenthLevels(tune);
    std::ranges::nth_element(tenths, tenths.begin() + std::ssize(tenths) / 2);
    const double musicLevel = tenths[tenths.size() / 2];
    const float musicPeak = PeakOf(tune);
    RecordProperty("music_dbfs", std::to_string(musicLevel));
    RunSeconds(0.5);

    const std::tuple<const char*, const char*, float> cases[] = {
        {"a swing", "event:/Character/Body", 2.0f},
        {"a skill", "event:/Character/Body", 2.1f},
        {"a dodge", "event:/Character/Body", 2.8f},
        {"a hit", "event:/Effect/Hit", 0.0f},
    };
    for (const auto& [what, event, state] : cases) {
        SCOPED_TRACE(what);
        AudioSystem::Get().Output().TakeMix();
        PlayFromTheSide(event, state);
        RunSeconds(0.6);
        const std::vector<Vec2> mix = AudioSystem::Get().Output().TakeMix();
        const std::vector<double> levels = TenthLevels(mix);
        ASSERT_FALSE(levels.empty());
        const double loudest = *std::ranges::max_element(levels);
        RecordProperty(std::string(what).substr(2) + "_over_music_db", std::to_string(loudest - musicLevel));
        EXPECT_GT(loudest - musicLevel, 6) << "heard over the music at " << musicLevel << " dBFS";
        EXPECT_LT(PeakOf(mix) + musicPeak, 0.9f) << "the sound's peak " << PeakOf(mix) << ", the music's " << musicPeak;
    }
}

// Two of the fight's sounds at once, as a blow that lands (its swing and its hit), a swing cancelled into a skill, or a
// hit that the victim's body answers with its own, over the battle's music leave a decibel of headroom: the mix stays
// under 0.89 of full scale. Each pair falls sixteen times over eight seconds of the tune, on its loud beats and
// between.
TEST_F(Looks, TwoOfTheFightsSoundsAtOnceOverTheMusicLeaveADecibelOfHeadroom) {
    BootInto(R"({"Objects": []})");
    using Played = std::pair<const char*, float>;
    const Played swing{"event:/Character/Body", 2.0f}, skill{"event:/Character/Body", 2.1f};
    const Played hit{"event:/Effect/Hit", 0.0f}, hurt{"event:/Character/Body", 3.0f};
    const std::tuple<const char*, Played, Played> cases[] = {{"a blow that lands", swing, hit},
                                                             {"a swing cancelled into a skill", swing, skill},
                                                             {"a hit and a hurt body", hit, hurt}};
    constexpr float kHeadroom = 0.891f;
    for (const auto& [what, first, second] : cases) {
        SCOPED_TRACE(what);
        Engine::Sound music = AudioSystem::Get().Create("event:/Music/Battle");
        music.Start();
        RunSeconds(1);
        AudioSystem::Get().Output().TakeMix();
        for (int time = 0; time < 16; ++time) {
            for (const auto& [event, state] : {first, second})
                PlayFromTheSide(event, state);
            RunSeconds(0.5);
        }
        const float peak = PeakOf(AudioSystem::Get().Output().TakeMix());
        music.Stop(Engine::StopMode::AtOnce);
        music.Release();
        RunSeconds(0.5);
        RecordProperty(std::string(what), std::to_string(peak));
        ASSERT_GT(peak, 0.5f) << "the pairs rose over the music, which peaks near 0.35 alone";
        EXPECT_LT(peak, kHeadroom);
    }
}

std::string Describe(const std::vector<double>& lifts) {
    std::vector<double> sorted = lifts;
    std::ranges::sort(sorted);
    return std::to_string(sorted.size()) + " from " + std::to_string(sorted.front()) + " to " +
           std::to_string(sorted.back()) + " dB, middle " + std::to_string(sorted[sorted.size() / 2]);
}

/// Presses the keys in turn, one every `spacing` seconds, each held across a logic frame: for `Hear`.
std::function<void(double)> PressInTurn(std::vector<Key> keys, double spacing) {
    return [keys = std::move(keys), spacing, pressed = -1, held = false](double gone) mutable {
        const int step = static_cast<int>(gone / spacing);
        const Key key = keys[static_cast<size_t>(step) % keys.size()];
        if (step != pressed) {
            pressed = step;
            held = true;
            Devices::Get().Post(KeyEvent{key});
        } else if (held && gone - step * spacing > 0.1) {
            held = false;
            Devices::Get().Post(KeyEvent{key, false});
        }
    };
}

/// The share of `lifts` of at least `least` dB.
double ShareOfAtLeast(const std::vector<double>& lifts, double least) {
    return static_cast<double>(std::ranges::count_if(lifts, [&](double lift) { return lift >= least; })) /
           static_cast<double>(lifts.size());
}

// In the game's own mix of a training fight, measured against the middle level of the battle music heard alone: the
// swings, skills, dodges and hits of the hero and of a bot beside it each lift the loudest tenth of a second of their
// start by 6 dB, and so do those of the melee around the hero, but for the few moments when so many meet that the
// headroom takes its share; nothing comes within a decibel of full scale.
TEST_F(Looks, EachActionOfATrainingFightLiftsTheMixOverTheMusic) {
    int hits = 0;
    IGameSession* const session = StartTrainingUntilAHit(hits);
    ASSERT_NE(session, nullptr);

    // The music as it is heard in the fight, with the fight's sounds and voices silenced a while.
    for (const char* group : {"vca:/SFX", "vca:/VO"})
        AudioSystem::Get().FindGroup(group)->Volume = 0;
    RunSeconds(0.5);
    const double music = Hear(8, [](double) {}).MedianDbfs();
    for (const char* group : {"vca:/SFX", "vca:/VO"})
        AudioSystem::Get().FindGroup(group)->Volume = 1;
    RecordProperty("music_median_dbfs", std::to_string(music));
    float peak = 0;
    std::set<std::string> heardKinds;

    // The melee, the hero swinging in it: what comes from within some fifteen metres of the hero, where the distance
    // takes less than half.
    {
        const int hitsBefore = hits;
        const Heard melee = Hear(30, PressInTurn({Key::U, Key::Space, Key::U, Key::O}, 0.6));
        ASSERT_GT(hits, hitsBefore) << "a fight took place";
        peak = std::max(peak, PeakOf(melee.Mix));
        for (const auto& [kind, found] : melee.LiftsOver(music, {"swing", "skill", "dodge", "hit"}, 0.45f)) {
            SCOPED_TRACE(kind);
            heardKinds.insert(kind);
            RecordProperty("melee_" + kind + "_lifts_db", Describe(found));
            EXPECT_GE(ShareOfAtLeast(found, 6), 0.9) << Describe(found) << " over " << music << " dBFS";
            EXPECT_GE(std::ranges::min(found), 3) << Describe(found);
        }
    }

    // The hero's own against one bot that stands before it, the others kept away.
    GameCore::GameState& state = dynamic_cast<LocalGameSession&>(*session).GameInstance()->GameState();
    const auto standBy = [&] {
        const FixVec3 hero = state.PlayerTransforms[0].Position;
        const float yaw = static_cast<float>(state.PlayerTransforms[0].Rotation);
        state.PlayerTransforms[1].Position =
            hero + FixVec3{Fix16(1.2f * std::sin(yaw)), Fix16::Zero, Fix16(1.2f * std::cos(yaw))};
        for (int32_t bot = 2; bot < state.PlayerTransforms.Length(); ++bot)
            state.PlayerTransforms[bot].Position = hero + FixVec3{Fix16(-40), Fix16::Zero, Fix16(-40)};
    };
    standBy();
    RunSeconds(1);
    auto press = PressInTurn({Key::U, Key::Space, Key::O}, 1.2);
    const Heard alone = Hear(30, [&](double gone) {
        if (static_cast<int>(gone * 60) % 60 == 0)
            standBy();
        press(gone);
    });
    peak = std::max(peak, PeakOf(alone.Mix));
    const auto lifts = alone.LiftsOver(music, {"swing", "skill", "dodge", "hit"}, 0.45f);
    for (const auto& [kind, found] : lifts) {
        SCOPED_TRACE(kind);
        heardKinds.insert(kind);
        RecordProperty("near_" + kind + "_lifts_db", Describe(found));
        EXPECT_GE(std::ranges::min(found), 6) << Describe(found) << " over " << music << " dBFS";
    }
    EXPECT_THAT(heardKinds, testing::ElementsAre("dodge", "hit", "skill", "swing")) << "each heard near the hero";
    RecordProperty("peak", std::to_string(peak));
    EXPECT_LT(peak, 0.891f) << "a decibel of headroom";
}

// Every click of the lobby's buttons, a window's and a page's, stands over the lobby's music: a click lasts a few
// hundredths of a second, and lifts the tenth it comes in on by 3 dB over the music's middle level; and leaves
// headroom.
TEST_F(Looks, TheLobbysClicksStandOverItsMusic) {
    Testing::TempDir data;
    Testing::StandinProcess standin(data.Path());
    ASSERT_NO_FATAL_FAILURE(SignUpToTheLobby(standin.GatewayPort(), "hana"));
    ASSERT_TRUE(RunUntil([] { return Scenes::FindObject("ClubMusic") != nullptr; }, 30)) << "no lobby music";
    RunSeconds(2);

    const char* const buttons[] = {"Lobby/Header/Friends", "Lobby/Header/Friends", "Lobby/Practice/Characters"};
    size_t clicked = 0;
    const Heard heard = Hear(12, [&](double gone) {
        if (clicked < std::size(buttons) && gone > 1.5 + 3.0 * static_cast<double>(clicked))
            ui.Click(buttons[clicked++]);
    });
    const double music = heard.MedianDbfs();
    RecordProperty("music_median_dbfs", std::to_string(music));
    const auto lifts = heard.LiftsOver(music, {"click"}, 0);
    ASSERT_TRUE(lifts.contains("click"));
    RecordProperty("click_lifts_db", Describe(lifts.at("click")));
    EXPECT_EQ(lifts.at("click").size(), std::size(buttons));
    EXPECT_GE(std::ranges::min(lifts.at("click")), 3) << Describe(lifts.at("click")) << " over " << music;
    EXPECT_LT(PeakOf(heard.Mix), 0.891f);
    QuitAndLogOut();
}

TEST_F(Looks, TheBattleMusicIsHeardBetweenTheHitsOfATrainingFight) {
    int hits = 0;
    IGameSession* const session = StartTrainingUntilAHit(hits);
    ASSERT_NE(session, nullptr);

    // Tenth-of-a-second stretches over eight seconds of the fight; the middle one is what is heard between hits.
    AudioSystem::Get().Output().TakeMix();
    RunSeconds(8);
    const std::vector<Vec2> mix = AudioSystem::Get().Output().TakeMix();
    ASSERT_GT(mix.size(), 7u * Engine::Mixer::kLoopbackRate);
    std::vector<double> levels = TenthLevels(mix);
    std::ranges::nth_element(levels, levels.begin() + std::ssize(levels) / 2);
    const double between = levels[levels.size() / 2];
    RecordProperty("median_dbfs", std::to_string(between));
    EXPECT_GT(between, -30) << "the music carries under the fight";
    EXPECT_LT(between, -10);
}

} // namespace
} // namespace Dravik::ZQ
