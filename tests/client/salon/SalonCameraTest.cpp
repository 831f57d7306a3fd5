/*
 * Checks the lobby's cameras from four sides: which cameras a set switches on, how character data
 * shapes the orbit, how pointer input becomes camera messages, and where an entrance places a
 * player. The camera tests spawn a small rig from JSON and find its parts again by object name.
 * The input test listens on MessageManager, and the entrance test replaces the random source with
 * fixed draws. That source is shared state, so the test puts the default back before it ends.
 */
#include "client/salon/SalonCameraManager.h"

#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/input/BaseInputManager.h"
#include "client/salon/SalonEntranceManager.h"
#include "client/salon/SalonModule.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/math/ViewRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SalonCameraTest : public Testing::HostTest {
protected:
    SalonCameraTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterCameraRigs(Types());
        RegisterSalon(Types());
    }

    /// The three cameras and their virtual cameras; the salon's is a free look unless asked otherwise.
    SalonCameraManager& Cameras(bool freeLook = true) {
        // Only the component on SalonLook differs between the two rigs, so a plain virtual camera
        // can be put where a free look is expected.
        const std::string salon = freeLook ? R"("FreeLookCamera": {})" : R"("VirtualCamera": {})";
        Engine::SceneObject& root = Spawn(R"({"Name": "Cameras", "SalonCameraManager": {"SalonCamera": "Salon",
            "CharacterShowcaseCamera": "Showcase", "UICamera": "UI", "SalonVirtualCamera": "SalonLook",
            "CharacterShowcaseVirtualCamera": "ShowcaseLook", "CharacterShowcaseCameraRoot": "Root",
            "CharacterShowcaseCameraTarget": "Target"},
            "Children": [{"Name": "Salon", "Camera": {}}, {"Name": "Showcase", "Camera": {}}, {"Name": "UI", "Camera": {}},
                         {"Name": "SalonLook", )" +
                                          salon + R"(}, {"Name": "ShowcaseLook", "VirtualCamera": {}},
                         {"Name": "Root"}, {"Name": "Target"}]})");
        RunFrames();
        return *root.GetComponent<SalonCameraManager>();
    }

    // A null lookup counts as off, so this relies on FindObject passing over objects that are
    // switched off.
    static bool Active(const char* name) { return Engine::Scenes::FindObject(name) != nullptr; }
};

TEST_F(SalonCameraTest, EachSetShowsItsCamerasAndTellsTheShowcaseWhetherItIsOn) {
    SalonCameraManager& cameras = Cameras();
    std::vector<bool> heard;
    // Added before the first change of set, so each of the four changes below is heard.
    cameras.OnCharacterShowcaseEvent.Add([&](bool on) { heard.push_back(on); });
    struct Case {
        SalonCameraSet Set;
        bool Salon, Showcase, UI;
    };
    // The order matters: Lobby comes twice in a row to show that a repeated set is still
    // announced. The showcase hears true for CharacterShowcase alone.
    const Case cases[] = {
        {SalonCameraSet::CharacterShowcase, false, true, false},
        {SalonCameraSet::FullUI, false, false, true},
        {SalonCameraSet::Lobby, true, false, true},
        {SalonCameraSet::Lobby, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.Set));
        SalonCameraManager::ChangeCameraSet(c.Set);
        EXPECT_EQ(Active("Salon"), c.Salon);
        EXPECT_EQ(Active("Showcase"), c.Showcase);
        EXPECT_EQ(Active("UI"), c.UI);
    }
    EXPECT_THAT(heard, ElementsAre(true, false, false, false)) << "the same set twice is told twice";
    EXPECT_EQ(SalonCameraManager::SalonCamera.Get(),
              Engine::Scenes::FindObject("Salon")->GetComponent<Engine::Camera>());
    // The manager has tied the virtual camera to the two points named in its fields: it follows
    // Root and looks at Target.
    auto& showcase = *Engine::Scenes::FindObject("ShowcaseLook")->GetComponent<Engine::VirtualCamera>();
    EXPECT_EQ(showcase.Follow.Get(), Engine::Scenes::FindObject("Root"));
    EXPECT_EQ(showcase.LookAt.Get(), Engine::Scenes::FindObject("Target"));
}

