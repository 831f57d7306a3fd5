#pragma once

#include "battle/state/containers/DynamicEntityStore.h"
#include "battle/state/records/BuffState.h"
#include "client/host/ClientNames.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Dravik::ZQ {

class PlayerController;

/// How many stacks of each buff each player holds, and whether the buff's looping effect plays on the player: it shows
/// while the player holds a stack and the watched player may see it. A buff may hide its effect from the watched
/// player's allies or enemies, always or while the buffed player is invisible; the watched player sees all its own.
class BuffEffectManager {
public:
    struct BuffEffectData {
        int32_t Stack = 0;
        std::string FXPack;
        bool AllyNonVisible = false;
        bool EnemyNonVisible = false;
        bool AllyNonVisibleWhenInvisible = false;
        bool EnemyNonVisibleWhenInvisible = false;

        /// Stops the effect of the handle held, then holds `effectID`.
        void SetEffectID(int32_t effectID);
        bool IsEmptyUID() const { return _effectID == 0; }

    private:
        int32_t _effectID = 0;
    };

    using PlayerControllerGetter = std::function<PlayerController*(int32_t)>;
    using PlayerTest = std::function<bool(int32_t)>;

    BuffEffectManager(PlayerControllerGetter playerControllerGetter, PlayerTest isSpectatingPlayer,
                      PlayerTest isSpectatingAlly);

    void Update(int32_t playerIndex, int32_t buffID, int32_t stackDiff);
    void SetStack(int32_t playerIndex, int32_t buffID, int32_t stack);
    void UpdateShowState();
    /// Each record's stack becomes the sum of the stacks of the live buffs of its player and buff id.
    void Sync(const GameCore::DynamicEntityStore<GameCore::BuffState>& buffStore);
    void Clear();

    /// Null for a pair never seen.
    const BuffEffectData* Find(int32_t playerIndex, int32_t buffID) const;

private:
    BuffEffectData* GetOrCreate(int32_t playerIndex, int32_t buffID);
    void Refresh(BuffEffectData& data, int32_t playerIndex, bool isInvisible);

    std::map<int32_t, std::map<int32_t, std::shared_ptr<BuffEffectData>>> _buffEffects;
    PlayerControllerGetter _playerControllerGetter;
    PlayerTest _isSpectatingPlayer;
    PlayerTest _isSpectatingAlly;
};

} // namespace Dravik::ZQ
