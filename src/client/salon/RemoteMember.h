#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"
#include "net/records/SalonRecords.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Another player in the salon: the updates heard from them, replayed on a delayed clock. The delay is fixed when
/// playback starts from an empty queue; later updates play on the same delay, so a gap shows as standing still.
class RemoteMember {
public:
    /// Where the latest queued update ends.
    Vec3 FinalPos{0, 0, 0};
    /// Whether this frame's playback point lies inside a segment.
    bool IsMoving = false;
    Vec3 Position{0, 0, 0};
    /// All zero until the first segment has played.
    Quat Rotation{0, 0, 0, 0};
    /// The update being played.
    Net::Salon::Member CurrentMember;

    RemoteMember() { Initialize(); }

    void Initialize();
    /// An update without segments is ignored.
    void Enqueue(const Net::Salon::Member& member);
    /// One playback step on the frame clock.
    void Update();
    /// Moves to the next segment, or the next update's first; false once the queue has run out.
    bool NextMoveData();

    int64_t PlayerID() const { return CurrentMember.PlayerID; }
    std::string PlayerName() const { return CurrentMember.PlayerName.value_or(""); }
    int32_t CharacterID() const { return static_cast<int32_t>(CurrentMember.CharacterID); }
    std::vector<int32_t> OutfitIDs() const { return CurrentMember.OutfitIDs.value_or(std::vector<int32_t>{}); }
    std::vector<int32_t> DyeIDs() const { return CurrentMember.DyeID.value_or(std::vector<int32_t>{}); }
    size_t QueuedCount() const { return _playbackMembers.size(); }

private:
    std::deque<Net::Salon::Member> _playbackMembers;
    float _playbackTimeOffset = 0;
    int32_t _moveDataIndex = 0;
};

} // namespace Dravik::ZQ
