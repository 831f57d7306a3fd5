/*
 * Covers small authoring helpers: the namespace built from a folder path, components that set an
 * object's active state when a scene or template is saved, and a map row whose switches show and
 * hide groups of markers. Objects are spawned from JSON, and the tests then call the save and
 * close handlers directly or operate the row's controls. The checks look at active states, tags,
 * label text and exact log lines.
 */
#include "client/tools/authoring/EditorMarkers.h"
#include "battle/data/ActionData.h"
#include "battle/data/BotData.h"
#include "battle/data/BuffData.h"
#include "battle/data/BuffInstructionType.h"
#include "battle/data/ForceFieldData.h"
#include "battle/data/HitData.h"
#include "battle/data/InputCodes.h"
#include "battle/data/ItemData.h"
#include "battle/data/ObstacleData.h"
#include "battle/data/ProjectileData.h"
#include "client/assets/AssetsModule.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/tools/ToolsModule.h"
#include "client/tools/authoring/EnumGeneratorUtility.h"
#include "client/tools/mapeditor/MapEditorDataToggle.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/view/ObstacleViews.h"
#include "client/view/ViewModule.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class EditorMarkersTest : public Testing::HostTest {
protected:
    // The JSON below names components such as Text, Toggle and OnSaveActiveHolder, so their types
    // have to be registered before a test spawns anything.
    EditorMarkersTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterUI(Types());
        RegisterAssets(Types());
        RegisterView(Types());
        RegisterTools(Types());
    }
};

TEST_F(EditorMarkersTest, ANamespaceJoinsTheFoldersOfThePathThatAreNotSkipped) {
    struct Case {
        const char* Path;
        const char* Namespace;
    };
    // Assets and Scripts are skipped wherever they stand, as the last case shows with Scripts in
    // the middle. Empty pieces from doubled or trailing slashes add nothing, and a path with no
    // folder left gives the bare root Dravik.
    for (const auto& [path, expected] :
         {Case{"Assets/Scripts/Gameplay/Core/", "Dravik.Gameplay.Core"},
          Case{"Assets//Gameplay//Core", "Dravik.Gameplay.Core"}, Case{"Assets/Scripts", "Dravik"}, Case{"", "Dravik"},
          Case{"Tools/Scripts/Map", "Dravik.Tools.Map"}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(EnumGeneratorUtility::GetNameSpace(path), expected);
    }
}

// Tools that read the log match these lines as they stand, tag included.
TEST_F(EditorMarkersTest, TheUtilityLogsItsLinesWordForWord) {
    Testing::LogCapture log;
    // The false at the end makes the call stop with an error. ElementsAre also demands that this
    // is the only error line.
    EnumGeneratorUtility::GenEnumCode("Assets/Scripts/Gen", "Kinds", {{"Kind", {"A", "B"}}}, false);
    EXPECT_THAT(log.Errors(),
                testing::ElementsAre("[EnumGeneratorUtility.GenEnumCode]GenEnumCode fail. Only work on Editor Mode."));

    // Clearing drops the lines of the first call, so that the next check sees those of
    // GetNameSpace alone. The path is logged as it was passed in, trailing slash included.
    log.Clear();
    EnumGeneratorUtility::GetNameSpace("Assets/Scripts/Gameplay/Core/");
    EXPECT_THAT(log.Lines(LogLevel::Info),
                testing::ElementsAre("[EnumGeneratorUtility.GetNameSpace] path Assets/Scripts/Gameplay/Core/",
                                     "[EnumGeneratorUtility.GetNameSpace] return Namespace: Dravik.Gameplay.Core"));
}

// A saved scene gives the holder's object its active state; a saved template does so only when it holds the object
// below its root, and a closed scene makes the holder forget its target.
TEST_F(EditorMarkersTest, AHolderAppliesItsActiveStateOnlyWhenItsSceneOrATemplateAboveItIsSaved) {
    // A second scene is needed to show that the save and close handlers compare the scene they are
    // given with the one that owns the holder.
    Engine::Scene& other = Scenes::Create("Other");
    // The held object starts active and its holder asks for inactive on save, so each save that
    // applies shows up as a change.
    SceneObject& root = Spawn(R"({"Name": "Root", "Children": [{"Name": "Held", "OnSaveActiveHolder":
        {"_isActiveOnSave": false}}]})");
    SceneObject& held = *root.FindChild("Held");
    auto& holder = *held.GetComponent<OnSaveActiveHolder>();
    EXPECT_TRUE(holder.IsInit());

    holder.OnSceneSaveEvent(other, "Other.json");
    EXPECT_TRUE(held.IsActiveSelf()) << "another scene was saved";
    holder.OnPrefabSaveEvent(held);
    EXPECT_TRUE(held.IsActiveSelf()) << "the holder's own object is no template above it";
    holder.OnPrefabSaveEvent(root);
    EXPECT_FALSE(held.IsActiveSelf());

    // The template save has already turned the object off. It must be active again, or the scene
    // save below would pass without doing anything.
    held.SetActive(true);
    holder.OnSceneSaveEvent(*held.OwningScene(), "Scene.json");
    EXPECT_FALSE(held.IsActiveSelf());

    // Closing is tested last because the holder loses its target with it. The close of the other
    // scene comes first and must leave the target in place.
    holder.OnSceneCloseEvent(other, false);
    EXPECT_TRUE(holder.IsInit());
    holder.OnSceneCloseEvent(*held.OwningScene(), false);
    EXPECT_FALSE(holder.IsInit());
}

