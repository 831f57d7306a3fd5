/*
 * After each client update, gathers the records of the watched player's team from the game state
 * and shows them in the party rows. PartyInfoUpdateSystem builds the records and broadcasts them
 * as one list; PartyInfoManager, which listens from Start until it is destroyed, picks a row for
 * each record, and PartyItem draws it. A row remembers what it last showed, so that unchanged
 * names and sprites are not set again and a fall in health can be told from a change of member.
 * The list must hold the whole team each time, since a row that gets no record is hidden.
 */
#include "client/hud/PartyInfo.h"

#include "battle/state/GameState.h"
#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectHelper.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/SceneObjectExtension.h"
#include "client/hud/PlayerHUD.h"
#include "client/hud/UIBattle.h"
#include "client/hud/UIFloatDamage.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "client/ui/widgets/AtlasImage.h"
#include "client/view/BuffEventHandler.h"
#include "client/view/PlayerController.h"
#include "client/view/PlayerControllerManager.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <memory>

namespace Dravik::ZQ {

namespace {

using ComponentBehaviourExtension::SetActive;

} // namespace

// ---- A row ----

void PartyItem::UpdateInfo(const PartyInfo& info) {
    Owner().SetActive(true);
    // A row may pass to another member, for instance when another player is watched. Only then are
    // name, icon and background compared, and no health drop is looked for, because the last
    // health belongs to the former member.
    if (info.PlayerIndex != _playerIndex) {
        _playerIndex = info.PlayerIndex;
        // std::exchange stores the new name and returns the old one, so the text is set only when
        // the two differ.
        if (_nameText && std::exchange(_lastPlayerName, info.PlayerName) != info.PlayerName)
            _nameText->SetValue(info.PlayerName);
        if (_playerIcon && std::exchange(_lastPlayerIconName, info.PlayerIconName) != info.PlayerIconName)
            _playerIcon->SetOverrideSpriteName(info.PlayerIconName);
        if (_background && std::exchange(_lastBackgroundName, info.BackgroundName) != info.BackgroundName)
            _background->SetOverrideSpriteName(info.BackgroundName);
    } else if (info.HP < _lastHP && _hurtAnimation) {
        // The same member fell from, say, 80 to 65 health. The object is switched on first and its
        // tween then starts anew, so a second hit replays it.
        SetActive(_hurtAnimation, true);
        Engine::TweenAnimation::RestartOn(*_hurtAnimation, "Open");
    }
    if (_nameText)
        _nameText->SetTint(info.PlayerNameColor);
    if (_playerInfo) {
        _playerInfo->SetHP(info.HP, info.HPMax);
        // Recorded after the comparison above, so that the next record is measured against this
        // one.
        _lastHP = info.HP;
    }
    if (_levelText) {
        // The level only rises; a new member with a lower level is no level-up.
        if (info.Level > _playerLevel) {
            _playerLevel = info.Level;
            // The stored level rises whoever the row shows, but the floating text and effect
            // belong to the watched player's row alone.
            if (info.IsSelf)
                OnPlayerLevelUp(info.Controller);
        }
        _levelText->SetValue("Lv." + std::to_string(info.Level));
    }
    // One who left has no health to show, only that they are gone.
    const bool down = info.HP < 1 || info.HasLeft;
    SetActive(_iconEffect, down);
    if (_levelText)
        SetActive(Ref<SceneObject>(&_levelText->Owner()), info.HP != 0 && !info.HasLeft);
    SetActive(_hpBarObject, info.HP != 0 && !info.HasLeft);
    if (_deathTextHelper) {
        SetActive(Ref<SceneObject>(&_deathTextHelper->Owner()), down);
        // Having left outranks a wiped team, and a wiped team outranks waiting for resurrection.
        const int32_t text = info.HasLeft     ? BattleManager::PlayerLeftTagTextID
                             : info.TeamWiped ? _teamWipedTextID
                                              : _waitForResurrectTextID;
        if (_deathTextHelper->LocalizeKey() != text)
            _deathTextHelper->SetLocalizeKey(text);
    }
    // Each icon stands for one bit: a CarryingSoul of 5, binary 101, shows icons 0 and 2 and hides
    // icon 1.
    for (size_t i = 0; i < _soulIconList.size(); ++i)
        SetActive(_soulIconList[i], (info.CarryingSoul >> i) & 1);
}

// The text and the effect start from the same object: the avatar's damage anchor if there is one,
// else the player's own object. Without an effect name the text plays alone.
void PartyItem::OnPlayerLevelUp(PlayerController* player) {
    if (!player)
        return;
    // Before the avatar is in, the text starts at the player's own place.
    ZQEffectAnchor* anchors = player->AvatarAvailable() ? player->Anchor() : nullptr;
    SceneObject* damage = anchors ? anchors->A_Damage() : nullptr;
    SceneObject& start = damage ? *damage : player->Owner();
    auto info = std::make_shared<UIFloatDamageInfo>();
    info->Amount = 1;
    info->Message = UI::LocalizeUtility::GetLocalize(LevelUpTextID);
    info->StartTransform = &start;
    info->DamageType = FloatDamageType::LevelUp;
    UIFloatDamage::PlayFloatDamage(info);
    if (!_levelUPEffect.empty())
        EffectHelper::PlayEffect(start, _levelUPEffect);
}

void TeamUIInfo::AddMate(int32_t playerIndex) {
    if (std::find(_teammate.begin(), _teammate.end(), playerIndex) == _teammate.end())
        _teammate.push_back(playerIndex);
}

void TeamUIInfo::RemoveMate(int32_t playerIndex) {
    // An index that is not in the list changes nothing.
    std::erase(_teammate, playerIndex);
}

void PartyItem::Describe(Schema& schema) {
    schema("LevelUPEffect", _levelUPEffect);
    schema("PlayerInfo", _playerInfo)("NameText", _nameText)("LevelText", _levelText)("HpBarObject", _hpBarObject)(
        "PlayerIcon", _playerIcon)("Background", _background)("IconEffect", _iconEffect)("SoulIconList", _soulIconList)(
        "HurtAnimation", _hurtAnimation)("DeathTextHelper", _deathTextHelper)(
        "WaitForResurrectTextID", _waitForResurrectTextID)("TeamWipedTextID", _teamWipedTextID);
}

// ---- The list ----

void PartyInfoManager::UpdatePartyInfo(const std::vector<PartyInfo>& info) {
    MessageManager::Broadcast(UpdatePartyInfoKey, info);
}

// Row 0 is kept for the watched player, and the others fill rows 1, 2 and so on as they come. With
// members 4, 7 and 9 and player 7 watched, 7 gets row 0, 4 gets row 1 and 9 gets row 2.
void PartyInfoManager::OnPartyInfo(const std::vector<PartyInfo>& info) {
    size_t next = 1;
    std::vector<bool> used(_partyItems.size(), false);
    // Copied, because the background is written into the record while the broadcast list is const.
    for (PartyInfo record : info) {
        // The background goes by the place in the team, not by the row, so a member keeps it
        // whoever is watched. A place outside the list leaves the record's own background name.
        if (record.TeammateIndex >= 0 && record.TeammateIndex < static_cast<int32_t>(_partyBackgroungImage.size()))
            record.BackgroundName = _partyBackgroungImage[record.TeammateIndex];
        const size_t row = record.IsSelf ? 0 : next++;
        // A member without a row is passed over. The counter has already moved on, so an empty
        // slot is not offered to the next member either.
        if (row >= _partyItems.size() || !_partyItems[row])
            continue;
        _partyItems[row]->UpdateInfo(record);
        used[row] = true;
    }
    // Rows left over from a larger team are hidden here; UpdateInfo switches a row on again when
    // it is next used.
    for (size_t row = 0; row < _partyItems.size(); ++row) {
        if (!used[row] && _partyItems[row])
            _partyItems[row]->Owner().SetActive(false);
    }
}

void PartyInfoManager::Start() {
    _partyInfoSubscription.Listen(UpdatePartyInfoKey, this, &PartyInfoManager::OnPartyInfo);
    _isListening = true;
}

void PartyInfoManager::OnDestroyed() {
    // The flag is set in Start, so the subscription is reset only if listening ever began.
    if (std::exchange(_isListening, false))
        _partyInfoSubscription.Reset();
}

void PartyInfoManager::Describe(Schema& schema) {
    schema("PartyItems", _partyItems)("PartyBackgroungImage", _partyBackgroungImage);
}

// ---- The records ----

void PartyInfoUpdateSystem::PostUpdateClient() {
    BattleManager& battle = GetBattleManager();
    IGameSession* session = battle.ActiveGameSession();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    // While the state has no teams nothing is sent, and the rows keep what they show.
    if (state.TeamInfos.Length() == 0)
        return;
    const int32_t watched = battle.SpectatingPlayerIndex();
    const int32_t team = battle.GetTargetPlayerTeamID(watched);
    auto* screen = dynamic_cast<UIBattle*>(battle.UIBattle());
    auto* controllers = battle.TryGetUpdateSystem<PlayerControllerManager>();

    // Stays empty when no team has the watched player's team id; an empty list is then sent, which
    // hides the rows.
    std::vector<int32_t> members;
    for (const TeamInfo& info : state.TeamInfos) {
        if (info.TeamID == team)
            members.assign(info.MemberIDs.begin(), info.MemberIDs.end());
    }
    std::vector<PartyInfo> records;
    std::vector<int32_t> carriers;
    bool wiped = true;
    for (size_t i = 0; i < members.size(); ++i) {
        const int32_t p = members[i];
        // A member without a character state gets no record, yet the TeammateIndex of those after
        // it still counts it, as it is the place in the member list.
        if (!state.PlayerCharacterStates.HasIndex(p))
            continue;
        const CharacterState& character = state.PlayerCharacterStates[p];
        PartyInfo record;
        record.PlayerIndex = p;
        record.IsSelf = p == watched;
        record.TeammateIndex = static_cast<int32_t>(i);
        record.PlayerName = battle.GetPlayerName(p);
        if (screen)
            record.PlayerNameColor = screen->GetContinueKillPlayerNameColor(
                state.PlayerBattleScores.HasIndex(p) ? state.PlayerBattleScores[p].ContinuousKillCount : 0);
        Gameplay::ZQ::GameData::ScriptableCharacterData* data = nullptr;
        if (Gameplay::ZQ::GameData::DataTable::TryGetData(character.CharacterDataID, data) && data)
            record.PlayerIconName = data->EditorData.CharacterIconName;
        record.HPMax = character.MaxHP;
        record.HP = character.HP;
        record.HasLeft = battle.HasLeft(p);
        BuffEventHandler::GetBuffStoreCallback([&record, p](const BuffEventHandler::BuffStore& store) {
            record.Level = BuffEventHandler::CalculateBuffLevel(p, store);
        });
        PlayerController* controller = nullptr;
        if (controllers && controllers->TryGetPlayerController(p, controller))
            record.Controller = controller;
        // A single member with 1 health or more clears this for the whole team.
        wiped = wiped && character.HP < 1;
        // -1 stands for a member without a soul state and matches no record below.
        carriers.push_back(state.PlayerSoulStates.HasIndex(p) ? state.PlayerSoulStates[p].PossessedPlayerID : -1);
        records.push_back(std::move(record));
    }
    // This needs a second pass, because whether the team is wiped and who holds whose soul are
    // known only once the members have been read. With carriers of -1, 4 and 4, player 4 gets bits
    // 1 and 2, a CarryingSoul of 6. A wiped team shows no souls.
    for (PartyInfo& record : records) {
        record.TeamWiped = wiped;
        if (wiped)
            continue;
        for (size_t position = 0; position < carriers.size(); ++position) {
            if (carriers[position] == record.PlayerIndex)
                record.CarryingSoul |= 1 << position;
        }
    }
    PartyInfoManager::UpdatePartyInfo(records);
}

} // namespace Dravik::ZQ
