#include "client/hud/EndGamePlayerCard.h"

#include "battle/data/GameConstants.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/FormatText.h"

namespace Dravik::ZQ {

namespace {

void Write(const Ref<Engine::Text>& label, const std::string& text) {
    if (label)
        label->SetValue(text);
}

} // namespace

std::string EndGamePlayerCard::SurvivalTime(int64_t frames) {
    const int64_t seconds = frames / GameConstants::FramesPerSecond;
    return FormatText("{0:00} : {1:00}", seconds / 60, seconds % 60);
}

void EndGamePlayerCard::SetData(const EndGamePersonalScore& score) {
    Write(_playerNameText, score.PlayerName);
    Write(_playerRankText, std::to_string(score.PlayerRank));
    Write(_killAssistCountText, FormatText("{0} / {1}", score.KillCount, score.AssistCount));
    Write(_damageCountText, std::to_string(score.DamageCount));
    Write(_survivalTimeText, SurvivalTime(score.SurvivalFrame));
    Write(_resurrectionCountText, std::to_string(score.ResurrectionCount));
}

void EndGamePlayerCard::SetMvpTag() {
    if (_mvpTag)
        _mvpTag->SetActive(true);
}

bool EndGamePlayerCard::HasMvpTag() const {
    return _mvpTag && _mvpTag->IsActiveSelf();
}

void EndGamePlayerCard::Clear() {
    if (_mvpTag)
        _mvpTag->SetActive(false);
    _isWinner = false;
}

void EndGamePlayerCard::Describe(Schema& schema) {
    schema("PlayerModelAnchor", _playerModelAnchor)("PlayerNameText", _playerNameText)(
        "PlayerRankText", _playerRankText)("KillAssistCountText", _killAssistCountText)("DamageCountText",
                                                                                        _damageCountText)(
        "SurvivalTimeText", _survivalTimeText)("ResurrectionCountText", _resurrectionCountText)("MvpTag", _mvpTag);
}

} // namespace Dravik::ZQ
