#pragma once

#include <cstdint>

namespace Dravik {
class BinaryReader;
class BinaryWriter;
} // namespace Dravik

namespace Dravik::ZQ::GameCore {

struct GameState;

/// The operations on a whole battle state.
namespace GameStateExtension {

// Each allocation replaces the containers that it covers with empty or zeroed ones.
void AllocateTeamState(GameState& state, int32_t teamSize, int32_t teamCount);
/// The cool-downs are sized from the state's own `Setting`, which must be in place.
void AllocatePlayerState(GameState& state, int32_t playerCount, int32_t shopItemCount, int32_t playerItemSlotCount);
void AllocateInternalData(GameState& state);
void AllocateInternalCommandBuffer(GameState& state, int32_t initCapacity);
void AllocateOutputEventBuffer(GameState& state, int32_t initCapacity);
void AllocateDynamicObjectStore(GameState& state);

/// Makes `target` continue exactly as `source` would, output events included, in the storage that it already has.
/// The target keeps its walls and input windows. States of different battles fail with `ArgumentError`.
void CopyTo(const GameState& source, GameState& target);

/// The snapshot, as servers send it and replays keep it. It names the setting and the map by id, and leaves out the
/// output events, the walls and the input windows.
void WriteBinary(const GameState& source, BinaryWriter& writer);

/// Loads a snapshot into a state that was generated for the same map. Broken bytes fail with `FormatError` and leave
/// the state partly overwritten.
void ReadBinary(GameState& target, BinaryReader& reader);

} // namespace GameStateExtension

} // namespace Dravik::ZQ::GameCore
