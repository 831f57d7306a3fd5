/*
 * Drives the waiting panel from two broadcast messages, which the static update methods send and
 * the handlers receive from Start to OnDestroyed. One writes the player count, the other begins
 * the countdown that Update runs down and ShowSecond displays and ends. _isReadyToStart ties the
 * phases together: while it is set, Update counts and a match status shows the full player count.
 */
#include "client/hud/WaitingInfo.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <cmath>

namespace Dravik::ZQ {

void WaitingInfo::UpdateReadyToStart(int32_t seconds) {
    MessageManager::Broadcast(ReadyToStartKey, seconds);
}

void WaitingInfo::UpdateMatchStatus(int32_t count, int64_t time) {
    MessageManager::Broadcast(UpdateMatchStatusKey, count, time);
}

int32_t WaitingInfo::ShownPlayers(int32_t count, int64_t time, int32_t limit, int32_t playerCount, int32_t teamSize,
                                  int32_t botTeams, bool hasBots, bool countingDown) {
    // A match status that arrives during the countdown must not lower the full count already
    // shown.
    if (countingDown)
        return playerCount;
    if (!hasBots)
        return count;
    // A limit of 0 or less counts as already reached, which also avoids the division; a wait past
    // the limit stays at a share of 1.
    const float share = limit > 0 ? std::clamp(static_cast<float>(time) / static_cast<float>(limit), 0.0F, 1.0F) : 1.0F;
    // Bots fill only the free places. With 3 of 10 players, teams of 2 and 3 bot teams, fill is
    // min(6, 7) = 6; a quarter of the way to the limit ceil(1.5) adds 2 and shows 5, and at the
    // limit 9.
    const int32_t fill = std::min(teamSize * botTeams, playerCount - count);
    return count + static_cast<int32_t>(std::ceil(share * static_cast<float>(fill)));
}

void WaitingInfo::OnReadyToStart(const int32_t& seconds) {
    if (_tweenText)
        _tweenText->Owner().SetActive(false);
    if (_countText)
        _countText->Owner().SetActive(true);
    // A further message during a countdown restarts it from the new value.
    _readyToStartSec = static_cast<float>(seconds);
    _isReadyToStart = true;
    Gameplay::ZQ::GameData::ScriptableGamePreset* preset = nullptr;
    if (ZQLobbySystem* lobby = ZQLobbySystem::Instance();
        lobby && _waitStatusText && Gameplay::ZQ::GameData::DataTable::TryGetData(lobby->CurrentPresetID(), preset)) {
        const int32_t players = preset->EditorData.PlayerCount;
        // Both numbers are the full count, the same result ShownPlayers gives while counting down.
        _waitStatusText->SetValue(FormatText(UI::LocalizeUtility::GetLocalize(_localizeStatusKey), players, players));
    }
}

void WaitingInfo::OnMatchStatus(const int32_t& count, const int64_t& time) {
    using Gameplay::AttributeData::ZQ_SystemSettingAttrData;
    using Gameplay::AttributeData::ZQ_SystemSettingSoParser;
    const ZQ_SystemSettingAttrData* row = nullptr;
    const auto* table = ZQ_SystemSettingSoParser::Instance();
    // Three entries are required because index 2 is read below as the wait limit.
    if (!table || !table->TryGetData(RankSettingID, row) || row->SystemInt.size() < 3) {
        FuncError("Can't get ZQ_SystemSettingAttrData, ID: {0}", RankSettingID);
        return;
    }
    ZQLobbySystem* lobby = ZQLobbySystem::Instance();
    const int32_t presetID = lobby ? lobby->CurrentPresetID() : -1;
    Gameplay::ZQ::GameData::ScriptableGamePreset* preset = nullptr;
    if (!Gameplay::ZQ::GameData::DataTable::TryGetData(presetID, preset)) {
        FuncError("Can't get ScriptableGamePreset, ID: {0}", presetID);
        return;
    }
    const auto& data = preset->EditorData;
    const int32_t shown = ShownPlayers(count, time, row->SystemInt[2], data.PlayerCount, data.TeamSize,
                                       data.AITeamCount, data.AIModeID.Get() != nullptr, _isReadyToStart);
    std::string format;
    if (!UI::LocalizeUtility::TryGetLocalize(_localizeStatusKey, format)) {
        FuncError("Can't get localize key: {0}", _localizeStatusKey);
        return;
    }
    if (_waitStatusText)
        _waitStatusText->SetValue(FormatText(format, shown, data.PlayerCount));
}

void WaitingInfo::Update() {
    if (!_isReadyToStart || !_countText)
        return;
    // The number never falls below 0, and the first 0 ends the countdown even when it came in one step from above,
    // or the countdown started there.
    const int32_t second = std::max(0, static_cast<int32_t>(std::ceil(_readyToStartSec)));
    // Subtracted after the number is taken, so the first frame shows the starting value. From 3,
    // the panel shows 3 until 2 seconds or less remain, and 0 only once the whole time has passed.
    _readyToStartSec -= Engine::Time::Delta();
    // _textSec starts at -1, which no shown number equals, so the first number is written.
    if (second != _textSec || second == 0)
        ShowSecond(second);
}

void WaitingInfo::ShowSecond(int32_t second) {
    _textSec = second;
    if (_countNumText)
        _countNumText->SetValue(std::to_string(second));
    // With a _countdownTime of 3, the numbers 3, 2, 1 and 0 are tinted; 3, 2 and 1 play the count
    // sound and 0 the start sound.
    const bool counted = _countdownTime >= static_cast<float>(second);
    if (counted) {
        // Used without a test because Update, the only caller, returns early when _countText is
        // empty.
        _countText->SetTint(_countdownColor);
        if (_countNumText)
            _countNumText->SetTint(_countdownColor);
    }
    if (second == 0) {
        Engine::AudioSystem::Get().PlayOnce(_startSoundEvent);
        // Without this, Update would come back for 0 on each further frame and play the start
        // sound again.
        _isReadyToStart = false;
        Owner().SetActive(false);
    } else if (counted) {
        Engine::AudioSystem::Get().PlayOnce(_countSoundEvent);
    }
}

void WaitingInfo::Start() {
    _readyToStartSubscription.Listen(ReadyToStartKey, this, &WaitingInfo::OnReadyToStart);
    _matchStatusSubscription.Listen(UpdateMatchStatusKey, this, &WaitingInfo::OnMatchStatus);
    _isListening = true;
}

void WaitingInfo::OnDestroyed() {
    // The flag is set only by Start, so a panel destroyed before it started has nothing to reset,
    // and a second call does nothing.
    if (!std::exchange(_isListening, false))
        return;
    _readyToStartSubscription.Reset();
    _matchStatusSubscription.Reset();
}

void WaitingInfo::Describe(Schema& schema) {
    schema("TweenText", _tweenText)("CountText", _countText)("CountNumText", _countNumText)(
        "WaitStatusText", _waitStatusText)("CountdownTime", _countdownTime)("CountdownColor", _countdownColor)(
        "LocalizeStatusKey", _localizeStatusKey)("CountSoundEvent", _countSoundEvent)("StartSoundEvent",
                                                                                      _startSoundEvent);
}

} // namespace Dravik::ZQ
