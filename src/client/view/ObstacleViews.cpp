/*
 * Turns obstacle events from the battle into pooled scene views with models, damage numbers, HUD
 * plates, map marks and camera shakes. ObstacleEventHandler passes each event to ObstacleManager,
 * which finds the view by entity index and forwards the call to an ObstacleObj. That view starts
 * its model effect, after a delay if the data asks for one, and lets a strategy object pick the
 * mesh that fits its durability. The view counts durability down by itself on hits, so after a
 * rollback or a resync the handler overwrites it with the value in the game state. Views are
 * reused, which is why delayed and asynchronous steps check that they still belong to the same
 * obstacle before acting.
 */
#include "client/view/ObstacleViews.h"

#include "client/battlescreen/FloatDamageInfo.h"
#include "client/battlescreen/MarkKeys.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPlayer.h"
#include "client/gamedata/DataTable.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/VectorHelper.h"
#include "client/view/CameraNoise.h"
#include "client/view/ForceFieldViews.h"
#include "client/view/VirtualCameraController.h"
#include "client/view/WorldViewCommon.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;
using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ObstacleModelType;
using Gameplay::ZQ::GameData::ObstacleTriggerEffectType;
using Gameplay::ZQ::GameData::ScriptableHitData;
using Gameplay::ZQ::GameData::ScriptableObstacleData;
using Gameplay::ZQ::GameData::ScriptableObstacleTriggerData;

// Folds the lookup's result and its out-parameter into one pointer, null when the id has no data.
ScriptableObstacleData* FindObstacleData(int32_t id) {
    ScriptableObstacleData* data = nullptr;
    return DataTable::TryGetData(id, data) ? data : nullptr;
}

} // namespace

// ---- ChangeModelByDurability ----

float ChangeModelByDurability::Ratio(int32_t durability, int32_t maxDurability) {
    if (maxDurability <= 0)
        return 0;
    // The clamp keeps a durability above the maximum or below zero from pointing outside the mesh
    // list.
    return std::clamp(static_cast<float>(durability) / static_cast<float>(maxDurability), 0.0f, 1.0f);
}

// Splits the durability range into equal steps, one per mesh. With four meshes and a maximum of
// 100, a durability of 10 gives 0.4 and mesh 0, and 60 gives 2.4 and mesh 2. Full durability gives
// exactly 4, one past the end, so the result is capped at 3.
size_t ChangeModelByDurability::MeshIndex(int32_t durability, int32_t maxDurability, size_t meshCount) {
    if (meshCount == 0)
        return 0;
    const auto index =
        static_cast<size_t>(std::floor(Ratio(durability, maxDurability) * static_cast<float>(meshCount)));
    return std::min(index, meshCount - 1);
}

void ChangeModelByDurability::ChangeModel() {
    const ScriptableObstacleData* data = _view->Data();
    if (!data || data->EditorData.Meshes.empty())
        return;
    const auto& meshes = data->EditorData.Meshes;
    const size_t index = MeshIndex(_view->Durability(), data->EditorData.Duribility, meshes.size());
    // Saves the search for the renderer and the mesh on hits that stay within the same step.
    if (static_cast<int32_t>(index) == _meshIndex)
        return;
    Engine::MeshRenderer* renderer = _view->ModelMeshRenderer();
    const auto mesh = Engine::Resources::Find<Engine::Mesh>(meshes[index].Address);
    // The model may not be in the scene yet. The index is recorded only after a real swap, so a
    // failed attempt is tried again at the next call.
    if (!renderer || !mesh)
        return;
    renderer->SharedMesh = mesh;
    _meshIndex = static_cast<int32_t>(index);
}

// No result of MeshIndex equals -1, so the ChangeModel call here cannot stop at its test for an
// unchanged index.
void ChangeModelByDurability::OnModelShown() {
    // Model objects are pooled, so a new one may still wear the mesh of the obstacle that had it before.
    _meshIndex = -1;
    ChangeModel();
}

// ---- ObstacleObj ----

