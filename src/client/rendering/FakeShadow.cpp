/*
 * Draws blob shadows as textured quads in one pooled mesh, each shadow owning one slot. An enabled
 * anchor computes its corners and asks the shared drawer for a slot; when all are taken it waits
 * in a queue until Release passes a freed one on. The drawer also registers anchors in
 * _listWaitQuality, so that slots can be handed out again after a change of quality or once a
 * camera exists. Static anchors are placed when they get their slot, the others in LateUpdate,
 * before the mesh changes are uploaded. Slots can be given only after Initialize has built the
 * pool.
 */
#include "client/rendering/FakeShadow.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/render/lighting/Quality.h"
#include "engine/render/shading/Material.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

constexpr Vec3 kRayDirection{0, -1, 0};
// A flat square of side 2 around the origin. Its corners run in the order of QuadPos, and
// BuildDicUvBuffer lists the picture's corners in the same order; changing one without the other
// would twist the picture.
const QuadPool::QuadData kBaseQuad{{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}, {1, 0, 1}};

template <class List>
void Forget(List& list, const FakeShadowAnchor& anchor) {
    std::erase_if(list, [&](const auto& each) { return each.Get() == &anchor; });
}

template <class List>
bool Holds(const List& list, const FakeShadowAnchor& anchor) {
    return std::any_of(list.begin(), list.end(), [&](const auto& each) { return each.Get() == &anchor; });
}

} // namespace

void FakeShadowConfig::QualityLevel::Describe(Schema& schema) {
    schema("Name", Name)("UseFakeShadow", UseFakeShadow)("MaxCount", MaxCount);
    schema("RenderTargetLayer", RenderTargetLayer)("RayMaxDistance", RayMaxDistance)("LandingMask", LandingMask);
    schema("ShadowLandType", ShadowLandType);
}

void FakeShadowConfig::ShadowSetup::Describe(Schema& schema) {
    schema("Name", Name)("UvRect", UvRect);
}

void FakeShadowConfig::Describe(Schema& schema) {
    schema("ShadowMaterial", ShadowMaterial)("LandingOffset", LandingOffset)("QualityGroup", QualityGroup);
    schema("SetupGroup", SetupGroup);
}

void FakeShadowAnchor::Describe(Schema& schema) {
    schema("RootTrans", RootTrans)("CenterTrans", CenterTrans)("SizeScale", SizeScale)("IsStatic", IsStatic);
    schema("ShadowType", ShadowType);
}

void FakeShadowAnchor::Awake() {
    _shadowId = -1;
    CheckAndInstantiateDrawer();
}

void FakeShadowAnchor::CheckAndInstantiateDrawer() {
    if (Drawer)
        return;
    SceneObject& object = SceneObject::Create("_FakeShadow_Drawer");
    object.KeepAcrossScenes();
    Drawer = &object.AddComponent<FakeShadowDrawer>();
}

void FakeShadowAnchor::GetShadow() {
    if (!RootTrans || !CenterTrans)
        return SetEnabled(false);
    // Only the x scale counts, so the shadow stays square: SizeScale 0.5 under a root scaled by 2
    // gives size 1 and corners at -1 and 1. The corners are computed here alone, so a later change
    // of scale shows only after the next GetShadow.
    const float size = SizeScale * RootTrans->WorldScale().x;
    _vertGroup = {kBaseQuad.Vert0 * size, kBaseQuad.Vert1 * size, kBaseQuad.Vert2 * size, kBaseQuad.Vert3 * size};
    // Passing the slot already held lets a repeated call keep it instead of taking a second one.
    if (FakeShadowDrawer* drawer = Drawer)
        _shadowId = drawer->Reserve(*this, _shadowId);
}

void FakeShadowAnchor::ReleaseShadow() {
    if (FakeShadowDrawer* drawer = Drawer)
        drawer->Release(*this, _shadowId);
}

void FakeShadowAnchor::OnDisabled() {
    // The release needs the id, so it is cleared only afterwards.
    ReleaseShadow();
    _shadowId = -1;
}

void FakeShadowDrawer::Awake() {
    AwakeData();
}

void FakeShadowDrawer::AwakeData() {
    if (!_internalProfile)
        _internalProfile = Engine::Resources::Find<FakeShadowConfig>(_configPath);
    if (!_internalProfile)
        return SetEnabled(false);
    _shadowSetups = _internalProfile->SetupGroup;
    _shadowMaterial = _internalProfile->ShadowMaterial;
    BuildDicUvBuffer();
}