TEST_F(SalonCameraTest, TheOrbitFollowsTheCharactersDataOnlyOnAFreeLook) {
    Gameplay::ZQ::GameData::RegisterGameData(Types());
    // The table is read on the lines right after, so it has to be loaded within this call.
    Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
    Gameplay::ZQ::GameData::ScriptableCharacterData* brawler = nullptr;
    ASSERT_TRUE(Gameplay::ZQ::GameData::DataTable::TryGetData(1, brawler));
    SalonCameraManager& cameras = Cameras();
    cameras.SetCharacterCameraSetting(*brawler);
    cameras.SetCameraAxis(120, 0.25f);
    auto& look = *Engine::Scenes::FindObject("SalonLook")->GetComponent<Engine::FreeLookCamera>();
    // The values are compared with the loaded data rather than with fixed numbers, so retuning a
    // character does not break the test.
    EXPECT_EQ(look.Orbits[Engine::FreeLookCamera::Middle].Height, brawler->EditorData.CameraMiddleRigHeight);
    EXPECT_EQ(look.Orbits[Engine::FreeLookCamera::Top].Radius, brawler->EditorData.CameraTopRigRadius);
    EXPECT_EQ(look.SplineCurvature, brawler->EditorData.CameraSplineCurvature);
    EXPECT_EQ(look.HorizontalAxis, 120);
    EXPECT_EQ(look.VerticalAxis, 0.25f);

    // Both rigs use the same object names, and lookups go by name, so the first has to be gone
    // before the second is spawned.
    Engine::Scenes::FindObject("Cameras")->Destroy();
    RunFrames();
    SalonCameraManager& plain = Cameras(false);
    // Both calls run against the plain virtual camera, and together they must leave exactly one
    // error.
    plain.SetCameraAxis(120, 0.25f);
    plain.SetCharacterCameraSetting(*brawler);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid SalonVirtualCamera as freeLook.")));
}

TEST_F(SalonCameraTest, ATapRecentresTheCameraAndADragTurnsItInstead) {
    auto& control = Spawn(R"({"Name": "Area"})").AddComponent<UICameraControl>();
    // The three listeners write into one list, so the order between different messages is checked
    // as well.
    std::vector<std::string> heard;
    MessageManager::AddListener(BaseInputManager::RecenteringCameraMessageKey,
                                Delegate<>([&] { heard.push_back("recentre"); }));
    MessageManager::AddListener(BaseInputManager::RotateCameraMessageKey,
                                Delegate<const float&, const float&>([&](const float& x, const float&) {
                                    // The cast drops the fraction and keeps the text short: a
                                    // delta of 12 reads "turn 12". The vertical part is not
                                    // recorded.
                                    heard.push_back("turn " + std::to_string(static_cast<int>(x)));
                                }));
    MessageManager::AddListener(BaseInputManager::SetDraggingMessageKey, Delegate<const bool&>([&](const bool& on) {
                                    heard.push_back(on ? "dragging" : "not dragging");
                                }));
    Engine::PointerEvent event;
    // Down and up with no drag between them make a tap, and a tap sends no dragging message.
    control.OnPointerDown(event);
    control.OnPointerUp(event);
    EXPECT_THAT(heard, ElementsAre("recentre"));
    heard.clear();
    // The same release that ended a tap now ends a drag: it sends "not dragging" and no
    // "recentre". No separate call for the end of the drag is made.
    control.OnPointerDown(event);
    control.OnDragBegin(event);
    event.Delta = {12, 3};
    control.OnDrag(event);
    control.OnPointerUp(event);
    EXPECT_THAT(heard, ElementsAre("dragging", "turn 12", "not dragging"));
}

TEST_F(SalonCameraTest, AnEntrancePointLiesOnItsDiscAndWithoutEntrancesAtTheOrigin) {
    // Values for the random source, taken from the front. A call of Next may use no more than the
    // two queued for its case, because front() needs a vector that is not empty.
    std::vector<float> draws;
    Engine::ViewRandom::SetSource([&] {
        const float value = draws.front();
        draws.erase(draws.begin());
        return value;
    });
    const SalonEntrance disc{{2, 1, -3}, 4};
    struct Case {
        float Radial, Angle;
        Vec3 Expected;
    };
    // The distance is the radius times the square root of the first draw, and the second draw is a
    // fraction of a full turn. For {0.25, 0.25} the distance is 4 * 0.5 = 2 and the angle 90
    // degrees, so z goes from -3 to -1. Without the root the distance would be 1 and z would be
    // -2. For {1, 0} the point lies on the rim, at x = 2 + 4 = 6.
    const Case cases[] = {{0, 0.3f, {2, 1, -3}}, {1, 0, {6, 1, -3}}, {0.25f, 0.25f, {2, 1, -1}}};
    for (const Case& c : cases) {
        draws = {c.Radial, c.Angle};
        const Vec3 point = disc.Next();
        EXPECT_NEAR(point.x, c.Expected.x, 1e-4f);
        // The height is compared exactly because it is the disc's own and takes no part in the
        // calculation.
        EXPECT_EQ(point.y, c.Expected.y);
        EXPECT_NEAR(point.z, c.Expected.z, 1e-4f);
    }
    // The source holds a reference to the local draws, so it must be replaced before that vector
    // goes out of scope.
    Engine::ViewRandom::SetSource({});
    auto& none = Spawn(R"({"Name": "Gate", "SalonEntranceManager": {}})").RequireComponent<SalonEntranceManager>();
    EXPECT_EQ(none.Next(), Vec3(0));
}

} // namespace
} // namespace Dravik::ZQ
