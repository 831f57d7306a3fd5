/*
 * Snapshots the present pose of an object's renderers, keeps the snapshots in a list and redraws
 * them with fading shader values until their time runs out. GhostEffect owns the snapshots and the
 * ghost material, while GhostEffectController decides when to request one: on its own timer after
 * a flagged action begins, or through a burst that reschedules itself. Renderers are collected at
 * first need and kept until the component is disabled, which also drops the living snapshots. The
 * property block and draw layer are shared by all instances and are set up in OnEnabled, so
 * nothing is drawn before that has run.
 */
#include "client/view/GhostEffect.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/DelayDoHelper.h"
#include "client/view/PlayerController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "foundation/logging/Log.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace Dravik::ZQ {

namespace {

const Engine::PropertyId m_IdFresnelStrength = "_FresnelStrength";
const Engine::PropertyId m_IdFresnelColorStrength = "_FresnelColorStrength";
const Engine::PropertyId m_IdMainTexStrength = "_MainTexStrength";
const Engine::PropertyId m_IdMainTex = "_MainTex";
const Engine::PropertyId m_IdAlpha = "_Alpha";
const Engine::PropertyId m_IdColor = "_Color";

// -1 means not looked up yet. OnEnabled clamps a negative lookup result to 0, so the lookup
// happens once for all instances.
int m_DefaultLayer = -1;
std::unique_ptr<Engine::PropertyBlock> m_MaterialPropertyBlock;

/// A renderer's place without its scale: a baked pose already carries it.
Mat4 PlaceOf(const Engine::SceneObject& object) {
    // The product applies from right to left: the mesh turns about its own origin and is then
    // moved. Swapped, the position itself would be rotated about the world origin.
    return glm::translate(Mat4(1), object.Position()) * glm::mat4_cast(object.Rotation());
}

// The clamp matters on an afterimage's last frame, when the remaining time is usually below zero:
// the result is then `from`, not a value beyond it.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

// ---- GhostEffect ----

const Engine::PropertyBlock& GhostEffect::SharedPropertyBlock() {
    // A static fallback lets the function return a reference that stays valid even before any
    // instance has created the shared block.
    static const Engine::PropertyBlock empty;
    return m_MaterialPropertyBlock ? *m_MaterialPropertyBlock : empty;
}

const std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>& GhostEffect::cachedSkinnedMeshRenderer() {
    if (!_renderersCollected) {
        // On a player only the avatar is copied: the effects that it wears, such as its ground circle, are not.
        const auto* player = Owner().GetComponent<PlayerController>();
        Engine::SceneObject* model = player ? player->Avatar() : &Owner();
        if (!model)
            return m_SkinnedMeshRendererList;
        // Set only once a model exists. While a player has no avatar the lists stay empty and the
        // next call tries again; afterwards, renderers added to the model go unnoticed until the
        // component is disabled and collects anew.
        _renderersCollected = true;
        for (Engine::SkinnedMeshRenderer* renderer : model->FindAllInChildren<Engine::SkinnedMeshRenderer>())
            m_SkinnedMeshRendererList.emplace_back(renderer);
        for (Engine::MeshRenderer* renderer : model->FindAllInChildren<Engine::MeshRenderer>())
            m_MeshFilterList.emplace_back(renderer);
    }
    return m_SkinnedMeshRendererList;
}

const std::vector<Engine::Ref<Engine::MeshRenderer>>& GhostEffect::cachedMeshFilterList() {
    // Called for its side effect: one walk over the model fills both lists, under one flag.
    cachedSkinnedMeshRenderer();
    return m_MeshFilterList;
}

const std::shared_ptr<Engine::Material>& GhostEffect::ghostMaterial() {
    if (!m_GhostMaterial) {
        // A failed lookup leaves the material null, so the next call searches again; a found
        // shader is wrapped once and the material survives disabling.
        if (auto shader = Engine::Resources::Find<Engine::Shader>(GhostShaderName)) {
            m_GhostMaterial = std::make_shared<Engine::Material>(std::move(shader));
            m_GhostMaterial->SetBlendMode(Engine::BlendMode::Alpha);
        }
    }
    return m_GhostMaterial;
}

void GhostEffect::CreateGhostEffectObject(Color color, float fresnelStrength, float fresnelColorStrength, float alpha,
                                          float fadeoutTime, float mainTexStrength) {
    GhostObject ghost;
    const auto& skinned = cachedSkinnedMeshRenderer();
    // The texture strength picks the form of the snapshot: above zero each skinned renderer stays
    // a separate draw with its own material, otherwise all skinned meshes merge into a single draw
    // without one.
    if (mainTexStrength > 0) {
        // Each renderer keeps its own piece, so that its texture can show through.
        for (const auto& renderer : skinned) {
            if (!renderer || !renderer->SharedMesh())
                continue;
            ghost.meshInfoList.push_back(
                {renderer->Bake(), PlaceOf(renderer->Owner()), false, renderer->SharedMaterial()});
        }
    } else {
        // The pieces hold raw pointers, so this list must keep the baked meshes alive until
        // Combine has run.
        std::vector<std::shared_ptr<Engine::Mesh>> baked;
        std::vector<Engine::Mesh::Piece> pieces;
        for (const auto& renderer : skinned) {
            if (!renderer)
                continue;
            if (!renderer->SharedMesh()) {
                FuncError("[GhostEffect]CreateGhostShadowObj mesh null!");
                continue;
            }
            baked.push_back(renderer->Bake());
            pieces.push_back({baked.back().get(), PlaceOf(renderer->Owner()), 0});
        }
        if (!pieces.empty()) {
            // Each piece already brings its world placement into the merge, so the combined mesh
            // is drawn with an identity matrix.
            auto combined = Engine::Mesh::Combine(pieces);
            combined->SetAssetName("Ghost");
            ghost.meshInfoList.push_back({std::move(combined), Mat4(1), false, nullptr});
        }
    }
    // These meshes have no pose to bake, so the mesh is shared and only its matrix is copied. That
    // matrix includes the scale, which an unbaked mesh does not carry. The null material means
    // they never contribute a texture.
    for (const auto& holder : cachedMeshFilterList()) {
        if (holder && holder->SharedMesh)
            ghost.meshInfoList.push_back({holder->SharedMesh, holder->Owner().LocalToWorld(), true, nullptr});
    }
    ghost.color = color;
    // This value stays constant through the fade; the three `origin` values are the ones scaled
    // down over time.
    ghost.fresnelStrength = fresnelStrength;
    ghost.originFresnelColorStrength = fresnelColorStrength;
    ghost.originAlpha = alpha;
    ghost.originMainTexStrength = mainTexStrength;
    // Both times start equal, so their quotient runs from one down to zero.
    ghost.totalTime = ghost.remainingTime = fadeoutTime;
    m_GhostShadowList.push_back(std::move(ghost));
}

bool GhostEffect::GhostObject::Update(const std::shared_ptr<Engine::Material>& material, Engine::PropertyBlock& block,
                                      int layer, float deltaTime) {
    // Time is taken off before drawing, so the full strength is never shown: with a total of 0.5
    // s, a frame of 0.125 s and an alpha of 0.5, the first draw has f = 0.75 and alpha 0.375.
    remainingTime -= deltaTime;
    // A fade time of zero or less yields 0 instead of a division by zero: such an afterimage is
    // drawn once with its faded values at zero and then removed.
    const float f = totalTime > 0 ? remainingTime / totalTime : 0;
    const float fresnelColorStrength = Lerp(0, originFresnelColorStrength, f);
    const float alpha = Lerp(0, originAlpha, f);
    const float texStrength = Lerp(0, originMainTexStrength, f);
    // The block is shared by all afterimages, so without this a texture or texture strength set
    // for the previous one would carry over.
    block.Clear();
    block.SetFloat(m_IdFresnelStrength, fresnelStrength);
    block.SetFloat(m_IdFresnelColorStrength, fresnelColorStrength);
    block.SetFloat(m_IdAlpha, alpha);
    block.SetColor(m_IdColor, color);
    if (texStrength > 0)
        block.SetFloat(m_IdMainTexStrength, texStrength);
    for (const MeshInfo& info : meshInfoList) {
        if (texStrength > 0 && info.material)
            if (auto texture = info.material->GetTexture(m_IdMainTex))
                block.SetTexture(m_IdMainTex, std::move(texture));
        Engine::RenderSystem::DrawMesh(info.mesh, info.matrix, material, layer, block, 0);
    }
    return remainingTime <= 0;
}

void GhostEffect::Update() {
    const auto& material = ghostMaterial();
    if (!material || !m_MaterialPropertyBlock)
        return;
    const float delta = Engine::Time::Delta();
    // Baked meshes go with their afterimage; the model's own are only referenced.
    std::erase_if(m_GhostShadowList, [&](GhostObject& ghost) {
        // Drawing is a side effect of this test, which erase_if applies once to each afterimage.
        // The survivors keep their order, oldest first.
        return ghost.Update(material, *m_MaterialPropertyBlock, m_DefaultLayer, delta);
    });
}

void GhostEffect::OnEnabled() {
    if (m_DefaultLayer < 0)
        m_DefaultLayer = std::max(0, Engine::Layers::FromName("Default"));
    if (!m_MaterialPropertyBlock)
        m_MaterialPropertyBlock = std::make_unique<Engine::PropertyBlock>();
    if (!ghostMaterial()) {
        FuncError("[GhostEffect](OnEnable) ghostMaterial is null:[{0}]", Owner().Name());
        // A disabled effect is skipped by GhostEffectController::Create. Otherwise snapshots would
        // pile up, since Update returns before ageing them when there is no material.
        SetEnabled(false);
    }
}

void GhostEffect::OnDisabled() {
    m_GhostShadowList.clear();
    m_SkinnedMeshRendererList.clear();
    m_MeshFilterList.clear();
    // Must be reset together with the lists, or the next enabling would take the empty lists for a
    // finished collection.
    _renderersCollected = false;
}

// ---- GhostEffectController ----

void GhostEffectController::GhostEffectData::Describe(Engine::Schema& schema) {
    schema("GhostColor", GhostColor)("FresnelStrength", FresnelStrength)("FresnelColorStrength", FresnelColorStrength);
    schema("Alpha", Alpha)("FadeoutTime", FadeoutTime)("MainTexStrength", MainTexStrength);
}

void GhostEffectController::Describe(Engine::Schema& schema) {
    // The creation delay's multiplier is not listed here; it is set at run time through its
    // setter.
    schema("CreateTimeDelay", _createTimeDelay)("GhostData", _ghostData)("MaxLODDistanceBand", _maxLODDistanceBand);
}

GhostEffect* GhostEffectController::Target() {
    if (!_target)
        _target = Owner().GetComponent<GhostEffect>();
    return _target;
}

void GhostEffectController::Initialize(int32_t playerIndex, const GameCore::GameState& gameState) {
    // The action the player starts in triggers nothing.
    _lastActionDataID = gameState.PlayerActionStates[playerIndex].ActionDataID;
}

void GhostEffectController::UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) {
    SetLastActionDataID(gameState.PlayerActionStates[playerIndex].ActionDataID);
}