const ScriptableObstacleData* ObstacleObj::Data() const {
    // The data is looked up by id on each call and not kept, so every caller has to deal with
    // null.
    return FindObstacleData(_obstacleID);
}

// Makes a pooled view stand for a new obstacle. The id and durability have to be set before the
// strategy is created and run, because ChangeModelByDurability reads both back through the view.
void ObstacleObj::SetData(int32_t entityIndex, int32_t obstacleID, const Vec3& position, float rotationY,
                          bool isSameTeam) {
    const ScriptableObstacleData* data = FindObstacleData(obstacleID);
    if (!data)
        return;
    const auto& editor = data->EditorData;
    // Invalidates a delayed model start that is still pending from the view's previous obstacle.
    ++_generation;
    _entityIndex = entityIndex;
    _obstacleID = obstacleID;
    _durability = editor.Duribility;
    // Arms the spawn delay again; the first call of DelaySpawnSecond uses it up.
    _isFirstSpawn = true;
    _isDelaySpawning = false;
    SetTransform(position, rotationY);

    // The enemy pack is used just when the obstacle belongs to the other team and such a pack
    // exists; otherwise the common one serves both sides.
    _modelFXPack = isSameTeam || editor.EnemyModelFXPack.IsNullOrEmpty() ? editor.ModelFXPack : editor.EnemyModelFXPack;
    // A missing pack is logged, but the setup goes on, so the anchors, durability and bounds still
    // work without a model.
    if (_modelFXPack.IsNullOrEmpty())
        FuncError("GetModelFXPack Fail in scriptableObstacleData. DataID: {0}", obstacleID);

    // A fresh strategy also forgets the mesh index of the previous obstacle. The first ChangeModel
    // finds nothing to change if the model is not in yet; OnModelShown makes up for that later.
    if (editor.ModelType == ObstacleModelType::Durability)
        _changeModelStrategy = std::make_unique<ChangeModelByDurability>(*this);
    else
        _changeModelStrategy = std::make_unique<NoChangeModel>();
    _changeModelStrategy->ChangeModel();

    // The offsets come from the obstacle's data, so a reused view cannot keep the anchors of its
    // former obstacle.
    RebuildAnchor(_hudAnchor, HudAnchorName, editor.HUD);
    RebuildAnchor(_floatDamageAnchor, FloatDamageAnchorName, editor.FloatDamageAnchor);

    UpdateBoundingSphere();
    UpdateBoundingRadius(editor.BoundRadius);
    UpdateObjVisible();
}

// The old anchor is destroyed before its replacement is made, so repeated use of a view does not
// pile up children. The new object hangs under the view and follows it when it moves or turns.
SceneObject* ObstacleObj::RebuildAnchor(Engine::Ref<SceneObject>& anchor, std::string_view name,
                                        const Vec3& localPosition) {
    if (anchor)
        anchor->Destroy();
    SceneObject& created = SceneObject::Create(std::string(name), &Owner());
    created.SetLocalPosition(localPosition);
    created.SetRotation(Engine::kNoRotation);
    created.SetLocalScale(Vec3(1));
    anchor = &created;
    return &created;
}

// The bounding sphere has to follow each change of position. Rotate leaves the position alone and
// therefore does not update it.
void ObstacleObj::SetTransform(const Vec3& position, float rotationY) {
    Owner().SetPose(position, YawRotation(rotationY));
    UpdateBoundingSphere();
}

void ObstacleObj::Rotate(float rotationY) {
    Owner().SetRotation(YawRotation(rotationY));
}

// Durability stops at zero, so 50 damage on a remaining 30 leaves 0 and not -20. The mesh is
// refreshed afterwards because it depends on the new value. The strategy is null until the first
// successful SetData.
void ObstacleObj::Hit(int32_t damage) {
    _durability = std::max(0, _durability - damage);
    if (_changeModelStrategy)
        _changeModelStrategy->ChangeModel();
}

