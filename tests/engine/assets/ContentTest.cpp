/*
 * Writes JSON content, loads it through templates, scenes and the catalogue, and checks the
 * objects that come out. The small types at the top declare their fields for content to fill, and
 * the fixture registers them and writes the test/Gate template on which the first two tests build.
 * References are written as paths, which an instance must resolve to its own objects. Failures
 * surface in two ways: SceneLoader::Load throws a ContentError, while the asynchronous calls
 * report them on the operation they return.
 */
#include "engine/assets/AuthoredEvent.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"
#include "engine/platform/Controls.h"
#include "tests/support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace Dravik::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Hinge { Left, Right };
ZQ_ENUM_NAMES(Hinge, Left, Right);

struct Recipe : Asset {
    std::shared_ptr<Recipe> Next;
    int Price = 0;
    void Describe(Schema& schema) override { schema("Next", Next)("Price", Price); }
};

struct Latch : Describable {};

struct CodeLatch : Latch {
    // The width of the type sets the range that content may give: 256 is refused.
    uint8_t Code = 0;
    Ref<SceneObject> Keypad;
    void Describe(Schema& schema) override { schema("Code", Code)("Keypad", Keypad); }
};

// Lists its fields without a base class. Content may leave out either of them, so {} is a valid
// pane.
struct Pane {
    int Width = 0;
    std::optional<float> Tilt;
    ZQ_FIELD_LIST(Width, Tilt);
};

struct Door : Component {
    float Speed = 1;
    // Taken in Awake, so it tells whether the fields were filled before the component woke.
    float SpeedAtAwake = 0;
    int Angle = 0;
    Hinge Side = Hinge::Left;
    Key Bell = Key::F1;
    Color Paint;
    std::map<Hinge, std::vector<Pane>> Panes;
    std::vector<std::unique_ptr<Latch>> Latches;
    std::shared_ptr<Recipe> Plan;
    Ref<Door> Twin;
    AuthoredEvent<int> OnKnock;

    void Awake() override { SpeedAtAwake = Speed; }
    void Swing(int angle) { Angle += angle; }

    void Describe(Schema& schema) override {
        schema("Speed", Speed)("Side", Side)("Bell", Bell)("Paint", Paint)("Panes", Panes)("Latches", Latches);
        schema("Plan", Plan);
        // The shorthand lets a bare value stand for Speed, as in "Door": 9. The operation makes
        // Swing callable by name from the authored events of this or another object.
        schema("Twin", Twin)("OnKnock", OnKnock).Shorthand("Speed").Operation("Swing", this, &Door::Swing);
    }
};

class ContentTest : public Testing::EngineTest {
protected:
    ContentTest() {
        // Content names types by string, so they have to be registered before anything is loaded.
        Types().Add<Door, CodeLatch, Recipe>();
        // The two doors name each other, Gate by the child's name and Wicket by "..". In OnKnock a
        // bare operation takes the event's own argument, while a member with a value fixes it.
        WriteContent("test/Gate.json", R"({
            "Door": {"Speed": 2, "Side": "Right", "Bell": "SPACE", "Paint": "#ff0000", "Twin": "Wicket", "Plan": {"Price": 4},
                     "Panes": {"Right": [{"Width": 3, "Tilt": 0.5}, {}]},
                     "Latches": [{"Type": "CodeLatch", "Code": 7, "Keypad": "Post/Pad"}],
                     "OnKnock": ["Wicket.Swing", {"Swing": 90, "Pad.SetActive": false}]},
            "Children": [{"Name": "Wicket", "Door": {"Twin": ".."}}, {"Name": "Post", "Children": [{"Name": "Pad"}]}]})");
    }
};

