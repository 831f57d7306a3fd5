/*
 * Leaves fading copies of skinned and static meshes behind a moving object. GhostStand and
 * GhostDraw take a sample once enough time has passed and the anchor has moved far enough, and
 * store it in a fixed set of slots that are reused as ghosts expire; the former shows slots as
 * scene objects, the latter submits draws from LateUpdate. GhostShot makes a single burst whose
 * objects fade and destroy themselves through GhostSelfCtrl. GhostDrawState starts or restarts a
 * GhostDraw from an animation state.
 */
#include "client/scenery/GhostTrail.h"

#include "client/scenery/MeshWork.h"
#include "engine/anim/state/AnimStateMachine.h"
#include "engine/assets/Schema.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"

#include <cmath>

namespace Dravik::ZQ {

namespace GhostUtility {

// Whole sample intervals that fit into one ghost's life: 1 s at 0.3 s gives 3 slots, and a life
// shorter than the interval gives none, so no ghost appears. The negated comparisons also send NaN
// to zero.
int SlotCount(float lifeTime, float sampleInterval) {
    if (!(sampleInterval > 0) || !(lifeTime >= 0))
        return 0;
    return static_cast<int>(std::floor(lifeTime / sampleInterval));
}

// Lists the skins first and the meshes after them, the order that Combine indexes by. A skin gets
// a scratch mesh of its own because Combine overwrites it, while a static entry just shares the
// source's mesh.
std::vector<CombineEntry> MakeCombineList(const std::vector<Ref<Engine::SkinnedMeshRenderer>>& skins,
                                          const std::vector<Ref<Engine::MeshRenderer>>& meshes) {
    std::vector<CombineEntry> entries;
    for (size_t i = 0; i < skins.size(); ++i)
        entries.push_back({std::make_shared<Mesh>()});
    for (const auto& source : meshes)
        entries.push_back({source ? source->SharedMesh : nullptr});
    return entries;
}

// Merges the sources into one mesh in the anchor's space, so the result has to be shown with the
// anchor's pose. The entries must come from MakeCombineList with lists of the same lengths.
// Missing sources are left out.
void Combine(Mesh& target, std::vector<CombineEntry>& entries, const SceneObject& anchor,
             const std::vector<Ref<Engine::SkinnedMeshRenderer>>& skins,
             const std::vector<Ref<Engine::MeshRenderer>>& meshes) {
    const Mat4 toAnchor = anchor.WorldToLocal();
    std::vector<Mesh::Piece> pieces;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (!skins[i])
            continue;
        CombineEntry& entry = entries[i];
        MeshWork::CopyInto(*entry.Mesh, *skins[i]->Bake());
        entry.Matrix = toAnchor * BakedPose(skins[i]->Owner());
        // The piece holds a bare pointer; the entry keeps the mesh alive until the merge below is
        // done.
        pieces.push_back({entry.Mesh.get(), entry.Matrix});
    }
    for (size_t j = 0; j < meshes.size(); ++j) {
        CombineEntry& entry = entries[skins.size() + j];
        if (!meshes[j] || !meshes[j]->SharedMesh)
            continue;
        // The shared mesh is read again for each sample, so a source whose mesh was exchanged
        // contributes the new one.
        entry.Mesh = meshes[j]->SharedMesh;
        entry.Matrix = toAnchor * meshes[j]->Owner().LocalToWorld();
        pieces.push_back({entry.Mesh.get(), entry.Matrix});
    }
    MeshWork::CopyInto(target, *Mesh::Combine(pieces, true));
}

Mat4 BakedPose(const SceneObject& source) {
    // A bake is in its source's own space, so the source's whole pose, scale included, brings it into the world.
    return source.LocalToWorld();
}

// Built from position, rotation and world scale, the same three values that GhostStand gives its
// copies. Unlike a full local-to-world matrix it cannot hold the shear that a rotated child may
// get from an unevenly scaled parent.
Mat4 RigidPose(const SceneObject& source) {
    return ComposeMatrix(source.Position(), source.Rotation(), source.WorldScale());
}

// White is neutral when multiplied by the gradient, so a material without the property fades by
// the gradient's colour alone.
Color StartColor(const std::shared_ptr<Engine::Material>& material, PropertyId colour) {
    return material && material->HasProperty(colour) ? material->GetColor(colour) : Color::White;
}

} // namespace GhostUtility

void GhostSources::DescribeSources(Schema& schema) {
    schema("TargetSkinRender", TargetSkinRender)("TargetSkinMat", TargetSkinMat);
    schema("TargetMeshFilter", TargetMeshFilter)("TargetMeshMat", TargetMeshMat)("GhostLifeTime", GhostLifeTime);
    schema("GhostColorByTime", GhostColorByTime)("UseCombinedMesh", UseCombinedMesh);
    schema("CombinedMaterial", CombinedMaterial)("UseGhostRecieveShadow", UseGhostRecieveShadow);
    schema("GhostCastShadowMode", GhostCastShadowMode);
    schema("UseLightProbe", UseLightProbe)("UseCustomLayer", UseCustomLayer)("CustomLayerName", CustomLayerName);
}

// A custom layer name that yields a negative index falls back to the component's own layer.
int GhostSources::TargetLayer(int ownLayer) const {
    if (!UseCustomLayer)
        return ownLayer;
    const int layer = Engine::Layers::FromName(CustomLayerName);
    return layer >= 0 ? layer : ownLayer;
}

