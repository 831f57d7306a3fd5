/*
 * Turns the selected game preset into a loaded map and a started battle. The preload handlers of
 * the training and tutorial helpers set a static mode flag and store their choices in the lobby;
 * `PostloadHandler` reads both, so they must be in place before it runs. It then loads the scene,
 * initializes the battle manager and starts the game, waiting for each loading step before the
 * next. The bots, when there are any, are connected last, since they need the session that the
 * start creates.
 */
#include "client/session/steps/BattleMapLoadHelper.h"

#include "battle/data/MapData.h"
#include "client/assets/CatalogLoadManager.h"
#include "client/effects/TubeRenderer.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/VectorHelper.h"
#include "client/meta/lobby/TrainingUtility.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/session/AIManager.h"
#include "client/session/BattleManager.h"
#include "client/session/TrainingData.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/DataExchangeCenter.h"

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableGamePreset;

void TrainingData::Describe(Schema& schema) {
    Asset::Describe(schema);
    schema("PresetID", PresetID)("CharacterID", CharacterID)("IsTraining", IsTraining);
    schema("SetTrainingTrueBtn", SetTrainingTrueBtn)("SetTrainingfalseBtn", SetTrainingfalseBtn)("StartTrainingBtn",
                                                                                                 StartTrainingBtn);
}

void TutorialData::Describe(Schema& schema) {
    Asset::Describe(schema);
    schema("PresetID", PresetID)("CharacterID", CharacterID)("ItemIDs", ItemIDs);
}

// The name is taken by value because the coroutine still uses it after its first suspension, when
// a caller's string might be gone. The load uses the path with its prefix, the lookup the bare
// name. If no such scene is found, the active scene stays as it was.
Routine LoadMapScene(std::string sceneName) {
    co_yield CatalogLoadManager::LoadSceneAsync("scenes/" + sceneName, true);
    if (Scene* scene = Scenes::Find(sceneName))
        Scenes::SetActive(*scene);
}

namespace {

/// Lays the map's transfer routes into the tube renderer of its scene.
void RenderTransferRoutes(const Gameplay::ZQ::GameData::ScriptableMapData& map) {
    // The routes are optional: without a tube renderer, an address or the asset behind it, the map
    // is simply left without them.
    const std::string& address = map.EditorData.TransferBezierData.Address;
    TubeRenderer* tubes = Scenes::FindComponent<TubeRenderer>();
    if (!tubes || address.empty())
        return;
    if (const auto routes = Engine::Resources::Find<Gameplay::ZQ::GameData::TransferBezierData>(address))
        tubes->RenderTubeByData(routes->BezierPathDatas);
}

// Null bots give an empty list, so the tutorial can pass its result on without checking for the
// asset first.
std::vector<LocalGameSession::GamePlayerData> BotPlayers(const OfflineAIGameData* bots) {
    std::vector<LocalGameSession::GamePlayerData> players;
    if (!bots)
        return players;
    for (const OfflineAIData& bot : bots->AIDatas)
        players.push_back({OfflineAIData::IdOf(bot.CharacterID), bot.TeamID, bot.ColorIndex, bot.Name, std::nullopt});
    return players;
}

} // namespace

void BattleMapLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_skipLoadScene", _skipLoadScene)("_offlineAIGameData", _offlineAIGameData);
    schema("_displayMapMesh", _displayMapMesh)("_mapMeshMaterial", _mapMeshMaterial);
}

// Vertices are copied in their own order, so the map's vertex indices stay valid for the mesh. A
// face whose three edges end at vertices 4, 7 and 5 becomes the triangle 4, 7, 5.
std::shared_ptr<Engine::Mesh> MapMeshOf(const GameCore::MapData& map) {
    auto mesh = std::make_shared<Engine::Mesh>();
    auto& positions = mesh->EditPositions();
    for (const auto& vertex : map.Vertices)
        positions.push_back(VectorHelper::ToVector3(vertex.Position));
    auto& indices = mesh->EditIndices();
    for (const auto& face : map.Faces)
        for (int32_t edge = 0; edge < 3; ++edge)
            indices.push_back(static_cast<uint32_t>(face.Edge(edge).EndVertexIndex));
    // Normals are derived from positions and triangles, so this has to come after both are filled.
    mesh->RecalculateNormals();
    return mesh;
}

