/*
 * Credits the requested items through the wallet and sends back the outcome of each, plus one
 * overall status. Handle passes Serve as a callback to the shared store request code, which gets
 * the same sender.
 */
#include "harness/standin/ChargeStandin.h"

#include "harness/standin/StoreRequest.h"

#include <algorithm>

namespace Dravik::Standin {

using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;

namespace {

constexpr int16_t kCharge = 0;

} // namespace

void ChargeStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    ServeStoreRequest(_send, Net::SubsystemCategory::ChargeSubsystem, kCharge, playerId, command,
                      [&] { Serve(playerId, command, payload); });
}

void ChargeStandin::Serve(int64_t playerId, int16_t command, const Net::Payload& payload) {
    if (command != kCharge)
        return;
    const auto items = Net::OrEmpty(Net::Charge::ItemIDCountExtension::GetItemIDCountList(payload));
    std::vector<ChargeResult> results = _wallet.Credit(playerId, items);
    // One item that isn't Successful makes the whole response Fail, though the per-item results
    // still go out. An empty result list counts as Successful, since all_of holds for no elements.
    const bool all = std::all_of(results.begin(), results.end(), [](const ChargeResult& result) {
        return result.Status == ChargeItemStatus::Successful;
    });
    _send(playerId, Net::SubsystemCategory::ChargeSubsystem, kCharge,
          Net::Charge::ChargeResponseExtension::GetBytes(
              Net::Charge::ChargeResponse{all ? ChargeStatus::Successful : ChargeStatus::Fail, std::move(results)}));
}

} // namespace Dravik::Standin
