#include "harness/standin/ChargeStandin.h"

#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::Standin {

using Net::Charge::ChargeItemStatus;
using Net::Charge::ChargeResult;
using Net::Charge::ChargeStatus;

namespace {

constexpr int16_t kCharge = 0;

} // namespace

void ChargeStandin::Handle(int64_t playerId, int16_t command, const Net::Payload& payload) {
    // A request that does not read is refused, so that the player's turn for it is freed; another is dropped.
    try {
        Serve(playerId, command, payload);
    } catch (const std::exception& error) {
        FuncWarn("A request {0} of player {1} does not read: {2}", command, playerId, std::string(error.what()));
        if (command == kCharge)
            _send(playerId, Net::SubsystemCategory::ChargeSubsystem, command,
                  Net::Charge::ChargeResponseExtension::GetBytes(
                      Net::Charge::ChargeResponse{Net::Charge::ChargeStatus::Fail, std::nullopt}));
    }
}

void ChargeStandin::Serve(int64_t playerId, int16_t command, const Net::Payload& payload) {
    if (command != kCharge)
        return;
    const auto items = Net::OrEmpty(Net::Charge::ItemIDCountExtension::GetItemIDCountList(payload));
    std::vector<ChargeResult> results = _wallet.Credit(playerId, items);
    const bool all = std::all_of(results.begin(), results.end(), [](const ChargeResult& result) {
        return result.Status == ChargeItemStatus::Successful;
    });
    _send(playerId, Net::SubsystemCategory::ChargeSubsystem, kCharge,
          Net::Charge::ChargeResponseExtension::GetBytes(
              Net::Charge::ChargeResponse{all ? ChargeStatus::Successful : ChargeStatus::Fail, std::move(results)}));
}

} // namespace Dravik::Standin
