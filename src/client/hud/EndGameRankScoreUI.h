#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "net/records/RankScoreRecords.h"

#include <optional>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ::UI {
class AtlasImage;
class UIZQShaderProgressBar;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class RankModifyMotion;

/// The end screen's account of a battle's rank score: the stage, the rank level before the battle with its medal, the
/// score before and after, the progress inside that level, the points for the placing and for kills and assists, the
/// money and diamonds earned, and the motion of a changed level. It reads the result and the design tables only.
class EndGameRankScoreUI final : public Component {
public:
    void SetData(const Net::RankScore::BattleResultNotifyData& notify) { _notify = notify; }
    /// Nothing without a result; a missing design row leaves its labels as they were.
    void ShowScore();
    /// The rank-change motion made by the last showing; null when the level stayed.
    RankModifyMotion* Motion() const { return _motion.Get(); }

    void Describe(Schema& schema) override;

private:
    void ShowStage();
    void ShowRankGroup();
    void ShowProgress();
    void ShowBattlePoints();
    void ShowRankChange();

    Ref<Engine::Text> _stageName;
    Ref<Engine::Text> _rankGroupText;
    Ref<UI::AtlasImage> _rankGroupIcon;
    Ref<Engine::Text> _beforeScoreText;
    Ref<Engine::Text> _afterScoreText;
    Ref<Engine::Text> _totalAddScoreText;
    Ref<UI::UIZQShaderProgressBar> _progressBar;
    Ref<Engine::Text> _rankingText;
    Ref<Engine::Text> _rankingAddScore;
    Ref<Engine::Text> _battleResultText;
    Ref<Engine::Text> _battleAddScore;
    Ref<Engine::Text> _addMoneyText;
    Ref<Engine::Text> _addDiamondText;
    Ref<RankModifyMotion> _rankUpMotion;
    Ref<RankModifyMotion> _rankDownMotion;
    std::optional<Net::RankScore::BattleResultNotifyData> _notify;
    Ref<RankModifyMotion> _motion;
};

namespace EndGameRankScore {

/// "+0;-#": zero and gains with a plus, losses with a minus.
std::string Signed(int32_t value);

} // namespace EndGameRankScore

} // namespace Dravik::ZQ
