/*
 * Renders a plain red background through two camera components and checks the colour that comes
 * out, which tells how often the picture passed through the material. The fixture builds the
 * camera and a shared bright-pass material; each test adds its component, assigns the material and
 * reads one pixel. The first test also checks the text that describes a render target.
 */
#include "client/tools/ToolsModule.h"
#include "client/tools/testbeds/RenderTestBehaviours.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/engine/RenderTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

/// A red picture through the bright-part pass of the post effects at a threshold of a quarter: a red r becomes
/// r - 0.25, so once 0.75 and twice 0.5.
class ImageFiltersTest : public Testing::RenderTest {
protected:
    ImageFiltersTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterTools(Types());
        // The red background is the whole picture, so no mesh or light affects the pixel that is
        // read.
        camera = &Spawn(R"({"Tag": "MainCamera", "Position": [0, 0, -10], "Camera": {"Background": "#ff0000"}})");
        bright = std::make_shared<Engine::Material>(Engine::Resources::Load<Engine::Shader>("shaders/PostEffects"));
        bright->SetFloat("_Threshold", 0.25f);
    }

    // Takes a new capture on each call, so a component added or changed since the last one affects
    // the result.
    Engine::Color Centre() { return Capture()->PixelAt(32, 32); }

    SceneObject* camera = nullptr;
    std::shared_ptr<Engine::Material> bright;
};

TEST_F(ImageFiltersTest, ThePostChainGoesTwiceThroughItsMaterialAndNamesTheScreen) {
    // The unfiltered picture is checked first, so that a later difference can be put down to the
    // component.
    EXPECT_TRUE(Testing::LooksLike(Centre(), Engine::Color::Red));
    auto& label = Spawn(R"({"Name": "Label", "Text": {}})").RequireComponent<Engine::Text>();
    auto& post = camera->AddComponent<SimplePost>();
    post.PostMat = bright;
    post.TgtText = &label;
    // The second pass has to read the output of the first. Reading the red source again would
    // leave 0.75 instead of 0.5.
    EXPECT_TRUE(Testing::LooksLike(Centre(), Engine::Color(0.5f, 0, 0, 1), 0.03f)) << "twice through";
    EXPECT_EQ(label.Value(), "null target");

    // The description works on a texture alone, without a camera or a capture.
    const Engine::RenderTexture target(32, 16, 0);
    EXPECT_EQ(SimplePost::DescribeTarget(&target),
              "TestRtx:32x16=Color,read=true,mip=False,sRGB=False,memo=None,filter=Bilinear");
}

TEST_F(ImageFiltersTest, TheStencilCopyGoesOnceThroughItsMaterialEitherWay) {
    auto& stencil = camera->AddComponent<RenderStencil>();
    stencil.BlitMat = bright;
    // The flag selects the route of the copy, and both routes must apply the material exactly
    // once; a skipped pass would leave 1 and a second would give 0.5.
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct);
        stencil.IsSourceToDest = direct;
        EXPECT_TRUE(Testing::LooksLike(Centre(), Engine::Color(0.75f, 0, 0, 1), 0.03f));
    }
}

} // namespace
} // namespace Dravik::ZQ