void GhostEffectController::SetLastActionDataID(int32_t value) {
    // Only a change counts, so this can be called every update: after an initial 5, the IDs 5, 5,
    // 7 lead to one check, for 7.
    if (value == _lastActionDataID)
        return;
    // Stored before the check, because CheckActionDataID reads the member.
    _lastActionDataID = value;
    CheckActionDataID();
}

void GhostEffectController::CheckActionDataID() {
    Gameplay::ZQ::GameData::ScriptableActionData* data = nullptr;
    // An action without the flag leaves running afterimages alone.
    if (Gameplay::ZQ::GameData::DataTable::TryGetData(_lastActionDataID, data) && data->EditorData.TriggerGhostEffect)
        PlayGhostEffect(data->EditorData.AutoOffTime);
}

void GhostEffectController::PlayGhostEffect(float autoOffTime) {
    const PlayerController* controller = Controller();
    // With the default limit of 2, a player in band 3 starts nothing, and a series already running
    // keeps its old timer. Without a controller no distance limit applies.
    if (controller && controller->LODDistanceBand() > _maxLODDistanceBand)
        return;
    _autoCreate = true;
    _autoOffTime = _autoOffLeft = autoOffTime;
}

void GhostEffectController::Create(const GhostEffectData& data) {
    if (GhostEffect* target = Target(); target && target->IsEnabled())
        target->CreateGhostEffectObject(data.GhostColor, data.FresnelStrength, data.FresnelColorStrength, data.Alpha,
                                        data.FadeoutTime, data.MainTexStrength);
}

