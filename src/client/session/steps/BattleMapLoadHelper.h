#pragma once

#include "client/flow/GameStateEvent.h"

#include <memory>
#include <string>

namespace Dravik::Engine {
class Material;
class Mesh;
} // namespace Dravik::Engine

namespace Dravik::ZQ::GameCore {
struct MapData;
}

namespace Dravik::ZQ {

class OfflineAIGameData;
class TrainingData;
class TutorialData;

/// Loads the map scene of the chosen game preset on top of the battle scene, prepares the battle manager and starts a
/// training game, the tutorial or a match.
class BattleMapLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

private:
    Routine LoadSceneFromPreset();
    /// Shows the walkable ground of the current preset's map as the object "MapMesh".
    void CreateMapMesh();

    /// The battle scene then holds the map itself.
    bool _skipLoadScene = false;
    /// For looking at the ground the battle walks on.
    bool _displayMapMesh = false;
    std::shared_ptr<Engine::Material> _mapMeshMaterial;
    /// The bots of a training game; none plays alone.
    std::shared_ptr<OfflineAIGameData> _offlineAIGameData;
};

/// Marks the training mode and selects the training preset and character.
class TrainingLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PreloadHandler() override;
    void Describe(Schema& schema) override;

private:
    std::shared_ptr<TrainingData> _data;
};

/// Marks the tutorial and hands its preset, character and battle items to the lobby and the local game, as the
/// lobby's tutorial button does.
class TutorialLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PreloadHandler() override;
    void Describe(Schema& schema) override;

private:
    std::shared_ptr<TutorialData> _data;
};

/// The walkable ground as a mesh: the vertices, and per face the ends of its edges 0, 1 and 2.
std::shared_ptr<Engine::Mesh> MapMeshOf(const GameCore::MapData& map);

/// Loads a map scene additively and makes it the active one.
Routine LoadMapScene(std::string sceneName);

} // namespace Dravik::ZQ
