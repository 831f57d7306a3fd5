#pragma once

#include "net/services/CommandHandlerTable.h"
#include "net/services/IServicePeer.h"

#include <string>
#include <vector>

namespace Dravik::Net {

/// Keeps what agents send and delivers what a test says the server sent.
class RecordingPeer final : public IServicePeer {
public:
    struct Sent {
        SubsystemCategory Category;
        int16_t Command;
        Payload Bytes;
        bool Ordered;

        bool operator==(const Sent&) const = default;
    };

    void AddCommandHandler(SubsystemCategory category, CommandCode command,
                           const ServiceCommandHandler& handler) override {
        _handlers.Set(RoutingKey(category, command), handler);
    }
    void RemoveCommandHandler(SubsystemCategory category, CommandCode command,
                              const ServiceCommandHandler& handler) override {
        _handlers.Remove(RoutingKey(category, command), handler);
    }
    void SendCommand(SubsystemCategory category, CommandCode command, Payload payload) override {
        Sends.push_back({category, command, std::move(payload), true});
    }
    void SendNoOrderCommand(SubsystemCategory category, CommandCode command, Payload payload) override {
        Sends.push_back({category, command, std::move(payload), false});
    }
    std::string ToString() const override { return "RecordingPeer"; }

    /// False when nothing handles the command.
    bool Deliver(SubsystemCategory category, int16_t command, Bytes payload) {
        const auto handler = _handlers.Find(RoutingKey(category, command));
        if (handler)
            handler(*this, command, Payload(std::move(payload)));
        return static_cast<bool>(handler);
    }

    std::vector<Sent> Sends;

private:
    CommandHandlerTable _handlers;
};

} // namespace Dravik::Net
