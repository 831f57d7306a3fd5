/*
 * Tests the row of buff icons: which buffs get an icon, what its labels say, and when a removed
 * icon really goes. The fixture writes three buff definitions, registers them in the data table
 * and spawns a row whose icons come from a reuse pool. Tests report stack changes through
 * UpdateStack and look icons up by source and buff. A removal can take effect at once or wait for
 * the pop animation, so time has to be stepped to see the second kind.
 */
#include "client/assets/AssetsModule.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/hud/HudModule.h"
#include "client/hud/UIBuffStateGroup.h"
#include "client/ui/UIModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/graphics/Text.h"
#include "tests/client/hud/HudWidgetTypes.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using Gameplay::ZQ::GameData::DataTable;

constexpr int32_t kTimed = 1;   // an icon and a duration
constexpr int32_t kCounted = 2; // an icon, the count shown from one stack, no duration
constexpr int32_t kHidden = 3;  // no icon

/// A row of buff icons over a pool of four, each icon popping in 0.2 s.
class BuffIconsTest : public Testing::HostTest {
protected:
    // The data table has to be filled before any UpdateStack, because the buff's ID is what leads
    // to its icon and duration. The content files in turn must exist before the registry that
    // lists them is loaded.
    BuffIconsTest() {
        RegisterHudWidgetTypes(Types());
        Gameplay::ZQ::GameData::RegisterGameDataTypes();
        Types().Add<DataTable>();
        WriteContent(
            "gd/Timed.json",
            R"({"Type": "ScriptableBuffData", "BuffID": 1, "Icon": "kit/Badge", "ShowIcon": true, "Duration": 100})");
        WriteContent(
            "gd/Counted.json",
            R"({"Type": "ScriptableBuffData", "BuffID": 2, "Icon": "kit/Badge", "ShowIcon": true, "ShowOneStack": true})");
        // ShowIcon is set but no Icon is named, which is the case that must yield no icon.
        WriteContent("gd/Hidden.json", R"({"Type": "ScriptableBuffData", "BuffID": 3, "ShowIcon": true})");
        WriteContent("gd/Registry.json", R"({"Type": "DataTable", "Groups": [{"DataTypeName":
            "Dravik.Gameplay.ZQ.GameData.ScriptableBuffData", "Datas": ["gd/Timed", "gd/Counted", "gd/Hidden"]}]})");
        Engine::Resources::Load<DataTable>("gd/Registry")->InitializeTableNow();
        Engine::SceneObject& canvas = Spawn(R"({"Name": "Canvas", "Canvas": {}, "Children": [
            {"Name": "Row", "UIBuffStateGroup": {"IconObjectPool": "Row"},
             "ObjectReusePool": {"Parent": "Row/Live", "Base": "Row/Icon", "PoolMaxCount": 4},
             "Children": [
                {"Name": "Live"},
                {"Name": "Icon", "Active": false,
                 "UIBuffState": {"ImageIcon": "Row/Icon/Image", "TextStack": "Row/Icon/Stack", "TextTime": "Row/Icon/Time",
                                 "Animation": "Row/Icon"},
                 "Tween": [{"Id": "Pop", "Property": "Scale", "From": [0, 0, 1], "To": [1, 1, 1], "Duration": 0.2}],
                 "Children": [{"Name": "Image", "AtlasImage": {}}, {"Name": "Stack", "Text": {}},
                              {"Name": "Time", "Text": {}}]}]}]})");
        RunFrames();
        row = canvas.FindChild("Row")->GetComponent<UIBuffStateGroup>();
    }

    // The icon must not be null and must have a child of this name; neither is checked.
    static const Engine::Text* Label(const UIBuffState* icon, const char* name) {
        return icon->Owner().FindChild(name)->GetComponent<Engine::Text>();
    }
    /// The label's text, or "hidden".
    static std::string Shown(const UIBuffState* icon, const char* name) {
        const auto* label = Label(icon, name);
        return label->Owner().IsActiveSelf() ? label->Value() : "hidden";
    }

    UIBuffStateGroup* row = nullptr;
};

