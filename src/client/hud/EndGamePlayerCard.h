#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <string>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {

/// One member of the local team on the end-game screen: name, rank, kills and assists, damage, time survived,
/// resurrections and the MVP tag.
class EndGamePlayerCard final : public Component {
public:
    void SetData(const EndGamePersonalScore& score);
    void SetMvpTag();
    void SetPose(bool isWinner) { _isWinner = isWinner; }
    bool IsWinner() const { return _isWinner; }
    bool HasMvpTag() const;
    /// Forgets the member.
    void Clear();

    /// "mm : ss" of the whole seconds in those logic frames.
    static std::string SurvivalTime(int64_t frames);

    void Describe(Schema& schema) override;

private:
    Ref<SceneObject> _playerModelAnchor;
    Ref<Engine::Text> _playerNameText;
    Ref<Engine::Text> _playerRankText;
    Ref<Engine::Text> _killAssistCountText;
    Ref<Engine::Text> _damageCountText;
    Ref<Engine::Text> _survivalTimeText;
    Ref<Engine::Text> _resurrectionCountText;
    Ref<SceneObject> _mvpTag;
    bool _isWinner = false;
};

} // namespace Dravik::ZQ
