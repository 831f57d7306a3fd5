#pragma once

#include "client/host/ClientNames.h"
#include "client/tools/GMCommandManager.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Text;
class TextField;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class ObjectReusePool;

/// The developers' GM panel of the battle and lobby screens: one input field, a log, and nine buttons that each read
/// the field in their own way. Battle commands and queries go over the bus to whatever battle listens; item credits,
/// battle scores and ranking rewards go to the account's systems, which the stand-in grants only to developers. An
/// input that does not parse as its button needs sends nothing and logs nothing.
class UIGMCommand final : public Component {
public:
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool isOpen) { _isOpen = isOpen; }
    /// Flips `IsOpen`, empties the input and shows the panel exactly when it is now open.
    void Toggle();

    void SendGMCommand();
    void ClearLogs();
    void ShowBuff();
    void ShowPlayerInfo();
    void SwitchJudgeBoxManager();
    void SendCharge();
    void ChargeAllDye();
    void SendGiveBattleScore();
    void SendGiveRankingReward();

    /// The shown log lines, in arrival order.
    std::vector<std::string> CommandLogs() const;

    void Describe(Schema& schema) override;

protected:
    /// Wires the buttons as the panel first opens, so that a press in that very frame counts.
    void Awake() override;
    void OnDestroyed() override;

private:
    std::string InputText() const;
    void AddLog(const std::string& line);
    void Wire(bool attach);

    Ref<Engine::TextField> _input;
    Ref<Engine::Button> _sendCommandBtn;
    Ref<Engine::Button> _clearBtn;
    Ref<Engine::Button> _showBuffBtn;
    Ref<Engine::Button> _showPlayerInfoBtn;
    Ref<Engine::Button> _switchJudgeBoxManagerBtn;
    Ref<Engine::Button> _sendChargeBtn;
    Ref<Engine::Button> _chargeAllDyeBtn;
    Ref<Engine::Button> _sendGiveBattleScoreBtn;
    Ref<Engine::Button> _sendGiveRankingRewardBtn;
    Ref<ObjectReusePool> _reusePool;
    std::unique_ptr<GMCommandManager> _manager;
    std::vector<Ref<Engine::Text>> _commandLogs;
    Event<const std::string&>::Handler _logHandler;
    bool _isOpen = false;
    bool _wired = false;
};

} // namespace Dravik::ZQ
