#pragma once

#include "net/services/ServicePeer.h"
#include "net/services/ServicePeerManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Testing {

using namespace Net;

/// A peer whose server is the test: it answers authentication by hand and reads what was sent from the manager.
class HandPeer final : public ServicePeer {
public:
    explicit HandPeer(const std::shared_ptr<ServicePeerManager>& manager) : ServicePeer(manager) {}
    using ServicePeer::Start;

    /// What a server answers to authentication: the result, the player id 1 and no IO key.
    void Answer(AuthResult result) {
        Bytes answer(13, 0);
        answer[0] = static_cast<uint8_t>(result);
        answer[4] = 1;
        OnReceiveCommand(SubsystemCategory::ServiceSystem, static_cast<int16_t>(ServiceCommand::AuthFinished), answer);
    }

    std::string ToString() const override { return "HandPeer"; }
};

class HandManager final : public ServicePeerManager {
public:
    struct SentCommand {
        SubsystemCategory Category;
        int16_t Command;
        Bytes Payload;
        bool Ordered;
    };

    explicit HandManager(std::shared_ptr<ISequentTaskScheduler> scheduler)
        : ServicePeerManager(std::move(scheduler), 30.0f, 1, 1) {}

    std::shared_ptr<HandPeer> CreateHandPeer() { return std::static_pointer_cast<HandPeer>(CreateServicePeer()); }
    std::shared_ptr<ServicePeer> CreateServicePeer() override { return std::make_shared<HandPeer>(shared_from_this()); }
    void StopServicePeer(ServicePeer& peer, StopReason reason) override { peer.OnStop(reason); }
    void SendCommand(ServicePeer&, SubsystemCategory category, int16_t command, Payload payload) override {
        Sent.push_back({category, command, payload.value_or(Bytes{}), true});
    }
    void SendNoOrderCommand(ServicePeer&, SubsystemCategory category, int16_t command, Payload payload) override {
        Sent.push_back({category, command, payload.value_or(Bytes{}), false});
    }
    void Dispose() override {}

    std::vector<SentCommand> Sent;
};

} // namespace Dravik::Testing
