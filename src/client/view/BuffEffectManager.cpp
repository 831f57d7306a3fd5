/*
 * Keeps one record for each pair of player and buff, made on first use, with its stack count and
 * the handle of its playing effect. Update, SetStack and Sync change only the count;
 * UpdateShowState later compares count and visibility with the handle and starts or stops the
 * effect. Clear is the exception and stops effects at once. Records are not removed, so a stack
 * that returns reuses its record.
 */
#include "client/view/BuffEffectManager.h"

#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/view/PlayerController.h"
#include "engine/assets/Resources.h"

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableBuffData;

// A handle of 0 means that nothing plays, so passing 0 just stops the effect. The old one is
// stopped first because its handle is lost once overwritten.
void BuffEffectManager::BuffEffectData::SetEffectID(int32_t effectID) {
    if (_effectID != 0)
        EffectHelper::StopEffect(_effectID);
    _effectID = effectID;
}

BuffEffectManager::BuffEffectManager(PlayerControllerGetter playerControllerGetter, PlayerTest isSpectatingPlayer,
                                     PlayerTest isSpectatingAlly)
    : _playerControllerGetter(std::move(playerControllerGetter)), _isSpectatingPlayer(std::move(isSpectatingPlayer)),
      _isSpectatingAlly(std::move(isSpectatingAlly)) {}

BuffEffectManager::BuffEffectData* BuffEffectManager::GetOrCreate(int32_t playerIndex, int32_t buffID) {
    // The player's map is created even if the buff turns out to be unknown, which is why
    // UpdateShowState skips empty maps.
    auto& buffs = _buffEffects[playerIndex];
    if (const auto found = buffs.find(buffID); found != buffs.end())
        return found->second.get();
    ScriptableBuffData* buff = nullptr;
    // Nothing is stored for an unknown buff, so the next call looks it up again.
    if (!DataTable::TryGetData(buffID, buff))
        return nullptr;
    auto data = std::make_shared<BuffEffectData>();
    const auto& editor = buff->EditorData;
    data->FXPack = editor.Effect.Address;
    data->AllyNonVisible = editor.AllyNonVisible();
    data->EnemyNonVisible = editor.EnemyNonVisible();
    data->AllyNonVisibleWhenInvisible = editor.AllyNonVisibleWhenInvisible();
    data->EnemyNonVisibleWhenInvisible = editor.EnemyNonVisibleWhenInvisible();
    return buffs.emplace(buffID, std::move(data)).first->second.get();
}

const BuffEffectManager::BuffEffectData* BuffEffectManager::Find(int32_t playerIndex, int32_t buffID) const {
    const auto player = _buffEffects.find(playerIndex);
    if (player == _buffEffects.end())
        return nullptr;
    const auto buff = player->second.find(buffID);
    return buff == player->second.end() ? nullptr : buff->second.get();
}

void BuffEffectManager::Update(int32_t playerIndex, int32_t buffID, int32_t stackDiff) {
    // There is no lower bound: a removal that arrives before its addition leaves a negative stack,
    // which Refresh treats like none.
    if (BuffEffectData* data = GetOrCreate(playerIndex, buffID))
        data->Stack += stackDiff;
}

void BuffEffectManager::SetStack(int32_t playerIndex, int32_t buffID, int32_t stack) {
    if (BuffEffectData* data = GetOrCreate(playerIndex, buffID))
        data->Stack = stack;
}

void BuffEffectManager::UpdateShowState() {
    for (auto& [playerIndex, buffs] : _buffEffects) {
        if (buffs.empty())
            continue;
        const PlayerController* view = _playerControllerGetter ? _playerControllerGetter(playerIndex) : nullptr;
        const bool isInvisible = view && view->IsInvisible();
        for (auto& [buffID, data] : buffs)
            Refresh(*data, playerIndex, isInvisible);
    }
}

void BuffEffectManager::Refresh(BuffEffectData& data, int32_t playerIndex, bool isInvisible) {
    if (data.FXPack.empty())
        return;
    // An unset test answers false, so without _isSpectatingAlly each player is judged by the enemy
    // flags.
    const bool isSpectating = _isSpectatingPlayer && _isSpectatingPlayer(playerIndex);
    const bool isAlly = _isSpectatingAlly && _isSpectatingAlly(playerIndex);
    bool show = true;
    // An ally's effect is hidden by the plain flag, or by the second one only while that player is
    // invisible.
    if (!isSpectating && isAlly && (data.AllyNonVisible || (isInvisible && data.AllyNonVisibleWhenInvisible)))
        show = false;
    // This test does not look at isSpectating, so it relies on _isSpectatingAlly also answering
    // true for the watched player itself.
    if (!isAlly && (data.EnemyNonVisible || (isInvisible && data.EnemyNonVisibleWhenInvisible)))
        show = false;
    // A running effect is only ever stopped here, not restarted: going from 1 stack to 3 leaves it
    // playing undisturbed.
    if (!data.IsEmptyUID()) {
        if (!show || data.Stack < 1)
            data.SetEffectID(0);
        return;
    }
    if (!show || data.Stack <= 0)
        return;
    PlayerController* view = _playerControllerGetter ? _playerControllerGetter(playerIndex) : nullptr;
    // With no view or no pack the handle stays 0, so the next UpdateShowState tries again.
    if (!view)
        return;
    auto pack = Engine::Resources::Find<EffectPack>(data.FXPack);
    if (!pack)
        return;
    data.SetEffectID(EffectHelper::PlayEffect(view->Owner(), std::move(pack), {.Speed = view->EffectPlaybackSpeed()}));
}

void BuffEffectManager::Sync(const GameCore::DynamicEntityStore<GameCore::BuffState>& buffStore) {
    // A pair that the store no longer holds keeps its record with no stack.
    for (auto& [playerIndex, buffs] : _buffEffects) {
        // Zeroed before the sum below, or each Sync would add the store's stacks to the old count.
        // Effects keep playing until the next UpdateShowState, so one whose buff is still held
        // does not restart.
        for (auto& [buffID, data] : buffs)
            data->Stack = 0;
    }
    // One buff may be held from several sources: the record counts all their stacks.
    for (const GameCore::Entity entity : buffStore) {
        const auto state = buffStore.TryGetComponentData(entity);
        if (!state)
            continue;
        if (BuffEffectData* data = GetOrCreate(state->Target, state->BuffID))
            data->Stack += state->Stack;
    }
}

void BuffEffectManager::Clear() {
    for (auto& [playerIndex, buffs] : _buffEffects) {
        for (auto& [buffID, data] : buffs) {
            // The count goes to zero as well; otherwise the next UpdateShowState would start the
            // effect again.
            data->Stack = 0;
            data->SetEffectID(0);
        }
    }
}

} // namespace Dravik::ZQ
