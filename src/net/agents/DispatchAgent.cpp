/*
 * Looks up service ids by type and hands the answers to stored callbacks. Single-id callbacks are
 * kept per service type, while one callback hears the full lists for all types.
 */
#include "net/agents/DispatchAgent.h"

#include <utility>

namespace Dravik::Net {

DispatchAgent::DispatchAgent(std::shared_ptr<IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), SubsystemCategory::DispatchSystem) {
    Initialize({
        {DispatchCommand::ServiceId, {this, &DispatchAgent::OnGetServiceId}},
        {DispatchCommand::AllServiceIds, {this, &DispatchAgent::OnGetAllServiceIds}},
    });
}

void DispatchAgent::GetServiceId(ServiceType serviceType, ServiceIdCallback callback) {
    _onGetServiceId[serviceType] = std::move(callback);
    SendCommand(DispatchCommand::ServiceId, ServiceTypeExtension::GetBytes(serviceType));
}

void DispatchAgent::OnGetServiceId(const Payload& payload) {
    const auto response = ServiceIdResponseExtension::GetServiceIdResponse(payload);
    // The type in the answer picks the callback, so requests for different types may be answered
    // in any order. The entry stays in place for later answers.
    _onGetServiceId.at(response.ServiceType)(response.ServiceType, response.ServiceId);
}

void DispatchAgent::OnGetAllServiceIds(const Payload& payload) {
    const auto response = AllServiceIdsResponseExtension::GetAllServiceIdsResponse(payload);
    _onGetAllServiceIds(response.ServiceType, response.ServiceIds);
}

} // namespace Dravik::Net
