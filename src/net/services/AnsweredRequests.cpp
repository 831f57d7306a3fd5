#include "net/services/AnsweredRequests.h"

#include <algorithm>
#include <initializer_list>

namespace Dravik::Net {
namespace {

bool Within(std::initializer_list<int16_t> codes, int16_t command) {
    return std::ranges::find(codes, command) != codes.end();
}

} // namespace

bool IsAnsweredRequest(SubsystemCategory category, int16_t command) {
    using enum SubsystemCategory;
    switch (category) {
    // The service id of a service type.
    case DispatchSystem: return command == 0;
    // The sign-in ways, a bind and an unbind.
    case BindSystem: return Within({0, 1, 2}, command);
    // The party's requests, 0 to 12, each with its response, and those of the newer protocol, each with its result;
    // 35 and 37 are never asked.
    case TeamSubsystem: return (command >= 0 && command <= 12) || Within({31, 32, 33, 34, 36}, command);
    // Cancelling match-making.
    case ZQMatchManger: return command == 0;
    // The lists, a search, a request, its reply and a removal; the own activity flags (7) go unanswered.
    case FriendSubsystem: return command >= 0 && command <= 6;
    // Joining and leaving; the position update (4) goes unanswered.
    case SalonSystem: return Within({0, 2}, command);
    case OutfitManager: return Within({0, 2, 4, 6, 8, 10, 12, 13}, command);
    case BattleItemManager: return Within({0, 3, 6, 9, 11}, command);
    case FeatureUnlockManager: return Within({0, 3}, command);
    // The scores, a board and the rewards; the developer's grants (4, 5) go unanswered.
    case RankScoreSubsystem: return Within({0, 1, 2, 3}, command);
    case BillingSubsystem: return Within({0, 1, 2}, command);
    case ChargeSubsystem: return command == 0;
    case LuckyBagSubsystem: return Within({0, 1, 2}, command);
    default: return false;
    }
}

} // namespace Dravik::Net