namespace {

// Material lists may be shorter than the source lists: with three sources and two materials the
// third source gets null, which the callers accept as no material.
std::shared_ptr<Engine::Material> At(const std::vector<std::shared_ptr<Engine::Material>>& materials, size_t index) {
    return index < materials.size() ? materials[index] : nullptr;
}

} // namespace

// ---- GhostStand

void GhostStand::Describe(Schema& schema) {
    schema("LoopDuration", LoopDuration)("Duration", Duration)("AnchoreTransform", AnchoreTransform);
    schema("AnchorePosThreshold", AnchorePosThreshold)("TargetColorVarName", TargetColorVarName);
    schema("SampleTimeInterval", SampleTimeInterval);
    DescribeSources(schema);
}

// The anchor is needed at once, because InitialData reads its position. The buffers are rebuilt on
// each enabling, so changes to the sources or timings take effect then.
void GhostStand::OnEnabled() {
    if (!AnchoreTransform)
        return SetEnabled(false);
    InitialData();
}

// The copies are destroyed before the reset clears the birth flags; in the other order, nothing
// would change for the objects, but the flags must end up false so that the next use of a slot
// makes new ones.
void GhostStand::OnDisabled() {
    for (const SwitchFnA operation : DelGhost)
        (this->*operation)();
    ResetTimeCounter();
}

void GhostStand::InitialData() {
    _colorID = TargetColorVarName;
    _aliveCount = GhostUtility::SlotCount(GhostLifeTime, SampleTimeInterval);
    // Squared once here so that LateUpdate can compare squared lengths without a root: a threshold
    // of 0.5 is kept as 0.25.
    _distCheck = AnchorePosThreshold * AnchorePosThreshold;
    const auto slots = static_cast<size_t>(_aliveCount);
    // A slot has two flags: dead means free for a new ghost, born means that its scene objects
    // exist. A slot can be both, in which case the objects are hidden and wait for reuse.
    _arDeadID.assign(slots, true);
    _arBirthID.assign(slots, false);
    _arLifeTime.assign(slots, 0);
    _emptyID_now = 0;
    _posOld = AnchoreTransform->Position();
    _durationCount = _timeCount = 0;
    _nn_SkinData = static_cast<int>(TargetSkinRender.size());
    _nn_MeshData = static_cast<int>(TargetMeshFilter.size());
    // The operations of a frame are lists of member functions chosen once here, so LateUpdate need
    // not ask about the mode. The combined mode replaces the lists, while the separate mode
    // appends to these do-nothing entries and may run both meshes and skins.
    AddNewGhost = SetupGhost = UpdateGhostLife = DisableGhost = {&GhostStand::DoNone};
    DelGhost = {&GhostStand::GoNone};
    // Clearing drops the handles without destroying objects; that is the work of OnDisabled, which
    // must have run before a rebuild.
    _arMesh.clear();
    _arSkin.clear();
    _arComb.clear();
    _copies.clear();

    if (UseCombinedMesh) {
        _arCombine = GhostUtility::MakeCombineList(TargetSkinRender, TargetMeshFilter);
        _arMesh_Skin.clear();
        // One target mesh for each slot, so that a new sample does not reshape the ghosts still
        // fading in other slots.
        for (size_t s = 0; s < slots; ++s)
            _arMesh_Skin.push_back(std::make_shared<Mesh>());
        _arComb.resize(slots);
        _startColor_Comb = GhostUtility::StartColor(CombinedMaterial, _colorID);
        AddNewGhost = {&GhostStand::AddNewGhost_Comb};
        SetupGhost = {&GhostStand::SetupGhost_Comb};
        UpdateGhostLife = {&GhostStand::UpdateGhostLife_Comb};
        DisableGhost = {&GhostStand::DisableGhost_Comb};
        DelGhost = {&GhostStand::DelGhost_Comb};
    } else {
        if (_nn_MeshData > 0) {
            _arStartColor_Mesh.clear();
            for (size_t j = 0; j < TargetMeshFilter.size(); ++j)
                _arStartColor_Mesh.push_back(GhostUtility::StartColor(At(TargetMeshMat, j), _colorID));
            // Parts are stored slot by slot at slot * sources + source: with 3 meshes, slot 2 owns
            // entries 6 to 8.
            _arMesh.resize(slots * TargetMeshFilter.size());
            AddNewGhost.push_back(&GhostStand::AddNewGhost_Mesh);
            SetupGhost.push_back(&GhostStand::SetupGhost_Mesh);
            UpdateGhostLife.push_back(&GhostStand::UpdateGhostLife_Mesh);
            DisableGhost.push_back(&GhostStand::DisableGhost_Mesh);
            DelGhost.push_back(&GhostStand::DelGhost_Mesh);
        }
        if (_nn_SkinData > 0) {
            _arStartColor_Skin.clear();
            for (size_t i = 0; i < TargetSkinRender.size(); ++i)
                _arStartColor_Skin.push_back(GhostUtility::StartColor(At(TargetSkinMat, i), _colorID));
            _arMesh_BakeSkin.clear();
            // Each slot and skin pair has its own baked mesh, at the same index as its copy in
            // _arSkin.
            for (size_t e = 0; e < slots * TargetSkinRender.size(); ++e)
                _arMesh_BakeSkin.push_back(std::make_shared<Mesh>());
            _arSkin.resize(slots * TargetSkinRender.size());
            AddNewGhost.push_back(&GhostStand::AddNewGhost_Skin);
            SetupGhost.push_back(&GhostStand::SetupGhost_Skin);
            UpdateGhostLife.push_back(&GhostStand::UpdateGhostLife_Skin);
            DisableGhost.push_back(&GhostStand::DisableGhost_Skin);
            DelGhost.push_back(&GhostStand::DelGhost_Skin);
        }
    }
    _targetLayer = TargetLayer(Owner().Layer());
}

