#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "foundation/collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class RemoteMember;
class SalonPlayerController;

/// Another player's avatar in the salon, with a name plate over it.
class RemotePlayer : public std::enable_shared_from_this<RemotePlayer> {
public:
    RemotePlayer(const RemoteMember& member, int32_t level);
    ~RemotePlayer();
    RemotePlayer(const RemotePlayer&) = delete;
    RemotePlayer& operator=(const RemotePlayer&) = delete;

    /// Builds an avatar for the stored character at `pos`; it replaces the present one once it has loaded. An avatar
    /// that arrives after disposal is destroyed at once.
    void Initialize(const Vec3& pos, const std::vector<int32_t>& outfitIDs, const std::vector<int32_t>& dyeIDs);
    /// Republishes the plate when the name changed, or always when forced.
    void UpdateName(const std::string& name, bool force);
    void ForceUpdateName() { UpdateName(_playerName, true); }
    /// Rebuilds the avatar only for another character; `fallbackPos` places the rebuild while no avatar exists yet.
    void ChangeCharacter(int32_t characterID, const std::vector<int32_t>& outfitIDs, const std::vector<int32_t>& dyeIDs,
                         const Vec3& fallbackPos);
    void Update(const Vec3& pos, const Quat& rotation, bool isMoving);
    /// Hides the plate; the first time also destroys the avatar.
    void Dispose();

    int64_t PlayerID() const { return _playerID; }
    const std::string& PlayerName() const { return _playerName; }
    int32_t CharacterID() const { return _characterID; }
    int32_t Level() const { return _level; }
    SalonPlayerController* Avatar() const;

private:
    void OnAvatarCreated(SalonPlayerController* avatar, const Vec3& pos);
    void PublishPlate();
    int32_t PlateIndex() const { return static_cast<int32_t>(_playerID); }

    int64_t _playerID = 0;
    std::string _playerName;
    int32_t _characterID = 0;
    int32_t _level = 0;
    bool _disposedValue = false;
    /// Counts the avatars asked for; only the last one's load is placed.
    int32_t _load = 0;
    Ref<SalonPlayerController> _playerController;
};

/// The avatars of the other players that the salon shows, by player id. Plates are published again whenever the
/// plates' manager starts, so they survive a restart of the screen.
class RemotePlayerManager {
public:
    RemotePlayerManager();
    ~RemotePlayerManager();
    RemotePlayerManager(const RemotePlayerManager&) = delete;
    RemotePlayerManager& operator=(const RemotePlayerManager&) = delete;

    /// After the member's playback step: creates the player's avatar the first time, and updates it later on.
    void UpsertPlayer(const RemoteMember& member, int32_t level);
    void RemovePlayer(int64_t playerID);
    /// Once: stops listening and disposes every player.
    void Dispose();

    RemotePlayer* Find(int64_t playerID) const;
    size_t Count() const { return _playerTable.size(); }

private:
    void OnHudStarted();

    OrderedMap<int64_t, std::shared_ptr<RemotePlayer>> _playerTable;
    bool disposedValue = false;
    /// Lets the bus handler outlive this object safely.
    std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

} // namespace Dravik::ZQ