TEST_F(ContentTest, AnInstanceGetsTheFieldsAndItsOwnReferences) {
    SceneObject& original = Resources::LoadTemplate("test/Gate");
    SceneObject& gate = Instantiate(original);
    Door& door = gate.RequireComponent<Door>();

    EXPECT_EQ(door.SpeedAtAwake, 2);
    EXPECT_FALSE(original.RequireComponent<Door>().IsAwake());
    EXPECT_EQ(door.Side, Hinge::Right);
    EXPECT_EQ(door.Bell, Key::Space) << "a key by its name, in any case";
    EXPECT_EQ(door.Paint, Color::Red);
    ASSERT_EQ(door.Panes[Hinge::Right].size(), 2U);
    EXPECT_EQ(door.Panes[Hinge::Right][0].Tilt, 0.5f);
    // An asset is shared between the template and its instance, not copied like the components.
    EXPECT_EQ(door.Plan, original.RequireComponent<Door>().Plan);
    EXPECT_EQ(door.Twin->Twin.Get(), &door);
    EXPECT_EQ(dynamic_cast<CodeLatch&>(*door.Latches.at(0)).Keypad.Get(), gate.FindChild("Post/Pad"));

    door.OnKnock(5);
    // The gate's own Swing has its 90 fixed in content and ignores the 5; Wicket's is named
    // without a value and receives it.
    EXPECT_EQ(door.Angle, 90);
    EXPECT_EQ(door.Twin->Angle, 5);
    EXPECT_FALSE(gate.FindDescendant("Pad")->IsActive());
    EXPECT_TRUE(original.FindDescendant("Pad")->IsActiveSelf());
}

TEST_F(ContentTest, NestedTemplatesTakeOverrides) {
    // A key with a leading slash overrides a child of the template, and null removes that child.
    // Door#1 counts from 0 and means East's second Door: the empty first entry of the array leaves
    // the template's own as it is. The reference points forward, to a sibling that comes later in
    // the file.
    SceneObject& wall = Spawn(R"({"Children": [
        {"Template": "test/Gate", "Door": {"Twin": "East:Door#1"}, "/Wicket": {"Door": 9}, "/Post": null},
        {"Name": "East", "Template": "test/Gate", "Door": [{}, {"Enabled": false, "Twin": "@test/Gate"}]}]})");

    const Door& west = wall.FindChild("Gate")->RequireComponent<Door>();
    EXPECT_EQ(west.Speed, 2);
    EXPECT_FALSE(west.Twin->IsEnabled());
    // The @ names the template itself instead of an instance of it.
    EXPECT_TRUE(west.Twin->Twin->Owner().IsTemplate());
    EXPECT_EQ(wall.FindChild("Gate/Post"), nullptr);
    EXPECT_EQ(wall.FindChild("Gate/Wicket")->RequireComponent<Door>().SpeedAtAwake, 9);
    EXPECT_EQ(wall.FindChild("East/Wicket")->RequireComponent<Door>().SpeedAtAwake, 1);
}

