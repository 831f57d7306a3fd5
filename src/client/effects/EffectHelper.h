#pragma once

#include "client/assets/ResourcesPathConst.h"
#include "client/effects/EffectPlayer.h"
#include "client/host/ClientNames.h"
#include "foundation/events/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Dravik::ZQ {

/// The game's one way to effects: plays a pack, by name or loaded, on an object or at a place, and answers an integer
/// handle that names its player until it stops. Zero is no effect.
namespace EffectHelper {

inline constexpr int EmptyUID = 0;
/// The catalogue's prefix of the named packs.
inline constexpr std::string_view FXPackPath = ResourcesPathConst::FXPackPath;

using Callback = std::function<void(EffectPlayer*)>;

struct PlayOptions {
    float Scale = 1;
    float Speed = 1;
    bool IsAutoPlay = true;
    Callback OnStart;
    Callback OnStop;
};

/// Attached to every player made here: the first to hear a start and a stop.
Event<EffectPlayer&>& BaseOnStart();
Event<EffectPlayer&>& BaseOnStop();

int PlayEffect(SceneObject& refObject, const std::string& name, PlayOptions options = {},
               EffectPlayer** effectPlayer = nullptr);
int PlayEffect(SceneObject& refObject, std::shared_ptr<EffectPack> fxPack, PlayOptions options = {},
               EffectPlayer** effectPlayer = nullptr);
int PlayEffect(const Vec3& position, const Quat& rotation, const std::string& name, PlayOptions options = {},
               EffectPlayer** effectPlayer = nullptr);
int PlayEffect(const Vec3& position, const Quat& rotation, std::shared_ptr<EffectPack> fxPack, PlayOptions options = {},
               EffectPlayer** effectPlayer = nullptr);

/// Plays and stops after `duration` seconds; at once for a duration of 0 or less.
int PlayAutoDestroyEffect(SceneObject& refObject, const std::string& name, float duration);
int PlayAutoDestroyEffect(const Vec3& position, const Quat& rotation, const std::string& name, float duration);
void AutoDestroy(int effectPlayerUID, float duration);

int InitEffectPlayer(EffectPlayer& effectPlayer, const Callback& onStart, const Callback& onStop);
int GetUID(const EffectPlayer* effectPlayer);
bool TryGetEffectPlayer(int uid, EffectPlayer*& effectPlayer);
bool StopEffect(int uid);
bool SetHide(int uid, bool ishide);
void DestroyEffectPlayer(const EffectPlayer* effectPlayer);
int RegisteredCount();

/// Loads through the resource factory into the scene's asset pool; a failed load reaches the callback as none.
void LoadFXPack(const std::string& path, std::function<void(std::shared_ptr<EffectPack>)> onFXPackLoadFinish);
void Dispose();
/// Puts the game's hooks into the effect manager: packs by the resource factory, objects from the effect pool and
/// sounds from the effect audio manager.
void Install();

} // namespace EffectHelper

} // namespace Dravik::ZQ
