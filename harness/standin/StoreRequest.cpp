/*
 * Hashes store tables, and wraps a store service's handling so that a standard exception from it
 * ends in a log line and, for the charged command, also in a failed answer.
 */
#include "harness/standin/StoreRequest.h"

#include "foundation/logging/Log.h"
#include "net/records/ChargeRecords.h"

#include <exception>
#include <string>

namespace Dravik::Standin {

uint32_t StoreTableHash(const Net::Bytes& table) {
    // 32-bit FNV-1a; an empty table keeps this starting value.
    uint32_t hash = 2166136261u;
    for (const uint8_t byte : table)
        hash = (hash ^ byte) * 16777619u;
    return hash == 0 ? 1 : hash;
}

void ServeStoreRequest(const PlayerSender& send, Net::SubsystemCategory category, int16_t charged, int64_t playerId,
                       int16_t command, const std::function<void()>& serve) {
    try {
        // Nothing here undoes what serve did before it threw, so it has to read its whole request
        // before it changes anything.
        serve();
    } catch (const std::exception& error) {
        FuncWarn("A request {0} of player {1} does not read: {2}", command, playerId, std::string(error.what()));
        if (command == charged)
            send(playerId, category, command,
                 Net::Charge::ChargeResponseExtension::GetBytes(
                     Net::Charge::ChargeResponse{Net::Charge::ChargeStatus::Fail, std::nullopt}));
    }
}

} // namespace Dravik::Standin
