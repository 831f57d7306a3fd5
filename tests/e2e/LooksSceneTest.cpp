#include "client/rendering/GlobalShaderCtrl.h"
#include "client/rendering/GlobalShaderManager.h"
#include "client/rendering/ScreenEffects.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/shading/Shader.h"
#include "tests/support/e2e/AppTest.h"

#include <cmath>

namespace Dravik::ZQ {
namespace {

// A toy-box courtyard seen from above at the game's diagonal: a lawn, blocks and a hero who walks into a misty hollow.
constexpr std::string_view kCourtyard = R"({"Objects": [
    {"Name": "Camera", "Tag": "MainCamera", "Position": [0, 9, -9], "Rotation": [45, 0, 0],
     "Camera": {"FieldOfView": 45, "Background": "#a8dcff"}, "CameraShaderCtrl": {}},
    {"Rotation": [50, -30, 0], "Light": {"Intensity": 0.9}},
    {"Name": "Look", "GlobalShaderCtrl": {"UserProfile": {"Elements": [
        {"Type": "ShaderModelLighting", "GlobalModelShadeMapMulty": "#6a6d9a", "GlobalModelShadeColor": "#0d0a24"}]}}},
    {"Name": "Lawn", "Scale": [24, 1, 24],
     "MeshRenderer": {"Mesh": "meshes/Plane", "Material": "materials/Lit", "Overrides": {"_Color": "#8ad46a"}}},
    {"Name": "Hollow", "Position": [3, 0, 0], "BoxCollider": {"Size": [4, 4, 4], "IsTrigger": true},
     "GlobalShaderTrigger": {"UseOutside": true, "LifeTime": 0.5,
        "InsideProfile": {"Elements": [{"Type": "ShaderFog", "FogColor": "#ff9ad5", "FogStartDistance": 8,
                                         "FogEndDistance": 30, "HeightFogEnd": 0, "HeightFogStart": 0}]},
        "OutsideProfile": {"Elements": [{"Type": "ShaderFog", "FogColor": "#ff9ad5", "FogStartDistance": 300,
                                          "FogEndDistance": 400, "HeightFogEnd": 0, "HeightFogStart": 0}]}}},
    {"Name": "RedBlock", "Position": [-3, 0.75, 1], "Scale": 1.5,
     "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit", "Overrides": {"_Color": "#ff5a4e"}}},
    {"Name": "BlueBlock", "Position": [-1, 0.5, 3], "Scale": 1,
     "MeshRenderer": {"Mesh": "meshes/Cube", "Material": "materials/Lit", "Overrides": {"_Color": "#4f8cff"}}},
    {"Name": "Hero", "Position": [-2, 0, -2], "Template": "models/characters/BaoStreet",
     "CapsuleCollider": {"Center": [0, 1, 0]}, "RigidBody": {"IsKinematic": true}}]})";

class LooksScene : public Testing::AppTest {
protected:
    void BootInto(std::string_view scene) {
        options.FirstScene.clear();
        Boot();
        WriteContent("scenes/LooksScene.json", scene);
        SceneLoader::Load("LooksScene");
        RunFrames(2);
    }

    static Vec4 Global(std::string_view name) { return Engine::Shader::Globals().GetVector(PropertyId(name)); }
};

/// The mean colour of a square of the picture.
Vec3 MeanColor(const Engine::Texture& picture, int x, int y, int size) {
    Vec3 sum(0);
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            const Color color = picture.PixelAt(x + dx, y + dy);
            sum += Vec3(color.R, color.G, color.B);
        }
    }
    return sum / static_cast<float>(size * size);
}

TEST_F(LooksScene, FogBlendsInAsTheHeroEntersAZoneAndOutAsHeLeaves) {
    BootInto(kCourtyard);
    const auto clear = Photograph("looks-courtyard-clear");
    EXPECT_GT(Global("_CustFogParam").x, 100) << "the start profile's far fog";

    SceneObject* hero = Scenes::FindObject("Hero");
    hero->SetPosition({3, 0, 0});
    RunSeconds(0.25);
    const float halfway = Global("_CustFogParam").x;
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Global("_CustFogParam").x, 30) << "blended fully to the hollow's fog";
    EXPECT_GT(halfway, 30);
    EXPECT_LT(halfway, 300) << "half a blend passes between the looks";
    const auto misty = Photograph("looks-courtyard-misty");

    const Vec3 lawnBefore = MeanColor(*clear, 620, 120, 40);
    const Vec3 lawnAfter = MeanColor(*misty, 620, 120, 40);
    EXPECT_GT(lawnAfter.x - lawnBefore.x, 0.1f) << "the pink mist covers the lawn";

    hero->SetPosition({-2, 0, -2});
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(Global("_CustFogParam").x, 400) << "leaving blends to the outside look";
}

TEST_F(LooksScene, ATierChangeSwitchesTheReflectionAndTheDistortion) {
    BootInto(kCourtyard);
    for (const auto& [level, reflects, distorts] : {std::tuple{2, true, true}, {0, false, false}, {1, false, true}}) {
        SCOPED_TRACE(level);
        Engine::Quality::SetLevel(level);
        GlobalShaderManager::RefreshAllQuality();
        EXPECT_EQ(PlanarReflectCamera::IsActive(), reflects);
        EXPECT_EQ(Global("_UseGlobalReflectCam").x, reflects ? 1 : 0);
        EXPECT_EQ(GrabScreenTex::IsActive(), distorts);
        EXPECT_EQ(GlobalShaderManager::EffectShaderDistortLod, distorts ? 200 : 100);
    }
    EXPECT_EQ(Engine::Shader::GlobalMaximumLod, 400);
}

} // namespace
} // namespace Dravik::ZQ
