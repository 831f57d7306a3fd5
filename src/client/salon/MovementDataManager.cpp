/*
 * Turns the avatar's positions into timed walk segments and hands them to the salon system in
 * batches. PackData measures each move against the position and time kept from its previous call,
 * and the packer either extends its newest segment or queues another. SendData drains that same
 * queue when the send time has passed, then adds the worn outfits and dyes to the message.
 */
#include "client/salon/MovementDataManager.h"

#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/meta/salon/SalonSystem.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace Dravik::ZQ {

namespace {

using Net::Salon::Float3;
using Net::Salon::MovementData;

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
/// The largest float under one half: a turn of more than about 60 degrees ends a segment.
constexpr float kLeastHeadingDot = 0.49999997f;
constexpr double kMostFacingTurn = 0.5235987755982988;
constexpr float kTouchingDistance = 0.001f;

Float3 ToFloat3(const Vec3& v) {
    return {v.x, v.y, v.z};
}

Vec3 ToVec3(const Float3& v) {
    return {v.X, v.Y, v.Z};
}

bool Approximately(float a, float b) {
    // The tolerance grows with the values: around a clock time of 100 seconds, two times match
    // when they differ by less than about 0.0001.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

float Repeat(float t, float length) {
    // Rounding down also wraps negative input, so -0.1 with a length of 6.28 gives 6.18.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Dot(const Float3& a, const Float3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

} // namespace

std::vector<int32_t> InUseDyeIDs(int32_t characterID, const std::vector<int32_t>& outfitIDs) {
    // Without a worn main outfit there are no dyes to ask for, and asking would only log that none is worn.
    if (outfitIDs.empty() || outfitIDs[0] < 0)
        return {-1, -1, -1};
    return OutfitDataHelper::GetInUseOutfitDyeIDs(characterID);
}

void MovementDataPacker::Add(const MovementData& segment) {
    if (_movementQueue.empty()) {
        _movementQueue.push_back(segment);
        return;
    }
    // Only the newest segment can grow, which keeps the queue in time order.
    MovementData last = _movementQueue.back();
    if (TryCombine(last, segment))
        _movementQueue.back() = last;
    else
        _movementQueue.push_back(segment);
}

void MovementDataPacker::Pack(std::vector<MovementData>& buffer) {
    buffer.clear();
    while (!_movementQueue.empty()) {
        buffer.push_back(_movementQueue.front());
        _movementQueue.pop_front();
    }
}

bool MovementDataPacker::TryCombine(MovementData& source, const MovementData& append) {
    if (!Approximately(source.Timestamp + source.EndOffset, append.Timestamp + append.StartOffset))
        return false;
    // A segment that goes nowhere has no heading, and the comparison refuses it.
    if (!(Dot(source.Direction(), append.Direction()) >= kLeastHeadingDot))
        return false;
    // Wrapping keeps nearly equal yaws close across a full turn: 0.1 and 6.2 differ by -6.1, which
    // becomes about 0.18 and passes.
    float facing = Repeat(source.Rotation - append.Rotation, kTwoPi);
    if (facing > kPi)
        facing -= kTwoPi;
    if (std::fabs(static_cast<double>(facing)) > kMostFacingTurn)
        return false;
    if (glm::length(ToVec3(source.EndPosition) - ToVec3(append.StartPosition)) > kTouchingDistance)
        return false;
    // Offsets count from the segment's own timestamp. A source at 10.0 joined by a segment at
    // 10.02 that ends 0.03 later gets an end offset of 0.05.
    source.EndOffset = append.Timestamp + append.EndOffset - source.Timestamp;
    source.EndPosition = append.EndPosition;
    return true;
}

MovementDataManager::MovementDataManager(float sendInterval)
    : _sendInterval(sendInterval), _nextSendTime(Engine::Time::Now() + sendInterval),
      _lastFrameTime(Engine::Time::Now()) {}

void MovementDataManager::PackData(const Vec3& currentPos, float rotation) {
    const float now = Engine::Time::Now();
    if (currentPos != _lastPos) {
        MovementData segment;
        segment.StartOffset = 0;
        segment.StartPosition = ToFloat3(_lastPos);
        segment.EndOffset = now - _lastFrameTime;
        segment.EndPosition = ToFloat3(currentPos);
        segment.Timestamp = _lastFrameTime;
        segment.Flags = 0;
        segment.Rotation = rotation;
        _movementDataPacker.Add(segment);
        _lastPos = currentPos;
    }
    // Advances while standing too, so a step after a long pause lasts one call interval and not
    // the whole pause.
    _lastFrameTime = now;
}

void MovementDataManager::SendData(Net::Salon::Member member) {
    if (!(Engine::Time::Now() > _nextSendTime))
        return;
    // Stepping from the due time, not from now, keeps lateness from adding up: due at 1.0 and sent
    // at 1.05 with an interval of 0.2, the next is due at 1.2.
    _nextSendTime += _sendInterval;
    // This empties the queue before the salon is looked up, so segments are dropped when there is
    // none.
    _movementDataPacker.Pack(_localMovementBuffer);
    if (_localMovementBuffer.empty())
        return;
    const auto characterID = static_cast<int32_t>(member.CharacterID);
    member.Movements = _localMovementBuffer;
    member.OutfitIDs = OutfitDataHelper::GetInUseOutfitAttrIDs(characterID);
    // Reads the outfit list assigned just above, so the order matters.
    member.DyeID = InUseDyeIDs(characterID, *member.OutfitIDs);
    if (const auto salon = SalonSystem::Existing())
        salon->SendUpdate(member);
}

} // namespace Dravik::ZQ
