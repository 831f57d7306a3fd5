/*
 * Checks that dyes recolour just the models and slots they are meant for. Each test builds models
 * from one and the same material asset, dyes one of them, and compares the colours then read from
 * the materials with those of the dye assets, so an undyed model serves as the control. The
 * fixture registers the engine and outfit types and loads the data table before the first model is
 * built.
 */
#include "client/meta/outfit/CharacterDye.h"
#include "client/gamedata/DataController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

// The shipped dyes: Cherry is game-data id 1, Sky 2; Bao's street outfit wears Sky, Mint and Sun.
constexpr int32_t kCherry = 1, kSky = 2;

class CharacterDyeTest : public Testing::HostTest {
protected:
    CharacterDyeTest() {
        Engine::RegisterRender(Types());
        RegisterOutfit(Types());
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
    }

    // Each call makes its own scene object and renderer, while the material asset is common to
    // all. SetPart has to run before any colour is read, because Diffuse goes through Part().
    CharacterDye& Model(const char* name) {
        auto& object = Engine::SceneObject::Create(name);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(Engine::Resources::Load<Engine::Material>("materials/characters/BaoStreet"));
        auto& dye = object.AddComponent<CharacterDye>();
        dye.SetPart(&renderer);
        return dye;
    }

    // The slot indexes a three-element array, so it must be 0, 1 or 2.
    static Color Diffuse(const CharacterDye& dye, int32_t slot) {
        return dye.Part()->SharedMaterial()->GetColor(std::array{"_ColorR", "_ColorG", "_ColorB"}[slot]);
    }

    static Color ColorOf(const char* dye) {
        return Engine::Resources::Load<DyeColorData>(std::string("config/dyes/") + dye)->DyeColorDif;
    }
};

TEST_F(CharacterDyeTest, ColoursOnlyTheSlotsWhoseDyeHasDataAndOnlyThisModel) {
    CharacterDye& dyed = Model("Dyed");
    CharacterDye& other = Model("Other");
    const Color authored = Diffuse(dyed, 0);
    // The position in the list is the slot: Cherry is meant for slot 1, the -1 entries leave slots
    // 0 and 2 alone, and Sky at position 3 has no slot to go to.
    dyed.InitializeS({-1, kCherry, -1, kSky});
    EXPECT_EQ(Diffuse(dyed, 0), authored) << "a dye without data leaves its slot";
    EXPECT_EQ(Diffuse(dyed, 1), ColorOf("Cherry"));
    EXPECT_EQ(Diffuse(dyed, 2), Diffuse(other, 2)) << "there is no fourth slot";
    EXPECT_NE(Diffuse(other, 1), ColorOf("Cherry")) << "the other model keeps its colours";
    EXPECT_EQ(other.GetColorsL(1)[0], Diffuse(other, 1));
}

TEST_F(CharacterDyeTest, APreviewReachesOnlyShowcaseModels) {
    CharacterDye& showcase = Model("Showcase");
    CharacterDye& avatar = Model("Avatar");
    // Initialised twice, so that the preview below also has to work after a repeated call.
    showcase.InitializeInShowcase({});
    showcase.InitializeInShowcase({});
    avatar.InitializeS({});
    const Color before = Diffuse(avatar, 0);
    auto sky = Engine::Resources::Load<DyeColorData>("config/dyes/Sky");
    CharacterDye::DyeOutfit(7, 0, sky.get());
    EXPECT_EQ(Diffuse(showcase, 0), ColorOf("Sky"));
    EXPECT_EQ(Diffuse(avatar, 0), before);
    CharacterDye::DyeOutfit(7, 3, sky.get());
    EXPECT_EQ(Diffuse(showcase, 2), showcase.GetColorsL(2)[0]) << "slot 3 is none";
}

} // namespace
} // namespace Dravik::ZQ
