/*
 * Turns a question about a player's outfit or dyes into a broadcast that carries the player index
 * and the callback through which the answer comes back. An empty callback sends nothing.
 */
#include "client/meta/outfit/SkinDataHelper.h"

#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ::SkinDataHelper {

void GetPlayerOutfitIDs(int32_t playerIndex, const std::function<void(std::vector<int32_t>)>& callback) {
    if (callback)
        MessageManager::Broadcast(MessageKeyGetOutfitIDs, playerIndex, callback);
}

void GetPlayerDyeIDs(int32_t playerIndex, const std::function<void(std::vector<int32_t>)>& callback) {
    if (callback)
        MessageManager::Broadcast(MessageKeyGetDyeID, playerIndex, callback);
}

} // namespace Dravik::ZQ::SkinDataHelper
