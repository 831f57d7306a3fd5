#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Dravik::Engine {
class CommandList;
class Material;
class Mesh;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class OutlineCmdCam;
class OutlineCtrl;

/// Draws the renderers of every enabled outline control once more with its outline material, from one command list
/// on the camera offered last, one pass of the materials over all of them at a time. The list is recorded again only
/// when a registration changes; each replay takes the renderers' poses and the materials' values of the frame being
/// drawn.
class OutlineCmdDrawer final : public Component {
public:
    static constexpr const char* _name_Cmd = "_Outline_CmdBuffer";
    /// Room made in the registration lists up front; neither is a limit.
    static constexpr size_t _maxCount_Ctrl = 128;
    static constexpr size_t _maxCount_Camera = 16;

    static inline Ref<OutlineCmdDrawer> instance;
    static inline bool isDirty = true;

    static void CheckInstance();
    static void AddCamera(OutlineCmdCam& camera);
    static void RemoveCamera(OutlineCmdCam& camera);
    static void AddCtrl(OutlineCtrl& ctrl);
    static void RemoveCtrl(OutlineCtrl& ctrl);
    static void ForceRefresh();
    static void RemoveTargetBuffer(Engine::Camera& camera, Engine::CameraEvent event);

    void ClearAllBuffer();
    void RefreshCamera();
    void RefreshBuffer();

private:
    void Awake() override;
    void OnEnabled() override { isDirty = true; }
    void OnDisabled() override { ClearAllBuffer(); }
    void LateUpdate() override;

    static std::vector<Ref<OutlineCtrl>>& listCtrl();
    static std::vector<Ref<OutlineCmdCam>>& listCam();

    Ref<Engine::Camera> _workCam;
    Engine::CameraEvent _workEvent = Engine::CameraEvent::AfterTransparent;
};

/// Offers its camera for outlines.
class OutlineCmdCam final : public Component {
public:
    Engine::CameraEvent RenderEvent = Engine::CameraEvent::AfterTransparent;
    Ref<Engine::Camera> UserCamera;

    void Describe(Schema& schema) override;

private:
    void Awake() override { OutlineCmdDrawer::CheckInstance(); }
    void OnEnabled() override { OutlineCmdDrawer::AddCamera(*this); }
    void OnDisabled() override { OutlineCmdDrawer::RemoveCamera(*this); }
};

/// Outlines a character's renderers with one material while it is enabled.
class OutlineCtrl final : public Component {
public:
    std::vector<Ref<Engine::Renderer>> RenderGroup;
    std::shared_ptr<Engine::Material> RenderMaterial;

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override { OutlineCmdDrawer::AddCtrl(*this); }
    void OnDisabled() override { OutlineCmdDrawer::RemoveCtrl(*this); }
};

/// Prepares a mesh for outlining: the outline shader pushes each vertex out along a normal that is smoothed across
/// the seams where vertices share a place, so the outline stays closed at hard edges. The tool bakes those normals
/// into a texture coordinate set of a copy of the mesh, as authoring does once per mesh.
namespace TanOutlineConvert {

enum class TargetChannel { UV2 = 1, UV3 = 2, UV4 = 3 };

inline constexpr int64_t _baseFNV32val = 2166136261;
inline constexpr int64_t _primeFNV32val = 16777619;

/// A copy named after the source with "_Fixed", carrying the smoothed normals in `channel`, in tangent space when
/// asked. Vertices closer than `threshold` on the rounded grid are welded. This renderer's meshes stay readable, so
/// `dropReadable` changes nothing here.
std::shared_ptr<Engine::Mesh> CreateOutlineMesh(const Engine::Mesh& source, TargetChannel channel, bool tangentSpace,
                                                float threshold, bool dropReadable = false);
std::vector<Vec3> GetSmoothNormal(const Engine::Mesh& mesh, float threshold);
std::vector<Vec3> ConvertTanSpace(std::span<const Vec3> newNormals, std::span<const Vec3> oldNormals,
                                  std::span<const Vec4> tangents);
void WriteDataToChannel(Engine::Mesh& mesh, std::span<const Vec3> data, TargetChannel channel, bool dropReadable);
/// Folds the nearest integers of the components, in 64-bit wrap-around arithmetic.
int64_t GetFNVHash(const Vec3& position);
/// The angle between two directions, taken without sign, so at most a right angle.
float GetVectorAngleWeight(const Vec3& a, const Vec3& b);
/// Moves every position by `offset`, in place.
void GetRemapPos(std::vector<Vec3>& positions, const Vec3& offset);

} // namespace TanOutlineConvert

} // namespace Dravik::ZQ
