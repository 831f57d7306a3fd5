/*
 * Checks that the held-treasure badge follows the treasure id, both when the panel sets it and
 * when the display is filled directly. The fixture loads the data table first, because the badge's
 * sprite is looked up from the id.
 */
#include "client/hud/TreasurePanel.h"

#include "client/assets/AssetsModule.h"
#include "client/gamedata/DataController.h"
#include "client/hud/HudModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::GameData::ZQDataLoadHelper;

// A row id in the loaded data table; the test expects its sprite to be named Crown.
constexpr int32_t kCrown = 1;

class TreasurePanelTest : public Testing::HostTest {
protected:
    TreasurePanelTest() : _loader(ZQDataLoadHelper::FromAddress("gamedata/DataTable")) {
        // Loads at once instead of in the background, so the table is ready before a scene is
        // spawned.
        _loader->LoadNow();
        RegisterHudWidgetTypes(Types());
    }

    std::shared_ptr<ZQDataLoadHelper> _loader;
};

// A player who holds no treasure sees no treasure badge: an empty frame reads as a missing picture.
TEST_F(TreasurePanelTest, TheHeldBadgeShowsOnlyWhileATreasureIsHeld) {
    Engine::SceneObject& root = Spawn(R"({"Name": "Treasure", "Canvas": {},
        "TreasurePanel": {"CurrentTreasureImage": "Treasure/Held"},
        "Children": [{"Name": "Held", "Image": {}, "TreasureUIShowItem": {"ItemImage": "Treasure/Held/Icon"},
                      "Children": [{"Name": "Icon", "AtlasImage": {"Atlas": "items"}}]}]})");
    RunFrames();
    auto& panel = *root.GetComponent<TreasurePanel>();
    Engine::SceneObject& held = *root.FindChild("Held");
    // Held isn't marked inactive in the scene, so it is Init that has to hide it.
    panel.Init();
    EXPECT_FALSE(held.IsActiveSelf()) << "nothing held at the start";

    panel.SetCurrentTreasure(kCrown);
    EXPECT_TRUE(held.IsActiveSelf());
    EXPECT_EQ(held.FindChild("Icon")->GetComponent<UI::AtlasImage>()->OverrideSpriteName(), "Crown");

    // Id 0 stands for no treasure and switches the whole badge object off, frame included.
    panel.SetCurrentTreasure(0);
    EXPECT_FALSE(held.IsActiveSelf()) << "the treasure was used or dropped";
    // The settings window's overview fills the display straight, without the panel.
    held.GetComponent<TreasureUIShowItem>()->SetData(kCrown);
    // The badge was off before this call, so SetData on the display must switch its own object on.
    EXPECT_TRUE(held.IsActiveSelf());
}

} // namespace
} // namespace Dravik::ZQ
