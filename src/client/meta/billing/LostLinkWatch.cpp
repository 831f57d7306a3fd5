/*
 * Listens to the lobby and global connection errors and turns the first one whose reason is not
 * the client's own into a single callback. A stored callback marks the watch as running, so Stop
 * clears it and removes both handlers.
 */
#include "client/meta/billing/LostLinkWatch.h"

#include "client/services/ServicesContainer.h"

#include <string_view>
#include <utility>

namespace Dravik::ZQ {

namespace {

constexpr std::string_view kByClient = "ByClient";

} // namespace

LostLinkWatch::~LostLinkWatch() {
    Stop();
}

void LostLinkWatch::Watch(std::function<void()> onLost) {
    Stop();
    _onLost = std::move(onLost);
    if (ServicesContainer* container = ServicesContainer::Existing()) {
        container->LobbyConnectErrorNotify.Add(this, &LostLinkWatch::OnLinkLost);
        container->GlobalConnectErrorNotify.Add(this, &LostLinkWatch::OnLinkLost);
    }
}

void LostLinkWatch::Stop() {
    if (!std::exchange(_onLost, nullptr))
        return;
    if (ServicesContainer* container = ServicesContainer::Existing()) {
        container->LobbyConnectErrorNotify.Remove(this, &LostLinkWatch::OnLinkLost);
        container->GlobalConnectErrorNotify.Remove(this, &LostLinkWatch::OnLinkLost);
    }
}

void LostLinkWatch::OnLinkLost(const std::string& reason) {
    if (reason == kByClient)
        return;
    // Both links go together: the first loss is the one told.
    const std::function<void()> onLost = _onLost;
    // Stopping clears _onLost, hence the copy above, and comes before the call so that the
    // callback may start a new watch that stays.
    Stop();
    if (onLost)
        onLost();
}

} // namespace Dravik::ZQ
