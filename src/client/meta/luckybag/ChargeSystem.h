#pragma once

#include "client/host/Singleton.h"
#include "net/records/ChargeRecords.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ {

class ChargeAgent;

/// Asks the server to credit items, for the developer panel; the answer is only logged. It lives for the whole run and
/// speaks on the current login's lobby connection.
class ChargeSystem final : public Singleton<ChargeSystem> {
public:
    ChargeSystem();
    ~ChargeSystem() override;

    void ChargeSomething(const Net::Charge::ItemIDCount& item);
    void ChargeSomething(const std::vector<Net::Charge::ItemIDCount>& items);

protected:
    void OnDestroyed() override;

private:
    void Follow();
    void OnChargeResponse(const Net::Charge::ChargeResponse& response);

    std::unique_ptr<ChargeAgent> _chargeAgent;
    const void* _login = nullptr;
};

} // namespace Dravik::ZQ
