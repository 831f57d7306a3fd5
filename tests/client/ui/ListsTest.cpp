/*
 * Checks the pooled lists, the selectable slots and the scrolling helpers that screens build on.
 * Most tests spawn a small tree from JSON, run frames so that the components are ready, and then
 * call them directly. A pool hands out units made from an inactive base object, a controller or
 * template fills them by index, and the tests read the result from the units. Filling again reuses
 * units, so several tests fill the same list more than once to see what carries over.
 */
#include "client/assets/AssetsModule.h"
#include "client/ui/UIModule.h"
#include "client/ui/widgets/RecycledLists.h"
#include "client/ui/widgets/UISelectable.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/RecycledList.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/host/HostTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Dravik::ZQ::UI {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A list of names shown on text units.
class NameListTemplate final : public SpawnReuseObjectTemplate<Engine::Text, std::string> {
public:
    int Wired = 0;

protected:
    // Counts the calls so that a test can tell a reused unit, which is not wired again, from a
    // newly spawned one.
    void WireUnit(Engine::Text&) override { ++Wired; }
    void FillUnit(Engine::Text& unit, const std::string& data) override { unit.SetValue(data); }
};

class ListsTest : public Testing::HostTest {
protected:
    ListsTest() {
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        RegisterUIFramework(Types());
        // Registered by hand because the JSON names this test's own component, which the modules
        // above do not know.
        Types().Add<NameListTemplate>();
    }

    /// A pool of `limit` text units (0 for no limit) under "Units".
    static Engine::SceneObject& SpawnPool(std::string_view component, int limit) {
        // The doubled braces are literal ones for fmt. The component text and the unit text are
        // passed as arguments and inserted as they are, so the braces inside them stay single.
        return Spawn(fmt::format(R"({{"Children": [
            {{"Name": "List", "ObjectReusePool": {{"Parent": "Units", "Base": "Unit", "PoolMaxCount": {}}},
              {}}},
            {{"Name": "Units"}}, {{"Name": "Unit", "Active": false, {}}}]}})",
                                 limit, component, R"("Text": "", "UISelectableSlot": {})"));
    }
};

TEST_F(ListsTest, SlotsAreFoundByTheirDataIdAndAnIdChangeMovesOnlyItsOwnEntry) {
    Engine::SceneObject& root = SpawnPool(R"("UISelectableController": {"Setting": {"ReusePool": "List"}})", 0);
    RunFrames();
    auto& controller = root.FindChild("List")->RequireComponent<UISelectableController>();
    // The ids are captured by value because the returned function outlives this call. It indexes
    // them by SlotIndex, so it needs at least as many ids as the count given to Initialize, and
    // the index has to be set before the fill runs.
    const auto fill = [](std::vector<int32_t> ids) {
        return [ids](UISelectableSlot* slot) { slot->SetDataID(ids[slot->SlotIndex()]); };
    };
    controller.Initialize(fill({5, 9}), 2);
    ASSERT_EQ(controller.Slots().size(), 2U);
    UISelectableSlot* a = controller.Slots()[0].Get();
    UISelectableSlot* b = controller.Slots()[1].Get();
    // Starts from null, so an id that is not found comes back as null.
    const auto slotOf = [&](int32_t id) {
        UISelectableSlot* slot = nullptr;
        controller.TryGetSlot(id, slot);
        return slot;
    };

    // The lookup starts as 5 to a and 9 to b. Since 9 is already present, only its target changes
    // and 5 is left alone, so a is now found under both ids.
    a->SetDataID(9);
    EXPECT_EQ(slotOf(9), a) << "an id already there now points to the slot that took it";
    EXPECT_EQ(slotOf(5), a) << "and the old id stays";
    // 12 is new, so it gets an entry of its own and the entry of a's last id, 9, is removed. It
    // may go because it points to a.
    a->SetDataID(12);
    EXPECT_EQ(slotOf(12), a);
    EXPECT_EQ(slotOf(9), nullptr) << "the old id pointed to this slot, so it went";
    // b has held id 9 all along, but its entry was taken over and then dropped. Setting the same
    // id again puts it back.
    b->SetDataID(9);
    EXPECT_EQ(slotOf(9), b);

    // Filled again, A first takes B's id and then its own: A's old id must not drop B.
    controller.Initialize(fill({9, 9}), 2);
    UISelectableSlot* first = controller.Slots()[0].Get();
    UISelectableSlot* second = controller.Slots()[1].Get();
    EXPECT_EQ(slotOf(9), second) << "two slots of one id leave the later";
    // The old id of first is 9, but that entry belongs to second. Removing it without looking at
    // its owner would make second impossible to find.
    first->SetDataID(4);
    EXPECT_EQ(slotOf(4), first);
    EXPECT_EQ(slotOf(9), second) << "the entry of another slot stays";

    int clicks = 0;
    controller.ClickEvent().Add([&](UISelectableSlot*) { ++clicks; });
    // Called on the slot directly, as a click would; the controller has to select the slot and
    // pass the click on to its own listeners.
    second->OnClick(second);
    EXPECT_EQ(controller.Selected(), second);
    EXPECT_EQ(clicks, 1);

    // With a count of 0 there is no slot to fill, so an empty callback is accepted.
    controller.Initialize({}, 0);
    EXPECT_TRUE(controller.Slots().empty());
    EXPECT_EQ(slotOf(-1), nullptr);
}

