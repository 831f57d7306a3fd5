/*
 * Registers the ranking components and the lobby's announcement components with the type registry,
 * and the ranking screen with the UI stack under the name "UI_Rank". UIRank goes through both
 * functions: once as a component type, once as a screen of the stack.
 */
#include "client/screens/rank/RankScreensModule.h"

#include "client/screens/rank/RankAnnounce.h"
#include "client/screens/rank/RankingMedal.h"
#include "client/screens/rank/UIRank.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterRankScreens(Engine::TypeRegistry& types) {
    types.Add<RankingMedal, RankModifyMotion, RankingUnit, SpawnReuseRankingUnitTemplate, RankingCountdown,
              RankingRewardInfoUnit, SpawnReuseRankingRewardInfoUnitTemplate, RankingRewardInfoPanel, RankingPanel,
              UIRank>();
    types.Add<DailyRankAnnounce, WeeklyRankAnnounce, MonthlyRankAnnounce, RankAnnounce>();
}

void RegisterRankScreensWithStack(UI::StackableUISystem& stack) {
    stack.Register<UIRank>("UI_Rank", 99);
}

} // namespace Dravik::ZQ