TEST_F(BuffIconsTest, EachSourceGetsItsOwnIconWithItsCountAndTimeLeft) {
    // The arguments start with the buff and then the source, whereas the key given to Find has the
    // source first. Next comes the stack count; the 2000 is the frame on which the buff ends, and
    // the last flag asks for the animation.
    row->UpdateStack(kTimed, 7, 1, 0, 2000, false);
    row->UpdateStack(kTimed, 8, 2, 0, 2000, false);
    row->UpdateStack(kCounted, 7, 1, 0, 0, false);
    row->UpdateStack(kHidden, 7, 1, 0, 2000, false);
    ASSERT_EQ(row->Count(), 3U) << "a buff without an icon name gets none";
    const UIBuffState* one = row->Find({7, kTimed});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Shown(one, "Stack"), "hidden") << "one stack is counted only when the buff asks for it";
    EXPECT_EQ(Shown(row->Find({8, kTimed}), "Stack"), "2");
    EXPECT_EQ(Shown(row->Find({7, kCounted}), "Stack"), "1");
    // Without the animation the icon must be at full size at once, not at the zero scale where the
    // pop starts.
    EXPECT_EQ(one->Owner().LocalScale(), Vec3(1, 1, 1));

    // Time left at 20 frames a second, rounded up.
    const struct {
        int64_t frame;
        const char* text;
    } cases[] = {{2000 - 1230, "1m"}, {2000 - 1184, "1m"}, {2000 - 1170, "59s"}, {2010, "0s"}, {2020, "hidden"}};
    // 1230 frames left are 61.5 s, shown as "1m". 1184 are 59.2 s, which round up to 60 and so
    // also read "1m", while 1170 are 58.5 s and read "59s". Frame 2010 is half a second past the
    // end and rounds up to 0; at 2020 a whole second has passed and the label is hidden.
    for (const auto& [frame, text] : cases) {
        SCOPED_TRACE(frame);
        row->UpdateFrame(frame, 20);
        EXPECT_EQ(Shown(one, "Time"), text);
        EXPECT_EQ(Shown(row->Find({7, kCounted}), "Time"), "hidden") << "a buff without a duration";
    }
}

TEST_F(BuffIconsTest, AnAnimatedRemovalWaitsForThePopAndNeverTakesAnIconThatServesAgain) {
    row->UpdateStack(kTimed, 7, 1, 0, 2000, false);
    // A count of 0 with the flag set asks for a removal that waits for the 0.2 s pop.
    row->UpdateStack(kTimed, 7, 0, 0, 2000, true);
    RunSeconds(0.1);
    EXPECT_NE(row->Find({7, kTimed}), nullptr) << "still popping";
    RunSeconds(0.2);
    EXPECT_EQ(row->Find({7, kTimed}), nullptr);

    // The buff comes back while its removal waits, without a pop of its own.
    row->UpdateStack(kTimed, 7, 1, 0, 2000, false);
    row->UpdateStack(kTimed, 7, 0, 0, 2000, true);
    row->UpdateStack(kTimed, 7, 1, 0, 2000, false);
    // Longer than the pop, so a removal that had not been called off would have happened by now.
    RunSeconds(0.3);
    EXPECT_NE(row->Find({7, kTimed}), nullptr);

    // Once its icon is back in the pool, a removal still waiting on it must not reach the buff's next icon.
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        // Starts each round from an empty row, since the previous steps leave an icon for source
        // 7.
        row->Clear();
        row->UpdateStack(kTimed, 8, 1, 0, 2000, false);
        row->UpdateStack(kTimed, 7, 1, 0, 2000, false);
        // Source 8 exists only to put a second icon into the pool. Source 7 can then come back on
        // a different icon from the one its removal is waiting on.
        row->UpdateStack(kTimed, 8, 0, 0, 2000, false);
        row->UpdateStack(kTimed, 7, 0, 0, 2000, true);
        // Two ways for the waiting icon to return to the pool early: clearing the row, or a second
        // removal without animation.
        if (clear)
            row->Clear();
        else
            row->UpdateStack(kTimed, 7, 0, 0, 2000, false);
        row->UpdateStack(kTimed, 7, 1, 0, 2000, false); // takes the other pooled icon
        RunSeconds(0.3);
        // A removal that remembered only source and buff would find the new icon here and take it
        // away, so it has to be bound to the icon it started with.
        EXPECT_NE(row->Find({7, kTimed}), nullptr);
        EXPECT_EQ(row->Count(), 1U);
    }
}

} // namespace
} // namespace Dravik::ZQ
