#pragma once

#include "net/agents/ServiceCommandAgent.h"
#include "net/records/ServiceRecords.h"

namespace Dravik::Net {

enum class DispatchCommand : int16_t { ServiceId, AllServiceIds };

/// Asks which service id serves a type of service.
class DispatchAgent final : public ServiceCommandAgent {
public:
    using ServiceIdCallback = Delegate<ServiceType, uint16_t>;
    using AllServiceIdsCallback = Delegate<ServiceType, const WireArray<uint16_t>&>;

    explicit DispatchAgent(std::shared_ptr<IServicePeer> peer);

    /// The callback hears every answer for this type until another replaces it.
    void GetServiceId(ServiceType serviceType, ServiceIdCallback callback);
    void SetAllServiceIdsCallback(AllServiceIdsCallback callback) { _onGetAllServiceIds = std::move(callback); }

private:
    void OnGetServiceId(const Payload& payload);
    void OnGetAllServiceIds(const Payload& payload);

    OrderedMap<ServiceType, ServiceIdCallback> _onGetServiceId;
    AllServiceIdsCallback _onGetAllServiceIds;
};

} // namespace Dravik::Net