TEST_F(ContentTest, ABrokenSceneNamesFileAndPlaceAndLeavesTheCurrentOne) {
    WriteContent("test/Loop.json", R"({"Children": [{"Template": "test/Loop"}]})");
    const std::pair<std::string, const char*> cases[] = {
        {R"("Dorr": {})", "scenes/Bad.json: Objects[A].Dorr: unknown type"},
        {R"("Door": {"Sped": 1})", "scenes/Bad.json: Objects[A].Door.Sped: unknown field"},
        {R"("Door": {"Side": "Up"})", "Door.Side: unknown value"},
        {R"("Door": {"Bell": "Gong"})", "Door.Bell: no key is called \"Gong\""},
        {R"("Door": {"Twin": "B"})", "Door.Twin: there is no object"},
        {R"("Door": {"Plan": "../outside"})", "Door.Plan: there is no Recipe"},
        {R"("Door": {"OnKnock": "Slam"})", "Door.OnKnock: there is no operation"},
        {R"("Door": {"Latches": [{"Type": "CodeLatch", "Code": 256}]})", "Latches[0].Code: expected a number from 0"},
        {R"("Door": {"Latches": ["Recipe"]})", "Latches[0]: Recipe is not a Latch"},
        {R"("Template": "test/Loop")", "test/Loop.json: Children[0].Template: the template"},
        {R"("Position": [1,)", "scenes/Bad.json: parse error at line 1"},
    };
    const Ref bystander = &SceneObject::Create();
    for (const auto& [members, message] : cases) {
        // The members are pasted in after the name of A, the scene's one object, which is why a
        // reference to B fails.
        WriteContent("scenes/Bad.json", R"({"Objects": [{"Name": "A", )" + members + "}]}");
        EXPECT_THAT([] { SceneLoader::Load("Bad"); }, ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    // Had a failed load torn down the current scene, the handle would be empty.
    EXPECT_TRUE(bystander);
}

TEST_F(ContentTest, ScenesLoadSinglyOrAdditively) {
    WriteContent("scenes/Yard.json",
                 R"({"Objects": [{"Name": "A", "Door": {"Twin": "B"}}, {"Name": "B", "Door": 3}]})");
    WriteContent("scenes/Shed.json", R"({"Objects": []})");
    const Ref old = &SceneObject::Create();
    std::vector<std::string> changes;
    Scenes::OnActiveSceneChanged.Add([&](Scene*, Scene* scene) { changes.push_back(scene->Name()); });

    const auto yard = SceneLoader::LoadAsync("Yard");
    const auto shed = SceneLoader::LoadAsync("Shed", SceneLoadMode::Additive);
    const auto missing = SceneLoader::LoadAsync("Nowhere");
    EXPECT_TRUE(old);
    // The loads are requested in order, so once Shed is in, Yard has already replaced the old
    // scene.
    ASSERT_TRUE(RunUntil([&] { return shed->Succeeded(); }));
    EXPECT_FALSE(old);
    EXPECT_THAT(missing->ErrorText(), HasSubstr("Nowhere"));
    EXPECT_EQ(Scenes::FindComponent<Door>()->Twin->Speed, 3);

    SceneLoader::UnloadAsync(*yard->Result);
    RunFrames();
    EXPECT_THAT(changes, ElementsAre("Yard", "Shed"));
}

TEST_F(ContentTest, TheCatalogueLoadsByAddressAndLabelAndAssetsMayFormCycles) {
    WriteContent("test/recipes/Egg.json", R"({"Next": "test/recipes/Hen", "Price": 1})");
    WriteContent("test/recipes/Hen.json", R"({"Type": "Recipe", "Next": "Food/Egg"})");
    WriteContent("test/BigEgg.json", R"({"Template": "Food/Egg", "Price": 2})");
    WriteContent("catalogue/Test.json", R"({"Food/*": {"Path": "test/recipes/*", "Labels": "Edible"}})");

    const auto first = Catalogue::Load<Recipe>("Food/Egg");
    const auto missing = Catalogue::Load<Recipe>("Food/Ham");
    EXPECT_FALSE(first->IsDone());
    RunFrames();
    const auto egg = first->Result<Recipe>();
    ASSERT_TRUE(egg);
    // Egg names Hen by path and Hen names Egg by catalogue address; both must lead to one loaded
    // object.
    EXPECT_EQ(egg->Next->Next, egg);
    EXPECT_TRUE(missing->IsDone() && !missing->Succeeded());
    EXPECT_THAT(Catalogue::LoadLabel<Recipe>("Edible")->Results, ElementsAre(egg, egg->Next));

    EXPECT_EQ(Resources::Load<Recipe>("test/BigEgg")->Next, egg->Next);
    // Nothing holds BigEgg once the statement above has ended, while egg keeps Hen alive through
    // Next.
    Resources::UnloadUnused();
    EXPECT_FALSE(Resources::IsLoaded("test/BigEgg"));
    EXPECT_TRUE(Resources::IsLoaded("Food/Hen"));
}

} // namespace
} // namespace Dravik::Engine
