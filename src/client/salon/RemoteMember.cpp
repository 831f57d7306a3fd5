/*
 * Replays another member's queued movement updates against the local clock and turns them into a
 * position, a facing and a moving flag. Enqueue fixes the clock offset when the queue is empty;
 * Update then looks for the segment under the playback time, stepping with NextMoveData past those
 * already over. While the queue holds anything, CurrentMember is a copy of its front and
 * _moveDataIndex points at a segment inside it.
 */
#include "client/salon/RemoteMember.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"

#include <limits>

namespace Dravik::ZQ {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

Vec3 ToVec3(const Net::Salon::Float3& v) {
    return {v.X, v.Y, v.Z};
}

} // namespace

void RemoteMember::Initialize() {
    IsMoving = false;
    Position = Vec3(0);
    Rotation = Quat(0, 0, 0, 0);
    _playbackMembers.clear();
    CurrentMember = {};
    _playbackTimeOffset = std::numeric_limits<float>::lowest();
    _moveDataIndex = 0;
}

void RemoteMember::Enqueue(const Net::Salon::Member& member) {
    if (!member.Movements || member.Movements->empty())
        return;
    if (_playbackMembers.empty()) {
        // With a first timestamp of 100 at local time 20 the offset is 80, so at local time 20.5
        // playback stands at 100.5.
        _playbackTimeOffset = member.Movements->front().Timestamp - Engine::Time::Now();
        CurrentMember = member;
    }
    _playbackMembers.push_back(member);
    FinalPos = ToVec3(member.Movements->back().EndPosition);
}

void RemoteMember::Update() {
    const float playTime = Engine::Time::Now() + _playbackTimeOffset;
    while (!_playbackMembers.empty()) {
        const Net::Salon::MovementData m = CurrentMember.Movements->at(static_cast<size_t>(_moveDataIndex));
        const float start = m.Timestamp + m.StartOffset;
        const float end = m.Timestamp + m.EndOffset;
        const Quat facing = AngleAxis(m.Rotation * kRadiansToDegrees, kUp);
        if (playTime > end) {
            if (NextMoveData())
                continue;
            IsMoving = false;
            Position = ToVec3(m.EndPosition);
            Rotation = facing;
            return;
        }
        // Before a segment begins the last pose is kept and only the moving flag drops.
        if (playTime < start) {
            IsMoving = false;
            return;
        }
        IsMoving = true;
        // A segment whose end is not after its start has no length in time: it shows its end.
        const float t = end > start ? (playTime - start) / (end - start) : 1.0f;
        Position = ToVec3(m.StartPosition) + (ToVec3(m.EndPosition) - ToVec3(m.StartPosition)) * t;
        Rotation = facing;
        return;
    }
}

bool RemoteMember::NextMoveData() {
    ++_moveDataIndex;
    if (_moveDataIndex < static_cast<int32_t>(CurrentMember.Movements->size()))
        return true;
    // Reset before the queue is tested, so that an update queued after a run-out starts at its
    // first segment.
    _moveDataIndex = 0;
    _playbackMembers.pop_front();
    if (_playbackMembers.empty())
        return false;
    CurrentMember = _playbackMembers.front();
    return true;
}

} // namespace Dravik::ZQ
