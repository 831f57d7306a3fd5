/*
 * Plays sound components against a silent audio system and reads back what reached it: event
 * parameters, playing states, group volumes and bus locks. The fixture registers audio and sound
 * types and loads the Battle bank, since events, groups and buses are looked up by path. Tests
 * spawn a component from JSON, run frames to let it start or report a missing path, and then ask
 * its sound instance or the audio system. Expected errors are collected with TakeErrors, which
 * also empties the list for the next step.
 */
#include "client/sound/MusicBeatCallback.h"
#include "client/sound/RingSound.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/sound/SoundModule.h"
#include "client/sound/StateBehaviours.h"
#include "client/sound/VolumeControls.h"
#include "engine/anim/Animation.h"
#include "engine/anim/state/StateGraph.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Preferences.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SoundComponents : public Testing::HostTest {
protected:
    SoundComponents() {
        RegisterAudio(Types());
        RegisterSound(Types());
        StartAudio(AudioOutput::Silent);
        // Only this bank is loaded; the music test relies on the Lobby bank still being absent.
        AudioSystem::Get().LoadBank("audio/Battle");
    }

    // The JSON must contain a T, as the result of GetComponent is dereferenced unchecked. The
    // component belongs to the scene, so the reference ends with it.
    template <class T>
    T& Make(std::string_view json) {
        return *Spawn(json).GetComponent<T>();
    }
};

TEST_F(SoundComponents, BodySoundsSetTheirStateAndStartOnlyWhenTheyPlay) {
    struct Case {
        const char* Name;
        // Holds a pointer to a member function; std::function calls it on the body passed as its
        // argument.
        std::function<void(SoundInstance&)> Call;
        float State;
        bool Plays;
    };
    // Hit and kill mark only set State and leave the sound unstarted; the other four also play it.
    const Case cases[] = {
        {"attack", &SoundInstance::AttackSound, 2, true}, {"skill", &SoundInstance::Skill1Sound, 2.1f, true},
        {"roll", &SoundInstance::RollSound, 2.5f, true},  {"dodge", &SoundInstance::DodgeSound, 2.8f, true},
        {"hit", &SoundInstance::HitSound, 3, false},      {"kill mark", &SoundInstance::KillMarkSound, 4, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // A fresh body for each case, so a sound started by an earlier one cannot pass for this
        // one's.
        auto& body = Make<SoundInstance>(R"({"SoundInstance": {"EventPath": "event:/Character/Body"}})");
        each.Call(body);
        RunFrames();
        EXPECT_EQ(body.Instance().Parameter("State"), each.State);
        EXPECT_EQ(body.Instance().State() == SoundState::Playing, each.Plays);
    }
}

TEST_F(SoundComponents, AnEventThatIsNotThereIsLoggedOnceAndTheComponentGoes) {
    // Named, because the message carries the object's name in front of the event path.
    SceneObject& object = Spawn(R"({"Name": "Hero", "SoundInstance": {"EventPath": "event:/Nowhere"}})");
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Hero, EventName: event:/Nowhere"))));
    // Only the component is removed; the object itself is still there to be asked.
    EXPECT_EQ(object.GetComponent<SoundInstance>(), nullptr);

    Spawn(R"({"RingSound": {"EventPath": "event:/Nowhere"}})");
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[Audio] Event not found: event:/Nowhere")));
}

TEST_F(SoundComponents, MusicThatWaitsForItsBankStartsOnceTheBankIsIn) {
    auto& music =
        Make<MusicBeatCallback>(R"({"MusicBeatCallback": {"EventPath": "event:/Music/Lobby", "Bank": "Lobby"}})");
    RunFrames(3);
    // A bank that is not in yet is a reason to wait, not an error, unlike the missing event above.
    EXPECT_FALSE(music.MusicInstance().IsValid());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    AudioSystem::Get().LoadBank("audio/Lobby");
    RunFrames();
    ASSERT_TRUE(music.MusicInstance().IsValid());
    EXPECT_EQ(music.MusicInstance().State(), SoundState::Playing);
}

TEST_F(SoundComponents, TheRingKeepsItsSizeInRangeAndFallsSilentWithItsObject) {
    auto& ring = Make<RingSound>(R"({"RingSound": {"EventPath": "event:/World/Ring"}})");
    // Sizes are held to 1 through 800. The value within the range comes last, so 250.5 is what the
    // sound receives below.
    for (const auto& [given, kept] : {std::pair{0.0f, 1.0f}, {1000.0f, 800.0f}, {250.5f, 250.5f}}) {
        ring.SetRingSize(given);
        EXPECT_EQ(ring.RingSize(), kept);
    }
    RunFrames();
    // A copy of the handle, since the component that holds the original is destroyed before the
    // last check.
    const Sound hum = ring.Instance();
    EXPECT_EQ(hum.Parameter("Ring"), 250.5f);
    EXPECT_EQ(hum.State(), SoundState::Playing);

    ring.Owner().Destroy();
    RunFrames(2);
    // Either outcome will do: the handle is no longer valid, or its sound has stopped.
    EXPECT_FALSE(hum.IsValid() && hum.State() != SoundState::Stopped);
}

TEST_F(SoundComponents, OcclusionIsSentOnlyWhileEnabled) {
    for (const bool enabled : {false, true}) {
        auto& occlusion = Make<AudioOcclusion>(fmt::format(
            R"({{"AudioOcclusion": {{"EventPath": "event:/World/Ring", "OcclusionEnabled": {},
                 "OcclusionParameterName": "Ring", "CurrentOcclusion": 40}}}})",
            enabled));
        RunFrames();
        // While disabled the 40 is not sent, and Ring reads 800.
        EXPECT_EQ(occlusion.Instance().Parameter("Ring"), enabled ? 40 : 800);
    }
}

