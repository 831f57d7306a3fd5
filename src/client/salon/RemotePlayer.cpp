/*
 * Keeps one avatar and name plate for each remote member and drives them from the member's
 * replayed pose. The manager's UpsertPlayer creates a player or passes it the latest name,
 * character and pose; the player loads its avatar through a callback and publishes the plate once
 * the avatar is there. Until then, pose updates and plate requests do nothing. Players have to be
 * held by a shared_ptr before Initialize runs, and Dispose has to run before they are dropped if
 * their avatars are to go with them.
 */
#include "client/salon/RemotePlayer.h"

#include "client/battlescreen/HudKeys.h"
#include "client/effects/EffectAnchor.h"
#include "client/salon/RemoteMember.h"
#include "client/salon/SalonPlayerController.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

/// The all-zero rotation of a member who has not played a segment yet is no rotation.
Quat Facing(const Quat& rotation) {
    // Normalizing a zero quaternion would divide by its zero length, hence the test first.
    return glm::dot(rotation, rotation) > 0 ? glm::normalize(rotation) : kNoRotation;
}

} // namespace

// Copies the identity only. The avatar waits for Initialize, because weak_from_this() is still
// empty inside a constructor.
RemotePlayer::RemotePlayer(const RemoteMember& member, int32_t level)
    : _playerID(member.PlayerID()), _playerName(member.PlayerName()), _characterID(member.CharacterID()),
      _level(level) {}

RemotePlayer::~RemotePlayer() {
    // Finalised without disposal: only marked, the avatar goes with its scene.
    _disposedValue = true;
}

SalonPlayerController* RemotePlayer::Avatar() const {
    return _playerController.Get();
}

void RemotePlayer::Initialize(const Vec3& pos, const std::vector<int32_t>& outfitIDs,
                              const std::vector<int32_t>& dyeIDs) {
    Net::PlayerCustomData data;
    data.CharacterID = _characterID;
    data.OutfitIDs = outfitIDs;
    data.DyeID = dyeIDs;
    // Each request takes the next number, and the callback keeps its own copy. If requests 1 and 2
    // are both pending, the avatar of 1 is destroyed whenever it arrives, since 1 no longer equals
    // _load.
    const int32_t load = ++_load;
    SalonPlayerController::CreatePlayer(data, [self = weak_from_this(), pos, load](SalonPlayerController* avatar) {
        const auto player = self.lock();
        if (!player || player->_disposedValue || player->_load != load) {
            // Its player is gone, or has since changed character: templates load in any order, and an avatar for
            // an earlier one must neither replace the later one nor linger unseen by anyone who could remove it.
            if (avatar)
                avatar->Owner().Destroy();
            return;
        }
        player->OnAvatarCreated(avatar, pos);
    });
}

void RemotePlayer::OnAvatarCreated(SalonPlayerController* avatar, const Vec3& pos) {
    if (!avatar)
        return;
    // The old avatar goes only now, so the player stays visible while the new one loads; a failed
    // load returned above and leaves the old one standing.
    if (auto* previous = _playerController.Get())
        previous->Owner().Destroy();
    avatar->SetPosition(pos);
    _playerController = avatar;
    PublishPlate();
}

void RemotePlayer::PublishPlate() {
    auto* avatar = _playerController.Get();
    // Nothing is lost without an avatar: OnAvatarCreated publishes again with the name stored by
    // then.
    if (!avatar)
        return;
    PlayerHUDInfo info;
    info.PlayerIndex = PlateIndex();
    info.PlayerName = _playerName;
    info.PlayerNameColor = Color::White;
    auto* anchor = avatar->Anchor();
    MessageManager::Broadcast(HudKeys::HUDInfoKey, info, anchor ? anchor->A_HUD() : nullptr);
}

void RemotePlayer::UpdateName(const std::string& name, bool force) {
    // An empty stored name never counts as unchanged, so the plate is published again even if the
    // new name is empty too.
    if (!_playerName.empty() && _playerName == name && !force)
        return;
    _playerName = name;
    PublishPlate();
}

void RemotePlayer::ChangeCharacter(int32_t characterID, const std::vector<int32_t>& outfitIDs,
                                   const std::vector<int32_t>& dyeIDs, const Vec3& fallbackPos) {
    if (characterID == _characterID)
        return;
    // Stored before Initialize, which builds the avatar from this field.
    _characterID = characterID;
    const auto* avatar = _playerController.Get();
    Initialize(avatar ? avatar->Owner().Position() : fallbackPos, outfitIDs, dyeIDs);
}

void RemotePlayer::Update(const Vec3& pos, const Quat& rotation, bool isMoving) {
    auto* avatar = _playerController.Get();
    if (!avatar)
        return;
    avatar->SetPosition(pos);
    avatar->Owner().SetRotation(Facing(rotation));
    avatar->SetMoving(isMoving);
    MessageManager::Broadcast(HudKeys::UpdateHUDShowStateKey, PlateIndex(), true);
}

void RemotePlayer::Dispose() {
    // Sent ahead of the check, so a repeated call hides the plate again although the avatar is
    // handled once.
    MessageManager::Broadcast(HudKeys::UpdateHUDShowStateKey, PlateIndex(), false);
    if (_disposedValue)
        return;
    // This flag also makes a load still under way destroy its avatar on arrival.
    _disposedValue = true;
    if (auto* avatar = _playerController.Get())
        avatar->Destroy();
    _playerController = nullptr;
}

RemotePlayerManager::RemotePlayerManager() {
    MessageManager::AddListener(HudKeys::PlayerHUDManagerStartKey,
                                Delegate<>(std::weak_ptr<const void>(_lifetime), [this] { OnHudStarted(); }));
}

// Expires the weak pointer held by the bus handler. Avatars are not touched here; that is the work
// of Dispose.
RemotePlayerManager::~RemotePlayerManager() {
    _lifetime.reset();
}

void RemotePlayerManager::OnHudStarted() {
    for (const auto& [id, player] : _playerTable)
        player->ForceUpdateName();
}

void RemotePlayerManager::UpsertPlayer(const RemoteMember& member, int32_t level) {
    if (const auto* found = _playerTable.TryGet(member.PlayerID())) {
        RemotePlayer& player = **found;
        player.UpdateName(member.PlayerName(), false);
        player.ChangeCharacter(member.CharacterID(), member.OutfitIDs(), member.DyeIDs(), member.Position);
        player.Update(member.Position, member.Rotation, member.IsMoving);
        return;
    }
    auto player = std::make_shared<RemotePlayer>(member, level);
    // A new player gets no Update in this call: its avatar is placed at this position once loaded,
    // and later calls move it.
    player->Initialize(member.Position, member.OutfitIDs(), member.DyeIDs());
    _playerTable.Add(member.PlayerID(), std::move(player));
}

void RemotePlayerManager::RemovePlayer(int64_t playerID) {
    const auto found = _playerTable.find(playerID);
    if (found == _playerTable.end())
        return;
    // Erasing alone would leave the avatar in the scene, as the player's destructor only sets a
    // flag.
    found->second->Dispose();
    _playerTable.erase(found);
}

// The table keeps ownership, so the pointer must not be held past the player's removal.
RemotePlayer* RemotePlayerManager::Find(int64_t playerID) const {
    const auto* found = _playerTable.TryGet(playerID);
    return found ? found->get() : nullptr;
}

void RemotePlayerManager::Dispose() {
    if (disposedValue)
        return;
    disposedValue = true;
    _lifetime.reset();
    for (const auto& [id, player] : _playerTable)
        player->Dispose();
    _playerTable.clear();
}

} // namespace Dravik::ZQ