// Frees the slots and restarts the clocks without hiding or destroying anything. The distance
// check also starts afresh from the anchor's present position.
void GhostStand::ResetTimeCounter() {
    _arDeadID.assign(_arDeadID.size(), true);
    _arBirthID.assign(_arBirthID.size(), false);
    std::ranges::fill(_arLifeTime, 0.0f);
    if (AnchoreTransform)
        _posOld = AnchoreTransform->Position();
    _durationCount = _timeCount = 0;
    _distCheck = AnchorePosThreshold * AnchorePosThreshold;
}

void GhostStand::Invoke(const std::vector<SwtichFn>& list, int slot) {
    for (const SwtichFn operation : list)
        (this->*operation)(slot);
}

// Returns the lowest free slot, or -1 when all are in use or there are none.
int GhostStand::FindFreeSlot() const {
    for (size_t s = 0; s < _arDeadID.size(); ++s) {
        if (_arDeadID[s])
            return static_cast<int>(s);
    }
    return -1;
}

void GhostStand::LateUpdate() {
    const float dt = Engine::Time::Delta();
    _durationCount += dt;
    _timeCount += dt;
    if (_durationCount > Duration) {
        // The time limit covers the whole trail, not a single ghost; a looping trail just restarts
        // the count and keeps its live ghosts.
        if (!LoopDuration)
            return SetEnabled(false);
        _durationCount = 0;
    }
    // With the anchor gone the distance is zero, which cannot exceed the squared threshold. No
    // sample is taken then, so the setup methods never meet a missing anchor, while the existing
    // ghosts go on fading.
    const Vec3 anchor = AnchoreTransform ? AnchoreTransform->Position() : _posOld;
    if (_timeCount > SampleTimeInterval && LengthSquared(anchor - _posOld) > _distCheck) {
        _posOld = anchor;
        // When no slot is free, the reference position has already moved on but the sample clock
        // keeps running. The next attempt then waits only for the anchor to move far enough again.
        _emptyID_now = FindFreeSlot();
        if (_emptyID_now >= 0) {
            const auto s = static_cast<size_t>(_emptyID_now);
            // Objects are made on a slot's first use and reused afterwards, which spreads the cost
            // of creation over the first samples. Creation must come before setup, since setup
            // skips entries without an object.
            if (!_arBirthID[s]) {
                Invoke(AddNewGhost, _emptyID_now);
                _arBirthID[s] = true;
            }
            Invoke(SetupGhost, _emptyID_now);
            _arDeadID[s] = false;
            _timeCount = 0;
        }
    }
    // Includes a slot filled just above, so a new ghost gets its first colour in the frame in
    // which it appears.
    for (size_t s = 0; s < _arDeadID.size(); ++s) {
        if (_arDeadID[s])
            continue;
        const int slot = static_cast<int>(s);
        if (_arLifeTime[s] > GhostLifeTime) {
            Invoke(DisableGhost, slot);
            _arDeadID[s] = true;
            _arLifeTime[s] = 0;
        }
        _arLifeTime[s] += dt;
        _ratioGradient = _arLifeTime[s] / GhostLifeTime;
        Invoke(UpdateGhostLife, slot);
    }
}

// Builds one hidden-or-shown part of a slot. The shared material is set first, since the
// renderer's own material is taken from it; fading through the own one leaves the source
// material's colour alone. Without a material the handle stays null and Fade does nothing.
GhostStand::Copy GhostStand::MakeCopy(const std::shared_ptr<Engine::Material>& material,
                                      const std::shared_ptr<Mesh>& mesh) {
    SceneObject& object = SceneObject::Create("_GhostStandBy");
    object.SetLayer(_targetLayer);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.UsesLightProbes = UseLightProbe;
    renderer.CastsShadows = GhostCastShadowMode;
    renderer.ReceivesShadows = UseGhostRecieveShadow;
    renderer.SetSharedMaterial(material);
    renderer.SharedMesh = mesh;
    _copies.emplace_back(&object);
    return {&object, &renderer, material ? renderer.OwnMaterial() : nullptr};
}

// Multiplies the recorded start colour, not the current one, so that the fade does not build up
// from frame to frame.
void GhostStand::Fade(Copy& copy, const Color& start) {
    if (copy.Material)
        copy.Material->SetColor(_colorID, start * GhostColorByTime.Evaluate(_ratioGradient));
}

void GhostStand::AddNewGhost_Mesh(int slot) {
    for (size_t j = 0; j < TargetMeshFilter.size(); ++j) {
        const auto& source = TargetMeshFilter[j];
        _arMesh[static_cast<size_t>(slot) * TargetMeshFilter.size() + j] =
            MakeCopy(At(TargetMeshMat, j), source ? source->SharedMesh : nullptr);
    }
}

