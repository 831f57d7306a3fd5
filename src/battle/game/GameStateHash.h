#pragma once

#include "battle/state/containers/Queue.h"

namespace Dravik::ZQ::GameCore {

struct GameState;

/// Reduces the frame and every player's modifiers, action, gauges and transform to the number that the server computes
/// too. Everything else shows in it only once it has affected a player.
struct GameStateHashCodeGenerator {
    static int32_t GetHashCode(const GameState& state);
};

struct GameStateHashCodeData {
    int64_t Frame;
    int32_t HashCode;

    ZQ_FIELDS(Frame, HashCode);
};

/// Keeps the hash of every fifth second of a battle, oldest first, until the server's arrives.
class GameStateHashCodeRecorder {
public:
    /// Does nothing unless `frame` is a multiple of 100.
    void Record(int64_t frame, const GameState& state);

    int32_t Count() const { return _records.Count(); }
    GameStateHashCodeData Peek() const { return _records.Peek(); }
    GameStateHashCodeData Dequeue() { return _records.Dequeue(); }
    void Clear() { _records.Clear(); }

private:
    Queue<GameStateHashCodeData> _records;
};

} // namespace Dravik::ZQ::GameCore
