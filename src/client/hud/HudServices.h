#pragma once

#include "foundation/events/Event.h"
#include "net/records/RankScoreRecords.h"

#include <memory>

namespace Dravik::ZQ {

/// What the battle screen asks of the room and the rank score. The online services install theirs when a player signs
/// in; until then, and in every offline battle, the battle is in no room and no rank result ever comes.
class IHudServices {
public:
    virtual ~IHudServices() = default;

    /// Raised with the rank score's result of the battle that has just ended.
    Event<const Net::RankScore::BattleResultNotifyData&> OnGetBattleResultNotify;

    /// Whether the battle is played in a room of the room service.
    virtual bool IsInRoom() const = 0;
    /// Leaves the room without waiting for its answer; nothing outside a room.
    virtual void SafeLeaveRoom() = 0;
};

namespace HudServices {

/// The installed services, or the offline ones.
IHudServices& Get();
/// Null puts the offline ones back.
void Install(std::shared_ptr<IHudServices> services);

} // namespace HudServices

} // namespace Dravik::ZQ
