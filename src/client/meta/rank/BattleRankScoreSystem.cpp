/*
 * Holds one battle's subscription to the rank score system's result event, added by
 * ListenForResult and taken back by Dispose.
 */
#include "client/meta/rank/BattleRankScoreSystem.h"

#include "client/meta/rank/RankScoreSystem.h"

namespace Dravik::ZQ::RankScore {

void BattleRankScoreSystem::ListenForResult(ResultHandler onResult) {
    const Ref<RankScoreSystem> system = RankScoreSystem::Instance();
    if (!system)
        return;
    system->Follow();
    // The exchange empties the field as well, so a call without a callback ends the earlier
    // subscription and leaves Dispose nothing to remove.
    if (_handler)
        system->OnGetBattleResultNotify.Remove(std::exchange(_handler, {}));
    if (onResult)
        _handler = system->OnGetBattleResultNotify.Add(std::move(onResult));
}

void BattleRankScoreSystem::Dispose() {
    if (!_handler)
        return;
    if (const Ref<RankScoreSystem> system = RankScoreSystem::Existing())
        system->OnGetBattleResultNotify.Remove(_handler);
    _handler = {};
}

} // namespace Dravik::ZQ::RankScore
