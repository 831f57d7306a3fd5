#pragma once

#include "battle/state/containers/CheckedArray.h"
#include "foundation/text/EnumNames.h"

#include <algorithm>
#include <concepts>
#include <optional>

namespace Dravik::ZQ::GameCore {

enum class AddInputResult : int32_t { Successful, LateInput, EarlyInput, DuplicateInput };
ZQ_ENUM_NAMES(AddInputResult, Successful, LateInput, EarlyInput, DuplicateInput);

template <typename T>
concept IEvent = std::equality_comparable<T> && requires(const T& event) {
    { event.Frame } -> std::convertible_to<int64_t>;
};

/// A sliding window of logic frames with at most one input per frame and player. All copies of a battle read the same
/// window while they step; the session writes it between steps. A player index outside the battle raises
/// `OutOfRangeError`.
template <IEvent T>
class InputEventManager {
public:
    InputEventManager(int32_t playerCount, int32_t windowSize)
        : _playerCount(playerCount), _windowSize(windowSize),
          _eventSlot(static_cast<size_t>(windowSize), static_cast<size_t>(playerCount)) {}

    int64_t LowerBound() const { return _lowerBound; }

    /// Moves the window and forgets the frames that leave it, at either end.
    void SetLowerBound(int64_t frame) {
        frame = std::max<int64_t>(frame, 0);
        const auto [low, high] = std::minmax(frame, _lowerBound);
        ClearFrames(low, std::min<int64_t>(high - low, _windowSize));
        _lowerBound = frame;
    }

    /// Moves the bound and touches no slot.
    void AssignLowerBound(int64_t frame) { _lowerBound = frame; }

    /// The same input again is a success; another one for that frame and player is refused.
    AddInputResult TryAddInputEvent(int32_t playerIndex, const T& input) {
        CheckPlayer(playerIndex);
        if (input.Frame < _lowerBound)
            return AddInputResult::LateInput;
        if (!Covers(input.Frame))
            return AddInputResult::EarlyInput;

        EventSlot& slot = _eventSlot(RowOf(input.Frame), playerIndex);
        if (slot)
            return *slot == input ? AddInputResult::Successful : AddInputResult::DuplicateInput;
        slot = input;
        return AddInputResult::Successful;
    }

    std::optional<T> TryGetInputEvent(int64_t frame, int32_t playerIndex) const {
        CheckPlayer(playerIndex);
        if (frame < 0 || !Covers(frame))
            return std::nullopt;
        return _eventSlot(RowOf(frame), playerIndex);
    }

    void Remove(int32_t playerIndex, int64_t frame) {
        CheckPlayer(playerIndex);
        if (Covers(frame))
            _eventSlot(RowOf(frame), playerIndex).reset();
    }

    void Clear() {
        _lowerBound = 0;
        ClearFrames(0, _windowSize);
    }

    /// Does nothing when the target has another shape.
    void CopyTo(InputEventManager& target) const {
        if (target._playerCount == _playerCount && target._windowSize == _windowSize)
            target = *this;
    }

private:
    using EventSlot = std::optional<T>;

    // Unsigned, because frames come from peers and may lie anywhere.
    bool Covers(int64_t frame) const {
        return frame >= _lowerBound &&
               static_cast<uint64_t>(frame) - static_cast<uint64_t>(_lowerBound) < static_cast<uint64_t>(_windowSize);
    }

    int64_t RowOf(int64_t frame) const { return std::max<int64_t>(frame, 0) % _windowSize; }

    void CheckPlayer(int32_t playerIndex) const {
        if (playerIndex < 0 || playerIndex >= _playerCount)
            ThrowIndexOutOfRange(playerIndex, static_cast<size_t>(_playerCount));
    }

    void ClearFrames(int64_t first, int64_t count) {
        for (int64_t offset = 0; offset < count; ++offset) {
            for (int32_t player = 0; player < _playerCount; ++player)
                _eventSlot(RowOf(first + offset), player).reset();
        }
    }

    int64_t _lowerBound = 0;
    int32_t _playerCount;
    int32_t _windowSize;
    CheckedGrid<EventSlot> _eventSlot;
};

} // namespace Dravik::ZQ::GameCore
