/*
 * Draws outlines through a command list on a camera, and prepares meshes for them. Controls and
 * cameras register in two static lists as they are enabled and leave them as they are disabled,
 * and each change sets a shared dirty flag. The drawer's LateUpdate answers the flag by removing
 * the old command list, choosing the camera registered last and recording a new list for it. The
 * mesh functions stand apart from this: CreateOutlineMesh smooths the normals, converts them to
 * tangent space if asked and stores them in a copy of the mesh.
 */
#include "client/rendering/Outline.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CommandList.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Dravik::ZQ {
namespace {

// Compares by object identity. The result tells the caller whether the list changed, so a repeated
// registration does not cause a new recording.
template <class T>
bool AddOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::any_of(list.begin(), list.end(), [&](const Ref<T>& each) { return each.Get() == &item; }))
        return false;
    list.emplace_back(&item);
    return true;
}

template <class T>
bool RemoveOnce(std::vector<Ref<T>>& list, T& item) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Ref<T>& each) { return each.Get() == &item; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

std::vector<Ref<OutlineCtrl>>& OutlineCmdDrawer::listCtrl() {
    static std::vector<Ref<OutlineCtrl>> list = [] {
        std::vector<Ref<OutlineCtrl>> made;
        made.reserve(_maxCount_Ctrl);
        return made;
    }();
    return list;
}

std::vector<Ref<OutlineCmdCam>>& OutlineCmdDrawer::listCam() {
    static std::vector<Ref<OutlineCmdCam>> list = [] {
        std::vector<Ref<OutlineCmdCam>> made;
        made.reserve(_maxCount_Camera);
        return made;
    }();
    return list;
}

// The drawer is made when the first outline camera wakes. A control does not call this: it may
// register earlier and waits in the list until a drawer runs.
void OutlineCmdDrawer::CheckInstance() {
    if (instance)
        return;
    SceneObject& object = SceneObject::Create("_OutlineCmd_Drawer");
    object.KeepAcrossScenes();
    instance = &object.AddComponent<OutlineCmdDrawer>();
}

void OutlineCmdDrawer::Awake() {
    Owner().KeepAcrossScenes();
}

void OutlineCmdDrawer::AddCamera(OutlineCmdCam& camera) {
    if (AddOnce(listCam(), camera))
        isDirty = true;
}

void OutlineCmdDrawer::RemoveCamera(OutlineCmdCam& camera) {
    if (!RemoveOnce(listCam(), camera))
        return;
    // The command list must go now: once the camera is out of listCam, ClearAllBuffer no longer
    // reaches it.
    if (Engine::Camera* user = camera.UserCamera)
        RemoveTargetBuffer(*user, camera.RenderEvent);
    isDirty = true;
}

void OutlineCmdDrawer::AddCtrl(OutlineCtrl& ctrl) {
    if (AddOnce(listCtrl(), ctrl))
        isDirty = true;
}

void OutlineCmdDrawer::RemoveCtrl(OutlineCtrl& ctrl) {
    if (RemoveOnce(listCtrl(), ctrl))
        isDirty = true;
}

// Serves changes that no registration reports, such as an edited RenderGroup on a control that is
// already enabled. The drawer is enabled first because the flag is answered in its LateUpdate.
void OutlineCmdDrawer::ForceRefresh() {
    if (OutlineCmdDrawer* drawer = instance)
        drawer->SetEnabled(true);
    isDirty = true;
}

void OutlineCmdDrawer::RemoveTargetBuffer(Engine::Camera& camera, Engine::CameraEvent event) {
    // Only the given event is searched, so it has to be the one the list was added under. Lists
    // with other names stay, and the loop ends at the removal, before the changed container is
    // walked further.
    for (const auto& list : camera.CommandLists(event)) {
        if (list && list->Name == _name_Cmd)
            return camera.RemoveCommandList(event, *list);
    }
}

void OutlineCmdDrawer::ClearAllBuffer() {
    auto& cameras = listCam();
    for (size_t index = cameras.size(); index-- > 0;) {
        OutlineCmdCam* camera = cameras[index];
        // Entries whose component or camera is gone are pruned on the way; going backwards keeps
        // the remaining indices valid.
        if (!camera || !camera->UserCamera) {
            cameras.erase(cameras.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        RemoveTargetBuffer(*camera->UserCamera, camera->RenderEvent);
    }
    if (cameras.empty())
        _workCam = nullptr;
}

void OutlineCmdDrawer::RefreshCamera() {
    ClearAllBuffer();
    const auto& cameras = listCam();
    if (cameras.empty()) {
        _workCam = nullptr;
        return;
    }
    // ClearAllBuffer has just removed the entries without a camera, so the last one can be used
    // without a test.
    _workCam = cameras.back()->UserCamera;
    _workEvent = cameras.back()->RenderEvent;
}

void OutlineCmdDrawer::RefreshBuffer() {
    Engine::Camera* camera = _workCam;
    if (!camera)
        return;
    auto list = std::make_shared<Engine::CommandList>(_name_Cmd);
    // Each pass of the outline materials goes over every outlined renderer before the next pass starts, so that what
    // a first pass leaves for the next (the characters' own pixels) is whole when that pass reads it.
    int passes = 0;
    // The largest pass count among the controls sets the number of rounds. If no control has a
    // material with a shader it stays 0, and an empty list is added.
    for (OutlineCtrl* ctrl : listCtrl()) {
        if (ctrl && ctrl->RenderMaterial && ctrl->RenderMaterial->GetShader())
            passes = std::max(passes, ctrl->RenderMaterial->GetShader()->PassCount());
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (OutlineCtrl* ctrl : listCtrl()) {
            if (!ctrl || !ctrl->RenderMaterial)
                continue;
            // The list holds the renderers weakly and reads their pose at each replay, skipping one destroyed since.
            for (const Ref<Engine::Renderer>& renderer : ctrl->RenderGroup) {
                if (renderer)
                    list->DrawRenderer(renderer, ctrl->RenderMaterial, pass);
            }
        }
    }
    camera->AddCommandList(_workEvent, std::move(list));
}

void OutlineCmdDrawer::LateUpdate() {
    if (!isDirty)
        return;
    // The order matters: RefreshCamera takes the old command list away and sets the camera and
    // event that RefreshBuffer then records for.
    RefreshCamera();
    RefreshBuffer();
    isDirty = false;
}

void OutlineCmdCam::Describe(Schema& schema) {
    schema("RenderEvent", RenderEvent)("UserCamera", UserCamera);
}

void OutlineCtrl::Describe(Schema& schema) {
    schema("RenderGroup", RenderGroup)("RenderMaterial", RenderMaterial);
}

namespace TanOutlineConvert {

void GetRemapPos(std::vector<Vec3>& positions, const Vec3& offset) {
    for (Vec3& position : positions)
        position += offset;
}

int64_t GetFNVHash(const Vec3& position) {
    // The arithmetic is unsigned because overflow wraps there, while in signed integers it is
    // undefined.
    uint64_t hash = static_cast<uint64_t>(_baseFNV32val);
    for (int axis = 0; axis < 3; ++axis) {
        // Rounding makes nearby positions equal: 2.4 and 1.6 both become 2. The axes are folded in
        // turn, so swapping two components normally gives another key.
        const auto rounded = static_cast<int64_t>(std::lround(position[axis]));
        hash = (hash ^ static_cast<uint64_t>(rounded)) * static_cast<uint64_t>(_primeFNV32val);
    }
    return static_cast<int64_t>(hash);
}

float GetVectorAngleWeight(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot product of two unit vectors just above 1, where acos gives NaN,
    // hence the clamp. Without its sign a corner of 120 degrees, dot -0.5, weighs as much as one
    // of 60 degrees, about 1.047.
    return std::acos(std::clamp(std::abs(glm::dot(Normalized(a), Normalized(b))), 0.0f, 1.0f));
}

std::vector<Vec3> GetSmoothNormal(const Engine::Mesh& mesh, float threshold) {
    std::vector<Vec3> positions = mesh.Positions();
    // All vertices move by the same offset, which shifts them on the grid but leaves the edges
    // between them unchanged. A mesh from -1 to 1 on an axis has size 2 and then lies from 1 to 3.
    GetRemapPos(positions, mesh.LocalBounds().Size());
    const size_t count = positions.size();
    std::map<int64_t, std::vector<size_t>> groups;
    // Dividing by the threshold, which must not be 0, makes it the size of a grid cell. With 0.01,
    // coordinates 0.502 and 0.504 both round to 50 and share a group, while 0.506 rounds to 51.
    for (size_t i = 0; i < count; ++i)
        groups[GetFNVHash(positions[i] / threshold)].push_back(i);

    std::vector<Vec3> weighted(count, Vec3(0));
    const std::vector<uint32_t>& indices = mesh.Indices();
    for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        const uint32_t a = indices[corner], b = indices[corner + 1], c = indices[corner + 2];
        const Vec3 &pa = positions[a], &pb = positions[b], &pc = positions[c];
        const Vec3 normal = Normalized(Cross(Normalized(pb - pa), Normalized(pc - pa)));
        // Weighting by the corner's angle keeps the way a flat face is cut from tilting the
        // result: two triangles with 45 degrees each at a vertex count as much as one with 90.
        weighted[a] += normal * GetVectorAngleWeight(pb - pa, pc - pa);
        weighted[b] += normal * GetVectorAngleWeight(pc - pb, pa - pb);
        weighted[c] += normal * GetVectorAngleWeight(pa - pc, pb - pc);
    }
    std::vector<Vec3> smooth(count, Vec3(0));
    for (const auto& [key, members] : groups) {
        // Every vertex of a group gets the same normal, so vertices split at a hard edge are
        // pushed out together and no gap opens.
        Vec3 sum(0);
        for (size_t vertex : members)
            sum += weighted[vertex];
        const Vec3 normal = Normalized(sum);
        for (size_t vertex : members)
            smooth[vertex] = normal;
    }
    return smooth;
}

std::vector<Vec3> ConvertTanSpace(std::span<const Vec3> newNormals, std::span<const Vec3> oldNormals,
                                  std::span<const Vec4> tangents) {
    std::vector<Vec3> converted(newNormals.size(), Vec3(0));
    // Stops at the shortest input; entries beyond it stay zero.
    for (size_t i = 0; i < newNormals.size() && i < oldNormals.size() && i < tangents.size(); ++i) {
        const Vec3 normal = oldNormals[i];
        const Vec3 tangent(tangents[i]);
        // The tangent's w carries the handedness and flips the bitangent where the texture is
        // mirrored.
        const Vec3 bitangent = Normalized(Cross(normal, tangent) * tangents[i].w);
        // Each dot product is the share along one axis of the vertex's frame. A smoothed normal
        // equal to the old one becomes (0, 0, 1) when the frame is orthonormal.
        converted[i] =
            Vec3(glm::dot(newNormals[i], tangent), glm::dot(newNormals[i], bitangent), glm::dot(newNormals[i], normal));
    }
    return converted;
}

void WriteDataToChannel(Engine::Mesh& mesh, std::span<const Vec3> data, TargetChannel channel, bool) {
    std::vector<Vec4>& set = mesh.EditExtraUvs(static_cast<int>(channel));
    // Whatever the channel held is replaced. Short data leaves zeros at the end, and surplus data
    // is ignored.
    set.assign(mesh.VertexCount(), Vec4(0));
    for (size_t i = 0; i < data.size() && i < set.size(); ++i)
        set[i] = Vec4(data[i], 0);
}

std::shared_ptr<Engine::Mesh> CreateOutlineMesh(const Engine::Mesh& source, TargetChannel channel, bool tangentSpace,
                                                float threshold, bool dropReadable) {
    std::vector<Vec3> smooth = GetSmoothNormal(source, threshold);
    auto copy = std::make_shared<Engine::Mesh>();
    copy->Topology = source.Topology;
    copy->SubMeshes = source.SubMeshes;
    copy->Skin = source.Skin;
    copy->BindPoses = source.BindPoses;
    // Vertices keep their order, so the normals computed from the source fit the copy index by
    // index.
    copy->EditPositions() = source.Positions();
    copy->EditNormals() = source.Normals();
    copy->EditTangents() = source.Tangents();
    copy->EditColors() = source.Colors();
    copy->EditUvs() = source.Uvs();
    for (int set = 1; set <= Engine::Mesh::kExtraUvSets; ++set)
        copy->EditExtraUvs(set) = source.ExtraUvs(set);
    copy->EditIndices() = source.Indices();
    copy->SetAssetName(source.AssetName() + "_Fixed");
    if (tangentSpace)
        smooth = ConvertTanSpace(smooth, copy->Normals(), copy->Tangents());
    // This must follow the copying of the extra sets, which would otherwise write the source's
    // values over the baked normals.
    WriteDataToChannel(*copy, smooth, channel, dropReadable);
    return copy;
}

} // namespace TanOutlineConvert

} // namespace Dravik::ZQ
