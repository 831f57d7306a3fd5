/*
 * Drives a camera rig input provider with posted key events and reads the result through
 * GetAxisValue. The fixture parses a small action set, enables it and hands two of its actions to
 * the provider. Press carries key events through the device layer and the input system, after
 * which the axis values reflect them.
 */
#include "client/tools/mapeditor/ZQCameraRigInputProvider.h"
#include "engine/assets/DataNode.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Devices.h"
#include "foundation/common/Errors.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace Dravik::ZQ::MapEditor {
namespace {

using Engine::Key;
using Engine::KeyEvent;

// Turn binds only up and right, Pan only left and Zoom only positive, so each key used in the
// tests moves one axis in one direction.
constexpr std::string_view kActions = R"({"Maps": [{"Name": "Camera",
    "Actions": [{"Name": "Turn", "Id": "turn-1", "Type": "Value", "Expects": "Vector2"},
                {"Name": "Pan", "Id": "pan-2", "Type": "Value", "Expects": "Vector2"},
                {"Name": "Zoom", "Id": "zoom-3", "Type": "Value", "Expects": "Axis"}],
    "Bindings": [
        {"Action": "Turn", "Composite": "2DVector", "Parts": [{"Name": "up", "Path": "<Keyboard>/w"},
                                                             {"Name": "right", "Path": "<Keyboard>/d"}]},
        {"Action": "Pan", "Composite": "2DVector", "Parts": [{"Name": "left", "Path": "<Keyboard>/a"}]},
        {"Action": "Zoom", "Composite": "1DAxis", "Parts": [{"Name": "positive", "Path": "<Keyboard>/e"}]}]}]})";

class CameraRigInputTest : public Testing::HostTest {
protected:
    CameraRigInputTest() {
        set.emplace(Engine::DataNode::Parse(kActions, "camera.json"));
        set->Enable();
        provider = &SceneObject::Create("Rig").AddComponent<ZQCameraRigInputProvider>();
        provider->XYAxis = set->FindAction("Turn");
        provider->ZAxis = set->FindAction("Zoom");
    }
    // The set is dropped by hand because members are destroyed only after this body, so it would
    // otherwise outlive the reset of the input system.
    ~CameraRigInputTest() override {
        set.reset();
        Engine::InputSystem::Get().Reset();
    }

    // The events are posted before the frame begins, so the update that follows can see them. Keys
    // from an earlier call stay down, since nothing releases them.
    void Press(std::initializer_list<Key> keys, bool down = true) {
        for (const Key key : keys)
            Engine::Devices::Get().Post(KeyEvent{key, down});
        Engine::Devices::Get().BeginFrame();
        Engine::InputSystem::Get().Update(0.02f);
    }

    std::optional<Engine::InputActionSet> set;
    ZQCameraRigInputProvider* provider = nullptr;
};

TEST_F(CameraRigInputTest, AxesZeroAndOneReadThePairAndAxisTwoTheSingleValue) {
    Press({Key::D, Key::E});
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 1);
    EXPECT_FLOAT_EQ(provider->GetAxisValue(1), 0);
    EXPECT_FLOAT_EQ(provider->GetAxisValue(2), 1) << "the zoom action itself";
    EXPECT_FLOAT_EQ(provider->GetAxisValue(3), 0);
    EXPECT_FLOAT_EQ(provider->GetAxisValue(-1), 0);

    // D is still held, but Pan has no part for it, so A alone decides the pair.
    provider->XYAxis = set->FindAction("Pan");
    Press({Key::A});
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), -1) << "another action clears the slot on its next query";
    EXPECT_FLOAT_EQ(provider->GetAxisValue(1), 0);

    provider->XYAxis = {};
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 0) << "no action";
}

TEST_F(CameraRigInputTest, AnInputUserThatIsNotPairedIsAnErrorOfTheSetUp) {
    // No input user is paired here, so index 0 names nobody and the query throws. With -1 the
    // query needs no user, and it yields 0 because no key is held.
    provider->PlayerIndex = 0;
    EXPECT_THROW(provider->GetAxisValue(0), OutOfRangeError);
    provider->PlayerIndex = -1;
    EXPECT_FLOAT_EQ(provider->GetAxisValue(0), 0);
}

} // namespace
} // namespace Dravik::ZQ::MapEditor