void GhostEffectController::Update() {
    if (!_autoCreate)
        return;
    const float delta = Engine::Time::Delta();
    // The test is strictly below zero, so a fresh controller creates its first afterimage on the
    // second update. With a delay of 0.25 s and frames of 0.0625 s, updates 2, 7 and 12 create
    // one. The overshoot is not carried over, so the spacing is never shorter than the delay.
    if (_timeDelayLeft < 0) {
        Create();
        _timeDelayLeft = _createTimeDelay * _createTimeDelayMultiple;
    }
    _timeDelayLeft -= delta;
    // Tested before the subtraction: with 0.25 s and frames of 0.125 s the fourth update switches
    // the series off. That update may still have created an afterimage above.
    if (_autoOffTime > 0) {
        if (_autoOffLeft < 0)
            _autoCreate = false;
        _autoOffLeft -= delta;
    }
}

void GhostEffectController::ApplyGhostEffectData(const GhostEffectFXData& data) {
    ApplyGhostEffectData(data, data.Duration);
}

void GhostEffectController::ApplyGhostEffectData(const GhostEffectFXData& data, float durationLeft) {
    // The bound is the smallest positive float, so this means zero or less. It ends the chain of
    // delayed calls: a duration of 0.5 s with an interval of 0.25 s creates at 0.5 and 0.25 left
    // and stops at 0.
    if (durationLeft < std::numeric_limits<float>::denorm_min())
        return;
    // Filled by position, so the order must match the members of GhostEffectData.
    Create({data.GhostColor, data.FresnelStrength, data.FresnelColorStrength, data.Alpha, data.FadeoutTime,
            data.MainTexStrength});
    const float delay = data.CreateInterval * _createTimeDelayMultiple;
    // Without an interval the burst would never use up its duration: it then lasts its time in frames.
    const float left = durationLeft - (delay > 0 ? delay : Engine::Time::Delta());
    // The data is captured by value because the caller's reference need not outlive the delay.
    // Each call schedules at most one successor.
    DelayDoHelper::DelayDoAction({this, [this, data, left] { ApplyGhostEffectData(data, left); }},
                                 std::max(delay, 0.0f));
}

Engine::CameraRig* GhostEffectController::CacheBrain() {
    static Engine::Ref<Engine::CameraRig> brain;
    static bool lookedUp = false;
    if (!lookedUp) {
        if (Engine::Camera* main = Engine::Camera::Main()) {
            // Set as soon as a main camera exists, even if it carries no rig: that null result is
            // then final, whereas a missing main camera is looked for again on the next call.
            lookedUp = true;
            brain = main->Owner().GetComponent<Engine::CameraRig>();
        }
    }
    return brain;
}

Vec3 GhostEffectController::CameraPosition() {
    if (Engine::CameraRig* rig = CacheBrain(); rig && rig->LiveCamera())
        return rig->LiveCamera()->Owner().Position();
    if (Engine::Camera* main = Engine::Camera::Main())
        return main->Owner().Position();
    return Vec3(0);
}

} // namespace Dravik::ZQ
