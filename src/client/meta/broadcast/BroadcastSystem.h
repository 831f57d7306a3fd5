#pragma once

#include "client/host/SceneSingleton.h"
#include "foundation/events/Event.h"
#include "net/codec/WireTypes.h"

#include <cstdint>
#include <memory>

namespace Dravik::Net::Broadcast {
struct BroadcastMessageNotify;
}

namespace Dravik::ZQ {

class BroadcastAgent;

/// Passes the server's announcements on to the screens, as the text (which may be missing) and the time of issue in
/// Unix seconds, whatever their kind. It lives with its scene; made before any login it hears nothing.
class BroadcastSystem final : public SceneSingleton<BroadcastSystem> {
public:
    Event<const Net::WireString&, int64_t> BroadcastMessageEvent;

    BroadcastSystem();
    ~BroadcastSystem() override;

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnBroadcastMessageNotify(const Net::Broadcast::BroadcastMessageNotify& notify);

    std::unique_ptr<BroadcastAgent> _agent;
};

} // namespace Dravik::ZQ