void FakeShadowDrawer::BuildDicUvBuffer() {
    _dic_UVbuffer.clear();
    for (const auto& setup : _shadowSetups) {
        // The entry's index is the anchor's ShadowType. A UvRect of {0.5, 0, 0.5, 0.5} gives the
        // corners (0.5, 0), (0.5, 0.5), (1, 0) and (1, 0.5).
        const Rect& r = setup.UvRect;
        _dic_UVbuffer.push_back(
            {Vec2{r.X, r.Y}, Vec2{r.X, r.Y + r.Height}, Vec2{r.X + r.Width, r.Y}, Vec2{r.X + r.Width, r.Y + r.Height}});
    }
}

void FakeShadowDrawer::OnEnabled() {
    Initialize();
    // Initialize may just have switched the drawer off again.
    if (IsEnabled())
        Engine::EngineLog::Message(ObjectName() + " FakeShadowDrawer enabled");
}

void FakeShadowDrawer::OnDestroyed() {
    // ClearBuffer walks the registered anchors to take back their ids, so the list is emptied
    // after it.
    ClearBuffer();
    _listWaitQuality.clear();
}

void FakeShadowDrawer::Initialize() {
    // An empty quality list has no entry to fall back on: the drawer stays off, as without a configuration.
    if (!_internalProfile || _shadowSetups.empty() || _internalProfile->QualityGroup.empty() || !_shadowMaterial)
        return SetEnabled(false);
    // Without a main camera the drawer stays on, holding no slots, and hands them out when a camera comes.
    _camMain = Engine::Camera::Main();
    if (!_camMain) {
        // Dropping the pool also tells LateUpdate, once a camera appears, that the registered
        // anchors need new slots.
        ClearBuffer();
        _shadowQuadPool.reset();
        return;
    }
    const auto& levels = _internalProfile->QualityGroup;
    // A level beyond the list uses its last entry: level 5 with three entries gives index 2. The
    // check for an empty list above keeps the upper bound from falling to -1.
    _qualityId = std::clamp(Engine::Quality::Level(), 0, static_cast<int>(levels.size()) - 1);
    _targetQuality = levels[static_cast<size_t>(_qualityId)];
    if (!_targetQuality.UseFakeShadow)
        return SetEnabled(false);
    _landingOffset = {0, _internalProfile->LandingOffset, 0};
    _hitMask = _targetQuality.LandingMask;
    _rayLength = _targetQuality.RayMaxDistance;
    _countMax = std::max(_targetQuality.MaxCount, 0);
    _landType = _targetQuality.ShadowLandType;
    // A pool of the right size is kept with its slots, so that a mere change of camera leaves the
    // shadows where they are.
    if (!_shadowQuadPool || _shadowQuadPool->Count() != _countMax)
        CreatePool();
    SetupBuffer();
}

void FakeShadowDrawer::CreatePool() {
    _shadowQuadPool = std::make_unique<QuadPool>(_countMax);
    _listQueueCapacity.clear();
    _dynamicIdList.clear();
    _dynamicAnchorList.clear();
    _usedIdGroup.assign(static_cast<size_t>(_countMax), false);
    // Slots of the old pool mean nothing in the new one, which may be smaller.
    for (FakeShadowAnchor* anchor : _listWaitQuality) {
        if (anchor)
            anchor->ClearShadowId();
    }
}

void FakeShadowDrawer::SetupBuffer() {
    if (!_cmd_draw)
        _cmd_draw = std::make_shared<Engine::CommandList>("FakeShadow");
    // The list is recorded anew because the pool's mesh may have been replaced; without the clear,
    // the draws would pile up.
    _cmd_draw->Clear();
    _cmd_draw->DrawMesh(_shadowQuadPool->BaseMesh(), Mat4(1), _shadowMaterial);
    Engine::Camera* camera = _camMain;
    const auto& lists = camera->CommandLists(Engine::CameraEvent::AfterOpaque);
    // Attaching the same list twice would draw the shadows twice.
    if (std::find(lists.begin(), lists.end(), _cmd_draw) == lists.end())
        camera->AddCommandList(Engine::CameraEvent::AfterOpaque, _cmd_draw);
    _attachedCamera = camera;
}

void FakeShadowDrawer::ClearBuffer() {
    if (_shadowQuadPool)
        _shadowQuadPool->Clear();
    _listQueueCapacity.clear();
    _dynamicIdList.clear();
    _dynamicAnchorList.clear();
    std::fill(_usedIdGroup.begin(), _usedIdGroup.end(), false);
    // The anchors lose their slots but stay registered, which lets HandOutShadows find them later.
    for (FakeShadowAnchor* anchor : _listWaitQuality) {
        if (anchor)
            anchor->ClearShadowId();
    }
    // The camera that holds the list is remembered apart from _camMain, which Initialize may
    // already have overwritten by the time it calls this.
    if (Engine::Camera* camera = _attachedCamera; camera && _cmd_draw)
        camera->RemoveCommandList(Engine::CameraEvent::AfterOpaque, *_cmd_draw);
    _attachedCamera = nullptr;
}

