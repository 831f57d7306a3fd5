/*
 * Brings in a map along two paths: a coroutine loads its art scene over several frames, while its
 * ground is built at once from the map's half-edge faces into a face mesh and a border mesh.
 * Enabling creates the meshes and materials, and each build refills those same meshes, so the
 * renderers need no new assignment. `_mapData` is the map wanted now and `_scene` the scene that
 * has finished loading; the load routine checks the first before it sets the second.
 */
#include "client/tools/mapeditor/EditorMapLoader.h"

#include "battle/data/MapData.h"
#include "client/assets/CatalogLoadManager.h"
#include "client/host/VectorHelper.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "engine/ui/controls/Slider.h"
#include "foundation/logging/Log.h"

#include <array>

namespace Dravik::ZQ::MapEditor {

namespace {

// Shared by the whole process rather than kept per component, so a loader created later already
// reads true before its own start-up has run.
bool isInitialized = false;

constexpr Color kBorderColor{0, 1, 0, 1};
constexpr Color kFaceColor{0.5f, 0.5f, 0.5f, 1};

} // namespace

bool EditorMapLoader::IsInitialized() {
    return isInitialized;
}

void EditorMapLoader::Start() {
    StartRoutine(StartUp());
}

Engine::Routine EditorMapLoader::StartUp() {
    if (CatalogLoadManager::IsInitialized()) {
        isInitialized = true;
        co_return;
    }
    // The callback only logs a failure. Readiness is taken from the manager's own state, asked
    // once a frame below, so the flag cannot turn true on a failed start.
    CatalogLoadManager::Init([](bool succeeded) {
        if (!succeeded)
            FuncError("[CatalogInitialHelper.PostloadHandler] Failed to Initialize CatalogLoadManager. Make sure "
                      "catalog and bundle paths are correct.");
    });
    const auto ready = [] { return CatalogLoadManager::IsInitialized(); };
    while (!ready())
        co_yield Engine::Wait::NextFrame();
    isInitialized = true;
}

void EditorMapLoader::OnEnabled() {
    InitMapMeshObject();
}

void EditorMapLoader::InitMapMeshObject() {
    // The slider takes over the height at which the holder already stands. Without `Notify::No`
    // its listeners would be told of a change that nobody made.
    if (auto* slider = _meshPosYSlider.Get(); slider && _meshObject)
        slider->SetValue(_meshObject->Position().y, Engine::Notify::No);
    _mesh = std::make_shared<Engine::Mesh>();
    _mesh->Topology = Engine::MeshTopology::Triangles;
    _borderMesh = std::make_shared<Engine::Mesh>();
    _borderMesh->Topology = Engine::MeshTopology::Lines;
    _meshShader = Engine::Resources::Find<Engine::Shader>(kDebugShader);
    if (!_meshShader) {
        _meshShader = Engine::Resources::Load<Engine::Shader>(kFallbackShader);
        FuncWarn("Can not find debug shader, use default instead");
    }
    _borderMaterial = std::make_shared<Engine::Material>(_meshShader);
    _borderMaterial->SetColor("_Color", kBorderColor);
    _faceMaterial = std::make_shared<Engine::Material>(_meshShader);
    _faceMaterial->SetColor("_Color", kFaceColor);
    if (auto* renderer = _meshRenderer.Get()) {
        renderer->SetSharedMaterials({_faceMaterial});
        renderer->SharedMesh = _mesh;
    }
    if (auto* renderer = _borderRenderer.Get()) {
        renderer->SetSharedMaterials({_borderMaterial});
        renderer->SharedMesh = _borderMesh;
    }
}

// Drops this component's shares in the meshes and materials and destroys the holder at once. With
// the holder gone SetMeshPosY does nothing, and with the meshes gone BuildMesh fills only its own
// lists.
void EditorMapLoader::OnDisabled() {
    _meshShader = nullptr;
    _borderMaterial = nullptr;
    _faceMaterial = nullptr;
    _mesh = nullptr;
    _borderMesh = nullptr;
    if (auto* object = _meshObject.Get())
        object->DestroyNow();
    _meshObject = nullptr;
}

void EditorMapLoader::SetMeshPosY(float value) {
    // The whole position is replaced, so x and z return to 0 each time the height changes.
    if (auto* object = _meshObject.Get())
        object->SetPosition({0, value, 0});
}

Engine::Scene* EditorMapLoader::LoadedScene() const {
    return _scene.empty() ? nullptr : Scenes::Find(_scene);
}

// Only the address of `data` is kept, so the map must outlive its use here. Maps are told apart by
// scene name: a second map object that names the same scene raises the event and leaves `_mapData`
// and the ground view as they are.
void EditorMapLoader::LoadMap(const MapData& data) {
    if (_mapData && _mapData->EditorData.SceneName == data.EditorData.SceneName) {
        if (!OnMapLoadCompleteEvent.IsEmpty())
            OnMapLoadCompleteEvent();
        return;
    }
    // Must be set before the two calls below: LoadScene compares its scene name with this map, and
    // BuildMesh reads the ground from it.
    _mapData = &data;
    if (!_scene.empty()) {
        if (Engine::Scene* scene = Scenes::Find(_scene))
            Scenes::Unload(*scene);
        _scene.clear();
    }
    StartRoutine(LoadScene(data.EditorData.SceneName));
    BuildMesh();
}

// The name is taken by value because the routine goes on after LoadMap has returned; a reference
// to the caller's string might no longer be valid after the wait.
Engine::Routine EditorMapLoader::LoadScene(std::string sceneName) {
    co_yield CatalogLoadManager::LoadSceneAsync("scenes/" + sceneName, true);
    // A map with another scene chosen meanwhile has a load of its own: this scene would only lie over that one.
    const bool isWanted = _mapData && _mapData->EditorData.SceneName == sceneName;
    Engine::Scene* scene = Scenes::Find(sceneName);
    if (scene && !isWanted)
        Scenes::Unload(*scene);
    if (!scene || !isWanted)
        co_return;
    _scene = sceneName;
    Scenes::SetActive(*scene);
    if (!OnMapLoadCompleteEvent.IsEmpty())
        OnMapLoadCompleteEvent();
}

void EditorMapLoader::BuildMesh() {
    _vertices.clear();
    _triangles.clear();
    _borderLines.clear();
    // The ground's authoring arrays are read as they stand: the whole simulation form would also need the rest of the
    // map's references, which a partial map does not have.
    const auto& map = _mapData->EditorData;
    for (const auto& vertex : map.Vertices)
        _vertices.push_back(VectorHelper::ToVector3(vertex.Position.Source()));
    // A half-edge stores only the vertex it ends at, so the three ends of a face, taken in edge
    // order, are the triangle's corners.
    for (const auto& face : map.Faces)
        for (const auto* edge : {&face.Edge0, &face.Edge1, &face.Edge2})
            _triangles.push_back(static_cast<uint32_t>(edge->EndVertexIndex));
    for (const auto& face : map.Faces) {
        const std::array<const Gameplay::ZQ::GameData::EditorHalfEdge*, 3> edges{&face.Edge0, &face.Edge1, &face.Edge2};
        for (size_t edge = 0; edge < edges.size(); ++edge) {
            if (edges[edge]->OppositeEdge.FaceIndex >= 0)
                continue;
            // An edge starts where the one before it ends, and edge 0 follows edge 2. With ends 4,
            // 7 and 9, edge 0 runs from 9 to 4 and adds the pair 4, 9; edge 1 runs from 4 to 7 and
            // adds 7, 4. Edges with a neighbouring face were skipped above, as their opposite face
            // index is 0 or more.
            const int32_t start = edges[edge == 0 ? 2 : edge - 1]->EndVertexIndex;
            _borderLines.push_back(static_cast<uint32_t>(edges[edge]->EndVertexIndex));
            _borderLines.push_back(static_cast<uint32_t>(start));
        }
    }

    if (_mesh) {
        _mesh->Clear();
        _mesh->EditPositions() = _vertices;
        _mesh->EditIndices() = _triangles;
        _mesh->RecalculateNormals();
    }
    if (_borderMesh) {
        _borderMesh->Clear();
        // The border uses the full vertex list, although it touches only some of it, because its
        // indices count from the start of that list.
        _borderMesh->EditPositions() = _vertices;
        _borderMesh->EditIndices() = _borderLines;
    }
}

void EditorMapLoader::Describe(Schema& schema) {
    schema("_meshObject", _meshObject)("_meshRenderer", _meshRenderer)("_borderRenderer", _borderRenderer)(
        "_meshPosYSlider", _meshPosYSlider);
    schema.Operation("SetMeshPosY", this, &EditorMapLoader::SetMeshPosY);
}

} // namespace Dravik::ZQ::MapEditor
