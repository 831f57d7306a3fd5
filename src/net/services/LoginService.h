#pragma once

#include "net/records/LoginRecords.h"
#include "net/services/BaseService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dravik::Net {

namespace Gateway {
class GatewayService;
class GatewayServicePeerManager;
} // namespace Gateway

/// Logs in over the gateway link: the login request is the authentication of the login service.
class LoginService final : public BaseService {
public:
    LoginService(Gateway::GatewayServicePeerManager& manager, uint16_t serviceId);
    ~LoginService() override;

    std::shared_ptr<Net::ServicePeer> ServicePeer() const override;
    uint16_t ServiceId() const { return _serviceId; }

    /// With needLogException, the remote log writer reports this run's exceptions over this service.
    void Login(const LoginInfo& loginInfo, bool needLogException);

    /// The peer's.
    std::string ToString() const;

private:
    uint16_t _serviceId;
    std::unique_ptr<Gateway::GatewayService> _service;
};

} // namespace Dravik::Net
