#pragma once

#include "client/gamedata/MarkTypes.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/MessageManager.h"

#include <cstdint>
#include <vector>

// How the battle's views reach the battle screen's mark service: players, souls, obstacles and landmarks on the two
// maps and over the game view. The service listens once it is initialised; what is sent before is lost.

namespace Dravik::ZQ {

namespace MarkKeys {

using Gameplay::ZQ::MarkRegisterData;
using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;

inline constexpr MessageKey<std::vector<MarkRegisterData>> RegisterMultiMark{"[MessageKey]RegisterMultiMark"};
/// Id, world position, facing in radians, type and colour category.
inline constexpr MessageKey<int32_t, Engine::Vec3, float, ZQMarkType, ZQMarkColorCategory> RegisterMark{
    "[MessageKey]RegisterMark"};
/// Id, world position and the text id of the place's name.
inline constexpr MessageKey<int32_t, Engine::Vec3, int32_t> RegisterLandmark{"[MessageKey]RegisterLandmark"};
inline constexpr MessageKey<int32_t> UnregisterMark{"[MessageKey]UnregisterMark"};
/// Logic frame, id and type: the type reverts by itself when its configuration says so.
inline constexpr MessageKey<int64_t, int32_t, ZQMarkType> ChangeMarkTypeWithFrame{
    "[MessageKey]ChangeMarkTypeWithFrame"};
inline constexpr MessageKey<int32_t, ZQMarkType> ChangeMarkType{"[MessageKey]ChangeMarkType"};
/// Id, world position and facing in radians.
inline constexpr MessageKey<int32_t, Engine::Vec3, float> UpdateMark{"[MessageKey]UpdateMark"};

} // namespace MarkKeys

/// The senders of the mark keys. Each but the last sends only when the service listens, and none sends a mark of
/// type `None`.
namespace MarkMessages {

using Gameplay::ZQ::MarkRegisterData;
using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;

inline void RegisterMulti(const std::vector<MarkRegisterData>& data) {
    if (!data.empty() && MessageManager::HaveListener(MarkKeys::RegisterMultiMark))
        MessageManager::Broadcast(MarkKeys::RegisterMultiMark, data);
}
inline void Register(int32_t id, Engine::Vec3 position, float rotationY, ZQMarkType markType,
                     ZQMarkColorCategory colorCat) {
    if (markType != ZQMarkType::None && MessageManager::HaveListener(MarkKeys::RegisterMark))
        MessageManager::Broadcast(MarkKeys::RegisterMark, id, position, rotationY, markType, colorCat);
}
inline void Register(int32_t id, Engine::Vec3 position, int32_t textID) {
    if (MessageManager::HaveListener(MarkKeys::RegisterLandmark))
        MessageManager::Broadcast(MarkKeys::RegisterLandmark, id, position, textID);
}
inline void Unregister(int32_t id) {
    if (MessageManager::HaveListener(MarkKeys::UnregisterMark))
        MessageManager::Broadcast(MarkKeys::UnregisterMark, id);
}
inline void UpdateMarkType(int64_t frame, int32_t id, ZQMarkType type) {
    if (type != ZQMarkType::None && MessageManager::HaveListener(MarkKeys::ChangeMarkTypeWithFrame))
        MessageManager::Broadcast(MarkKeys::ChangeMarkTypeWithFrame, frame, id, type);
}
inline void UpdateMarkType(int32_t id, ZQMarkType type) {
    if (type != ZQMarkType::None && MessageManager::HaveListener(MarkKeys::ChangeMarkType))
        MessageManager::Broadcast(MarkKeys::ChangeMarkType, id, type);
}
inline void UpdateMarkPosition(int32_t index, Engine::Vec3 position, float rotationY) {
    MessageManager::Broadcast(MarkKeys::UpdateMark, index, position, rotationY);
}

} // namespace MarkMessages

} // namespace Dravik::ZQ
