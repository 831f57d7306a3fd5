#pragma once

#include "client/session/AIManager.h"
#include "client/session/ClientUpdateSystem.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

class UIBattle;

enum class TutorialDailogTriggerType : int32_t { Health = 0, GetBuff = 1 };
ZQ_ENUM_NAMES(TutorialDailogTriggerType, Health, GetBuff);

enum class TutorialDailogUIType : int32_t { CharacterDailog = 0, HelpingCard = 1 };
ZQ_ENUM_NAMES(TutorialDailogUIType, CharacterDailog, HelpingCard);

/// A scripted hint of the tutorial: when it fires, and what it shows.
struct TutorialDailogTriggerData {
    TutorialDailogTriggerType TriggerType = TutorialDailogTriggerType::Health;
    TutorialDailogUIType TriggerUIType = TutorialDailogUIType::CharacterDailog;
    int32_t TargetPlayerIndex = 0;
    /// A health trigger fires at or below this share of the maximum.
    float HealthTreshold = 0;
    GameDataAddress TriggerBuffID;
    int32_t NameLocalizeID = 0;
    int32_t DailogLocalizeID = 0;
    std::string HelpingCardSpriteName;
    ZQ_FIELD_LIST(TriggerType, TriggerUIType, TargetPlayerIndex, HealthTreshold, TriggerBuffID, NameLocalizeID,
                  DailogLocalizeID, HelpingCardSpriteName);
};

/// Watches the tutorial battle and fires its authored hints, each once: a dialogue line or a help card when a player's
/// health falls to a threshold or when a player receives a buff that is marked for the tutorial. It keeps the player
/// alive, and announces the winner once a single team is left.
class TutorialManager final : public ClientUpdateSystem {
public:
    const std::shared_ptr<OfflineAIGameData>& AIData() const { return _aiData; }
    const std::vector<TutorialDailogTriggerData>& DailogTriggers() const { return _dailogTriggers; }
    /// The tutorial's battle, which it writes to keep its player alive; none before the local game runs.
    GameCore::GameState* CurrentGameState();
    bool HasFired(size_t trigger) const;

    void PostUpdateClient() override;
    /// A buff reached a player: fires the buff triggers that wait for it, when the buff is marked for the tutorial.
    void OnBuffAttach(int32_t targetPlayer, int32_t buffID);
    void PlayTutorialUI(const TutorialDailogTriggerData& trigger);

    void Describe(Schema& schema) override;

private:
    UIBattle* Screen();
    void MarkFired(size_t trigger) { _triggeredIndex.push_back(static_cast<int32_t>(trigger)); }

    std::shared_ptr<OfflineAIGameData> _aiData;
    std::vector<TutorialDailogTriggerData> _dailogTriggers;
    std::vector<int32_t> _triggeredIndex;
};

} // namespace Dravik::ZQ
