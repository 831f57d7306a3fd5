/*
 * Shows and removes player doubles on message requests and draws them from the player's own
 * meshes. The static calls of ShadowCloneManager broadcast messages that an instance subscribes to
 * in Start, so a request sent earlier does not reach it. Single requests go through
 * SetShadowClone; a resync is a bracket of a start, one sync per clone to keep, and an end that
 * despawns whatever was not named. Spawn records a clone in the manager's map and, if the player
 * has one, in its ShadowCloneController; Despawn undoes both. ShadowCloneFigure finds the player
 * through the ShadowCloneObject on its own object and redraws the avatar in LateUpdate.
 */
#include "client/view/ShadowClone.h"

#include "client/assets/pools/ReusePools.h"
#include "client/view/GhostEffect.h"
#include "client/view/PlayerController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/shading/Material.h"
#include "engine/render/shading/Shader.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Dravik::ZQ {

// ---- ShadowCloneFigure ----

void ShadowCloneFigure::Describe(Engine::Schema& schema) {
    schema("Color", _color)("Alpha", _alpha)("FresnelStrength", _fresnelStrength)("FresnelColorStrength",
                                                                                  _fresnelColorStrength);
}

// Nothing is drawn while the clone has no player, the player has no avatar, or the player is not
// LOD visible. Despawn clears ParentPlayerController, which also ends the drawing.
void ShadowCloneFigure::LateUpdate() {
    const auto* clone = Owner().GetComponent<ShadowCloneObject>();
    const PlayerController* player = clone ? clone->ParentPlayerController.Get() : nullptr;
    Engine::SceneObject* avatar = player ? player->Avatar() : nullptr;
    if (!avatar || !player->LODVisible())
        return;
    // Built on the first frame that finds the shader and kept from then on; until then the lookup
    // is repeated in the next LateUpdate and nothing is drawn.
    if (!_material) {
        auto shader = Engine::Resources::Find<Engine::Shader>(GhostEffect::GhostShaderName);
        if (!shader)
            return;
        _material = std::make_shared<Engine::Material>(std::move(shader));
        _material->SetBlendMode(Engine::BlendMode::Alpha);
    }
    // The values are read anew each frame and travel with the draw calls, so a changed field shows
    // at once without touching the material.
    Engine::PropertyBlock block;
    block.SetColor("_Color", _color);
    block.SetFloat("_Alpha", _alpha);
    block.SetFloat("_FresnelStrength", _fresnelStrength);
    block.SetFloat("_FresnelColorStrength", _fresnelColorStrength);
    // The player's pose, moved from where the player stands to where the clone stands.
    const Mat4 moved = Owner().LocalToWorld() * glm::inverse(player->Owner().LocalToWorld());
    // A negative lookup result is raised to layer 0.
    const int layer = std::max(0, Engine::Layers::FromName("Default"));
    // With the player at (5, 0, 0) and the clone at (8, 0, 0), both unrotated and unscaled, a part
    // at (5, 1, 0) is drawn at (8, 1, 0).
    for (Engine::SkinnedMeshRenderer* renderer : avatar->FindAllInChildren<Engine::SkinnedMeshRenderer>()) {
        if (!renderer->SharedMesh())
            continue;
        const Engine::SceneObject& at = renderer->Owner();
        // Position and rotation only: the renderer's scale is left out of this matrix, unlike for
        // the plain meshes below, which use their full LocalToWorld.
        const Mat4 place = glm::translate(Mat4(1), at.Position()) * glm::mat4_cast(at.Rotation());
        Engine::RenderSystem::DrawMesh(renderer->Bake(), moved * place, _material, layer, block);
    }
    for (Engine::MeshRenderer* holder : avatar->FindAllInChildren<Engine::MeshRenderer>()) {
        if (holder->SharedMesh)
            Engine::RenderSystem::DrawMesh(holder->SharedMesh, moved * holder->Owner().LocalToWorld(), _material, layer,
                                           block);
    }
}

// ---- ShadowCloneController ----

void ShadowCloneController::AddClone(int32_t buffID, ShadowCloneObject& cloneObj) {
    _cloneDict.try_emplace(buffID, &cloneObj);
}

void ShadowCloneController::RemoveClone(int32_t buffID) {
    _cloneDict.erase(buffID);
}

// ---- ShadowCloneManager ----

void ShadowCloneManager::SetPlayerShadowClone(int32_t playerIndex, int32_t buffID, bool value, Vec3 localPosition,
                                              PlayerController* controller) {
    MessageManager::Broadcast(SetPlayerShadowCloneKey, playerIndex, buffID, value, localPosition, controller);
}

void ShadowCloneManager::StartSyncShadowClone() {
    MessageManager::Broadcast(StartSyncShadowCloneKey);
}

void ShadowCloneManager::OnSyncShadowClone(int32_t playerIndex, int32_t buffID, Vec3 localPosition,
                                           PlayerController* controller) {
    MessageManager::Broadcast(SyncShadowCloneKey, playerIndex, buffID, localPosition, controller);
}

void ShadowCloneManager::EndSyncShadowClone() {
    MessageManager::Broadcast(SyncDeleteShadowCloneKey);
}

ObjectReusePool* ShadowCloneManager::ReusePool() {
    if (!_reusePool)
        _reusePool = Owner().GetComponent<ObjectReusePool>();
    return _reusePool;
}

