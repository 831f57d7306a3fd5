#pragma once

#include "foundation/events/Trackable.h"

#include <functional>
#include <string>

namespace Dravik::ZQ {

/// Calls back once when the lobby or the global link is given up while watched, as its alert shows. The player's own
/// leaving is no loss.
class LostLinkWatch : public Trackable {
public:
    LostLinkWatch() = default;
    LostLinkWatch(const LostLinkWatch&) = delete;
    LostLinkWatch& operator=(const LostLinkWatch&) = delete;
    ~LostLinkWatch();

    /// Replaces any watch that runs.
    void Watch(std::function<void()> onLost);
    /// Nothing when not watching.
    void Stop();

private:
    void OnLinkLost(const std::string& reason);

    std::function<void()> _onLost;
};

} // namespace Dravik::ZQ