// The renderer is tied to the slot's bake mesh once. Later samples refill that same mesh in place,
// so the renderer needs no new assignment.
void GhostStand::AddNewGhost_Skin(int slot) {
    for (size_t i = 0; i < TargetSkinRender.size(); ++i) {
        const size_t entry = static_cast<size_t>(slot) * TargetSkinRender.size() + i;
        _arSkin[entry] = MakeCopy(At(TargetSkinMat, i), _arMesh_BakeSkin[entry]);
    }
}

void GhostStand::AddNewGhost_Comb(int slot) {
    _arComb[static_cast<size_t>(slot)] = MakeCopy(CombinedMaterial, _arMesh_Skin[static_cast<size_t>(slot)]);
}

// Static meshes need only a new pose; the mesh itself was assigned when the copy was made. The
// world scale goes in as the local scale because the copy is given no parent.
void GhostStand::SetupGhost_Mesh(int slot) {
    for (size_t j = 0; j < TargetMeshFilter.size(); ++j) {
        Copy& copy = _arMesh[static_cast<size_t>(slot) * TargetMeshFilter.size() + j];
        const auto& source = TargetMeshFilter[j];
        if (!copy.Object || !source)
            continue;
        copy.Object->SetActive(true);
        copy.Object->SetPose(source->Owner().Position(), source->Owner().Rotation());
        copy.Object->SetLocalScale(source->Owner().WorldScale());
    }
}

// Freezes both the place and the shape of each skin: the bake is copied into this slot's mesh, so
// the ghost keeps its pose while the source moves on. A missing source is skipped.
void GhostStand::SetupGhost_Skin(int slot) {
    for (size_t i = 0; i < TargetSkinRender.size(); ++i) {
        const size_t entry = static_cast<size_t>(slot) * TargetSkinRender.size() + i;
        Copy& copy = _arSkin[entry];
        const auto& source = TargetSkinRender[i];
        if (!copy.Object || !source)
            continue;
        copy.Object->SetActive(true);
        copy.Object->SetPose(source->Owner().Position(), source->Owner().Rotation());
        copy.Object->SetLocalScale(source->Owner().WorldScale());
        MeshWork::CopyInto(*_arMesh_BakeSkin[entry], *source->Bake());
    }
}

void GhostStand::SetupGhost_Comb(int slot) {
    Copy& copy = _arComb[static_cast<size_t>(slot)];
    if (!copy.Object)
        return;
    copy.Object->SetActive(true);
    // Has to match the anchor that Combine works relative to, or the merged vertices would land in
    // the wrong place.
    copy.Object->SetPose(AnchoreTransform->Position(), AnchoreTransform->Rotation());
    copy.Object->SetLocalScale(AnchoreTransform->WorldScale());
    ExportCombineMesh(slot);
}

void GhostStand::ExportCombineMesh(int slot) {
    GhostUtility::Combine(*_arMesh_Skin[static_cast<size_t>(slot)], _arCombine, *AnchoreTransform, TargetSkinRender,
                          TargetMeshFilter);
}

void GhostStand::UpdateGhostLife_Mesh(int slot) {
    for (size_t j = 0; j < TargetMeshFilter.size(); ++j)
        Fade(_arMesh[static_cast<size_t>(slot) * TargetMeshFilter.size() + j], _arStartColor_Mesh[j]);
}

// The start colours are stored per skin and the copies per slot and skin, hence the two different
// indices.
void GhostStand::UpdateGhostLife_Skin(int slot) {
    for (size_t i = 0; i < TargetSkinRender.size(); ++i)
        Fade(_arSkin[static_cast<size_t>(slot) * TargetSkinRender.size() + i], _arStartColor_Skin[i]);
}

void GhostStand::UpdateGhostLife_Comb(int slot) {
    Fade(_arComb[static_cast<size_t>(slot)], _startColor_Comb);
}

namespace {

// Switches the objects off but keeps them for the slot's next ghost. The second bound keeps the
// loop inside the list when fewer copies exist than asked for.
template <class Copies>
void HideSlot(Copies& copies, size_t first, size_t count) {
    for (size_t e = first; e < first + count && e < copies.size(); ++e) {
        if (copies[e].Object)
            copies[e].Object->SetActive(false);
    }
}

// Resets each entry after destroying its object, so that no handle to it remains; the list keeps
// its length.
template <class Copies>
void DestroyAll(Copies& copies) {
    for (auto& copy : copies) {
        if (copy.Object)
            copy.Object->Destroy();
        copy = {};
    }
}

} // namespace

// Hides the slot's whole run of entries: slot 1 with 2 meshes covers entries 2 and 3.
void GhostStand::DisableGhost_Mesh(int slot) {
    HideSlot(_arMesh, static_cast<size_t>(slot) * TargetMeshFilter.size(), TargetMeshFilter.size());
}

void GhostStand::DisableGhost_Skin(int slot) {
    HideSlot(_arSkin, static_cast<size_t>(slot) * TargetSkinRender.size(), TargetSkinRender.size());
}

void GhostStand::DisableGhost_Comb(int slot) {
    HideSlot(_arComb, static_cast<size_t>(slot), 1);
}

void GhostStand::DelGhost_Mesh() {
    DestroyAll(_arMesh);
}

void GhostStand::DelGhost_Skin() {
    DestroyAll(_arSkin);
}

void GhostStand::DelGhost_Comb() {
    DestroyAll(_arComb);
}

