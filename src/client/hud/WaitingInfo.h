#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <string>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {

/// The waiting panel before a battle: how many players have been found while matching, then the ready countdown with
/// its sounds. The panel goes when the countdown reaches 0.
class WaitingInfo final : public Component {
public:
    static constexpr MessageKey<int32_t> ReadyToStartKey = BattleScreenKeys::ReadyToStartKey;
    static constexpr MessageKey<int32_t, int64_t> UpdateMatchStatusKey{"[WaitingInfo]UpdateMatchStatusKey"};
    static constexpr int32_t RankSettingID = 10110010;

    /// Starts the countdown with that many seconds.
    static void UpdateReadyToStart(int32_t seconds);
    /// Players in the match queue, and the time they have waited.
    static void UpdateMatchStatus(int32_t count, int64_t time);

    int32_t TextSec() const { return _textSec; }
    /// The players shown while matching: the queue, filled up with bots as the wait nears its limit.
    static int32_t ShownPlayers(int32_t count, int64_t time, int32_t limit, int32_t playerCount, int32_t teamSize,
                                int32_t botTeams, bool hasBots, bool countingDown);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void Update() override;
    void OnReadyToStart(const int32_t& seconds);
    void OnMatchStatus(const int32_t& count, const int64_t& time);
    void ShowSecond(int32_t second);

    Ref<Engine::Text> _tweenText;
    Ref<Engine::Text> _countText;
    Ref<Engine::Text> _countNumText;
    Ref<Engine::Text> _waitStatusText;
    float _countdownTime = 3;
    Engine::Color _countdownColor = Engine::Color::Red;
    int32_t _localizeStatusKey = 0;
    std::string _countSoundEvent = "event:/BattleGround/Count";
    std::string _startSoundEvent = "event:/BattleGround/Alarm";
    float _readyToStartSec = 0;
    int32_t _textSec = -1;
    bool _isReadyToStart = false;
    bool _isListening = false;

    Subscription _matchStatusSubscription;
    Subscription _readyToStartSubscription;
};

} // namespace Dravik::ZQ
