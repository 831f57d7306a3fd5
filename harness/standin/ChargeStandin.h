#pragma once

#include "harness/standin/MatchStandin.h"
#include "harness/standin/WalletStandin.h"

#include <cstdint>

namespace Dravik::Standin {

/// The charge service behind the lobby service: it credits whatever items the developer panel asks for, through the
/// wallet, and answers with one outcome per item. Everything runs under the gateway's lock.
class ChargeStandin {
public:
    ChargeStandin(PlayerSender send, WalletStandin& wallet) : _send(std::move(send)), _wallet(wallet) {}

    void Handle(int64_t playerId, int16_t command, const Net::Payload& payload);

private:
    void Serve(int64_t playerId, int16_t command, const Net::Payload& payload);
    PlayerSender _send;
    WalletStandin& _wallet;
};

} // namespace Dravik::Standin