// ---- GhostShot

void GhostShot::Describe(Schema& schema) {
    schema("AnchoreTransformForCombine", AnchoreTransformForCombine);
    DescribeSources(schema);
}

// Runs the bake and then switches itself off, even if the combined mode lacks its anchor and
// nothing was made. The ghosts do not depend on this component afterwards, because each carries
// its own GhostSelfCtrl.
void GhostShot::OnEnabled() {
    if (!UseCombinedMesh || AnchoreTransformForCombine) {
        InitializeData();
        for (const SwtichFn operation : BakeTarget)
            (this->*operation)();
    }
    // One burst per switching on.
    SetEnabled(false);
}

// Combined mode bakes everything into one ghost; otherwise skins and meshes each add a step when
// their list has entries.
void GhostShot::InitializeData() {
    _targetLayer = TargetLayer(Owner().Layer());
    BakeTarget = {&GhostShot::BakeNone};
    if (UseCombinedMesh) {
        BakeTarget = {&GhostShot::Combine_MeshAndSkin};
        return;
    }
    if (!TargetSkinRender.empty())
        BakeTarget.push_back(&GhostShot::BakeSkinMesh_Run);
    if (!TargetMeshFilter.empty())
        BakeTarget.push_back(&GhostShot::BakeMesh_Run);
}

SceneObject& GhostShot::CreateGhost(const SceneObject& place, const Vec3& scale) {
    SceneObject& ghost = SceneObject::Create("_GhostStandBy");
    ghost.SetLayer(_targetLayer);
    ghost.SetPose(place.Position(), place.Rotation());
    ghost.SetLocalScale(scale);
    return ghost;
}

// Gives a ghost its look and its own fading component. The first gradient colour is set here, so
// the ghost does not depend on its first Update for it.
void GhostShot::SetupGhost(std::shared_ptr<Mesh> mesh, const std::shared_ptr<Engine::Material>& material,
                           SceneObject& ghost) {
    static const PropertyId kColor("_Color");
    auto& renderer = ghost.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    const Color start = GhostUtility::StartColor(material, kColor);
    if (material)
        renderer.OwnMaterial()->SetColor(kColor, start * GhostColorByTime.Evaluate(0));
    renderer.CastsShadows = GhostCastShadowMode;
    renderer.ReceivesShadows = UseGhostRecieveShadow;
    renderer.UsesLightProbes = UseLightProbe;
    renderer.SharedMesh = std::move(mesh);
    auto& fade = ghost.AddComponent<GhostSelfCtrl>();
    fade.GhostRenderer = &renderer;
    fade.GhostLifeTime = GhostLifeTime;
    fade.GhostColorByTime = GhostColorByTime;
    // The plain start colour is handed over, not the one already multiplied by the gradient,
    // because GhostSelfCtrl applies the gradient itself.
    fade.StartColor = start;
}

// The entry list lives only for this call, while the merged mesh passes to the ghost's renderer.
// The anchor must be set, which OnEnabled has checked for the combined mode.
std::shared_ptr<Mesh> GhostShot::CombineGhost() {
    auto combined = std::make_shared<Mesh>();
    auto entries = GhostUtility::MakeCombineList(TargetSkinRender, TargetMeshFilter);
    GhostUtility::Combine(*combined, entries, *AnchoreTransformForCombine, TargetSkinRender, TargetMeshFilter);
    return combined;
}

void GhostShot::BakeSkinMesh_Run() {
    for (size_t i = 0; i < TargetSkinRender.size(); ++i) {
        if (const auto& source = TargetSkinRender[i]) {
            SceneObject& ghost = CreateGhost(source->Owner(), source->Owner().WorldScale());
            SetupGhost(source->Bake(), At(TargetSkinMat, i), ghost);
        }
    }
}

// The ghost shares the source's mesh instead of copying it; only its pose and colour are its own.
void GhostShot::BakeMesh_Run() {
    for (size_t j = 0; j < TargetMeshFilter.size(); ++j) {
        if (const auto& source = TargetMeshFilter[j]) {
            SceneObject& ghost = CreateGhost(source->Owner(), source->Owner().WorldScale());
            SetupGhost(source->SharedMesh, At(TargetMeshMat, j), ghost);
        }
    }
}

// Uses the same anchor for the object's pose and for the merge, so the merged vertices line up
// with their sources.
void GhostShot::Combine_MeshAndSkin() {
    SceneObject& ghost = CreateGhost(*AnchoreTransformForCombine, AnchoreTransformForCombine->WorldScale());
    SetupGhost(CombineGhost(), CombinedMaterial, ghost);
}

// ---- GhostSelfCtrl

void GhostSelfCtrl::Describe(Schema& schema) {
    schema("GhostLifeTime", GhostLifeTime)("GhostColorByTime", GhostColorByTime)("GhostRenderer", GhostRenderer);
    schema("StartColor", StartColor);
}

// Destroys the whole ghost object once its life is exceeded and returns at once, so nothing is
// written afterwards. Until then the gradient is read by the share of life used: 0.5 s of 2 s
// reads it at 0.25. A ghost without a material still expires.
void GhostSelfCtrl::Update() {
    static const PropertyId kColor("_Color");
    _timeCount += Engine::Time::Delta();
    if (_timeCount > GhostLifeTime)
        return Owner().Destroy();
    if (GhostRenderer && GhostRenderer->SharedMaterial())
        GhostRenderer->OwnMaterial()->SetColor(kColor,
                                               StartColor * GhostColorByTime.Evaluate(_timeCount / GhostLifeTime));
}

