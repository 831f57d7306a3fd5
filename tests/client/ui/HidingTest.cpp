/*
 * Drives hiding receivers through HidingMsgReceiver::SendHidingMsg and checks what a key reaches,
 * on layers first and on sounds after. A message carries a key and a state, and receivers spawned
 * from JSON answer when the key is theirs. The layer checks read the objects directly, while the
 * sound checks collect log text, so they depend on the engine's log hook and on audio having been
 * started.
 */
#include "client/ui/UIModule.h"
#include "client/ui/hiding/HidingHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::UI {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HidingTest : public Testing::HostTest {
protected:
    HidingTest() {
        Engine::RegisterUI(Types());
        Engine::RegisterAudio(Types());
        RegisterUIFramework(Types());
        Engine::StartAudio(Engine::AudioOutput::Silent);
    }
};

TEST_F(HidingTest, ReceiversHideByTheirKeyAndASoundReceiverIsSilentForItsFirstChange) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Shop", "Layer": 2, "HidingMsgReceiver": {"HidingingKey": "Shop"},
         "Children": [{"Name": "Card", "Layer": 3}]},
        {"Name": "Map", "HidingMsgReceiver": {"HidingingKey": "Map"}},
        {"Name": "Chest", "HidingMsgReceiverSoundExt": {"HidingingKey": "Chest", "OnHidingEvent": "event:/Kit/Hidden",
                                                        "OffHidingEvent": "event:/Kit/Shown"}}]})");
    RunFrames();
    HidingMsgReceiver::SendHidingMsg("Shop", true);
    const int hidden = Engine::Layers::FromName("Hiding");
    EXPECT_EQ(root.FindChild("Shop")->Layer(), hidden);
    EXPECT_EQ(root.FindChild("Shop/Card")->Layer(), hidden);
    EXPECT_NE(root.FindChild("Map")->Layer(), hidden) << "another key";
    HidingMsgReceiver::SendHidingMsg("Shop", false);
    EXPECT_EQ(root.FindChild("Shop")->Layer(), 2);
    EXPECT_EQ(root.FindChild("Shop/Card")->Layer(), 3) << "each object gets its own layer back";

    std::vector<std::string> played;
    // The listener writes to a local vector by reference, so it has to come off OnEntry before the
    // test returns.
    const auto listener = Engine::EngineLog::OnEntry.Add(
        [&](const std::string& text, const std::string&, Engine::LogType) { played.push_back(text); });
    // Traced: true is the first change and stays silent, false plays Shown, the second false
    // changes nothing, and the last true plays Hidden. Four calls give two entries.
    for (const bool hide : {true, false, false, true})
        HidingMsgReceiver::SendHidingMsg("Chest", hide);
    Engine::EngineLog::OnEntry.Remove(listener);
    // The events are in no bank, so each sound that is played shows as a warning naming it.
    EXPECT_THAT(played, ElementsAre(HasSubstr("event:/Kit/Shown"), HasSubstr("event:/Kit/Hidden")))
        << "silent the first time, then one sound for each change and none for a call that changes nothing";
}

} // namespace
} // namespace Dravik::ZQ::UI