int FakeShadowDrawer::Reserve(FakeShadowAnchor& anchor, int myId) {
    // Registration comes before the checks that can refuse a slot, so that an anchor refused now
    // is still found by HandOutShadows.
    if (!Holds(_listWaitQuality, anchor))
        _listWaitQuality.emplace_back(&anchor);
    if (!IsEnabled() || !_shadowQuadPool)
        return -1;
    // A picture that the configuration lacks shows no shadow.
    if (anchor.ShadowType < 0 || anchor.ShadowType >= static_cast<int>(_dic_UVbuffer.size()))
        return -1;
    if (myId >= _shadowQuadPool->Count())
        myId = -1;
    if (myId == -1) {
        // The lowest free slot wins: with slots 0 and 2 taken, the anchor gets 1. With none free
        // the id stays -1 and the anchor joins the queue at the front. Release takes from the
        // back, so the longest wait ends first.
        const auto free = std::find(_usedIdGroup.begin(), _usedIdGroup.end(), false);
        myId = free == _usedIdGroup.end() ? -1 : static_cast<int>(free - _usedIdGroup.begin());
    }
    if (myId >= 0)
        SetupShadowQuad(anchor, myId);
    else if (!Holds(_listQueueCapacity, anchor))
        _listQueueCapacity.insert(_listQueueCapacity.begin(), Ref<FakeShadowAnchor>(&anchor));
    return myId;
}

void FakeShadowDrawer::SetupShadowQuad(FakeShadowAnchor& anchor, int shadowID) {
    _usedIdGroup[static_cast<size_t>(shadowID)] = true;
    _shadowQuadPool->IsStaticNeedUpdate = true;
    SetUV(anchor, shadowID);
    // A static shadow is placed this once and does not follow later movement of its anchor.
    if (anchor.IsStatic)
        return SetPos(anchor, shadowID);
    // The id and its anchor share one index in the two dynamic lists, so both must grow and shrink
    // together. The check keeps a slot that is set up again from being listed twice.
    if (std::find(_dynamicIdList.begin(), _dynamicIdList.end(), shadowID) == _dynamicIdList.end()) {
        _dynamicIdList.push_back(shadowID);
        _dynamicAnchorList.emplace_back(&anchor);
    }
}

void FakeShadowDrawer::Release(FakeShadowAnchor& anchor, int myId) {
    // An anchor without a valid slot has nothing to free and just leaves the queue and the
    // register.
    if (myId < 0 || !_shadowQuadPool || !_shadowQuadPool->IsInRange(myId)) {
        Forget(_listQueueCapacity, anchor);
        Forget(_listWaitQuality, anchor);
        return;
    }
    _usedIdGroup[static_cast<size_t>(myId)] = false;
    Collapse(myId);
    if (const auto found = std::find(_dynamicIdList.begin(), _dynamicIdList.end(), myId);
        found != _dynamicIdList.end()) {
        const auto index = found - _dynamicIdList.begin();
        _dynamicIdList.erase(found);
        _dynamicAnchorList.erase(_dynamicAnchorList.begin() + index);
    }
    // The freed slot goes straight to the longest waiting anchor that still exists; references
    // that have become empty are dropped on the way.
    while (!_listQueueCapacity.empty()) {
        Ref<FakeShadowAnchor> waiting = _listQueueCapacity.back();
        _listQueueCapacity.pop_back();
        if (FakeShadowAnchor* next = waiting) {
            SetupShadowQuad(*next, myId);
            // This anchor's own Reserve returned -1 earlier, so it has to be told its slot here or
            // it could not release it later.
            next->SetShadowId(myId);
            break;
        }
    }
    Forget(_listWaitQuality, anchor);
}

void FakeShadowDrawer::RefreshQuality() {
    Initialize();
    // Enabling runs Initialize once more through OnEnabled, which switches the drawer off again if
    // the new level has no shadows.
    if (!IsEnabled())
        SetEnabled(true);
    Engine::EngineLog::Message("total==" + std::to_string(_listWaitQuality.size()));
    HandOutShadows();
}

void FakeShadowDrawer::HandOutShadows() {
    // The loop runs over a copy because GetShadow can disable an anchor whose transforms are gone,
    // and the release that follows removes it from the list.
    for (const Ref<FakeShadowAnchor>& each : std::vector(_listWaitQuality)) {
        if (FakeShadowAnchor* anchor = each; anchor && anchor->IsActiveAndEnabled())
            anchor->GetShadow();
    }
}

