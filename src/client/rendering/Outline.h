#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class CommandList;
class Material;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class OutlineCmdCam;
class OutlineCtrl;

/// Draws the renderers of every enabled outline control once more with its outline material, from one command list
/// on the camera offered last. The list is recorded again only when a registration changes; each replay takes the
/// renderers' poses and the materials' values of the frame being drawn.
class OutlineCmdDrawer final : public Component {
public:
    static constexpr const char* _name_Cmd = "_Outline_CmdBuffer";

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

    Engine::Camera* WorkCamera() const { return _workCam; }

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

} // namespace Dravik::ZQ
