#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "net/records/RankScoreRecords.h"

#include <cstdint>
#include <string>

namespace Dravik::Engine {
class Text;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::Gameplay::AttributeData {
struct ZQ_RankLevelAttrData;
}

namespace Dravik::ZQ {

/// A rank level's medal in one mode, with the place on a board when there is one to show.
class RankingMedal final : public Component {
public:
    /// The Single mode shows the level's first icon, any other its second. The place shows as two digits at least,
    /// and only from 1 to below the level's number limit; -1 shows none.
    void SetData(Net::RankScore::RankScoreMode mode, int32_t rankLevel, int32_t ranking);
    void SetData(Net::RankScore::RankScoreMode mode, int32_t rankLevel) { SetData(mode, rankLevel, -1); }
    void SetData(const Net::RankScore::RankScoreData& entry) { SetData(entry.Mode, entry.Group, entry.Ranking); }

    void Describe(Schema& schema) override;

private:
    Ref<UI::AtlasImage> _medalIcon;
    Ref<Engine::Text> _rankingText;
};

/// The change of the player's rank level after a battle: the medals before and after, and the motion of the change,
/// which is the tween of `StateName` on the animator's object.
class RankModifyMotion final : public Component {
public:
    const std::string& StateName() const { return _stateName; }
    /// Both levels in the mode of the current preset's stage.
    void SetData(int32_t beforeRankLevel, int32_t afterRankLevel);

    void Describe(Schema& schema) override;

private:
    Ref<RankingMedal> _beforeRankingMedal;
    Ref<RankingMedal> _afterRankingMedal;
    Ref<Engine::TweenAnimation> _animator;
    std::string _stateName;
};

namespace RankLevels {

/// The first row of that level; null, with the error in the log, when there is none.
const Gameplay::AttributeData::ZQ_RankLevelAttrData* Find(int32_t rankLevel);
/// The mode of the lobby's current preset's stage; 0, with the error in the log, when either is missing.
int32_t CurrentStageMode();

} // namespace RankLevels

} // namespace Dravik::ZQ