void ObstacleObj::PlayDestroyEffect(bool isAlly) {
    const ScriptableObstacleData* data = Data();
    if (!data || !ObjVisible())
        return;
    const auto& editor = data->EditorData;
    // Follows the same choice as the model pack: the enemy effect for the other team if there is
    // one, else the common effect. It plays at the view's current pose, so the view must still be
    // in place.
    PlayEffectAt(!isAlly && !editor.EnemyDestroyEffect.IsNullOrEmpty() ? editor.EnemyDestroyEffect
                                                                       : editor.DestroyEffect,
                 Owner().Position(), Owner().Rotation());
}

// One trigger can list several effects; entries that are not tweens are passed over, as is an id
// without data.
void ObstacleObj::Trigger(int32_t triggerID) {
    ScriptableObstacleTriggerData* trigger = nullptr;
    if (!DataTable::TryGetData(triggerID, trigger))
        return;
    for (const auto& effect : trigger->EditorData.TriggerEffectData) {
        if (effect.Type == ObstacleTriggerEffectType::Tween)
            ObstacleTriggerTweenEffect::PlayEffect(*this, effect.TweenID);
    }
}

void ObstacleTriggerTweenEffect::PlayEffect(ObstacleObj& obstacleView, const std::string& tweenID) {
    for (Engine::TweenAnimation* tween : obstacleView.Owner().FindAllInChildren<Engine::TweenAnimation>())
        tween->RestartById(tweenID);
}

// A null anchor doubles as the sign that this obstacle shows no plate, and
// ObstacleEventHandler::Process relies on it to skip the HUD message.
SceneObject* ObstacleObj::GetHUDAnchor() const {
    const ScriptableObstacleData* data = Data();
    return data && data->EditorData.IsShowHUD ? _hudAnchor.Get() : nullptr;
}

SceneObject* ObstacleObj::GetFloatDamageAnchor() const {
    const ScriptableObstacleData* data = Data();
    return data && data->EditorData.IsShowDamage ? _floatDamageAnchor.Get() : nullptr;
}

PlayerHUDInfo ObstacleObj::GetHUDInfo() const {
    const ScriptableObstacleData* data = Data();
    if (!data || !data->EditorData.IsShowHUD)
        return {};
    PlayerHUDInfo info;
    // The plate is keyed by the obstacle's entity index, which travels in the player index field.
    // BroadcastDespawnHUD is given the same index when the obstacle is destroyed.
    info.PlayerIndex = _entityIndex;
    info.HPMax = data->EditorData.Duribility;
    info.HP = _durability;
    return info;
}

void ObstacleObj::ShowFloatDamage(int32_t damage) const {
    SceneObject* anchor = GetFloatDamageAnchor();
    if (!anchor)
        return;
    auto info = std::make_shared<UIFloatDamageInfo>();
    // The number is a change in durability, so 25 damage is sent as -25.
    info->Amount = -damage;
    info->StartTransform = anchor;
    info->ShowZero = false;
    info->ShowImmediately = false;
    info->DamageType = FloatDamageType::Damage;
    MessageManager::Broadcast(BattleScreenKeys::FloatDamageKey, info);
}

void ObstacleObj::DrawGizmos() const {
    const ScriptableObstacleData* data = Data();
    if (!data)
        return;
    // The boxes are stored as fixed-point values relative to the view, so they are converted here
    // and drawn with the view's object as their frame.
    const auto draw = [this](const std::vector<Gameplay::ZQ::GameData::EditorFixBox3D>& boxes, Color color) {
        for (const auto& box : boxes)
            DrawGizmoBoundHelper::DrawBox(Owner(), VectorHelper::ToVector3(box.Center.Source()),
                                          VectorHelper::ToVector3(box.Extend.Source()), color);
    };
    const auto& editor = data->EditorData;
    draw(editor.CollisionData.Boxes, Color::Red);
    draw(editor.HurtData.Boxes, Color::Cyan);
    // The data has four separate trigger slots instead of a list; a slot without a trigger yields
    // null and is skipped.
    for (const auto* slot : {&editor.ObstacleTriggerID0, &editor.ObstacleTriggerID1, &editor.ObstacleTriggerID2,
                             &editor.ObstacleTriggerID3})
        if (const ScriptableObstacleTriggerData* trigger = slot->Get())
            draw(trigger->EditorData.Boxes, Color::Yellow);
}

