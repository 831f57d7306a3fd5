#include "client/meta/rank/BattleRankScoreSystem.h"

#include "client/meta/rank/RankScoreSystem.h"

namespace Dravik::ZQ::RankScore {

void BattleRankScoreSystem::ListenForResult() {
    if (const Ref<RankScoreSystem> system = RankScoreSystem::Instance())
        system->Follow();
}

} // namespace Dravik::ZQ::RankScore
