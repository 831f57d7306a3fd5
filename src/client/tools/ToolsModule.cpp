/*
 * Adds the developer tools' types to the registry it is given: the command panel, the character
 * editor, the map editor, authoring markers and test behaviours. The types are named as template
 * arguments, so the list is fixed at compile time and the headers above must declare each one. A
 * misspelt name stops the build, whereas a type that is left out still compiles and is just not
 * added here. The function keeps no state and returns nothing.
 */
#include "client/tools/ToolsModule.h"

#include "client/tools/UIGMCommand.h"
#include "client/tools/authoring/EditorMarkers.h"
#include "client/tools/editor/CharacterEditorMenu.h"
#include "client/tools/editor/CharacterEditorTool.h"
#include "client/tools/editor/EditorWidgets.h"
#include "client/tools/mapeditor/CalculateMapGizmos.h"
#include "client/tools/mapeditor/EditorMapLoader.h"
#include "client/tools/mapeditor/MapAuthoringBoard.h"
#include "client/tools/mapeditor/MapDataShower.h"
#include "client/tools/mapeditor/MapEditorData.h"
#include "client/tools/mapeditor/MapEditorDataToggle.h"
#include "client/tools/mapeditor/MapEditorMenu.h"
#include "client/tools/mapeditor/MapEditorObstacles.h"
#include "client/tools/mapeditor/MapEditorTool.h"
#include "client/tools/mapeditor/MapMarkers.h"
#include "client/tools/mapeditor/MapRingSimulator.h"
#include "client/tools/mapeditor/MapToolHelpers.h"
#include "client/tools/mapeditor/ZQCameraRigInputProvider.h"
#include "client/tools/testbeds/DiagnosticBehaviours.h"
#include "client/tools/testbeds/FlowTestBehaviours.h"
#include "client/tools/testbeds/RenderTestBehaviours.h"
#include "client/tools/testbeds/ShootBall.h"
#include "client/tools/testbeds/ToolSceneMenu.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterTools(Engine::TypeRegistry& types) {
    // CharacterEditor and MapEditor are resolved from inside Dravik::ZQ; the names without a
    // prefix are found from that namespace directly.
    types.Add<UIGMCommand, CharacterEditor::CharacterEditorTool, CharacterEditor::CharacterEditorMenu,
              CharacterEditor::ToggleSetter, CharacterEditor::ButtonSetter, CharacterEditor::FrameSetter,
              CharacterEditor::FrameSetterUnit, MapEditor::MapRingSimulator, MapEditor::MapEditorData,
              MapEditor::MapToolLootItemDataHelper, MapEditor::MapToolObstacleGroupSpawnDataHelper,
              MapEditor::MapToolObstacleSpawnDataHelper, MapEditor::MapAreaTool, MapEditor::MapAreaModifier,
              MapEditor::CalculateMapGizmos, MapEditor::TransformChangedManager, MapEditor::MapPointProjector,
              MapEditor::MapBoxProjector, MapEditor::MapAreaProjector, MapEditor::ResurrectTemplate>();
    types.Add<MapEditor::EditorMapLoader, MapEditor::MapEditorTool, MapEditor::MapEditorMenu, MapEditor::MapDataShower,
              MapEditor::MapAuthoringBoard>();
    // Mixes map editor types with unprefixed ones, so the prefix, not the call, tells where a type
    // lives.
    types.Add<MapEditor::MapEditorObstacles, MapEditor::MapEditorDataToggle, MapEditor::ZQCameraRigInputProvider,
              OnSaveActiveHolder, EditorOnlyCleaner, EditorOnly>();
    // A new test behaviour needs both its header above and its name here.
    types.Add<ShowFps, Rotate, MenuCheck, AlphaTester, ImagePicker, UIFloatDamageTester, LoadSceneAdditiveUtilityTest,
              FXLoadTester, GameFlowFinishButton, CheckOverDraw, ChangeMat, SimplePost, RenderStencil, ShootBall,
              ToolSceneMenu>();
}

} // namespace Dravik::ZQ
