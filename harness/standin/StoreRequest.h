#pragma once

#include "harness/standin/MatchStandin.h"
#include "net/codec/Payload.h"

#include <cstdint>
#include <functional>

namespace Dravik::Standin {

/// The hash by which a client asks whether its copy of a store table is current, over the table's bytes. Never 0: the
/// client's table starts at 0, which must never pass for current.
uint32_t StoreTableHash(const Net::Bytes& table);

/// Runs `serve` on a store service's request. A request that does not read is logged; when it is the service's
/// `charged` command it is answered with a failed charge, so that the player's turn for it is freed, and another is
/// dropped.
void ServeStoreRequest(const PlayerSender& send, Net::SubsystemCategory category, int16_t charged, int64_t playerId,
                       int16_t command, const std::function<void()>& serve);

} // namespace Dravik::Standin
