#include "client/meta/FeaturePeers.h"

#include "client/services/ServicesContainer.h"
#include "net/services/VirtualServicePeer.h"

namespace Dravik::ZQ {
namespace {

std::optional<FeaturePeers>& Installed() {
    static std::optional<FeaturePeers> peers;
    return peers;
}

} // namespace

std::optional<FeaturePeers> FeaturePeers::Current() {
    if (Installed())
        return Installed();
    ServicesContainer* container = ServicesContainer::Existing();
    if (!container || !container->GlobalServicePeer() || !container->LobbyServicePeer())
        return std::nullopt;
    return FeaturePeers{container->GlobalServicePeer(), container->LobbyServicePeer(), container->PlayerID(),
                        container};
}

void FeaturePeers::Override(std::optional<FeaturePeers> peers) {
    Installed() = std::move(peers);
}

} // namespace Dravik::ZQ