// Asking has a side effect: the exchange clears the first-spawn flag even if the data is missing.
// With a delay of 0.5 the first call returns 0.5 and the next returns 0, so call it just once per
// model start.
float ObstacleObj::DelaySpawnSecond() {
    const bool first = std::exchange(_isFirstSpawn, false);
    const ScriptableObstacleData* data = Data();
    return first && data ? data->EditorData.DelaySpawnSecond : 0;
}

float ObstacleObj::DelayDespawnSecond() const {
    const ScriptableObstacleData* data = Data();
    return data ? data->EditorData.DelayDespawnSecond : 0;
}

// Prepares the view for its next use. Raising the generation cancels a pending delayed start, and
// emptying the pack leaves no model to start until SetData chooses one.
void ObstacleObj::Clear() {
    ++_generation;
    _modelFXPack = {};
    _isDelaySpawning = false;
    StopModel();
    TrackableObjectBase::Clear();
}

void ObstacleObj::OnEnabled() {
    StopModel();
    TrackableObjectBase::OnEnabled();
}

// Starts the model at once or after the spawn delay. While a delay is pending further calls return
// early, otherwise each of them would start the model too soon, since the delay has already been
// used up.
void ObstacleObj::UpdateModelVisible() {
    if (!ReadyForModel(&_modelFXPack) || _isDelaySpawning)
        return;
    const float delay = DelaySpawnSecond();
    if (delay <= 0) {
        StartObstacleModel();
        return;
    }
    _isDelaySpawning = true;
    // The generation is captured by value, so the callback can compare the obstacle it was meant
    // for with the one the view has when the time is up.
    DelayDoHelper::DelayDoAction({this, [this, generation = _generation] { StartDelayedModel(generation); }}, delay);
}

// If the delay began at generation 4 and the view was then cleared and given new data, the
// generation is now 6 and the call does nothing. If the view was only hidden, the model starts
// without a second delay when it is next shown, because the first-spawn flag is spent.
void ObstacleObj::StartDelayedModel(uint32_t generation) {
    // The view may have been cleared or given to another obstacle since; or hidden, in which case only the pending
    // flag goes and the next evaluation starts the model.
    if (generation != _generation || !_isDelaySpawning)
        return;
    _isDelaySpawning = false;
    if (!ObjVisible() || _modelFXPack.IsNullOrEmpty())
        return;
    StartObstacleModel();
}

// Looks among the view's children first and then through the objects of the current model effect.
// Null is a normal result while the model is loading, so callers must test for it.
Engine::MeshRenderer* ObstacleObj::ModelMeshRenderer() const {
    if (auto* renderer = Owner().FindInChildren<Engine::MeshRenderer>())
        return renderer;
    // The model effect's objects follow the view without being its children.
    EffectPlayer* player = nullptr;
    if (_lastEffectID == EffectHelper::EmptyUID || !EffectHelper::TryGetEffectPlayer(_lastEffectID, player) ||
        !player->CurrentList())
        return nullptr;
    for (const auto& effect : player->CurrentList()->Effects) {
        SceneObject* object = effect ? effect->EffectObject() : nullptr;
        // Inactive objects are searched too, so the mesh can be put on a part that is not switched
        // on at the moment.
        if (auto* renderer = object ? object->FindInChildren<Engine::MeshRenderer>(Engine::Inactive::Include) : nullptr)
            return renderer;
    }
    return nullptr;
}