TEST_F(EditorMarkersTest, AnEditorOnlyCleanerTagsItsObjectAndSavesItInactive) {
    // The JSON sets neither a tag nor an active state, so both values checked below come from the
    // component itself.
    SceneObject& object = Spawn(R"({"Name": "Guide", "EditorOnlyCleaner": {}})");
    auto& cleaner = *object.GetComponent<EditorOnlyCleaner>();
    EXPECT_EQ(object.Tag(), "EditorOnly");
    EXPECT_FALSE(cleaner._isActiveOnSave);
    cleaner.OnSceneSaveEvent(*object.OwningScene(), "Scene.json");
    EXPECT_FALSE(object.IsActiveSelf());
}

// A row names its map and switches each group of the display's objects through its own switch; showing no data
// turns all four switches off, which hides everything.
TEST_F(EditorMarkersTest, AMapRowSwitchesItsGroupsThroughItsToggles) {
    // The strings in MapEditorDataToggle are names of the row's children. Every switch starts on,
    // so a switch that is off later was turned off by the test.
    SceneObject& row = Spawn(R"({"Name": "Row", "MapEditorDataToggle": {"_label": "Label",
        "_lootItemSwitch": "Loot", "_obstacleGroupSwitch": "Groups", "_obstacleSwitch": "Obstacles",
        "_obstacleCubesSwitch": "Cubes"},
        "Children": [{"Name": "Label", "Text": {}}, {"Name": "Loot", "Toggle": {"IsOn": true}},
                     {"Name": "Groups", "Toggle": {"IsOn": true}}, {"Name": "Obstacles", "Toggle": {"IsOn": true}},
                     {"Name": "Cubes", "Toggle": {"IsOn": true}},
                     {"Name": "HideAll", "Button": {"OnClick": {"IsShowData": false}}},
                     {"Name": "ShowAll", "Button": {"OnClick": {"IsShowData": true}}}]})");
    auto& toggle = *row.GetComponent<MapEditor::MapEditorDataToggle>();
    // Spawns an object with a point projector and returns a reference to that component, for use
    // as loot and as cubes.
    const auto marker = [](const char* name) {
        return Ref<MapEditor::MapPointProjector>(
            &Spawn(std::string(R"({"Name": ")") + name + R"(", "MapPointProjector": {}})")
                 .RequireComponent<MapEditor::MapPointProjector>());
    };
    // Two loot markers show that one switch reaches every entry of its list and not just the
    // first.
    std::vector<Ref<MapEditor::MapPointProjector>> loot{marker("Loot1"), marker("Loot2")};
    std::vector<Ref<MapEditor::MapBoxProjector>> groups{
        &Spawn(R"({"Name": "Box", "MapBoxProjector": {}})").RequireComponent<MapEditor::MapBoxProjector>()};
    std::vector<Ref<ObstacleObj>> views{
        &Spawn(R"({"Name": "View", "ObstacleObj": {}})").RequireComponent<ObstacleObj>()};
    std::vector<Ref<MapEditor::MapPointProjector>> cubes{marker("Cube")};
    Gameplay::ZQ::GameData::ScriptableMapData map;
    map.SetAssetName("Arena");
    // The map and the four lists are passed by address. They are locals of the test, so they stay
    // valid for each later use of the row.
    toggle.SetData(map, &loot, &groups, &views, &cubes);
    EXPECT_EQ(row.FindChild("Label")->RequireComponent<Engine::Text>().Value(), "Arena");

    std::vector<Gameplay::ZQ::GameData::ScriptableMapData*> played;
    // The handler records the pointer it receives, so the check proves that the event fired once
    // and carried the very map given to SetData.
    toggle.PlayObstacleEvent.Add([&](Gameplay::ZQ::GameData::ScriptableMapData* data) { played.push_back(data); });
    toggle.PlayObstacle();
    EXPECT_THAT(played, testing::ElementsAre(&map));

    // Only the switch is touched; the box must follow through the link between the switch and its
    // group.
    row.FindChild("Groups")->RequireComponent<Engine::Toggle>().SetOn(false);
    EXPECT_FALSE(groups[0]->Owner().IsActiveSelf());
    EXPECT_TRUE(loot[0]->Owner().IsActiveSelf()) << "only the switched group";

    // Buttons of the row show or hide all of its data.
    row.FindChild("HideAll")->RequireComponent<Engine::Button>().OnClick();
    for (const char* name : {"Loot", "Groups", "Obstacles", "Cubes"})
        EXPECT_FALSE(row.FindChild(name)->RequireComponent<Engine::Toggle>().IsOn()) << name;
    // The box is left out because it was already inactive before HideAll, so it would prove
    // nothing here.
    for (const auto& shown : {&loot[0]->Owner(), &loot[1]->Owner(), &views[0]->Owner(), &cubes[0]->Owner()})
        EXPECT_FALSE(shown->IsActiveSelf()) << shown->Name();
    // Showing the data again must also bring back the objects, not only the switches; the obstacle
    // view stands for them.
    row.FindChild("ShowAll")->RequireComponent<Engine::Button>().OnClick();
    EXPECT_TRUE(views[0]->Owner().IsActiveSelf());
}

} // namespace
} // namespace Dravik::ZQ
