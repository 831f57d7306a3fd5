#pragma once

#include "foundation/common/IDisposable.h"
#include "foundation/events/Event.h"
#include "net/records/RankScoreRecords.h"

#include <functional>

namespace Dravik::ZQ::RankScore {

/// The battle's side of the rank score. The end screen takes the result of an online battle from the rank score
/// system, which the server tells after the battle; this makes sure the system is listening on the current login's
/// global connection by then, also when nothing has asked for a score since the player signed in.
class BattleRankScoreSystem final : public IDisposable {
public:
    using ResultHandler = std::function<void(const Net::RankScore::BattleResultNotifyData&)>;

    /// An online battle begins; each result heard from now on also goes to `onResult`, in place of an earlier one.
    void ListenForResult(ResultHandler onResult = {});
    /// The rank score system lives on; the battle only stops hearing its results.
    void Dispose() override;

private:
    Event<const Net::RankScore::BattleResultNotifyData&>::Handler _handler;
};

} // namespace Dravik::ZQ::RankScore
