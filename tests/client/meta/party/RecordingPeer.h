/*
 * Both directions of a service connection are held in memory here, so a test needs no network. The
 * two send methods append to one list in call order, and a delivery looks up the handler
 * registered for its category and command and runs it before returning. A test can therefore check
 * the effects of an answer straight after delivering it.
 */
#pragma once

#include "net/services/CommandHandlerTable.h"
#include "net/services/IServicePeer.h"

#include <string>
#include <utility>
#include <vector>

namespace Dravik::Testing {

/// Keeps what agents send and delivers what a test says the server sent.
class RecordingPeer final : public Net::IServicePeer {
public:
    struct Sent {
        Net::SubsystemCategory Category;
        int16_t Command;
        Net::Payload Bytes;
        bool Ordered;

        // Equality covers all four fields, so comparing whole lists also checks payload bytes and
        // the ordered flag.
        bool operator==(const Sent&) const = default;
    };

    void AddCommandHandler(Net::SubsystemCategory category, Net::CommandCode command,
                           const Net::ServiceCommandHandler& handler) override {
        _handlers.Set(Net::RoutingKey(category, command), handler);
    }
    void RemoveCommandHandler(Net::SubsystemCategory category, Net::CommandCode command,
                              const Net::ServiceCommandHandler& handler) override {
        _handlers.Remove(Net::RoutingKey(category, command), handler);
    }
    void SendCommand(Net::SubsystemCategory category, Net::CommandCode command, Net::Payload payload) override {
        Sends.push_back({category, command, std::move(payload), true});
    }
    void SendNoOrderCommand(Net::SubsystemCategory category, Net::CommandCode command, Net::Payload payload) override {
        Sends.push_back({category, command, std::move(payload), false});
    }
    std::string ToString() const override { return "RecordingPeer"; }

    /// False when nothing handles the command. A handler's failure reaches the caller.
    bool Deliver(Net::SubsystemCategory category, int16_t command, Net::Bytes payload) {
        // The result comes from this local, so a handler that removes itself while running still
        // counts as found.
        const auto handler = _handlers.Find(Net::RoutingKey(category, command));
        if (handler)
            handler(*this, command, Net::Payload(std::move(payload)));
        return static_cast<bool>(handler);
    }

    std::vector<Sent> Sends;

private:
    Net::CommandHandlerTable _handlers;
};

} // namespace Dravik::Testing
