#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"
#include "net/records/RankScoreRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Text;
class Toggle;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class EndGamePlayerCard;
class EndGameRankScoreUI;

/// The end-game screen: a card for each member of the local team, the team's rank and kills, a switch between this
/// result page and free spectating, and buttons to leave, to play again and to see the rank score's result, with a
/// time limit on waiting for that result.
class EndGameUI final : public Component {
public:
    using ToggleType = EndGameToggleType;

    static constexpr MessageKey<> MsgKeyOpened{"EndGameUI.MsgKeyOpened"};
    static constexpr MessageKey<> MsgKeyMatchAgain{"EndGameUI.MatchAgain"};

    Event<> OnMatchAgainEvent;
    Event<> OnEndGamePrematurelyEvent;

    /// Once; later calls change nothing.
    void InitializeEndGameInfo(const EndGameInfo& info, std::function<void()> switchCursorAction);
    /// Nothing before the screen is filled.
    void ShowUI(ToggleType targetToggle, bool hideAgainButton);
    void ResultScreenSwitch(bool value);
    /// The player can no longer switch the pages; code still can.
    void DisableToggle();
    /// The switch key's step: with the rank score's panel open it closes the panel and the result page stays;
    /// otherwise it turns to the other page.
    void InputToggleSwitch();
    bool IsShown() const { return _isShown; }
    bool IsInitialized() const { return _initialized; }
    bool IsShowingResult() const;
    /// The team's kills and the card that got the MVP tag, -1 for none: what the last fill worked out.
    int32_t TeamKills() const { return _teamKills; }

    void LeaveGame();
    void MatchAgain();
    void WaitForResultNotify();
    void RankResultNotifyEvent(const Net::RankScore::BattleResultNotifyData& notify);
    void ProceedToShowScore();
    bool IsWaitingForResult() const { return _startTimeOut; }
    bool IsShowingRankScore() const;
    /// Back from the rank score's panel to the result page.
    void CloseRankScore();
    /// The result page or the rank score's panel lies over the battle: nothing of the battle's HUD belongs over it.
    bool CoversBattle() const { return _isShown && (IsShowingResult() || IsShowingRankScore()); }
    /// The bar of toggles and buttons is up, so the spectator controls make room above it.
    bool IsBarShown() const;

    void Describe(Schema& schema) override;

private:
    enum class RankButtonRole { None, LeaveGame, WaitForResult, ShowScore };

    void Start() override;
    void Update() override;
    void OnDestroyed() override;
    void OnRankButton();
    void OnMatchAgainMessage() { MatchAgain(); }
    void OnResultToggle(bool value);
    void OnSpectatorToggle(bool value);
    void RunSwitchCursorAction();
    void TimeOut();
    void ShowLeaveCaption();
    void ShowTeamRank();

    Ref<SceneObject> _winObj;
    Ref<SceneObject> _loseObj;
    Ref<SceneObject> _resultScreenObj;
    Ref<SceneObject> _toggleBarObj;
    Ref<Engine::Button> _exitGameBtn;
    Ref<Engine::Button> _againBtn;
    Ref<Engine::Toggle> _spectatorModeToggle;
    Ref<Engine::Toggle> _resultScreenToggle;
    std::vector<Ref<EndGamePlayerCard>> _endGamePlayerCards;
    Ref<EndGameRankScoreUI> _endGameRankScoreUI;
    Ref<Engine::Button> _rpBtn;
    /// The cards' row grows by these factors for one, two, ... cards, so that a small team fills the page as a full
    /// one does; a count beyond the list keeps the row as it is.
    std::vector<float> _cardsScaleByCount;
    /// The rank-point button's caption where it leaves the game, in the tutorial, which has no rank points; the
    /// leave button then goes, as the two would do the same.
    int32_t _leaveCaptionLocalizeKey = 0;
    /// The rank score panel's backdrop: a click on it, outside the panel, closes the panel.
    Ref<Engine::Button> _rankScoreCloseBtn;
    Ref<SceneObject> _rpBtnWaiting;
    Ref<Engine::Text> _teamRankText;
    /// The rank line's format as a text id; without one the label's own text is the format.
    int32_t _teamRankFormatLocalizeKey = 0;
    float _timeOutTime = 15;
    int32_t _errorMessageTitleLocalizeKey = 89921010;
    int32_t _waitResultTimeOutLocalizeKey = 89921007;

    std::function<void()> _switchCursorAction;
    bool _initialized = false;
    bool _startTimeOut = false;
    float _timeOutTimer = 0;
    bool _isShown = false;
    int32_t _teamKills = 0;
    /// The team's place as the battle shown here has it, and as the room has it once its result has come: the room's
    /// is the one shown.
    int32_t _teamRank = 0;
    std::optional<int32_t> _roomTeamRank;
    std::string _teamRankFormat;
    RankButtonRole _rankButtonRole = RankButtonRole::None;
    bool _listensForResult = false;
    /// The room is left and the battle ended early once, at the first showing of the score.
    bool _scoreShown = false;
    bool _isListening = false;
    Event<>::Handler _exitHandler;
    Event<>::Handler _againHandler;
    Event<>::Handler _rankHandler;
    Event<bool>::Handler _toggleHandler;
    Event<bool>::Handler _spectatorToggleHandler;
    Event<>::Handler _rankScoreCloseHandler;
    Event<const Net::RankScore::BattleResultNotifyData&>::Handler _resultHandler;

    Subscription _matchAgainMessageSubscription;
};

} // namespace Dravik::ZQ
