#pragma once

#include "client/gamedata/GameDataAssets.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/events/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Material;
class Mesh;
class MeshRenderer;
class Shader;
class Slider;
} // namespace Dravik::Engine

namespace Dravik::ZQ::MapEditor {

/// Brings one battle map on screen for editing: its art scene, loaded beside the editor's scene, and a view of its
/// walkable ground, grey faces with green lines along the open border, so that designers see where characters walk.
class EditorMapLoader final : public Component {
public:
    using MapData = Gameplay::ZQ::GameData::ScriptableMapData;

    static constexpr std::string_view kDebugShader = "shaders/ZQ/Debug";
    static constexpr std::string_view kFallbackShader = "shaders/Lit";

    /// Raised once the map's scene is ready, at once when the chosen map's scene is the one loaded.
    Event<> OnMapLoadCompleteEvent;

    /// True once the content catalogue is ready; never false again in this run.
    static bool IsInitialized();

    /// The holder of the ground view; null once the component was disabled.
    SceneObject* MeshObject() const { return _meshObject.Get(); }
    /// Places the ground view at this height.
    void SetMeshPosY(float value);
    /// Loads the map's scene and builds its ground view, unless its scene is the one loaded already.
    void LoadMap(const MapData& data);

    const MapData* Data() const { return _mapData; }
    /// The loaded art scene; null until a load completes.
    Engine::Scene* LoadedScene() const;
    /// The faces of the ground (sub-mesh 0) and its open border as pairs of vertex indices (sub-mesh 1).
    const std::vector<uint32_t>& Triangles() const { return _triangles; }
    const std::vector<uint32_t>& BorderLines() const { return _borderLines; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine StartUp();
    Engine::Routine LoadScene(std::string sceneName);
    void InitMapMeshObject();
    void BuildMesh();

    Ref<SceneObject> _meshObject;
    Ref<Engine::MeshRenderer> _meshRenderer;
    /// The engine draws one topology per mesh, so the border lines have a renderer of their own below the faces'.
    Ref<Engine::MeshRenderer> _borderRenderer;
    Ref<Engine::Slider> _meshPosYSlider;
    const MapData* _mapData = nullptr;
    std::string _scene;
    std::shared_ptr<Engine::Shader> _meshShader;
    std::shared_ptr<Engine::Material> _borderMaterial;
    std::shared_ptr<Engine::Material> _faceMaterial;
    std::shared_ptr<Engine::Mesh> _mesh;
    std::shared_ptr<Engine::Mesh> _borderMesh;
    std::vector<Vec3> _vertices;
    std::vector<uint32_t> _triangles;
    std::vector<uint32_t> _borderLines;
};

} // namespace Dravik::ZQ::MapEditor
