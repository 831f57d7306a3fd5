#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"
#include "net/records/SalonRecords.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Dravik::ZQ {

/// The dye game-data ids of the character's worn main outfit, (-1, -1, -1) when `outfitIDs` (its worn attribute ids by
/// outfit type) has none.
std::vector<int32_t> InUseDyeIDs(int32_t characterID, const std::vector<int32_t>& outfitIDs);

/// Queues the local avatar's walk as straight segments, folding a segment into the one before when it continues it.
class MovementDataPacker {
public:
    void Add(const Net::Salon::MovementData& segment);
    /// Moves every queued segment into `buffer`, oldest first, after clearing it.
    void Pack(std::vector<Net::Salon::MovementData>& buffer);
    /// Merges `append` into `source` when it starts where and when `source` ends, heads within about 60 degrees and
    /// faces within 30. `source` changes only on success, and keeps its start, time, flags and facing.
    static bool TryCombine(Net::Salon::MovementData& source, const Net::Salon::MovementData& append);

    size_t QueuedCount() const { return _movementQueue.size(); }

private:
    std::list<Net::Salon::MovementData> _movementQueue;
};

/// Records one segment for each frame in which the local avatar moved, and sends the queued segments once per send
/// interval as the player's salon update. Time is the frame clock. A standing avatar sends nothing; the first segment
/// starts at the origin.
class MovementDataManager {
public:
    explicit MovementDataManager(float sendInterval);

    /// `rotation` is the avatar's yaw in radians.
    void PackData(const Vec3& currentPos, float rotation);
    /// Sends when due. `member` carries the player's id, name and character; the segments, outfits and dyes are
    /// filled in here. After a stall it sends on each frame until the schedule has caught up.
    void SendData(Net::Salon::Member member);

    const MovementDataPacker& Packer() const { return _movementDataPacker; }

private:
    float _sendInterval;
    float _nextSendTime;
    float _lastFrameTime;
    MovementDataPacker _movementDataPacker;
    std::vector<Net::Salon::MovementData> _localMovementBuffer;
    Vec3 _lastPos{0, 0, 0};
};

} // namespace Dravik::ZQ
