#pragma once

#include "client/host/SceneSingleton.h"
#include "client/meta/party/MatchAgent.h"

#include <cstdint>
#include <memory>

namespace Dravik::ZQ::Match {

/// The battle scene's view of match-making: it passes on the queue's status, cancels a search, and takes the player
/// back to the lobby when the party's match is called off before its room, as when a member's game went before it had
/// loaded. One per scene, with an agent of its own when there is a services container. It keeps no match state.
class MatchSystem final : public SceneSingleton<MatchSystem> {
public:
    /// Players in the queue, and how long the party has waited.
    Event<int32_t, int64_t> MatchStatusNotifyAction;

    /// Nothing without an agent; the answer is not awaited.
    void CancelMatch();
    bool HasAgent() const { return _matchAgent != nullptr; }

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    void OnMatchStatusNotify(const Net::Wire<Records::MatchStatusNotify>& notify);
    void OnMatchCancelNotify(const Net::Wire<Records::MatchCancelNotify>& notify);

    std::unique_ptr<MatchAgent> _matchAgent;
    bool _isCalledOff = false;
};

} // namespace Dravik::ZQ::Match