// ---- GhostDraw

void GhostDraw::Describe(Schema& schema) {
    schema("ForceInitialzeOnEnable", ForceInitialzeOnEnable)("DelayTime", DelayTime)("LoopDuration", LoopDuration);
    schema("Duration", Duration)("AnchoreTransform", AnchoreTransform)("AnchorePosThreshold", AnchorePosThreshold);
    schema("TargetColorVarName", TargetColorVarName)("SampleTimeInterval", SampleTimeInterval);
    schema("UseCustomCamera", UseCustomCamera)("CustomCamera", CustomCamera);
    schema("UseSubMeshInSkin", UseSubMeshInSkin)("UseSubMeshInMesh", UseSubMeshInMesh);
    DescribeSources(schema);
}

// Prepares the buffers early, so that the first enabling costs less. Without an anchor this is
// left to OnEnabled, as InitialData_Base reads the anchor's position.
void GhostDraw::Awake() {
    if (!ForceInitialzeOnEnable && AnchoreTransform)
        InitializeAllData();
}

// Buffers are kept between enablings unless ForceInitialzeOnEnable is set, so changed sources or
// timings otherwise need a call to InitializeAllData.
void GhostDraw::OnEnabled() {
    if (!AnchoreTransform)
        return SetEnabled(false);
    if (ForceInitialzeOnEnable || !_isInitialized)
        InitializeAllData();
}

void GhostDraw::OnDisabled() {
    ResetTimeCounter();
}

void GhostDraw::InitializeAllData() {
    // Comes first: the method choice reads the source counts it sets, and the buffers below are
    // sized by its slot count and coloured through its property id.
    InitialData_Base();
    SwitchUserMethod();
    if (UseCombinedMesh) {
        InitialData_Comb();
    } else {
        InitialData_Skin();
        InitialData_Mesh();
    }
    _isInitialized = true;
}

void GhostDraw::InitialData_Base() {
    // The custom camera applies only if it is both switched on and set. The choice holds until the
    // next initialization, even if the main camera changes.
    _mainCam = UseCustomCamera && CustomCamera ? CustomCamera.Get() : Engine::Camera::Main();
    _targetLayer = TargetLayer(Owner().Layer());
    _colorID = TargetColorVarName;
    _aliveCount = GhostUtility::SlotCount(GhostLifeTime, SampleTimeInterval);
    _distCheck = AnchorePosThreshold * AnchorePosThreshold;
    // The duration clock also counts the delay, so the limit includes it: a delay of 1 and a
    // duration of 3 end at 4.
    _trueDuration = DelayTime + Duration;
    _arDeadID.assign(static_cast<size_t>(_aliveCount), true);
    _arLifeTime.assign(static_cast<size_t>(_aliveCount), 0);
    _posOld = AnchoreTransform->Position();
    _durationCount = _timeCount = 0;
    _emptyID_now = 0;
    _nn_SkinData = static_cast<int>(TargetSkinRender.size());
    _nn_MeshData = static_cast<int>(TargetMeshFilter.size());
}

// Picks the bake and draw steps together, so that whatever is baked has a matching draw. The
// sub-mesh switches change only the draw step.
void GhostDraw::SwitchUserMethod() {
    BakeTarget = {&GhostDraw::BakeTarget_None};
    DrawGhostPerFrame = {&GhostDraw::DrawGhostPerFrame_None};
    if (UseCombinedMesh) {
        BakeTarget.push_back(&GhostDraw::BakeTarget_Combine);
        DrawGhostPerFrame.push_back(&GhostDraw::DrawGhostPerFrame_Comb);
        return;
    }
    if (_nn_SkinData > 0) {
        BakeTarget.push_back(&GhostDraw::BakeTarget_Skin);
        DrawGhostPerFrame.push_back(UseSubMeshInSkin ? &GhostDraw::DrawGhostPerFrame_SkinSub
                                                     : &GhostDraw::DrawGhostPerFrame_Skin);
    }
    if (_nn_MeshData > 0) {
        BakeTarget.push_back(&GhostDraw::BakeTarget_Mesh);
        DrawGhostPerFrame.push_back(UseSubMeshInMesh ? &GhostDraw::DrawGhostPerFrame_MeshSub
                                                     : &GhostDraw::DrawGhostPerFrame_Mesh);
    }
}

void GhostDraw::InitialData_Skin() {
    const auto count = TargetSkinRender.size();
    // One block per skin, not per slot; DrawSkin sets the colour again before it draws each ghost.
    _arMatBlock_Skin.assign(count, {});
    _arStartColor_Skin.clear();
    _arSubCount_Skin.clear();
    for (size_t i = 0; i < count; ++i) {
        _arStartColor_Skin.push_back(GhostUtility::StartColor(At(TargetSkinMat, i), _colorID));
        const auto& source = TargetSkinRender[i];
        // A count of 1 stands in for a missing source or mesh, so the arrays stay aligned with the
        // source list.
        _arSubCount_Skin.push_back(source && source->SharedMesh() ? source->SharedMesh()->SubMeshCount() : 1);
    }
    _arMesh_BakeSkin.clear();
    for (size_t e = 0; e < count * static_cast<size_t>(_aliveCount); ++e)
        _arMesh_BakeSkin.push_back(std::make_shared<Mesh>());
    _arMatrix_Skin.assign(count * static_cast<size_t>(_aliveCount), Mat4(1));
}