void ObstacleObj::StartObstacleModel() {
    PlayModel(_modelFXPack, [self = Engine::Ref(this)](int uid) {
        // The effect that was playing is stopped before the new id is stored; afterwards its id
        // would be lost and nothing here could stop it.
        if (self->_lastEffectID != EffectHelper::EmptyUID)
            EffectHelper::StopEffect(self->_lastEffectID);
        self->_lastEffectID = uid;
        // The model's objects are made when its first part starts.
        EffectPlayer* player = nullptr;
        if (EffectHelper::TryGetEffectPlayer(uid, player))
            player->AddOnStart([self, uid](EffectPlayer&) {
                // Time passes between the request and the start. The view may have been destroyed
                // or may be playing a newer effect by then, and in both cases this start must not
                // touch the mesh.
                if (self && self->_lastEffectID == uid && self->_changeModelStrategy)
                    self->_changeModelStrategy->OnModelShown();
            });
    });
}

// ---- ObstacleManager ----

ObstacleObj* ObstacleManager::Spawn(int64_t frame, int32_t index, int32_t obstacleID, const Vec3& position,
                                    float rotation, bool isSameTeam) {
    // An index stands for one view at a time, so an earlier one is removed first. It still gets
    // its own despawn delay and can overlap with the new view for that time.
    Despawn(index);
    ObstacleObj* view = _views.Spawn(index, frame);
    if (view)
        view->SetData(index, obstacleID, position, rotation, isSameTeam);
    return view;
}

void ObstacleManager::Rotate(int32_t index, float rotation) {
    // Events can name an index that has no view, for example when the pool had none to give. This
    // method and the similar ones below then do nothing.
    if (ObstacleObj* view = GetObstacleObj(index))
        view->Rotate(rotation);
}

void ObstacleManager::Hit(int32_t index, int32_t damage) {
    if (ObstacleObj* view = GetObstacleObj(index))
        view->Hit(damage);
}

void ObstacleManager::UpdateDurability(int32_t index, int32_t durability) {
    if (ObstacleObj* view = GetObstacleObj(index))
        view->UpdateDurability(durability);
}

void ObstacleManager::Trigger(int32_t index, int32_t triggerID) {
    if (ObstacleObj* view = GetObstacleObj(index))
        view->Trigger(triggerID);
}

ObstacleObj* ObstacleManager::GetObstacleObj(int32_t index) const {
    return _views.Find(index);
}

PlayerHUDInfo ObstacleManager::GetHUDInfo(int32_t index) const {
    const ObstacleObj* view = GetObstacleObj(index);
    return view ? view->GetHUDInfo() : PlayerHUDInfo{};
}

void ObstacleManager::Despawn(int32_t index) {
    // The view leaves the table before any delay, so later events for this index cannot reach it
    // and a new obstacle can take the index right away.
    ObstacleObj* view = _views.Take(index);
    if (!view)
        return;
    const float delay = view->DelayDespawnSecond();
    if (delay <= 0) {
        _views.ReturnToPool(*view);
        return;
    }
    DelayDoHelper::DelayDoAction({this,
                                  [this, target = Engine::Ref(view)] {
                                      // The view's object may be destroyed before the delay ends,
                                      // so the reference is tested before the view goes back to
                                      // the pool.
                                      if (target)
                                          _views.ReturnToPool(*target);
                                  }},
                                 delay);
}

void ObstacleManager::Destroy(int32_t index, bool isAlly) {
    if (ObstacleObj* view = GetObstacleObj(index)) {
        // The effect has to come first: it needs the view's pose, data and visibility, and without
        // a despawn delay Despawn returns the view to the pool immediately.
        view->PlayDestroyEffect(isAlly);
        Despawn(index);
    }
}

void ObstacleManager::Clear() {
    _views.Clear();
}

void ObstacleManager::Rollback(int64_t rollbackFrame) {
    // Views spawned after the rollback frame leave through Despawn, so their despawn delay still
    // applies; older views stay and keep their models.
    for (const int32_t index : _views.SpawnedAfter(rollbackFrame))
        Despawn(index);
}

void ObstacleManager::DrawGizmos() const {
    for (const auto& [index, view] : _views.Views())
        view->DrawGizmos();
}

// ---- ObstacleEventHandler ----

