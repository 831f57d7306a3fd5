/*
 * Drives the showcase through the static calls of CharacterShowManager and checks the model, the
 * camera aims and the completion callbacks that follow. The fixture builds a small scene around
 * one manager, hands it a recording camera and runs frames. A test then asks for an outfit, waits
 * in Made until the model with that name is on show, and reads the controller it gets back. Models
 * and accessories arrive over several frames, so a test waits for them before it looks at them.
 */
#include "client/salon/CharacterShowManager.h"

#include "client/meta/outfit/CharacterDye.h"
#include "client/salon/CharacterShowController.h"
#include "client/salon/SalonCameras.h"
#include "client/view/AccessoryController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/events/Event.h"
#include "tests/client/salon/SalonContentTest.h"
#include "tests/support/engine/Near.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using AccessoryType = AccessoryController::AccessoryType;

// Shipped attribute ids: Bao's street outfit and two accessories; dyes by game-data id.
constexpr int32_t kBaoStreet = 11, kPipBunny = 22, kCrown = 502, kWings = 503;
constexpr int32_t kCherry = 1, kSky = 2;

/// Stands in for the lobby's camera manager: remembers where it was told to aim.
class RecordingCamera final : public IShowcaseCamera {
public:
    // A test raises this event itself, as camera.Showcase(on), to play the part of a change of
    // camera set.
    Event<bool> Showcase;
    // Root and target of each call in the order they came, so back() is the latest aim.
    std::vector<std::pair<Vec3, Vec3>> Aims;

    void AddOnCharacterShowcaseEvent(Delegate<bool> handler) override { Showcase.Add(handler); }
    void RemoveOnCharacterShowcaseEvent(const Delegate<bool>& handler) override { Showcase.Remove(handler); }
    void SetCharacterShowcasePosition(const Vec3& root, const Vec3& target) override {
        Aims.emplace_back(root, target);
    }
};

class CharacterShowcaseTest : public SalonContentTest {
protected:
    CharacterShowcaseTest() {
        // The same scene goes to Initialize below, and the last test expects the showcase to make
        // it active again.
        scene = &Engine::Scenes::Create("CharacterShowcase");
        Engine::Scenes::SetActive(*scene);
        // The manager's fields refer to the three children by name, so a renamed child must be
        // renamed in both places.
        Engine::SceneObject& root = Spawn(R"({"Name": "Showcase", "CharacterShowManager": {
            "CharacterShowcaseRoot": "Model", "CharacterShowcaseCameraRoot": "CameraRoot",
            "CharacterShowcaseCameraTarget": "CameraTarget"},
            "Children": [{"Name": "Model"}, {"Name": "CameraRoot"}, {"Name": "CameraTarget"}]})");
        show = root.GetComponent<CharacterShowManager>();
        show->Initialize(scene, &camera);
        RunFrames();
    }

    CharacterShowController* Model() const { return show->CharacterShowcasing(); }

    /// Waits for the model of `outfit` to be on show.
    CharacterShowController& Made(int32_t outfit) {
        // Model() is tested first because HasOutfit dereferences it. The name is compared as well,
        // since the model of an earlier request can still be on show while the new one loads.
        EXPECT_TRUE(RunUntil([&] { return Model() && HasOutfit(outfit); }, 600));
        return *Model();
    }

    // Knows two outfits: an id other than kBaoStreet is taken for PipBunny. Only the start of the
    // name is compared, so a suffix after it does no harm.
    bool HasOutfit(int32_t outfit) const {
        const std::string name = outfit == kBaoStreet ? "BaoStreet" : "PipBunny";
        return Model()->Owner().Name().starts_with(name);
    }

    // Slot 0, 1 or 2 picks _ColorR, _ColorG or _ColorB; the slot is not checked, so it must stay
    // in that range.
    static Color Diffuse(const CharacterShowController& model, int32_t slot) {
        return model.Dye->Part()->SharedMaterial()->GetColor(std::array{"_ColorR", "_ColorG", "_ColorB"}[slot]);
    }

    RecordingCamera camera;
    Engine::Scene* scene = nullptr;
    CharacterShowManager* show = nullptr;
};

TEST_F(CharacterShowcaseTest, AStaticModelCompletesAFrameLaterAtTheEndOfItsSequenceWithTheCameraOnIt) {
    int completions = 0;
    // The first id is the outfit and the rest are accessories; -1 leaves a place empty.
    CharacterShowManager::CreateStaticShowcaseCharacter({kBaoStreet, -1, -1, -1}, [&] { ++completions; });
    CharacterShowController& model = Made(kBaoStreet);
    EXPECT_EQ(completions, 0) << "the completion waits for the camera";
    EXPECT_FALSE(show->IsCharacterReady());
    // Forgets the aims made while loading, so those checked below come from the next two frames.
    camera.Aims.clear();
    RunFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(show->IsCharacterReady());
    EXPECT_FALSE(model.IsCameraWorking);
    ASSERT_FALSE(camera.Aims.empty());
    // The aim is compared with the model's own camera points, not with the CameraRoot and
    // CameraTarget children that the fixture spawned under the manager.
    EXPECT_THAT(camera.Aims.back().first, Engine::IsNear(model.CameraRoot->Position()));
    EXPECT_THAT(camera.Aims.back().second, Engine::IsNear(model.CameraTarget->Position()));
}

