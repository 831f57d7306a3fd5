/*
 * Turns soul events of the game state into moving soul models, avatar fades and map marks.
 * SoulEventHandler queues the events and in Process passes each to SoulManager, which keeps one
 * SoulObj per owner and takes new ones from a pool. A taken soul gets two callbacks into the
 * carrier's FollowingSoulController: one that yields its position for SoulObj::Update, one that
 * frees its slot. Whether a carried soul is hidden depends on the carrier's team and on listeners
 * that track each player's invisibility. A rollback runs buffered events through Process again, so
 * the manager's drop and take steps must tolerate repeats.
 */
#include "client/view/SoulViews.h"

#include "client/battlescreen/MarkKeys.h"
#include "client/effects/EffectHelper.h"
#include "client/host/VectorHelper.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "client/view/PlayerFadeEffects.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>

namespace Dravik::ZQ {

using Gameplay::ZQ::ZQMarkType;

// ---- SoulObj ----

void SoulObj::Describe(Engine::Schema& schema) {
    TrackableObjectBase::Describe(schema);
    schema("GroundOffset", GroundOffset)("ResurrectOffset", ResurrectOffset)("MinMoveDistance", MinMoveDistance);
    schema("DistanceDeltaRatio", DistanceDeltaRatio);
}

void SoulObj::PlayEffect(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack) {
    // The first callback gets the new effect's id: it stops an effect still recorded, so two
    // models do not overlap, then stores the id that SetHideEffect needs. The second callback
    // forgets the id, after which hide requests no longer reach an effect.
    PlayModel(
        pack,
        [self = Engine::Ref(this)](int uid) {
            if (self->_lastEffectID != EffectHelper::EmptyUID)
                EffectHelper::StopEffect(self->_lastEffectID);
            self->_lastEffectID = uid;
            self->UpdateBoundingSphere();
            self->UpdateObjVisible();
        },
        [self = Engine::Ref(this)] { self->_lastEffectID = EffectHelper::EmptyUID; });
}

// Both callbacks are set as a pair. A non-empty GetFollowingPos is what marks the soul as
// following, and Update then asks it for the target.
void SoulObj::StartFollowing(std::function<Vec3(int32_t)> getPosFunc, std::function<void(int32_t)> detachAction) {
    GetFollowingPos = std::move(getPosFunc);
    DetachFromTarget = std::move(detachAction);
}

void SoulObj::StopFollowing() {
    // The release stays set: calling it again for a soul the carrier no longer holds changes nothing.
    if (DetachFromTarget)
        DetachFromTarget(PlayerIndex);
    GetFollowingPos = nullptr;
}

// Takes precedence over following and lying on the ground until StopResurrect or Clear resets the
// flag; the carrier's slot is not released here.
void SoulObj::StartResurrect(const Vec3& position) {
    _resurrecting = true;
    _resurrectPostion = position;
}

void SoulObj::SetHide(bool value) {
    _isHide = value;
    UpdateModelVisible();
}

void SoulObj::UpdateModelVisible() {
    // Two independent reasons hide the model, so lifting one does not show it while the other
    // still holds.
    SetHideEffect(!ObjVisible() || _isHide);
}

void SoulObj::SetHideEffect(bool hide) {
    // Without a current effect the request has nothing to act on; _isHide still holds the wish for
    // the next UpdateModelVisible.
    if (_lastEffectID != EffectHelper::EmptyUID)
        EffectHelper::SetHide(_lastEffectID, hide);
}

void SoulObj::StopEffect() {
    StopModel();
}

void SoulObj::Clear() {
    Owner().SetPosition(Vec3(0));
    _isHide = false;
    _resurrecting = false;
    StopModel();
    TrackableObjectBase::Clear();
}

// Moves the soul one step per call towards its target: the resurrect spot first, then the carrier,
// else the resting place. A step covers DistanceDeltaRatio of the way but at least
// MinMoveDistance. With 0.5 and 0.1, a distance of 2 gives a step of 1, while 0.16 gives 0.1 and
// leaves 0.06, which the next call closes completely.
void SoulObj::Update() {
    Vec3 target = TargetPosition + GroundOffset;
    if (_resurrecting)
        target = _resurrectPostion + ResurrectOffset;
    else if (GetFollowingPos)
        target = GetFollowingPos(PlayerIndex);
    const Vec3 position = Owner().Position();
    const float distance = glm::distance(position, target);
    const float step = std::max(distance * DistanceDeltaRatio, MinMoveDistance);
    // Snapping when the step reaches the target prevents overshoot, and it also catches a distance
    // of 0 before the division.
    Owner().SetPosition(distance <= step ? target : position + (target - position) * (step / distance));
    UpdateBoundingSphere();
}

// ---- FollowingSoulController ----

void FollowingSoulController::Describe(Engine::Schema& schema) {
    schema("SoulRootName1", _soulRootName1)("SoulRootName2", _soulRootName2);
}

void FollowingSoulController::InitializeAvatar(Engine::SceneObject& avatarObject) {
    // The roots belong to one avatar, so a new avatar replaces them. A name that is not found is
    // skipped, not kept as a gap: if only the second exists, it takes slot 0.
    _soulRoots.clear();
    for (const std::string& name : {_soulRootName1, _soulRootName2})
        if (SceneObject* root = avatarObject.FindDescendant(name))
            _soulRoots.emplace_back(root);
}

// The place in FollowingPlayerIDs picks the root. With two roots and followers {4, 2, 7}, soul 4
// floats at the first root, 2 at the second, and 7 shares the first. An unlisted soul, or an
// avatar without usable roots, falls back to the position of this component's object.
Vec3 FollowingSoulController::GetSoulPosition(int32_t playerID) const {
    const auto found = std::find(FollowingPlayerIDs.begin(), FollowingPlayerIDs.end(), playerID);
    if (found != FollowingPlayerIDs.end()) {
        const auto i = static_cast<size_t>(found - FollowingPlayerIDs.begin());
        if (i < _soulRoots.size() && _soulRoots[i])
            return _soulRoots[i]->Position();
        if (!_soulRoots.empty() && _soulRoots.front())
            return _soulRoots.front()->Position();
    }
    return Owner().Position();
}

void FollowingSoulController::DropFollower(int32_t playerID) {
    const auto found = std::find(FollowingPlayerIDs.begin(), FollowingPlayerIDs.end(), playerID);
    // Erasing closes the gap, so later followers move up a slot: dropping 4 from {4, 2, 7} puts 2
    // at the first root and 7 at the second.
    if (found != FollowingPlayerIDs.end())
        FollowingPlayerIDs.erase(found);
}

// ---- SoulManager ----

void SoulManager::Describe(Engine::Schema& schema) {
    schema("FriendlySoul", _friendlySoul)("EnemySoul", _enemySoul);
}

ObjectReusePool* SoulManager::Pool() {
    if (!_reusePool)
        _reusePool = Owner().GetComponent<ObjectReusePool>();
    return _reusePool;
}

// Reuses the owner's recorded view, active or not, and takes one from the pool only when there is
// none. If the pool yields nothing, no soul is shown or recorded.
void SoulManager::DropSoul(int32_t soulOwnerIndex, const FixVec3& position, int32_t teamIndex) {
    SoulObj* soul = nullptr;
    if (!TryGetSoulObj(soulOwnerIndex, soul)) {
        ObjectReusePool* pool = Pool();
        soul = pool ? pool->Spawn<SoulObj>() : nullptr;
        if (!soul)
            return;
        _objByIndex[soulOwnerIndex] = soul;
    }
    // DespawnSoul leaves the view inactive, so a later drop has to wake it.
    soul->Owner().SetActive(true);
    const Vec3 spot = VectorHelper::ToVector3(position);
    // The soul is put on the spot directly instead of gliding there from its old place; Update
    // then raises it by GroundOffset.
    soul->Owner().SetPosition(spot);
    soul->TargetPosition = spot;
    soul->PlayerIndex = soulOwnerIndex;
    // A dropped soul must leave its carrier's list, or it would keep a slot there and go on
    // floating with the carrier.
    soul->StopFollowing();
    // A model that is present or still loading is kept, so a repeated drop does not start a second
    // one. teamIndex therefore matters only when a model has to be played.
    if (soul->Owner().ChildCount() > 0 || soul->IsModelLoading())
        return;
    if (teamIndex < 0) {
        soul->PlayEffect(_enemySoul);
        return;
    }
    // The view stays recorded and placed but gets no model when the team has more slots than there
    // are friendly models.
    if (static_cast<size_t>(teamIndex) >= _friendlySoul.size()) {
        FuncError("No soul model for team slot {0}", teamIndex);
        return;
    }
    soul->PlayEffect(_friendlySoul[static_cast<size_t>(teamIndex)]);
}

// Needs a view from an earlier drop; without one the taking is not shown.
void SoulManager::TakeSoul(int32_t soulOwnerIndex, PlayerController& carrier) {
    SoulObj* soul = nullptr;
    if (!TryGetSoulObj(soulOwnerIndex, soul))
        return;
    FollowingSoulController* following = nullptr;
    if (!carrier.TryGetPlayerComponent(following) || !following) {
        FuncError("Carrier {0} has no FollowingSoulController", carrier.PlayerIndex());
        return;
    }
    // A rollback hands the queued events over again: a soul is carried once, however often its taking is shown.
    if (std::ranges::find(following->FollowingPlayerIDs, soulOwnerIndex) == following->FollowingPlayerIDs.end())
        following->FollowingPlayerIDs.push_back(soulOwnerIndex);
    // The callbacks stay in the soul and can outlast the carrier's component, so they hold a Ref
    // and test it before each use.
    const Engine::Ref<FollowingSoulController> target(following);
    soul->StartFollowing([target](int32_t player) { return target ? target->GetSoulPosition(player) : Vec3(0); },
                         [target](int32_t player) {
                             if (target)
                                 target->DropFollower(player);
                         });
}

// The view is only switched off: it stays in _objByIndex and is not returned to the pool until
// Clear, so the owner's next drop finds it with its model.
void SoulManager::DespawnSoul(int32_t soulOwnerIndex) {
    SoulObj* soul = nullptr;
    if (!TryGetSoulObj(soulOwnerIndex, soul))
        return;
    soul->StopFollowing();
    soul->Owner().SetActive(false);
}

void SoulManager::StartResurrectSoul(int32_t soulOwnerIndex, const Vec3& position) {
    SoulObj* soul = nullptr;
    if (TryGetSoulObj(soulOwnerIndex, soul))
        soul->StartResurrect(position);
}

void SoulManager::StopResurrectSoul(int32_t soulOwnerIndex) {
    SoulObj* soul = nullptr;
    if (TryGetSoulObj(soulOwnerIndex, soul))
        soul->StopResurrect();
}

void SoulManager::HideSoul(int32_t soulOwnerIndex, bool value) {
    SoulObj* soul = nullptr;
    if (TryGetSoulObj(soulOwnerIndex, soul))
        soul->SetHide(value);
}

// The output is written in either case, null when nothing is recorded. A despawned, inactive view
// still counts as found.
bool SoulManager::TryGetSoulObj(int32_t index, SoulObj*& soul) const {
    const auto found = _objByIndex.find(index);
    soul = found == _objByIndex.end() ? nullptr : found->second;
    return soul != nullptr;
}

void SoulManager::Clear() {
    ObjectReusePool* pool = Pool();
    for (const auto& [owner, soul] : _objByIndex) {
        // The carrier's slot is released before the view is reset and handed back, so no carrier
        // goes on listing a soul that is gone.
        soul->StopFollowing();
        soul->Clear();
        if (pool)
            pool->Despawn(*soul);
    }
    _objByIndex.clear();
}

// ---- SoulEventHandler ----

SoulEventHandler::PlayerVisibleChangeListener::PlayerVisibleChangeListener(int32_t playerIndex,
                                                                           std::function<void(int32_t)> callback)
    : _playerIndex(playerIndex), _callback(std::move(callback)),
      _key(PlayerController::InvisibleChangeEventKey(playerIndex)) {
    // The subscription is bound to this object's address. The handler holds listeners through
    // unique_ptr, so a growing vector does not move them.
    _invisibleChangeSubscription.Listen(MessageKey<bool>{_key}, this, &PlayerVisibleChangeListener::OnInvisibleChange);
}

SoulEventHandler::PlayerVisibleChangeListener::~PlayerVisibleChangeListener() {
    // Unsubscribing comes first, so no message can arrive while the rest is torn down.
    _invisibleChangeSubscription.Reset();
    _callback = nullptr;
}

void SoulEventHandler::PlayerVisibleChangeListener::OnInvisibleChange(const bool& invisible) {
    // Must be set before the callback, which leads to IsCarryingSoulHide and reads this very flag.
    IsVisible = !invisible;
    if (_callback)
        _callback(_playerIndex);
}

void SoulEventHandler::Describe(Engine::Schema& schema) {
    schema("SoulManager", _soulManager);
}

void SoulEventHandler::FetchEventFromGameState(const GameCore::GameState& gameState) {
    for (const GameCore::SoulEvent& soulEvent : gameState.SoulEventBuffer)
        EnqueueEvent(soulEvent);
}

PlayerController* SoulEventHandler::TryGetPlayerController(int32_t playerIndex) {
    auto* players = GetBattleManager().TryGetUpdateSystem<PlayerControllerManager>();
    PlayerController* controller = nullptr;
    return players && players->TryGetPlayerController(playerIndex, controller) ? controller : nullptr;
}

// Does nothing when the player has no controller or the controller has no fade component.
void SoulEventHandler::HideAvatar(int32_t playerIndex, bool useDelay) {
    PlayerDeathFadeEffectController* fade = nullptr;
    if (PlayerController* controller = TryGetPlayerController(playerIndex);
        controller && controller->TryGetPlayerComponent(fade) && fade)
        fade->HideAvatar(useDelay);
}

void SoulEventHandler::ShowAvatar(int32_t playerIndex) {
    PlayerDeathFadeEffectController* fade = nullptr;
    if (PlayerController* controller = TryGetPlayerController(playerIndex);
        controller && controller->TryGetPlayerComponent(fade) && fade)
        fade->ShowAvatar();
}

void SoulEventHandler::Process(const GameCore::SoulEvent& gameEvent) {
    IGameSession* session = Session();
    if (!session || !_soulManager)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t owner = gameEvent.SoulOwnerIndex;
    if (owner < 0 || owner >= state.PlayerSoulStates.Length())
        return;
    switch (gameEvent.EventType) {
    case GameCore::SoulEventType::Dropped: {
        // The owner's slot in the local player's team, or -1 for anyone else, which DropSoul takes
        // as an enemy. With members {3, 8, 5}, owner 5 gives slot 2 and owner 4 gives -1.
        int32_t teamIndex = -1;
        const int32_t local = GetBattleManager().LocalPlayerIndex();
        if (local >= 0 && local < state.Players.Length()) {
            const int32_t team = state.Players[local].TeamID;
            if (team >= 0 && team < state.TeamInfos.Length()) {
                const auto& members = state.TeamInfos[team].MemberIDs;
                for (int32_t i = 0; i < members.Length(); ++i)
                    if (members[i] == owner)
                        teamIndex = i;
            }
        }
        _soulManager->DropSoul(owner, state.PlayerSoulStates[owner].Position, teamIndex);
        break;
    }
    case GameCore::SoulEventType::Taken:
        // Without a controller for the carrier the soul stays where it is, yet the owner's avatar
        // is hidden all the same.
        if (PlayerController* carrier = TryGetPlayerController(gameEvent.CarryingPlayerIndex)) {
            _soulManager->TakeSoul(owner, *carrier);
            _soulManager->HideSoul(owner, IsCarryingSoulHide(gameEvent.CarryingPlayerIndex));
        }
        HideAvatar(owner, false);
        break;
    case GameCore::SoulEventType::Resurrected:
        _soulManager->DespawnSoul(owner);
        GetBattleManager().OnPlayerResurrected(gameEvent.CarryingPlayerIndex, owner);
        ShowAvatar(owner);
        break;
    case GameCore::SoulEventType::Destroyed:
        // The frame is kept so that Rollback can bring the avatar back if the destruction is
        // undone.
        _destroyedDic[owner] = gameEvent.Frame;
        _soulManager->DespawnSoul(owner);
        HideAvatar(owner, true);
        break;
    }
    UpdateMark(gameEvent);
}

void SoulEventHandler::UpdateMark(const GameCore::SoulEvent& gameEvent) {
    const IGameSession* session = Session();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t owner = gameEvent.SoulOwnerIndex;
    const int32_t local = GetBattleManager().LocalPlayerIndex();
    // Both indices must be valid and on the same team; souls of other teams get no mark update.
    if (!state.Players.HasIndex(owner) || !state.Players.HasIndex(local) ||
        state.Players[owner].TeamID != state.Players[local].TeamID)
        return;
    switch (gameEvent.EventType) {
    case GameCore::SoulEventType::Dropped: {
        MarkMessages::UpdateMarkType(gameEvent.Frame, owner, ZQMarkType::SoulNotPossessed);
        const int32_t at = gameEvent.CarryingPlayerIndex;
        if (state.PlayerSoulStates.HasIndex(at))
            MarkMessages::UpdateMarkPosition(at, VectorHelper::ToVector3(state.PlayerSoulStates[at].Position), 0);
        break;
    }
    case GameCore::SoulEventType::Taken:
        MarkMessages::UpdateMarkType(gameEvent.Frame, owner, ZQMarkType::SoulPossessed);
        break;
    case GameCore::SoulEventType::Resurrected: {
        const int32_t team = state.Players[owner].TeamID;
        if (!state.TeamInfos.HasIndex(team))
            break;
        const auto& members = state.TeamInfos[team].MemberIDs;
        for (int32_t i = 0; i < members.Length(); ++i)
            if (members[i] == owner) {
                MarkMessages::UpdateMarkType(owner, ZQMarkType::Player);
                break;
            }
        break;
    }
    case GameCore::SoulEventType::Destroyed: MarkMessages::Unregister(owner); break;
    }
}

// The team test comes before the visibility test, so a soul carried by an invisible member of the
// spectated team stays shown. A carrier without a listener counts as visible.
bool SoulEventHandler::IsCarryingSoulHide(int32_t carryingPlayerIndex) {
    if (carryingPlayerIndex < 0)
        return true;
    const IGameSession* session = Session();
    if (!session || carryingPlayerIndex >= session->GameState().Players.Length())
        return true;
    if (GetBattleManager().GetTargetPlayerTeamID(carryingPlayerIndex) == GetBattleManager().SpectatingTeamID())
        return false;
    const auto index = static_cast<size_t>(carryingPlayerIndex);
    return index < _playerVisibleChangeListeners.size() && !_playerVisibleChangeListeners[index]->IsVisible;
}

// Touches only souls the current state assigns to this player; the answer is the same for each, so
// it is worked out once.
void SoulEventHandler::OnPlayerVisableChange(int32_t playerIndex) {
    const IGameSession* session = Session();
    if (!session || !_soulManager)
        return;
    const bool hide = IsCarryingSoulHide(playerIndex);
    const auto& souls = session->GameState().PlayerSoulStates;
    for (int32_t owner = 0; owner < souls.Length(); ++owner)
        if (souls[owner].PossessedPlayerID == playerIndex)
            _soulManager->HideSoul(owner, hide);
}

// Asks again for every owner, because the spectated team enters the answer. Owners without a view
// are skipped by HideSoul.
void SoulEventHandler::RefreshSoulVisible() {
    const IGameSession* session = Session();
    if (!session || !_soulManager)
        return;
    const auto& souls = session->GameState().PlayerSoulStates;
    for (int32_t owner = 0; owner < souls.Length(); ++owner)
        _soulManager->HideSoul(owner, IsCarryingSoulHide(souls[owner].PossessedPlayerID));
}

void SoulEventHandler::GameStartInitializeInternal() {
    // Old listeners go first, so a repeated start does not report a change twice. One is added per
    // player in index order, which IsCarryingSoulHide relies on when it uses the player index as
    // position.
    _playerVisibleChangeListeners.clear();
    const IGameSession* session = Session();
    if (!session)
        return;
    for (int32_t player = 0; player < session->GameState().Players.Length(); ++player)
        _playerVisibleChangeListeners.push_back(std::make_unique<PlayerVisibleChangeListener>(
            player, [this](int32_t changed) { OnPlayerVisableChange(changed); }));
}

void SoulEventHandler::ResetClient() {
    GameEventHandlerBase::ResetClient();
    if (_soulManager)
        _soulManager->Clear();
    _playerVisibleChangeListeners.clear();
}

void SoulEventHandler::Rollback(int64_t rollbackFrame) {
    const IGameSession* session = Session();
    if (!session)
        return;
    // Destructions later than the rollback frame are undone. For one recorded at frame 120, a
    // rollback to 100 shows the avatar again and drops the entry, while a rollback to 120 keeps
    // it.
    for (auto entry = _destroyedDic.begin(); entry != _destroyedDic.end();) {
        if (entry->second > rollbackFrame) {
            ShowAvatar(entry->first);
            entry = _destroyedDic.erase(entry);
        } else {
            ++entry;
        }
    }
    // The replay must follow the undo: a destruction that still happens is recorded and hidden
    // again here, and the loop above would otherwise reverse it.
    for (const GameCore::SoulEvent& soulEvent : session->GameState().SoulEventBuffer)
        Process(soulEvent);
}

void SoulEventHandler::Sync() {
    GameEventHandlerBase::Sync();
    // The avatars are set from the life phases below, so frames remembered before the resync must
    // not make a later rollback show someone again.
    _destroyedDic.clear();
    const IGameSession* session = Session();
    if (!session)
        return;
    const auto& characters = session->GameState().PlayerCharacterStates;
    for (int32_t player = 0; player < characters.Length(); ++player) {
        // Only Dead and Alive change the avatar; in any other phase it stays as it was.
        if (characters[player].LifePhase == GameCore::LifePhase::Dead)
            HideAvatar(player, true);
        else if (characters[player].LifePhase == GameCore::LifePhase::Alive)
            ShowAvatar(player);
    }
}

} // namespace Dravik::ZQ
