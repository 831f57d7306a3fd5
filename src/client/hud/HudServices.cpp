/*
 * Holds the one services object that Get hands out and Install swaps, beginning with an offline
 * one made on first use.
 */
#include "client/hud/HudServices.h"

namespace Dravik::ZQ {

namespace {

class OfflineHudServices final : public IHudServices {
public:
    bool IsInRoom() const override { return false; }
    void SafeLeaveRoom() override {}
};

std::shared_ptr<IHudServices>& Installed() {
    static std::shared_ptr<IHudServices> services = std::make_shared<OfflineHudServices>();
    return services;
}

} // namespace

// Fetch it anew after an Install, which may destroy the object behind the reference.
IHudServices& HudServices::Get() {
    return *Installed();
}

void HudServices::Install(std::shared_ptr<IHudServices> services) {
    Installed() = services ? std::move(services) : std::make_shared<OfflineHudServices>();
}

} // namespace Dravik::ZQ
