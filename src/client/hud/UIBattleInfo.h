#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace Dravik::Engine {
class Text;
}
namespace Dravik::ZQ::GameCore {
struct PlayerBattleScore;
}

namespace Dravik::ZQ {

/// The score panel of the battle screen: the spectated player's kills and damage, and the teams and players alive.
class UIBattleInfo final : public Component {
public:
    /// Every label shows 0.
    void Initialize();
    void UpdateBattleScore(const PlayerBattleScore& score, int32_t surviveTeam, int32_t survivePlayer);

    void Describe(Schema& schema) override;

private:
    Ref<Engine::Text> _killsText;
    Ref<Engine::Text> _hurtText;
    Ref<Engine::Text> _teamCountText;
    Ref<Engine::Text> _playerCountText;
};

} // namespace Dravik::ZQ