TEST_F(SoundComponents, StoredVolumesAreAppliedOnEntryAndAMissingGroupIsNamed) {
    RegisterAnimation(Types());
    Preferences::Get().SetFloat("SFXVolume", 0.25f);
    const auto sfx = AudioSystem::Get().FindGroup("vca:/SFX");
    const auto music = AudioSystem::Get().FindGroup("vca:/Music");
    // Both volumes start away from the expected results, so only the initializer can have brought
    // them there.
    sfx->Volume = 0.9f;
    music->Volume = 0.5f;

    // Crowd has no group and stands between the two that do: its error must not keep Music from
    // being set.
    WriteContent("menu.json", R"({"States": {"Name": "Menu",
        "Behaviours": {"Type": "StateBehaviourControl", "Behaviours": [
            {"Type": "VolumeInitializer", "VcaNames": ["SFX", "Crowd", "Music"]}]}}})");
    Spawn(R"({"AnimStateMachine": "menu"})");
    RunFrames(2);
    EXPECT_EQ(sfx->Volume, 0.25f);
    EXPECT_EQ(music->Volume, 1) << "no stored key";
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("vca not found: vca:/Crowd")));
}

TEST_F(SoundComponents, AFaderPassesItsValueOnAndALockerGoesEitherWay) {
    auto& fader = Make<VCAController>(R"({"VCAController": {"VcaName": "SFX"}})");
    // A value above 1 reaches the group unchanged; the fader does not clamp it.
    fader.SetVolume(1.5f);
    EXPECT_EQ(AudioSystem::Get().FindGroup("vca:/SFX")->Volume, 1.5f);

    for (const char* bus : {"bus:/ResonanceAudio", "bus:/Nowhere"}) {
        SceneObject& object = Spawn(fmt::format(R"({{"ChannelGroupLocker": {{"BusName": "{}"}}}})", bus));
        RunFrames();
        // The locker is gone in both cases, whether it locked its bus or found none; the lock and
        // the error below tell them apart.
        EXPECT_EQ(object.GetComponent<ChannelGroupLocker>(), nullptr) << bus;
    }
    EXPECT_TRUE(AudioSystem::Get().FindBus("bus:/ResonanceAudio")->IsLocked);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Bus not found: bus:/Nowhere")));
}

TEST_F(SoundComponents, AStateSoundPlaysPerMachineAndStopsOnExitUnlessOneShot) {
    RegisterAnimation(Types());
    WriteContent("dance.json", R"({"Parameters": {"Name": "Done", "Type": "Trigger"}, "States": [
        {"Name": "Dance", "Transitions": {"To": "Rest", "When": "Done"},
         "Behaviours": {"Type": "StateBehaviourControl", "Behaviours": [
             {"Type": "StateSound", "EventName": "event:/World/Arc"},
             {"Type": "StateSound", "EventName": "event:/World/Ring", "OneShot": true}]}},
        {"Name": "Rest"}]})");
    auto& first = Spawn(R"({"AnimStateMachine": "dance"})").RequireComponent<AnimStateMachine>();
    auto& second = Spawn(R"({"AnimStateMachine": "dance"})").RequireComponent<AnimStateMachine>();
    RunFrames(2);
    // The behaviours belong to the graph, not to one machine: the same StateSound objects are
    // asked about both machines below, so each must keep its instances apart by machine.
    const auto* control = dynamic_cast<const StateBehaviourControl*>(
        first.Graph()->Layers.front().States.front().Behaviours.front().get());
    ASSERT_NE(control, nullptr);
    // A cast to a reference throws if the behaviour has another type, so no null check is needed
    // here.
    const auto& arc = dynamic_cast<const StateSound&>(*control->Behaviours()[0]);
    const auto& ring = dynamic_cast<const StateSound&>(*control->Behaviours()[1]);
    ASSERT_NE(arc.InstanceFor(first), nullptr);
    EXPECT_FALSE(*arc.InstanceFor(first) == *arc.InstanceFor(second)) << "an instance for each machine";

    // Only the first machine leaves Dance. The second stays and shows that stopping one machine's
    // sound does not touch the other's.
    first.SetTrigger("Done");
    RunFrames(30);
    // The instance can still be looked up after the exit; it has merely stopped playing.
    EXPECT_NE(arc.InstanceFor(first)->State(), SoundState::Playing);
    EXPECT_EQ(ring.InstanceFor(first)->State(), SoundState::Playing) << "a one-shot plays on";
    EXPECT_EQ(arc.InstanceFor(second)->State(), SoundState::Playing);
}

} // namespace
} // namespace Dravik::ZQ
