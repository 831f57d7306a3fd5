#pragma once

#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
}
namespace Dravik::ZQ::UI {
class AtlasImage;
class LocalizationHelper;
} // namespace Dravik::ZQ::UI

namespace Dravik::ZQ {

class PlayerController;
class PlayerInfo;

/// One member of the watched player's team as its party row shows it.
struct PartyInfo {
    int32_t PlayerIndex = 0;
    int32_t TeamIndex = 0;
    bool IsSelf = false;
    /// The member's place in its team.
    int32_t TeammateIndex = 0;
    std::string BackgroundName;
    std::string PlayerName;
    Engine::Color PlayerNameColor{0, 0, 0, 0};
    std::string PlayerIconName;
    int32_t HPMax = 0;
    int32_t HP = 0;
    int32_t Level = 1;
    /// Every member's health is below 1.
    bool TeamWiped = false;
    /// The member left the match.
    bool HasLeft = false;
    /// Bit i: the member carries the soul of the teammate at place i.
    int32_t CarryingSoul = 0;
    PlayerController* Controller = nullptr;
};

/// One row of the party list: icon, name in the streak's colour, level, health, the souls carried and a death line.
class PartyItem final : public Component {
public:
    static constexpr int32_t LevelUpTextID = 89906005;

    void UpdateInfo(const PartyInfo& info);
    /// The level gain's floating text and effect over the player; nothing without a player.
    void OnPlayerLevelUp(PlayerController* player);
    int32_t PlayerIndex() const { return _playerIndex; }

    void Describe(Schema& schema) override;

private:
    Ref<PlayerInfo> _playerInfo;
    Ref<Engine::Text> _nameText;
    Ref<Engine::Text> _levelText;
    Ref<SceneObject> _hpBarObject;
    Ref<UI::AtlasImage> _playerIcon;
    Ref<UI::AtlasImage> _background;
    Ref<SceneObject> _iconEffect;
    std::vector<Ref<SceneObject>> _soulIconList;
    Ref<SceneObject> _hurtAnimation;
    Ref<UI::LocalizationHelper> _deathTextHelper;
    int32_t _waitForResurrectTextID = 0;
    int32_t _teamWipedTextID = 0;
    std::string _lastPlayerName;
    std::string _lastPlayerIconName;
    std::string _lastBackgroundName;
    int32_t _lastHP = 0;
    int32_t _playerIndex = -1;
    int32_t _playerLevel = 1;
    std::string _levelUPEffect;
};

/// Who of a team is still standing.
class TeamUIInfo {
public:
    explicit TeamUIInfo(int32_t teamIndex) : _teamIndex(teamIndex) {}

    int32_t TeamIndex() const { return _teamIndex; }
    /// A member already present is not added twice.
    void AddMate(int32_t playerIndex);
    void RemoveMate(int32_t playerIndex);
    bool IsTeamSurvive() const { return !_teammate.empty(); }
    const std::vector<int32_t>& Teammates() const { return _teammate; }

private:
    int32_t _teamIndex = 0;
    std::vector<int32_t> _teammate;
};

/// Hands the party's records to the rows: the watched player's to the first, the others in order after it.
class PartyInfoManager final : public Component {
public:
    static constexpr MessageKey<std::vector<PartyInfo>> UpdatePartyInfoKey{"[PartyInfoManager]UpdatePartyInfoKey"};

    static void UpdatePartyInfo(const std::vector<PartyInfo>& info);

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnDestroyed() override;
    void OnPartyInfo(const std::vector<PartyInfo>& info);

    std::vector<Ref<PartyItem>> _partyItems;
    std::vector<std::string> _partyBackgroungImage{"Battle_TeamInfoBG_02", "Battle_TeamInfoBG_01",
                                                   "Battle_TeamInfoBG_03"};
    bool _isListening = false;

    Subscription _partyInfoSubscription;
};

/// Builds the party's records from the shown battle after every update.
class PartyInfoUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;
};

} // namespace Dravik::ZQ