void ObstacleEventHandler::Describe(Engine::Schema& schema) {
    schema("ObstacleManager", _obstacleManager)("ShowGizmo", _showGizmo);
}

void ObstacleEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::ObstacleEvent& obstacleEvent : gameState.ObstacleEventBuffer)
        EnqueueEvent(obstacleEvent);
}

void ObstacleEventHandler::Process(const GameCore::ObstacleEvent& gameEvent) {
    if (!_obstacleManager)
        return;
    BattleManager& battle = GetBattleManager();
    const int32_t index = gameEvent.Entity.Index;
    const float yaw = static_cast<float>(gameEvent.Transform.Rotation);
    switch (gameEvent.Type) {
    case GameCore::ObstacleEventType::Spawn:
        // For a spawn the event's DataID is the obstacle's id, and the frame is stored with the
        // view so that a rollback can tell whether the spawn still counts.
        _obstacleManager->Spawn(gameEvent.Frame, index, gameEvent.DataID,
                                VectorHelper::ToVector3(gameEvent.Transform.Position), yaw,
                                battle.IsAlly(gameEvent.OwnerIndex));
        RegisterMark(gameEvent);
        break;
    case GameCore::ObstacleEventType::Rotate: _obstacleManager->Rotate(index, yaw); break;
    case GameCore::ObstacleEventType::Hit:
        ShakeOnHit(gameEvent);
        // The hit is applied before the plate is sent, so the plate shows what is left: a view at
        // 100 hit for 30 reports 70.
        _obstacleManager->Hit(index, gameEvent.Damage);
        // Only the hits the spectated player deals or takes through its own obstacle show a plate and a number.
        if (gameEvent.SourcePlayerIndex == battle.SpectatingPlayerIndex() ||
            gameEvent.OwnerIndex == battle.SpectatingPlayerIndex())
            if (const ObstacleObj* view = _obstacleManager->GetObstacleObj(index)) {
                if (SceneObject* anchor = view->GetHUDAnchor())
                    ObstacleHud::BroadcastUpdateHUD(view->GetHUDInfo(), anchor);
                view->ShowFloatDamage(gameEvent.Damage);
            }
        break;
    case GameCore::ObstacleEventType::Destroy:
        // The view, the mark and the plate are separate, so each is withdrawn on its own. The mark
        // and the plate are addressed by index and do not need the view any more.
        _obstacleManager->Destroy(index, battle.IsAlly(gameEvent.OwnerIndex));
        MarkMessages::Unregister(Gameplay::ZQ::MarkIDBase::ObstacleBase + index);
        ObstacleHud::BroadcastDespawnHUD(index);
        break;
    // Here the event's DataID is a trigger id, unlike in the spawn case.
    case GameCore::ObstacleEventType::Trigger: _obstacleManager->Trigger(index, gameEvent.DataID); break;
    }
}

void ObstacleEventHandler::RegisterMark(const GameCore::ObstacleEvent& gameEvent) {
    ScriptableObstacleData* data = nullptr;
    if (!DataTable::TryGetData(gameEvent.DataID, data))
        return;
    // The base plus the entity index forms the mark's id, and the destroy case builds it the same
    // way to unregister it. Both have to change together.
    const int32_t id = Gameplay::ZQ::MarkIDBase::ObstacleBase + gameEvent.Entity.Index;
    const Vec3 position = VectorHelper::ToVector3(gameEvent.Transform.Position);
    const auto& editor = data->EditorData;
    // A landmark is registered with its text id; other marks pass 0 in that place and give a type
    // and a colour category instead.
    if (editor.MarkType == ZQMarkType::Landmark)
        MarkMessages::Register(id, position, editor.LandmarkTextID);
    else
        MarkMessages::Register(id, position, 0, editor.MarkType, ZQMarkColorCategory::NotPlayer);
}

