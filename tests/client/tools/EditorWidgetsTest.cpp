#include "client/tools/editor/EditorWidgets.h"

#include "client/tools/ToolsModule.h"
#include "client/ui/UIModule.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/widgets/WidgetTest.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ::CharacterEditor {
namespace {

/// A pair of markers over a timeline 1000 wide.
constexpr const char* kMarkers = R"({"Name": "Execute", "FrameSetter": {"SliderWidth": 1000,
    "StartFrame": "Canvas/Execute/Start", "EndFrame": "Canvas/Execute/End"}, "Children": [
  {"Name": "Start", "FrameSetterUnit": {"FrameToggle": ".", "FrameValue": "Value"},
   "Children": [{"Name": "Value", "Text": {}}]},
  {"Name": "End", "FrameSetterUnit": {"FrameToggle": ".", "FrameValue": "Value"},
   "Children": [{"Name": "Value", "Text": {}}]}]})";

class EditorWidgetsTest : public Testing::WidgetTest {
protected:
    EditorWidgetsTest() {
        UI::RegisterUIFramework(Types());
        RegisterTools(Types());
    }
};

// A marker stands at its frame's share of the timeline and shows the frame; an action of no length has no share to
// measure, so its markers stand at the start, still showing their frames.
TEST_F(EditorWidgetsTest, AMarkerStandsAtItsFramesShareOfTheTimeline) {
    SpawnCanvas(kMarkers);
    auto& setter = Get<FrameSetter>("Execute");
    struct Case {
        int64_t Start;
        int64_t End;
        float Total;
        float StartX;
        float EndX;
    };
    for (const Case& c : {Case{12, 30, 60, 200, 500}, Case{0, 60, 60, 0, 1000}, Case{4, 9, 0, 0, 0}}) {
        SCOPED_TRACE(c.Total);
        setter.SetFrame(c.Start, c.End, c.Total);
        EXPECT_FLOAT_EQ(Scenes::FindObject("Execute/Start")->LocalPosition().x, c.StartX);
        EXPECT_FLOAT_EQ(Scenes::FindObject("Execute/End")->LocalPosition().x, c.EndX);
        EXPECT_EQ(Get<Engine::Text>("Execute/Start/Value").Value(), std::to_string(c.Start));
        EXPECT_EQ(Get<Engine::Text>("Execute/End/Value").Value(), std::to_string(c.End));
    }
}

} // namespace
} // namespace Dravik::ZQ::CharacterEditor