TEST_F(ListsTest, ASlotGivesItsPartsByIndexAndReInitializingAddsIdListeners) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Slot", "UISelectableSlot": {"Images": ["Picture", null], "Texts": [null, "Label"], "UsingMark": "Using"}},
        {"Name": "Picture", "AtlasImage": {}}, {"Name": "Label", "Text": ""}, {"Name": "Using"}]})");
    RunFrames();
    auto& slot = root.FindChild("Slot")->RequireComponent<UISelectableSlot>();
    AtlasImage* image = nullptr;
    EXPECT_TRUE(slot.TryGetImage(0, image));
    EXPECT_NE(image, nullptr);
    // Images and texts differ on an empty entry. TryGetImage answers true and hands out null, so a
    // caller has to check the pointer as well, while TryGetText answers false. An index past the
    // end gives false for images, and a negative one throws for texts.
    EXPECT_TRUE(slot.TryGetImage(1, image)) << "an empty entry inside the list";
    EXPECT_EQ(image, nullptr);
    EXPECT_FALSE(slot.TryGetImage(2, image));
    Engine::Text* text = nullptr;
    EXPECT_FALSE(slot.TryGetText(0, text)) << "an empty text entry is not given";
    EXPECT_TRUE(slot.TryGetText(1, text));
    EXPECT_THROW(slot.TryGetText(-1, text), std::out_of_range);

    std::vector<bool> using_;
    slot.OnUsingActive.Add([&](UISelectableSlot*, bool active) { using_.push_back(active); });
    slot.ActiveUsingMark(true);
    EXPECT_TRUE(root.FindChild("Using")->IsActiveSelf());
    int changes = 0;
    slot.OnDataIDChange.Add([&](int32_t, UISelectableSlot*) { ++changes; });
    // Initialize also turns the mark off. The in-use listeners are gone by then, so the list holds
    // just the true from before and no false.
    slot.Initialize({}, 3);
    EXPECT_FALSE(root.FindChild("Using")->IsActiveSelf());
    EXPECT_THAT(using_, ElementsAre(true)) << "Initialize drops the in-use listeners first";
    EXPECT_EQ(slot.SlotIndex(), 3);
    EXPECT_FALSE(slot.FirstInitialize());
    slot.SetDataID(slot.DataID());
    EXPECT_EQ(changes, 1) << "raised also for the same id, and kept across Initialize";
}

TEST_F(ListsTest, ATemplateReusesItsUnitsHidesTheRestAndStopsWhenThePoolIsDry) {
    Engine::SceneObject& root = SpawnPool(R"("NameListTemplate": {"Pool": "List"})", 3);
    RunFrames();
    auto& list = root.FindChild("List")->RequireComponent<NameListTemplate>();
    const auto shown = [&] {
        std::vector<std::string> texts;
        // A hidden unit is written as "-" whatever text it holds, so the result shows both the
        // order of units and which of them are active.
        for (const auto& unit : list.UnitList())
            texts.push_back(unit->Owner().IsActiveSelf() ? unit->Value() : "-");
        return texts;
    };
    // The two calls need 2 and then 3 units. The second reuses the first two and spawns one more,
    // which makes 3 wirings and not 5.
    list.SetData({"a", "b"});
    list.SetData({"c", "d", "e"});
    EXPECT_THAT(shown(), ElementsAre("c", "d", "e"));
    EXPECT_EQ(list.Wired, 3) << "each unit is wired once, when it is spawned";
    // Units that are not needed stay in UnitList as inactive ones, so its size does not tell how
    // many entries are shown.
    list.SetData({"f"});
    EXPECT_THAT(shown(), ElementsAre("f", "-", "-"));
    list.SetData({});
    EXPECT_THAT(shown(), ElementsAre("-", "-", "-"));

    // The pool's limit is 3, so "4" and "5" get no unit. Nothing new is spawned, and the wiring
    // count stays where it was.
    list.SetData({"1", "2", "3", "4", "5"});
    EXPECT_THAT(shown(), ElementsAre("1", "2", "3")) << "the pool gives three at most, and only those are bound";
    EXPECT_EQ(list.Wired, 3);
}