// Only matrices are stored per slot. The geometry is taken from the source at draw time, so no
// meshes are allocated here.
void GhostDraw::InitialData_Mesh() {
    const auto count = TargetMeshFilter.size();
    _arMatBlock_Mesh.assign(count, {});
    _arStartColor_Mesh.clear();
    _arSubCount_Mesh.clear();
    for (size_t j = 0; j < count; ++j) {
        _arStartColor_Mesh.push_back(GhostUtility::StartColor(At(TargetMeshMat, j), _colorID));
        const auto& source = TargetMeshFilter[j];
        _arSubCount_Mesh.push_back(source && source->SharedMesh ? source->SharedMesh->SubMeshCount() : 1);
    }
    _arMatrix_Mesh.assign(count * static_cast<size_t>(_aliveCount), Mat4(1));
}

void GhostDraw::InitialData_Comb() {
    _arCombine = GhostUtility::MakeCombineList(TargetSkinRender, TargetMeshFilter);
    _arMesh_Comb.clear();
    for (int s = 0; s < _aliveCount; ++s)
        _arMesh_Comb.push_back(std::make_shared<Mesh>());
    _arMatrix_Comb.assign(static_cast<size_t>(_aliveCount), Mat4(1));
    _startColor_Comb = GhostUtility::StartColor(CombinedMaterial, _colorID);
    _matBlock_Comb = {};
}

// Ends the ghosts simply by freeing their slots, since a ghost is visible only while LateUpdate
// draws it. The meshes and matrices stay allocated for the next run.
void GhostDraw::ResetTimeCounter() {
    // Without an anchor nothing was ever started, so there is nothing to reset.
    if (!AnchoreTransform)
        return;
    _posOld = AnchoreTransform->Position();
    _durationCount = _timeCount = 0;
    _emptyID_now = 0;
    _arDeadID.assign(_arDeadID.size(), true);
    std::ranges::fill(_arLifeTime, 0.0f);
}

int GhostDraw::FindFreeSlot() const {
    for (size_t s = 0; s < _arDeadID.size(); ++s) {
        if (_arDeadID[s])
            return static_cast<int>(s);
    }
    return -1;
}

int GhostDraw::LiveCount() const {
    return static_cast<int>(std::ranges::count(_arDeadID, false));
}

void GhostDraw::LateUpdate() {
    if (!_isInitialized || !AnchoreTransform)
        return;
    const float dt = Engine::Time::Delta();
    _durationCount += dt;
    // During the delay the sample clock stands still too, so the first sample needs a full
    // interval after it.
    if (_durationCount < DelayTime)
        return;
    _timeCount += dt;
    if (_durationCount > _trueDuration) {
        if (!LoopDuration)
            return SetEnabled(false);
        // Goes back to the end of the delay rather than to zero, so a looping trail waits only
        // once: with a delay of 1 and a duration of 3, the count returns from 4 to 1.
        _durationCount = DelayTime;
    }
    const Vec3 anchor = AnchoreTransform->Position();
    if (_timeCount > SampleTimeInterval && LengthSquared(anchor - _posOld) > _distCheck) {
        _posOld = anchor;
        _emptyID_now = FindFreeSlot();
        if (_emptyID_now >= 0) {
            // Marking the slot live before the loop below lets the new sample be drawn in this
            // same frame.
            _arDeadID[static_cast<size_t>(_emptyID_now)] = false;
            for (const SwtichFnB operation : BakeTarget)
                (this->*operation)(_emptyID_now);
            _timeCount = 0;
        }
    }
    for (size_t s = 0; s < _arDeadID.size(); ++s) {
        if (_arDeadID[s])
            continue;
        // Age is added first and expiry tested after drawing, so the last draw may use a ratio
        // just above 1: a life of 1 s at age 0.99 is drawn at 1.01 after a 0.02 s frame, and then
        // the slot is free.
        _arLifeTime[s] += dt;
        const float ratio = _arLifeTime[s] / GhostLifeTime;
        _ratioGradient = ratio;
        for (const SwtichFnA operation : DrawGhostPerFrame)
            (this->*operation)(static_cast<int>(s), ratio);
        if (_arLifeTime[s] > GhostLifeTime) {
            _arDeadID[s] = true;
            _arLifeTime[s] = 0;
        }
    }
}

// Stores the shape and the matrix together, so the ghost stays where and as it was while the
// source moves on.
void GhostDraw::BakeTarget_Skin(int slot) {
    for (size_t i = 0; i < TargetSkinRender.size(); ++i) {
        const auto& source = TargetSkinRender[i];
        if (!source)
            continue;
        const size_t entry = static_cast<size_t>(slot) * TargetSkinRender.size() + i;
        MeshWork::CopyInto(*_arMesh_BakeSkin[entry], *source->Bake());
        _arMatrix_Skin[entry] = GhostUtility::RigidPose(source->Owner());
    }
}

