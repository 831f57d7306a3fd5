#pragma once

#include "foundation/common/IDisposable.h"

namespace Dravik::ZQ::RankScore {

/// The battle's side of the rank score. The end screen takes the result of an online battle from the rank score
/// system, which the server tells after the battle; this makes sure the system is listening on the current login's
/// global connection by then, also when nothing has asked for a score since the player signed in.
class BattleRankScoreSystem final : public IDisposable {
public:
    /// An online battle begins.
    void ListenForResult();
    /// The rank score system lives on; the battle holds nothing of it.
    void Dispose() override {}
};

} // namespace Dravik::ZQ::RankScore
