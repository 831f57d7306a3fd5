/*
 * Starts effects through EffectManager and gives callers an integer handle in place of a pointer
 * to the player. The overloads differ in where the effect stands and whether it comes by name or
 * as a pack; all run through Play, which creates the player, adds its callbacks, registers it in
 * one shared map and enables it last. Stopping and hiding look the handle up in that map, so a
 * handle whose player is gone simply fails. Install connects the manager to the loading, pooling
 * and sound code and has to run before the manager needs those delegates.
 */
#include "client/effects/EffectHelper.h"

#include "client/assets/ResourceFactory.h"
#include "client/effects/EffectAudio.h"
#include "client/effects/EffectManager.h"
#include "client/effects/EffectObjectPool.h"
#include "client/host/DelayDoHelper.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

#include <limits>

namespace Dravik::ZQ::EffectHelper {
namespace {

// Maps handles to players without owning them: a destroyed player leaves an empty Ref behind,
// which TryGetEffectPlayer removes when it meets it.
std::map<int, Ref<EffectPlayer>>& EffectMap() {
    static std::map<int, Ref<EffectPlayer>> map;
    return map;
}

/// Adds the caller's stop callback and then the helper's own, which drops the handle.
Callback StopChain(Callback onStop) {
    // The caller's callback runs before the helper drops the handle, so it can still look the
    // player up by it. For a player no longer alive GetUID gives EmptyUID, and StopEffect does
    // nothing.
    return [onStop = std::move(onStop)](EffectPlayer* player) {
        if (onStop)
            onStop(player);
        StopEffect(GetUID(player));
    };
}

// The out pointer is cleared first, so it is null after every failure. With callsBackOnFailure a
// missing source calls OnStart and then OnStop with null, which lets a caller waiting for the end
// carry on. A missing manager or a player that could not be made returns EmptyUID without these
// calls.
template <class MakePlayer>
int Play(bool hasSource, bool callsBackOnFailure, PlayOptions options, EffectPlayer** effectPlayer,
         MakePlayer makePlayer) {
    if (effectPlayer)
        *effectPlayer = nullptr;
    if (!hasSource) {
        if (callsBackOnFailure) {
            if (options.OnStart)
                options.OnStart(nullptr);
            if (options.OnStop)
                options.OnStop(nullptr);
        }
        return EmptyUID;
    }
    const auto manager = EffectManager::Instance();
    EffectPlayer* player = manager ? makePlayer(*manager) : nullptr;
    if (!player)
        return EmptyUID;
    if (effectPlayer)
        *effectPlayer = player;
    // Callbacks, scale and speed are in place before the player is enabled, so a start raised by
    // enabling already finds them. Without IsAutoPlay the caller has to enable the player.
    const int uid = InitEffectPlayer(*player, options.OnStart, StopChain(std::move(options.OnStop)));
    player->SetScale(options.Scale);
    player->SetPlaybackSpeed(options.Speed);
    if (options.IsAutoPlay)
        player->SetEnabled(true);
    return uid;
}

} // namespace

Event<EffectPlayer&>& BaseOnStart() {
    static Event<EffectPlayer&> event;
    return event;
}

Event<EffectPlayer&>& BaseOnStop() {
    static Event<EffectPlayer&> event;
    return event;
}

int PlayEffect(SceneObject& refObject, const std::string& name, PlayOptions options, EffectPlayer** effectPlayer) {
    return Play(!name.empty(), true, std::move(options), effectPlayer,
                [&](EffectManager& manager) { return manager.LoadEffectAsync(refObject, name); });
}

int PlayEffect(SceneObject& refObject, std::shared_ptr<EffectPack> fxPack, PlayOptions options,
               EffectPlayer** effectPlayer) {
    const bool hasPack = fxPack != nullptr;
    return Play(hasPack, true, std::move(options), effectPlayer,
                [&](EffectManager& manager) { return manager.CreateEffect(refObject, std::move(fxPack)); });
}

int PlayEffect(const Vec3& position, const Quat& rotation, const std::string& name, PlayOptions options,
               EffectPlayer** effectPlayer) {
    // The overloads for a place pass false: an empty name or missing pack gives EmptyUID with no
    // callback, unlike those for an object.
    return Play(!name.empty(), false, std::move(options), effectPlayer,
                [&](EffectManager& manager) { return manager.LoadEffectAsync(position, rotation, name); });
}

int PlayEffect(const Vec3& position, const Quat& rotation, std::shared_ptr<EffectPack> fxPack, PlayOptions options,
               EffectPlayer** effectPlayer) {
    const bool hasPack = fxPack != nullptr;
    return Play(hasPack, false, std::move(options), effectPlayer,
                [&](EffectManager& manager) { return manager.CreateEffect(position, rotation, std::move(fxPack)); });
}

int PlayAutoDestroyEffect(SceneObject& refObject, const std::string& name, float duration) {
    // A failed play gives EmptyUID, which AutoDestroy ignores, so the result needs no check here.
    const int uid = PlayEffect(refObject, name);
    AutoDestroy(uid, duration);
    return uid;
}

int PlayAutoDestroyEffect(const Vec3& position, const Quat& rotation, const std::string& name, float duration) {
    const int uid = PlayEffect(position, rotation, name);
    AutoDestroy(uid, duration);
    return uid;
}

void AutoDestroy(int effectPlayerUID, float duration) {
    if (effectPlayerUID == EmptyUID)
        return;
    // The limit is the smallest positive float, so 0 and negative durations stop the effect within
    // this call, while 0.001 does not.
    if (duration < std::numeric_limits<float>::denorm_min())
        StopEffect(effectPlayerUID);
    DelayDoHelper::DelayDoAction([effectPlayerUID] { StopEffect(effectPlayerUID); }, duration);
}

int InitEffectPlayer(EffectPlayer& effectPlayer, const Callback& onStart, const Callback& onStop) {
    // The shared event is tested once, at setup. A player set up while it has no listeners stays
    // unheard by those added later; with one listener present the forwarder is added, and it
    // raises the event for whoever listens at that moment. The stop event below works alike.
    if (BaseOnStart().Count() > 0)
        effectPlayer.AddOnStart([](EffectPlayer& player) { BaseOnStart()(player); });
    if (onStart)
        effectPlayer.AddOnStart([onStart](EffectPlayer& player) { onStart(&player); });
    if (BaseOnStop().Count() > 0)
        effectPlayer.AddOnStop([](EffectPlayer& player) { BaseOnStop()(player); });
    if (onStop)
        effectPlayer.AddOnStop([onStop](EffectPlayer& player) { onStop(&player); });
    // A player whose pack failed within the call is gone already, and gets no handle.
    const int uid = GetUID(&effectPlayer);
    // An entry already held under this handle is kept as it is.
    if (uid != EmptyUID)
        EffectMap().try_emplace(uid, &effectPlayer);
    return uid;
}

int GetUID(const EffectPlayer* effectPlayer) {
    // Engine ids start at one and are never reused, so the low 32 bits stay unique for any plausible run.
    return effectPlayer && effectPlayer->IsAlive() ? static_cast<int>(effectPlayer->InstanceId()) : EmptyUID;
}

bool TryGetEffectPlayer(int uid, EffectPlayer*& effectPlayer) {
    effectPlayer = nullptr;
    const auto found = EffectMap().find(uid);
    if (found == EffectMap().end())
        return false;
    // The player was destroyed without its handle being dropped, so the stale entry goes now and
    // the handle counts as unknown.
    if (!found->second) {
        EffectMap().erase(found);
        return false;
    }
    effectPlayer = found->second;
    return true;
}

bool StopEffect(int uid) {
    EffectPlayer* player = nullptr;
    if (uid == EmptyUID || !TryGetEffectPlayer(uid, player))
        return false;
    player->SetEnabled(false);
    // Erased by handle and not by iterator, because disabling may run the stop chain, which calls
    // StopEffect for the same handle and removes the entry first. Erasing a missing key does
    // nothing.
    EffectMap().erase(uid);
    return true;
}

bool SetHide(int uid, bool ishide) {
    EffectPlayer* player = nullptr;
    if (uid == EmptyUID || !TryGetEffectPlayer(uid, player))
        return false;
    player->SetHide(ishide);
    return true;
}

// Drops the handle only and neither stops nor destroys the player. It has to be called while the
// player is alive: for a dead one GetUID gives EmptyUID, a key that is never registered, and the
// entry stays.
void DestroyEffectPlayer(const EffectPlayer* effectPlayer) {
    EffectMap().erase(GetUID(effectPlayer));
}

// Includes entries of destroyed players that no lookup has removed yet.
int RegisteredCount() {
    return static_cast<int>(EffectMap().size());
}

// An empty path is logged and the callback is not called, so a caller must not count on an answer
// in that case.
void LoadFXPack(const std::string& path, std::function<void(std::shared_ptr<EffectPack>)> onFXPackLoadFinish) {
    if (path.empty()) {
        FuncError("Path is Null or Empty.");
        return;
    }
    ResourceFactoryHelper::Instance().StartAsyncSpawnAsset<EffectPack>(
        path, FileType::Asset, PoolType::Scene,
        [onFXPackLoadFinish = std::move(onFXPackLoadFinish)](std::shared_ptr<EffectPack> pack, const ParamArray&) {
            if (onFXPackLoadFinish)
                onFXPackLoadFinish(std::move(pack));
        });
}

// Forgets the handles without stopping their players; afterwards StopEffect and SetHide return
// false for them.
void Dispose() {
    EffectMap().clear();
}

void Install() {
    const auto manager = EffectManager::Instance();
    const auto audio = EffectAudioManager::Instance();
    // Without both managers no delegate is set, so the manager is not left with half of the
    // connections.
    if (!manager || !audio)
        return;
    manager->SetLoadFXPackAsyncDelegate([](const std::string& name, EffectManager::PackCallback onLoaded) {
        // Names are relative to FXPackPath, which is put in front before loading.
        LoadFXPack(std::string(FXPackPath) + name, std::move(onLoaded));
    });
    manager->SetCreateEffectDelegate(&EffectObjectPool::CreateEffectObject);
    manager->SetDestroyEffectDelegate(&EffectObjectPool::DestroyEffectObject);
    // The delegates hold a Ref and can outlive the sound manager: once it is gone, creating gives
    // null and a returned sound is let go without pooling.
    Ref<EffectAudioManager> sounds = audio;
    manager->SetCreateAudioDelegate([sounds](const std::string& path) -> std::shared_ptr<IAudio> {
        return sounds ? sounds->GetIAudio(path) : nullptr;
    });
    manager->SetDestroyAudioDelegate([sounds](std::shared_ptr<IAudio> sound) {
        if (sounds)
            sounds->IAudioBackToPool(std::move(sound));
    });
}

} // namespace Dravik::ZQ::EffectHelper