void ObstacleEventHandler::ShakeOnHit(const GameCore::ObstacleEvent& gameEvent) {
    BattleManager& battle = GetBattleManager();
    // The camera shakes for hits dealt by the player being watched, not for hits which that
    // player's own obstacle takes from others.
    if (gameEvent.SourcePlayerIndex != battle.SpectatingPlayerIndex())
        return;
    auto* camera = battle.TryGetUpdateSystem<VirtualCameraController>();
    ScriptableHitData* hit = nullptr;
    if (!camera || !DataTable::TryGetData(gameEvent.HitID, hit))
        return;
    for (const auto& shake : hit->EditorData.ShakeOnAttacks) {
        // Empty entries and assets that are not found are skipped one by one, so the remaining
        // shakes still play.
        if (shake.IsNullOrEmpty())
            continue;
        if (const auto noise = Engine::Resources::Find<CameraNoiseObjectBase>(shake.Address))
            camera->AddNoise(CameraNoiseObjectBase::ToNoise(noise.get()), noise);
    }
}

void ObstacleEventHandler::DrawDebug() {
    if (_showGizmo && _obstacleManager)
        _obstacleManager->DrawGizmos();
}

// Expects a manager, which both callers have checked. The durability is stored first because
// GetHUDInfo reads it back from the view.
void ObstacleEventHandler::UpdateHUD(int32_t index, int32_t durability) {
    _obstacleManager->UpdateDurability(index, durability);
    ObstacleHud::BroadcastUpdateHUD(_obstacleManager->GetHUDInfo(index));
}

void ObstacleEventHandler::ResetClient() {
    GameEventHandlerBase::ResetClient();
    if (_obstacleManager)
        _obstacleManager->Clear();
}

void ObstacleEventHandler::Rollback(int64_t rollbackFrame) {
    const IGameSession* session = Session();
    if (!session || !_obstacleManager)
        return;
    // The order matters. Views from after the rollback frame go first, then the buffered events
    // are replayed, and the durabilities are corrected last.
    _obstacleManager->Rollback(rollbackFrame);
    const GameCore::GameState& state = session->GameState();
    for (const GameCore::ObstacleEvent& obstacleEvent : state.ObstacleEventBuffer)
        Process(obstacleEvent);
    // A replayed hit is subtracted from the view again: a view at 70 that replays a hit of 30
    // drops to 40. Storing the state's own value afterwards removes such differences, so this loop
    // must stay behind the replay.
    for (const GameCore::Entity entity : state.ObstacleStore)
        if (const auto obstacle = state.ObstacleStore.TryGetComponentData(entity))
            UpdateHUD(entity.Index, obstacle->Durability);
}

void ObstacleEventHandler::Sync() {
    GameEventHandlerBase::Sync();
    const IGameSession* session = Session();
    if (!session || !_obstacleManager)
        return;
    // A resync trusts none of the present views; they are dropped and built again from the game
    // state alone, without events.
    _obstacleManager->Clear();
    const GameCore::GameState& state = session->GameState();
    BattleManager& battle = GetBattleManager();
    for (const GameCore::Entity entity : state.ObstacleStore) {
        const auto obstacle = state.ObstacleStore.TryGetComponentData(entity);
        const auto transform = state.ObstacleStore.TryGetComponentData<GameCore::Transform>(entity);
        // Both components are needed to place a view. An entity that lacks one is logged and
        // skipped, and the rest are still rebuilt.
        if (!obstacle || !transform) {
            FuncError("Cant rebuild obstacle entity, index: {0}, version: {1}", entity.Index, entity.Version);
            continue;
        }
        // The spawn frame comes from the state and not from the moment of the resync, so a later
        // rollback compares against the frame in which the obstacle really appeared.
        _obstacleManager->Spawn(obstacle->SpawnFrame, entity.Index, obstacle->ObstacleID,
                                VectorHelper::ToVector3(transform->Position), static_cast<float>(transform->Rotation),
                                battle.IsAlly(obstacle->OwnerIndex));
        // Spawn fills the view with the full durability from the data, so the real value has to be
        // stored after it. An obstacle at 40 of 100 would otherwise show a full plate.
        UpdateHUD(entity.Index, obstacle->Durability);
    }
}

} // namespace Dravik::ZQ
