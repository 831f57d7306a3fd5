/*
 * Turns button presses into requests, each press reading the shared text field at that moment.
 * Awake creates the command manager, subscribes AddLog to its notifications and wires the buttons;
 * OnDestroyed takes all of that down again. Requests leave in two ways: commands and queries are
 * broadcast on the message bus, while credits, scores and rewards are direct calls to the charge
 * and rank systems. Lines reported by the manager become pooled text objects whose references sit
 * in _commandLogs, the list that ClearLogs and CommandLogs work on.
 */
#include "client/tools/UIGMCommand.h"

#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/luckybag/ChargeSystem.h"
#include "client/meta/rank/RankScoreSystem.h"
#include "client/ui/items/ItemUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/StringHelper.h"

#include <optional>

namespace Dravik::ZQ {

namespace {

/// The first `count` blank-separated fields as integers; two blanks in a row make an empty field, which is none.
std::optional<std::vector<int32_t>> Integers(const std::string& text, size_t count) {
    // Fields beyond `count` are ignored: with a count of 2, "7 20 abc" yields {7, 20}. With two
    // blanks, "7  20" splits into "7", "" and "20" and yields nothing, because the second field is
    // empty.
    const std::vector<std::string> fields = StringHelper::Split(text, ' ');
    if (fields.size() < count)
        return std::nullopt;
    std::vector<int32_t> values;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<int32_t> value = StringHelper::TryParse<int32_t>(fields[i]);
        // The emptiness test rejects a blank field whatever TryParse makes of it. One bad field
        // discards the whole result, so a caller that gets a value can index all `count` entries.
        if (!value || fields[i].empty())
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

} // namespace

// Starts from the flag, not from the object's real state, and SetIsOpen changes the flag alone.
// The input is emptied on closing as well as on opening.
void UIGMCommand::Toggle() {
    _isOpen = !_isOpen;
    if (auto* input = _input.Get())
        input->SetValue("");
    Owner().SetActive(_isOpen);
}

std::string UIGMCommand::InputText() const {
    const auto* input = _input.Get();
    return input ? input->Value() : std::string();
}

void UIGMCommand::SendGMCommand() {
    GameCore::PlayerSystemCommand command{};
    // Broadcast only when GenerateCommand reports success, so listeners get no half-filled
    // command.
    if (GMCommandManager::GenerateCommand(InputText(), command))
        MessageManager::Broadcast(GMCommandManager::MessageKeySendGMCommand, command);
}

void UIGMCommand::ClearLogs() {
    for (const Ref<Engine::Text>& line : _commandLogs) {
        // A line whose object is already gone is skipped, and without a pool nothing is despawned,
        // but the list is emptied in either case.
        if (auto* text = line.Get(); text && _reusePool)
            _reusePool->Despawn(*text);
    }
    _commandLogs.clear();
}

void UIGMCommand::ShowBuff() {
    if (const auto player = StringHelper::TryParse<int32_t>(InputText()))
        MessageManager::Broadcast(GMCommandManager::MessageKeyGetPlayerBuffReq, *player);
}

void UIGMCommand::ShowPlayerInfo() {
    MessageManager::Broadcast(GMCommandManager::MessageKeyGetPlayerCustomDataReq);
}

void UIGMCommand::SwitchJudgeBoxManager() {
    MessageManager::Broadcast(GMCommandManager::MessageKeySwitchJudgeBoxManager);
}

void UIGMCommand::SendCharge() {
    const auto values = Integers(InputText(), 2);
    if (!values)
        return;
    // The order of the fields is item ID, then count: "1001 5" asks for five of item 1001.
    ChargeSystem::Instance()->ChargeSomething(Net::Charge::ItemIDCount{(*values)[0], (*values)[1]});
}

void UIGMCommand::ChargeAllDye() {
    const auto count = StringHelper::TryParse<int32_t>(InputText());
    if (!count)
        return;
    std::vector<Net::Charge::ItemIDCount> dyes;
    if (const auto* items = Gameplay::AttributeData::ZQ_ItemSoParser::Instance()) {
        // Each dye row gets the same count, and all of them go out in one request. A missing item
        // table leaves the list empty.
        for (const auto& row : items->Data()) {
            if (UI::AttrDataUtility::GetItemAttrIDType(row.ID) == UI::ItemIDBase::Colorant)
                dyes.push_back({row.ID, *count});
        }
    }
    // Sent even when no row is a dye.
    ChargeSystem::Instance()->ChargeSomething(dyes);
}

void UIGMCommand::SendGiveBattleScore() {
    // The first field is the numeric value of the mode, not its name; the second is passed on as
    // the score.
    if (const auto values = Integers(InputText(), 2))
        RankScore::RankScoreSystem::Instance()->SendGiveBattleScore(static_cast<RankScore::RankScoreMode>((*values)[0]),
                                                                    (*values)[1]);
}

void UIGMCommand::SendGiveRankingReward() {
    if (const auto values = Integers(InputText(), 3))
        RankScore::RankScoreSystem::Instance()->SendGiveRankingReward(
            static_cast<RankScore::RankingRewardGroup>((*values)[0]), (*values)[1], (*values)[2]);
}

std::vector<std::string> UIGMCommand::CommandLogs() const {
    std::vector<std::string> lines;
    for (const Ref<Engine::Text>& line : _commandLogs) {
        if (const auto* text = line.Get())
            lines.push_back(text->Value());
    }
    return lines;
}

void UIGMCommand::AddLog(const std::string& line) {
    auto* text = _reusePool ? _reusePool->Spawn<Engine::Text>() : nullptr;
    if (!text)
        return; // the pool is at its maximum: the line is not shown
    text->SetValue(line);
    // Moved last so that the order on screen agrees with _commandLogs, also when the pool hands
    // out an object that was shown before.
    text->Owner().MoveToLastSibling();
    _commandLogs.emplace_back(text);
}

void UIGMCommand::Awake() {
    _manager = std::make_unique<GMCommandManager>();
    _manager->Initialize();
    // The handler is kept because OnDestroyed needs it to unsubscribe.
    _logHandler = _manager->OnReceiveCommandNotify.Add(this, &UIGMCommand::AddLog);
    Wire(true);
}

void UIGMCommand::OnDestroyed() {
    if (_manager) {
        // Unsubscribed while the manager still exists, since its event refers to this panel; only
        // then is the manager disposed and released.
        _manager->OnReceiveCommandNotify.Remove(_logHandler);
        _manager->Dispose();
        _manager.reset();
    }
    Wire(false);
    _commandLogs.clear();
}

void UIGMCommand::Wire(bool attach) {
    // Asking for the present state does nothing, so the click handlers are not added a second time
    // and one press stays one request.
    if (attach == _wired)
        return;
    _wired = attach;
    // Attaching and detaching share this one list of buttons, so the two cannot drift apart. A
    // button that is not set is passed over.
    const auto bind = [this, attach](const Ref<Engine::Button>& button, void (UIGMCommand::*action)()) {
        if (auto* target = button.Get()) {
            if (attach)
                target->OnClick.Add(this, action);
            else
                target->OnClick.Remove(this, action);
        }
    };
    bind(_sendCommandBtn, &UIGMCommand::SendGMCommand);
    bind(_clearBtn, &UIGMCommand::ClearLogs);
    bind(_showBuffBtn, &UIGMCommand::ShowBuff);
    bind(_showPlayerInfoBtn, &UIGMCommand::ShowPlayerInfo);
    bind(_switchJudgeBoxManagerBtn, &UIGMCommand::SwitchJudgeBoxManager);
    bind(_sendChargeBtn, &UIGMCommand::SendCharge);
    bind(_chargeAllDyeBtn, &UIGMCommand::ChargeAllDye);
    bind(_sendGiveBattleScoreBtn, &UIGMCommand::SendGiveBattleScore);
    bind(_sendGiveRankingRewardBtn, &UIGMCommand::SendGiveRankingReward);
}

void UIGMCommand::Describe(Schema& schema) {
    schema("Input", _input)("SendCommandBtn", _sendCommandBtn)("ClearBtn", _clearBtn)("ShowBuffBtn", _showBuffBtn)(
        "ShowPlayerInfoBtn", _showPlayerInfoBtn)("SwitchJudgeBoxManagerBtn", _switchJudgeBoxManagerBtn)(
        "SendChargeBtn", _sendChargeBtn)("ChargeAllDyeBtn", _chargeAllDyeBtn)(
        "SendGiveBattleScoreBtn", _sendGiveBattleScoreBtn)("SendGiveRankingRewardBtn",
                                                           _sendGiveRankingRewardBtn)("ReusePool", _reusePool);
}

} // namespace Dravik::ZQ