void BattleMapLoadHelper::CreateMapMesh() {
    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(ZQLobbySystem::Instance()->CurrentPresetID(), preset) || !preset->EditorData.MapID.Get())
        return;
    SceneObject& object = SceneObject::Create("MapMesh");
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SharedMesh = MapMeshOf(preset->EditorData.MapID.Get()->EditorData.Source());
    renderer.SetSharedMaterial(_mapMeshMaterial);
}

// The tutorial keeps its preset in a field of its own, so the lobby's current selection is not
// consulted for it. An invalid preset, or one without a map, is logged and ends this routine
// alone; `PostloadHandler` still goes on. `_skipLoadScene` leaves out the transfer routes as well
// as the scene.
Routine BattleMapLoadHelper::LoadSceneFromPreset() {
    if (_skipLoadScene)
        co_return;
    const ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    const int32_t presetID = TrainingUtility::IsTutorial ? lobby.TutorialPresetID : lobby.CurrentPresetID();
    ScriptableGamePreset* preset = nullptr;
    if (!DataTable::TryGetData(presetID, preset) || !preset->EditorData.MapID.Get()) {
        FuncError("Invalid preset id : {0}", presetID);
        co_return;
    }
    co_yield LoadMapScene(preset->EditorData.MapID.Get()->EditorData.SceneName);
    // The tube renderer belongs to the map scene, so it can be found only after the load has
    // finished.
    RenderTransferRoutes(*preset->EditorData.MapID.Get());
}

Routine BattleMapLoadHelper::PostloadHandler() {
    co_yield LoadSceneFromPreset();
    if (_displayMapMesh)
        CreateMapMesh();
    // A scene without a battle manager gets its map, but no battle is started.
    BattleManager* battle = Scenes::FindComponent<BattleManager>();
    if (!battle)
        co_return;
    co_yield battle->Initialize();

    // Training is tested first and wins if both flags are set. A match is what remains when
    // neither is.
    if (TrainingUtility::IsTraining) {
        // Without a bot asset the training starts alone, and no `AIManager` is involved.
        if (!_offlineAIGameData) {
            battle->StartTraining();
            co_return;
        }
        battle->StartTraining(BotPlayers(_offlineAIGameData.get()));
        // The session is checked after `StartTraining`, because the bots are attached to the one
        // that is active once the game has started.
        if (AIManager* bots = Scenes::FindComponent<AIManager>(); bots && battle->ActiveGameSession())
            bots->Initialize(battle->ActiveGameSession(), *_offlineAIGameData);
        co_return;
    }
    const ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    if (TrainingUtility::IsTutorial) {
        // The tutorial starts with or without bots: a missing asset gives an empty player list
        // here, and the `AIManager` is then left alone.
        battle->StartTutorial(lobby.TutorialPresetID, lobby.TutorialCharacterID, BotPlayers(_offlineAIGameData.get()));
        if (AIManager* bots = Scenes::FindComponent<AIManager>();
            bots && battle->ActiveGameSession() && _offlineAIGameData)
            bots->Initialize(battle->ActiveGameSession(), *_offlineAIGameData);
        co_return;
    }
    battle->StartMatch();
}

void TutorialLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_data", _data);
}

Routine TutorialLoadHelper::PreloadHandler() {
    // The flag is set even when `_data` is missing; the tutorial then runs on whatever preset and
    // character the lobby already holds.
    TrainingUtility::IsTutorial = true;
    if (_data) {
        ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
        lobby.TutorialPresetID = _data->PresetID;
        lobby.TutorialCharacterID = _data->CharacterID;
        DataExchangeCenter::SetData<std::vector<int32_t>>(BattleManager::PlayerItemDataKey, _data->ItemIDs);
    }
    // Nothing here needs waiting for, but the yield is what makes this function a coroutine that
    // can return a `Routine`.
    co_yield Wait::NextFrame();
}

void TrainingLoadHelper::Describe(Schema& schema) {
    GameDataLoaderHelper::Describe(schema);
    schema("_data", _data);
}

Routine TrainingLoadHelper::PreloadHandler() {
    TrainingUtility::IsTraining = true;
    if (_data) {
        ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
        // Unlike the tutorial, training changes the lobby's own selection, and
        // `LoadSceneFromPreset` later reads the preset from there.
        lobby.SelectGamePreset(_data->PresetID);
        lobby.SelectCharacter(_data->CharacterID);
    }
    co_yield Wait::NextFrame();
}

} // namespace Dravik::ZQ
