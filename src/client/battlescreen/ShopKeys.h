#pragma once

#include "battle/state/records/ActivityRecords.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/MessageManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How the battle's views and the quick-use buttons reach the in-battle shop and the charge bars. A request that
// needs an answer passes a callback, which the panel calls at once; without a panel it is never called.

namespace Dravik::ZQ {

namespace ShopKeys {

/// Answers whether the shop is open.
inline constexpr MessageKey<std::function<void(bool)>> MessageKeyIsPanelHiding{"[MessageKey]PanelHiding"};
inline constexpr MessageKey<bool> MessageKeyShowHidePanel{"[MessageKey]ShowHidePanel"};
inline constexpr MessageKey<bool> MessageKeyShowHideCancel{"[MessageKey]ShowHideCancel"};
inline constexpr MessageKey<bool> MessageKeyShowHideHint{"[MessageKey]ShowHideHint"};
/// A screen point, and the answer whether it lies in the shop's area.
inline constexpr MessageKey<Engine::Vec2, std::function<void(bool)>> MessageKeyIsInShopArea{"[MessageKey]IsInShopArea"};
/// A screen point, and the answer whether it lies in the area that removes a quick-use button.
inline constexpr MessageKey<Engine::Vec2, std::function<void(bool)>> MessageKeyIsInRemoveArea{
    "[MessageKey]IsInRemoveArea"};
/// The watched player's item slot being charged, and the logic frames the charge needs.
inline constexpr MessageKey<int32_t, int32_t> MessageKeyStartCharging{"[MessageKey]StartCharging"};
/// The logic frames charged so far.
inline constexpr MessageKey<int32_t> MessageKeyCharging{"[MessageKey]ItemCharging"};
/// Whether the charge was interrupted.
inline constexpr MessageKey<bool> MessageKeyEndCharging{"[MessageKey]EndCharging"};
/// The slots of the watched player, when another player is watched.
inline constexpr MessageKey<std::vector<GameCore::ItemSlotState>> MessageKeyUpdateItemContent{
    "[MessageKey]UpdateItemContent"};

/// An interaction, such as a resurrection, charged by the watched player: its title and the frames it needs.
inline constexpr MessageKey<std::string, int32_t> InteractStartCharging{"[UIInteractCharge]StartCharging"};
inline constexpr MessageKey<int32_t> InteractCharging{"[UIInteractCharge]Charging"};
inline constexpr MessageKey<bool> InteractEndCharging{"[UIInteractCharge]EndCharging"};

} // namespace ShopKeys

/// The senders of the shop's keys.
namespace ShopMessages {

inline void IsPanelHiding(std::function<void(bool)> callback) {
    MessageManager::Broadcast(ShopKeys::MessageKeyIsPanelHiding, callback);
}
inline void HidePanel(bool isHiding) {
    MessageManager::Broadcast(ShopKeys::MessageKeyShowHidePanel, isHiding);
}
inline void HideCancelArea(bool isHiding) {
    MessageManager::Broadcast(ShopKeys::MessageKeyShowHideCancel, isHiding);
}
inline void HideHint(bool isHiding) {
    MessageManager::Broadcast(ShopKeys::MessageKeyShowHideHint, isHiding);
}
inline void IsInShop(Engine::Vec2 position, std::function<void(bool)> callback) {
    MessageManager::Broadcast(ShopKeys::MessageKeyIsInShopArea, position, callback);
}
inline void IsInRemove(Engine::Vec2 position, std::function<void(bool)> callback) {
    MessageManager::Broadcast(ShopKeys::MessageKeyIsInRemoveArea, position, callback);
}
inline void StartItemCharging(int32_t slot, int32_t maxFrame) {
    MessageManager::Broadcast(ShopKeys::MessageKeyStartCharging, slot, maxFrame);
}
inline void ItemCharging(int32_t curFrame) {
    MessageManager::Broadcast(ShopKeys::MessageKeyCharging, curFrame);
}
inline void EndItemCharging(bool interrupted) {
    MessageManager::Broadcast(ShopKeys::MessageKeyEndCharging, interrupted);
}
inline void UpdateItemContent(const std::vector<GameCore::ItemSlotState>& slots) {
    MessageManager::Broadcast(ShopKeys::MessageKeyUpdateItemContent, slots);
}

} // namespace ShopMessages

} // namespace Dravik::ZQ
