#include "client/rendering/Outline.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CommandList.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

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
        made.reserve(128);
        return made;
    }();
    return list;
}

std::vector<Ref<OutlineCmdCam>>& OutlineCmdDrawer::listCam() {
    static std::vector<Ref<OutlineCmdCam>> list = [] {
        std::vector<Ref<OutlineCmdCam>> made;
        made.reserve(16);
        return made;
    }();
    return list;
}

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

void OutlineCmdDrawer::ForceRefresh() {
    if (OutlineCmdDrawer* drawer = instance)
        drawer->SetEnabled(true);
    isDirty = true;
}

void OutlineCmdDrawer::RemoveTargetBuffer(Engine::Camera& camera, Engine::CameraEvent event) {
    for (const auto& list : camera.CommandLists(event)) {
        if (list && list->Name == _name_Cmd)
            return camera.RemoveCommandList(event, *list);
    }
}

void OutlineCmdDrawer::ClearAllBuffer() {
    auto& cameras = listCam();
    for (size_t index = cameras.size(); index-- > 0;) {
        OutlineCmdCam* camera = cameras[index];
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
    _workCam = cameras.back()->UserCamera;
    _workEvent = cameras.back()->RenderEvent;
}

void OutlineCmdDrawer::RefreshBuffer() {
    Engine::Camera* camera = _workCam;
    if (!camera)
        return;
    auto list = std::make_shared<Engine::CommandList>(_name_Cmd);
    for (OutlineCtrl* ctrl : listCtrl()) {
        if (!ctrl || !ctrl->RenderMaterial)
            continue;
        // The list holds the renderers weakly and reads their pose at each replay, skipping one destroyed since.
        for (const Ref<Engine::Renderer>& renderer : ctrl->RenderGroup) {
            if (renderer)
                list->DrawRenderer(renderer, ctrl->RenderMaterial);
        }
    }
    camera->AddCommandList(_workEvent, std::move(list));
}

void OutlineCmdDrawer::LateUpdate() {
    if (!isDirty)
        return;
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

} // namespace Dravik::ZQ