// Null for an unknown key and also for a recorded clone whose object is gone.
ShadowCloneObject* ShadowCloneManager::Find(const ShadowCloneKey& key) const {
    const auto found = _cloneDict.find(key);
    return found != _cloneDict.end() ? found->second.Get() : nullptr;
}

void ShadowCloneManager::Start() {
    _setShadowCloneSubscription.Listen(SetPlayerShadowCloneKey, this, &ShadowCloneManager::SetShadowClone);
    _setAllShadowCloneToDeleteSubscription.Listen(StartSyncShadowCloneKey, this,
                                                  &ShadowCloneManager::SetAllShadowCloneToDelete);
    _syncShadowCloneSubscription.Listen(SyncShadowCloneKey, this, &ShadowCloneManager::SyncShadowClone);
    _syncDeleteShadowCloneSubscription.Listen(SyncDeleteShadowCloneKey, this,
                                              &ShadowCloneManager::SyncDeleteShadowClone);
    _isListening = true;
}

void ShadowCloneManager::OnDestroyed() {
    // If Start never ran, nothing was subscribed and there is nothing to release.
    if (!_isListening)
        return;
    _setShadowCloneSubscription.Reset();
    _setAllShadowCloneToDeleteSubscription.Reset();
    _syncShadowCloneSubscription.Reset();
    _syncDeleteShadowCloneSubscription.Reset();
}

void ShadowCloneManager::SetShadowClone(const int32_t& playerIndex, const int32_t& buffID, const bool& value,
                                        const Vec3& localPosition, PlayerController* const& controller) {
    const ShadowCloneKey key{playerIndex, buffID};
    // A clone that went with its player's object, when an earlier battle's players were cleared, is no clone.
    if (const auto found = _cloneDict.find(key); found != _cloneDict.end() && !found->second)
        _cloneDict.erase(found);
    // Only a change acts: asking again for a shown clone neither respawns it nor moves it to the
    // new localPosition, and removing an absent one does nothing.
    const bool shown = _cloneDict.contains(key);
    if (value && !shown)
        Spawn(key, localPosition, controller);
    else if (!value && shown)
        Despawn(key);
}

// Opens a resync by marking every recorded clone for removal. With clones (1, 7) and (2, 7)
// recorded and a state that names (1, 7) and (3, 7), the first stays, (3, 7) is spawned, and (2,
// 7) is despawned at the end.
void ShadowCloneManager::SetAllShadowCloneToDelete() {
    _cloneSyncDeleteList.clear();
    for (const auto& [key, clone] : _cloneDict)
        _cloneSyncDeleteList.push_back(key);
}

void ShadowCloneManager::SyncShadowClone(const int32_t& playerIndex, const int32_t& buffID, const Vec3& localPosition,
                                         PlayerController* const& controller) {
    const ShadowCloneKey key{playerIndex, buffID};
    // The synced state keeps this clone: it must not be despawned at the end, even when it is spawned anew here.
    std::erase(_cloneSyncDeleteList, key);
    if (const auto found = _cloneDict.find(key); found == _cloneDict.end() || !found->second) {
        if (found != _cloneDict.end())
            _cloneDict.erase(found);
        Spawn(key, localPosition, controller);
    }
}

void ShadowCloneManager::SyncDeleteShadowClone() {
    // The list is emptied before the loop, so a second end message without a new start removes
    // nothing.
    for (const ShadowCloneKey& key : std::exchange(_cloneSyncDeleteList, {}))
        Despawn(key);
}

void ShadowCloneManager::Spawn(const ShadowCloneKey& key, const Vec3& localPosition, PlayerController* controller) {
    ObjectReusePool* pool = ReusePool();
    if (!pool || !controller)
        return;
    // A full pool hands out nothing: then no clone is shown or recorded.
    ShadowCloneObject* clone = pool->Spawn<ShadowCloneObject>();
    if (!clone)
        return;
    // Position and rotation are set on every spawn, so a reused object keeps neither from an
    // earlier use; localPosition is in the player's space.
    clone->Owner().SetParent(&controller->Owner(), Engine::Keep::LocalPose);
    clone->Owner().SetLocalPosition(localPosition);
    clone->Owner().SetLocalRotation(Quat(1, 0, 0, 0));
    clone->ParentPlayerController = controller;
    if (auto* clones = controller->Owner().GetComponent<ShadowCloneController>())
        clones->AddClone(key.BuffID, *clone);
    _cloneDict[key] = clone;
}

void ShadowCloneManager::Despawn(const ShadowCloneKey& key) {
    const auto found = _cloneDict.find(key);
    if (found == _cloneDict.end())
        return;
    // A clone goes with its player's object when the battle's players are cleared.
    if (ShadowCloneObject* clone = found->second.Get()) {
        // Unregistering needs the parent reference, so it comes before that reference is cleared
        // and the object goes back to the pool.
        if (PlayerController* parent = clone->ParentPlayerController.Get())
            if (auto* clones = parent->Owner().GetComponent<ShadowCloneController>())
                clones->RemoveClone(key.BuffID);
        clone->ParentPlayerController = nullptr;
        if (ObjectReusePool* pool = ReusePool())
            pool->Despawn(*clone);
    }
    // The record is dropped even when the object is already gone, so the key can be spawned again.
    _cloneDict.erase(found);
}

} // namespace Dravik::ZQ