TEST_F(CharacterShowcaseTest, ANormalModelCompletesAndPlaysAtOnceAndHoldsATurnUntilTheNextEndRequest) {
    int completions = 0;
    CharacterShowManager::CreateNormalShowcaseCharacter({kBaoStreet, -1, -1, -1}, [&] { ++completions; });
    CharacterShowController& model = Made(kBaoStreet);
    // No frame runs between Made and this check: a normal model has completed by the time it is
    // found, where a static one still stands at 0.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(model.IsCameraWorking) << "the sequence plays";
    // Both requests arrive while the sequence still plays, and they fare differently: the turn is
    // kept for later, the zoom is dropped.
    CharacterShowManager::RotateShowcaseCharacter({90, 0});
    CharacterShowManager::PlayZoomShowcaseCharacter();
    RunFrames(3);
    EXPECT_NEAR(model.Owner().LocalEulerAngles().y, 0, 1e-3) << "the turn waits";
    EXPECT_FALSE(model.IsCloseUp()) << "a zoom during the sequence is refused";
    // Ending the sequence releases the kept turn: the first component, 90, becomes 90 degrees
    // about the y axis.
    CharacterShowManager::EndShowcaseCharacterAnimation();
    RunFrames(2);
    EXPECT_NEAR(model.Owner().LocalEulerAngles().y, 90, 1e-3);
}

TEST_F(CharacterShowcaseTest, TwoZoomsAfterTheSequenceTurnTheCloseUpOnAndOff) {
    CharacterShowManager::CreateStaticShowcaseCharacter({kPipBunny, -1, -1, -1}, nullptr);
    CharacterShowController& model = Made(kPipBunny);
    // Two frames take a static model to the end of its sequence; a zoom asked for before that
    // would be refused.
    RunFrames(2);
    CharacterShowManager::PlayZoomShowcaseCharacter();
    EXPECT_TRUE(model.IsCloseUp());
    EXPECT_TRUE(model.IsCameraWorking);
    ASSERT_TRUE(RunUntil([&] { return !model.IsCameraWorking; }, 300)) << "the zoom's end frees the camera";
    // Measured from the model, so the distance does not depend on where the showcase stands. It is
    // read only after the zoom has ended, when the camera has come to rest.
    const float near = (model.CameraRoot->Position() - model.Owner().Position()).z;
    CharacterShowManager::PlayZoomShowcaseCharacter();
    EXPECT_FALSE(model.IsCloseUp());
    ASSERT_TRUE(RunUntil([&] { return !model.IsCameraWorking; }, 300));
    RunFrames(2);
    EXPECT_GT((model.CameraRoot->Position() - model.Owner().Position()).z, near + 1) << "the camera is back out";
}

TEST_F(CharacterShowcaseTest, DyesAndAccessoriesChangeTheModelOnShow) {
    CharacterShowManager::CreateStaticShowcaseCharacter({kBaoStreet, kCrown, -1, -1}, nullptr);
    CharacterShowController& model = Made(kBaoStreet);
    auto& accessories = *model.Owner().GetComponent<AccessoryController>();
    // Accessories load apart from the outfit, so the crown can still be missing when the model is
    // already on show.
    ASSERT_TRUE(RunUntil([&] { return accessories.Worn(AccessoryType::Head) != nullptr; }, 300));
    // One dye id for each colour slot: cherry goes to slot 0 and sky to slot 1, and these two are
    // compared with the colours in the dye assets.
    CharacterShowManager::DyeShowcaseCharacter({kCherry, kSky, kCherry});
    EXPECT_EQ(Diffuse(model, 0), Engine::Resources::Load<DyeColorData>("config/dyes/Cherry")->DyeColorDif);
    EXPECT_EQ(Diffuse(model, 1), Engine::Resources::Load<DyeColorData>("config/dyes/Sky")->DyeColorDif);
    CharacterShowManager::ChangeCharacterAccessory(1, kWings);
    ASSERT_TRUE(RunUntil([&] { return accessories.Worn(AccessoryType::Back) != nullptr; }, 300));
    // Removal works within the call, so Holds is read without running a frame; the wings must
    // survive it.
    CharacterShowManager::RemoveCharacterAccessory(static_cast<int32_t>(AccessoryType::Head));
    EXPECT_FALSE(accessories.Holds(AccessoryType::Head));
    EXPECT_TRUE(accessories.Holds(AccessoryType::Back));
}

TEST_F(CharacterShowcaseTest, AnUnknownOutfitLeavesThePreviousModelAndNeverCompletes) {
    CharacterShowManager::CreateStaticShowcaseCharacter({kBaoStreet, -1, -1, -1}, nullptr);
    CharacterShowController& model = Made(kBaoStreet);
    bool completed = false;
    CharacterShowManager::CreateNormalShowcaseCharacter({999999, -1, -1, -1}, [&] { completed = true; });
    // The error is there before a frame has run, and ElementsAre accepts exactly one.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can't get outfit data. id : 999999")));
    RunFrames(3);
    EXPECT_FALSE(completed);
    // Compares addresses, so a fresh model of the same outfit would fail here too.
    EXPECT_EQ(Model(), &model);
}

TEST_F(CharacterShowcaseTest, TheShowcaseSetShowsTheModelAndMakesItsSceneActive) {
    CharacterShowManager::CreateStaticShowcaseCharacter({kBaoStreet, -1, -1, -1}, nullptr);
    CharacterShowController& model = Made(kBaoStreet);
    // Another scene is made active first; otherwise the check for the active scene below would
    // pass without any switch.
    Engine::Scene& other = Engine::Scenes::Create("SalonMap");
    Engine::Scenes::SetActive(other);
    camera.Showcase(false);
    EXPECT_FALSE(model.Owner().IsActive());
    camera.Showcase(true);
    EXPECT_TRUE(model.Owner().IsActive());
    EXPECT_EQ(&Engine::Scenes::Active(), scene);
    // The static call hides the model by itself, with no event from the camera.
    CharacterShowManager::SetShowcaseCharacterActive(false);
    EXPECT_FALSE(model.Owner().IsActive());
}

} // namespace
} // namespace Dravik::ZQ
