/*
 * Keeps a set of renderers drawn back to front by renumbering their sorting orders in each frame.
 * The first control to wake creates one manager that survives scene changes, and copies the shared
 * settings into static members that later controls reuse. Controls enter a static list when
 * enabled and leave it when disabled. The manager's late update sorts that list by distance to the
 * main camera and writes the orders. A separate component writes one fixed order instead and takes
 * no part in the list.
 */
#include "client/scenery/RenderSort.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {

void RenderSortPack::Describe(Schema& schema) {
    schema("SortCapacity", SortCapacity)("BaseRenderQueue", BaseRenderQueue)("OverrideRenderType", OverrideRenderType);
}

void SortingLayerNames::Describe(Schema& schema) {
    schema("Names", Names);
}

// The id is the index of the first match, so for the list "A", "B", "SolidTransparent" the last
// name gives 2. Reordering the asset therefore changes the ids.
int SortingLayerNames::IdOf(std::string_view name) {
    const auto names = Engine::Resources::Find<SortingLayerNames>("config/SortingLayers");
    if (!names)
        return 0;
    const auto found = std::ranges::find(names->Names, name);
    return found == names->Names.end() ? 0 : static_cast<int>(found - names->Names.begin());
}

// ---- RenderSortManager

std::vector<Ref<RenderSortCtrl>>& RenderSortManager::listCtrl() {
    static std::vector<Ref<RenderSortCtrl>> list;
    return list;
}

// Squared lengths order the same way as lengths and need no root: distances 3 and 5 give 9 - 25 =
// -16, so `a` sorts first. It reads `camPos`, which the late update must set before sorting.
float RenderSortManager::CompareByDistance(const RenderSortCtrl& a, const RenderSortCtrl& b) {
    const float valSrc = LengthSquared(a.UserTfm->Position() - camPos);
    const float valTgt = LengthSquared(b.UserTfm->Position() - camPos);
    return valSrc - valTgt;
}

void RenderSortManager::Awake() {
    listCtrl().reserve(static_cast<size_t>(RenderSortCtrl::sortCapacity));
    mainCam = Engine::Camera::Main();
}

void RenderSortManager::LateUpdate() {
    // The manager outlives the scene whose camera it took: until a main camera is found again nothing is sorted.
    if (!mainCam)
        mainCam = Engine::Camera::Main();
    if (!mainCam)
        return;
    camPos = mainCam->Owner().Position();
    auto& list = listCtrl();
    // Empty references have to go before the sort, because the comparator dereferences both of its
    // arguments.
    std::erase_if(list, [](const Ref<RenderSortCtrl>& listed) { return !listed; });
    std::ranges::sort(
        list, [](const Ref<RenderSortCtrl>& a, const Ref<RenderSortCtrl>& b) { return CompareByDistance(*a, *b) < 0; });
    // The nearest control is now first and gets the highest order: three controls receive 3, 2 and
    // 1.
    _countN = static_cast<int>(list.size());
    for (int i = 0; i < _countN; ++i)
        list[static_cast<size_t>(i)]->UserRender->SortingOrder = _countN - i;
}

// ---- RenderSortCtrl

void RenderSortCtrl::Awake() {
    // The static reference makes this a one-time setup shared by all controls. Without the pack,
    // the static defaults stay and the layer remains 0.
    if (!workManager) {
        SceneObject& object = SceneObject::Create("_RenderSort_Manager");
        object.KeepAcrossScenes();
        workManager = &object.AddComponent<RenderSortManager>();
        workConfig = Engine::Resources::Find<RenderSortPack>(_configPath);
        if (workConfig) {
            sortCapacity = workConfig->SortCapacity;
            baseRenderQueue = workConfig->BaseRenderQueue;
            _userType = std::string(EnumName(workConfig->OverrideRenderType));
            _layerId = SortingLayerNames::IdOf("SolidTransparent");
        }
    }
    UserTfm = &Owner();
    UserRender = Owner().GetComponent<Engine::Renderer>();
    // A control without a renderer is never registered, and has nothing to set up.
    if (!UserRender)
        return;
    UserRender->SortingLayer = _layerId;
    if (UserRender->SharedMaterial()) {
        const auto material = UserRender->OwnMaterial();
        material->SetQueue(baseRenderQueue);
        material->Tags[_renderType] = _userType;
    }
}

void RenderSortCtrl::OnEnabled() {
    auto& list = RenderSortManager::listCtrl();
    // Relies on `Awake` having filled both references, which the distance comparison uses
    // unchecked. The search keeps a control from being listed twice and taking up two orders.
    if (UserRender && UserTfm &&
        std::ranges::none_of(list, [this](const auto& listed) { return listed.Get() == this; }))
        list.emplace_back(this);
}

void RenderSortCtrl::OnDisabled() {
    std::erase_if(RenderSortManager::listCtrl(), [this](const auto& listed) { return listed.Get() == this; });
}

// ---- ChangeSortingOrder

void ChangeSortingOrder::Describe(Schema& schema) {
    schema("Order", Order);
}

void ChangeSortingOrder::Awake() {
    _renderer = Owner().GetComponent<Engine::Renderer>();
    RefreshOrder();
}

// A later change to `Order` reaches the renderer only when this is called again.
void ChangeSortingOrder::RefreshOrder() {
    if (_renderer)
        _renderer->SortingOrder = Order;
}

} // namespace Dravik::ZQ