TEST_F(ListsTest, TheScrollContentKeepsEachItemOnceAndTheUnitItsFirstLookups) {
    Engine::SceneObject& root = Spawn(R"({"Children": [{"Name": "Content", "RecycledScrollContent": {}},
        {"Name": "A", "RecycledScrollUnit": {}}, {"Name": "B", "RecycledScrollUnit": {}}]})");
    RunFrames();
    auto& content = root.FindChild("Content")->RequireComponent<RecycledScrollContent>();
    auto* a = root.FindChild("A")->GetComponent<RecycledScrollUnit>();
    auto* b = root.FindChild("B")->GetComponent<RecycledScrollUnit>();
    content.AddItem(a);
    // The second add is refused with an error. After b goes in at the front the order is b, a, so
    // index 2 is past the end and gives null.
    content.AddItem(a);
    content.InsertAtFirst(b);
    EXPECT_EQ(content.ChildCount(), 2);
    EXPECT_EQ(content.GetChild(0), b);
    EXPECT_EQ(content.GetChild(2), nullptr);
    EXPECT_EQ(content.RemoveChild(0), b);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Already has item"), HasSubstr("Child's lenght is less than 2")));

    // A failed lookup is remembered too: null is the answer until Clear, even after the component
    // has been added. Add components before the first Get, or call Clear afterwards.
    EXPECT_EQ(a->Get<Engine::Text>(), nullptr);
    a->Owner().AddComponent<Engine::Text>();
    EXPECT_EQ(a->Get<Engine::Text>(), nullptr) << "the first answer is kept";
    a->Clear();
    EXPECT_NE(a->Get<Engine::Text>(), nullptr);
}

TEST_F(ListsTest, TheScrollContentFollowsTheItemsARecycledListShows) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "List", "Rect": [200, 300], "RecycledList": {"Item": "Row"}, "RecycledScrollContent": {}},
        {"Name": "Row", "Active": false, "Rect": [200, 100], "RecycledScrollUnit": {}, "Text": ""}]})");
    RunFrames();
    auto& list = root.FindChild("List")->RequireComponent<Engine::RecycledList>();
    auto& content = root.FindChild("List")->RequireComponent<RecycledScrollContent>();
    // Reads the rows through the scroll content and not through the list, so it shows what the
    // content was told about items coming and going.
    const auto shown = [&] {
        std::vector<std::string> rows;
        for (const auto& item : content.Children())
            rows.push_back(item->Owner().RequireComponent<Engine::Text>().Value());
        return rows;
    };
    // The list is 300 high and a row 100, so a few of the 30 items are live at once. Writing the
    // index as the row's text lets the checks tell which ones.
    list.Show(30, [](Engine::SceneObject& item, int index) {
        item.RequireComponent<Engine::Text>().SetValue(std::to_string(index));
    });
    RunFrames();
    ASSERT_FALSE(content.Children().empty());
    EXPECT_EQ(shown().front(), "0");
    list.ScrollToCell(10);
    RunFrames();
    EXPECT_EQ(shown().front(), "10") << "the items that left the start were taken out, in order";
    EXPECT_EQ(static_cast<int32_t>(shown().size()), content.ChildCount());
    list.Clear();
    RunFrames();
    EXPECT_EQ(content.ChildCount(), 0);
}

TEST_F(ListsTest, ScrollArrowsShowWhereThereIsMoreToSee) {
    // The view is 200 high. At position 1 only the second arrow shows, at 0 only the first, and in
    // between both. Content of 100 fits and shows neither, but content of exactly 200 still shows
    // both at 0.5, so arrows go off only when the content is smaller than the view.
    const struct {
        float ContentHeight;
        float Position;
        bool One;
        bool Two;
    } cases[] = {
        {400, 1, false, true},     {400, 0, true, false},   {400, 0.5f, true, true},
        {100, 0.5f, false, false}, {200, 0.5f, true, true},
    };
    for (const auto& [height, position, one, two] : cases) {
        SCOPED_TRACE(fmt::format("content {} at {}", height, position));
        Engine::SceneObject& root = Spawn(fmt::format(R"({{"Children": [
            {{"Name": "View", "Rect": [200, 200], "ScrollView": {{"Content": "Content"}},
              "UIScrollViewArrowHelper": {{"ArrowOne": "One", "ArrowTwo": "Two", "ScrollViewArea": "View",
                                          "ContainerArea": "Content"}},
              "Children": [{{"Name": "Content", "Rect": [200, {}]}}]}},
            {{"Name": "One"}}, {{"Name": "Two"}}]}})",
                                                      height));
        RunFrames();
        // The handler is called with the position directly, so the outcome does not depend on how
        // the scroll view itself moves.
        root.FindChild("View")->RequireComponent<UIScrollViewArrowHelper>().OnValueChange({0, position});
        EXPECT_EQ(root.FindChild("One")->IsActiveSelf(), one);
        EXPECT_EQ(root.FindChild("Two")->IsActiveSelf(), two);
    }
}

} // namespace
} // namespace Dravik::ZQ::UI