// Stores just the place, as DrawMesh reads the geometry from the source itself.
void GhostDraw::BakeTarget_Mesh(int slot) {
    for (size_t j = 0; j < TargetMeshFilter.size(); ++j) {
        if (const auto& source = TargetMeshFilter[j])
            _arMatrix_Mesh[static_cast<size_t>(slot) * TargetMeshFilter.size() + j] =
                GhostUtility::RigidPose(source->Owner());
    }
}

// The vertices are merged relative to the anchor, so the anchor's pose of this moment is stored
// with them to bring them back into the world.
void GhostDraw::BakeTarget_Combine(int slot) {
    const auto s = static_cast<size_t>(slot);
    GhostUtility::Combine(*_arMesh_Comb[s], _arCombine, *AnchoreTransform, TargetSkinRender, TargetMeshFilter);
    _arMatrix_Comb[s] = GhostUtility::RigidPose(*AnchoreTransform);
}

void GhostDraw::Draw(std::shared_ptr<const Mesh> mesh, const Mat4& matrix,
                     const std::shared_ptr<Engine::Material>& material, int subMesh, const PropertyBlock& block) const {
    Engine::RenderSystem::DrawMesh(std::move(mesh), matrix, material, _targetLayer, block, subMesh, _mainCam.Get(),
                                   UseGhostRecieveShadow);
}

// Draws a slot from its baked meshes, without touching the sources, so a ghost outlives a skin
// that has gone. Without everySubMesh only sub-mesh 0 is drawn; with it, all sub-meshes use the
// one material listed for that skin.
void GhostDraw::DrawSkin(int slot, float ratio, bool everySubMesh) {
    for (size_t i = 0; i < TargetSkinRender.size(); ++i) {
        const size_t entry = static_cast<size_t>(slot) * TargetSkinRender.size() + i;
        PropertyBlock& block = _arMatBlock_Skin[i];
        block.SetColor(_colorID, _arStartColor_Skin[i] * GhostColorByTime.Evaluate(ratio));
        const int subMeshes = everySubMesh ? _arSubCount_Skin[i] : 1;
        for (int sub = 0; sub < subMeshes; ++sub)
            Draw(_arMesh_BakeSkin[entry], _arMatrix_Skin[entry], At(TargetSkinMat, i), sub, block);
    }
}

// Needs the source alive for its mesh, so unlike skin ghosts, the ghosts of a static source vanish
// together with it.
void GhostDraw::DrawMesh(int slot, float ratio, bool everySubMesh) {
    for (size_t j = 0; j < TargetMeshFilter.size(); ++j) {
        const auto& source = TargetMeshFilter[j];
        if (!source)
            continue;
        const size_t entry = static_cast<size_t>(slot) * TargetMeshFilter.size() + j;
        PropertyBlock& block = _arMatBlock_Mesh[j];
        block.SetColor(_colorID, _arStartColor_Mesh[j] * GhostColorByTime.Evaluate(ratio));
        const int subMeshes = everySubMesh ? _arSubCount_Mesh[j] : 1;
        for (int sub = 0; sub < subMeshes; ++sub)
            Draw(source->SharedMesh, _arMatrix_Mesh[entry], At(TargetMeshMat, j), sub, block);
    }
}

void GhostDraw::DrawGhostPerFrame_Skin(int slot, float ratio) {
    DrawSkin(slot, ratio, false);
}

void GhostDraw::DrawGhostPerFrame_SkinSub(int slot, float ratio) {
    DrawSkin(slot, ratio, true);
}

void GhostDraw::DrawGhostPerFrame_Mesh(int slot, float ratio) {
    DrawMesh(slot, ratio, false);
}

void GhostDraw::DrawGhostPerFrame_MeshSub(int slot, float ratio) {
    DrawMesh(slot, ratio, true);
}

// The merged mesh is drawn as sub-mesh 0 with the one combined material, whatever materials its
// sources have.
void GhostDraw::DrawGhostPerFrame_Comb(int slot, float ratio) {
    _matBlock_Comb.SetColor(_colorID, _startColor_Comb * GhostColorByTime.Evaluate(ratio));
    const auto s = static_cast<size_t>(slot);
    Draw(_arMesh_Comb[s], _arMatrix_Comb[s], CombinedMaterial, 0, _matBlock_Comb);
}

// ---- GhostDrawState

GhostDraw* GhostDrawState::ControlOf(Engine::AnimStateMachine& machine) {
    // Every machine that runs the graph shares this behaviour, and each has a trail of its own.
    if (_machine.Get() != &machine || !_artCtrl) {
        // The machine and its trail are replaced together, so one machine is never given another's
        // trail. A trail that was not found or has gone is looked up again on the next call.
        _machine = &machine;
        _artCtrl = machine.Owner().GetComponent<GhostDraw>();
    }
    return _artCtrl.Get();
}

// Entering the state always begins a fresh trail. One that is already running is reset in place;
// one that is off is switched on, and its clocks were reset when it was switched off or first
// initialized.
void GhostDrawState::OnStateEnter(Engine::AnimStateMachine& machine, const Engine::AnimStateInfo&, int) {
    GhostDraw* trail = ControlOf(machine);
    if (!trail)
        return;
    if (trail->IsActiveAndEnabled())
        trail->ResetTimeCounter();
    else
        trail->SetEnabled(true);
}

void GhostDrawState::OnMachineDisabled(Engine::AnimStateMachine& machine) {
    if (GhostDraw* trail = ControlOf(machine))
        trail->SetEnabled(false);
}

} // namespace Dravik::ZQ