void FakeShadowDrawer::SetUV(const FakeShadowAnchor& anchor, int id) {
    const auto& uv = _dic_UVbuffer[static_cast<size_t>(anchor.ShadowType)];
    _shadowQuadPool->SetQuadUVs(id, uv[0], uv[1], uv[2], uv[3]);
}

void FakeShadowDrawer::Collapse(int id) {
    // With all four corners in one point the quad has no area and nothing is drawn, while the slot
    // itself remains in the mesh.
    _shadowQuadPool->SetQuadVertices(id, Vec3(0), Vec3(0), Vec3(0), Vec3(0));
}

void FakeShadowDrawer::Place(int id, const Vec3& centre, const Quat& rotation, const QuadPool::QuadData& c) {
    _shadowQuadPool->SetQuadVertices(id, centre + rotation * c.Vert0, centre + rotation * c.Vert1,
                                     centre + rotation * c.Vert2, centre + rotation * c.Vert3);
}

void FakeShadowDrawer::SetPos(const FakeShadowAnchor& anchor, int id) {
    const SceneObject& root = *anchor.RootTrans;
    const auto& corners = anchor.GetUnitQuad();
    switch (_landType) {
    case FakeShadowConfig::LandType::LinkRoot_Pos: return Place(id, root.Position(), kNoRotation, corners);
    case FakeShadowConfig::LandType::LinkRoot_Pos_Rot:
        return Place(id, root.Position(), LookRotation(root.Forward(), kUp), corners);
    case FakeShadowConfig::LandType::LandCollider_Pos_Rot: break;
    }
    const auto hit = Engine::Physics::Raycast({anchor.CenterTrans->Position(), kRayDirection}, _rayLength, _hitMask);
    // With no ground within the ray's length the shadow is hidden rather than left at its last
    // place.
    if (!hit)
        return Collapse(id);
    Place(id, hit->Point + _landingOffset, LookRotation(root.Forward(), hit->Normal), corners);
}

void FakeShadowDrawer::UpdateDynamic() {
    for (size_t index = 0; index < _dynamicIdList.size(); ++index) {
        const FakeShadowAnchor* anchor = _dynamicAnchorList[index];
        const int id = _dynamicIdList[index];
        // The slot stays taken while the shadow is hidden; only Release gives it back.
        if (!anchor || !anchor->RootTrans || !anchor->CenterTrans) {
            Collapse(id);
            continue;
        }
        const SceneObject& root = *anchor->RootTrans;
        const auto& corners = anchor->GetUnitQuad();
        switch (_landType) {
        case FakeShadowConfig::LandType::LinkRoot_Pos: Place(id, root.Position(), kNoRotation, corners); continue;
        case FakeShadowConfig::LandType::LinkRoot_Pos_Rot:
            Place(id, root.Position(), LookRotation(root.Forward(), kUp), corners);
            continue;
        case FakeShadowConfig::LandType::LandCollider_Pos_Rot: break;
        }
        const auto hit =
            Engine::Physics::Raycast({anchor->CenterTrans->Position(), kRayDirection}, _rayLength, _hitMask);
        if (!hit) {
            Collapse(id);
            continue;
        }
        // The forward direction is derived from the root's right side so that it lies in the
        // ground's plane, even on a slope or when the root pitches. On level ground, right (1, 0,
        // 0) and normal (0, 1, 0) give forward (0, 0, 1).
        const Vec3 forward = Cross(root.Right(), hit->Normal);
        Place(id, hit->Point + _landingOffset, LookRotation(forward, hit->Normal), corners);
    }
}

void FakeShadowDrawer::LateUpdate() {
    // The drawer outlives scenes: when another scene's camera has become the main one, that camera draws the shadows.
    // Anchors that came while there was no camera at all get their slots now.
    if (Engine::Camera* main = Engine::Camera::Main(); main && main != _attachedCamera.Get()) {
        if (Engine::Camera* old = _attachedCamera; old && _cmd_draw)
            old->RemoveCommandList(Engine::CameraEvent::AfterOpaque, *_cmd_draw);
        _attachedCamera = nullptr;
        // Read before Initialize, which may create the pool.
        const bool hadPool = _shadowQuadPool != nullptr;
        Initialize();
        if (!hadPool && IsEnabled())
            HandOutShadows();
    }
    // A MaxCount of 0 or less leads to an empty pool, with nothing to move or upload.
    if (!_shadowQuadPool || _shadowQuadPool->Count() == 0)
        return;
    UpdateDynamic();
    _shadowQuadPool->UploadChanges();
}

} // namespace Dravik::ZQ
