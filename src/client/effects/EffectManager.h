#pragma once

#include "client/effects/EffectPack.h"
#include "client/host/ClientNames.h"
#include "client/host/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace Dravik::ZQ {

class EffectPlayer;
class TransformEffectPlayer;

/// Makes effect players, creates the effects of new plays and releases those of stopped plays, each within 10 ms a
/// frame, and keeps the hooks through which packs, effect objects and sounds are made and disposed of. One component
/// on the host object, for the whole run.
class EffectManager final : public Singleton<EffectManager> {
public:
    using PackCallback = std::function<void(std::shared_ptr<EffectPack>)>;
    using LoadFXPackDelegate = std::function<std::shared_ptr<EffectPack>(const std::string& name)>;
    using LoadFXPackAsyncDelegate = std::function<void(const std::string& name, PackCallback onLoaded)>;
    using CreateEffectObjectDelegate = std::function<SceneObject*(SceneObject& original)>;
    using DestroyEffectObjectDelegate = std::function<void(SceneObject& effectObject)>;
    using CreateAudioDelegate = std::function<std::shared_ptr<IAudio>(const std::string& path)>;
    using DestroyAudioDelegate = std::function<void(std::shared_ptr<IAudio> audio)>;

    static constexpr float _fadeTime = 0.5f;
    static constexpr double kBudgetSeconds = 0.010;
    /// Particles are scaled by their transforms alone.
    static inline bool UseParticleTransform = true;

    EffectPlayer* LoadEffectAsync(SceneObject& refObject, const std::string& name);
    EffectPlayer* LoadEffect(SceneObject& refObject, const std::string& name);
    EffectPlayer* CreateEffect(SceneObject& refObject, std::shared_ptr<EffectPack> fXPack);
    TransformEffectPlayer* LoadEffectAsync(const Vec3& position, const Quat& rotation, const std::string& name);
    TransformEffectPlayer* LoadEffect(const Vec3& position, const Quat& rotation, const std::string& name);
    TransformEffectPlayer* CreateEffect(const Vec3& position, const Quat& rotation, std::shared_ptr<EffectPack> fXPack);

    /// An empty object under the manager's, from the reuse pool.
    SceneObject& CreateObject(const std::string& name);
    /// Takes a carrier back half a second later, once the effects on it are gone, for reuse.
    void DestroyObject(SceneObject& object);
    std::shared_ptr<EffectList> PreLoadEffects(std::shared_ptr<EffectPack> fXPack);
    void StopEffects(std::shared_ptr<EffectList> effectList);
    SceneObject* CreateEffectObject(SceneObject* original);
    void DestroyEffectObject(SceneObject* effectObject);
    std::shared_ptr<IAudio> CreateAudio(const std::string& name);
    void DestroyAudio(std::shared_ptr<IAudio> audio);
    void DestroyEffect(std::unique_ptr<Effect> effect);

    /// Each setter given no hook puts the default back.
    void SetLoadFXPackDelegate(LoadFXPackDelegate hook);
    void SetLoadFXPackAsyncDelegate(LoadFXPackAsyncDelegate hook);
    void SetCreateEffectDelegate(CreateEffectObjectDelegate hook);
    void SetDestroyEffectDelegate(DestroyEffectObjectDelegate hook);
    void SetCreateAudioDelegate(CreateAudioDelegate hook);
    void SetDestroyAudioDelegate(DestroyAudioDelegate hook);

    int DestroyingCount() const { return static_cast<int>(_destroyingEffectList.size()); }

    static std::shared_ptr<EffectPack> DefaultLoadFXPack(const std::string& name);

private:
    void Awake() override;
    Routine LoadTask();
    Routine DestroyTask();
    Routine ReturnCarrier(Ref<SceneObject> carrier);
    TransformEffectPlayer* MakeCarrierPlayer(const Vec3& position, const Quat& rotation, const std::string& name);

    LoadFXPackDelegate _loadFXPackDelegate;
    LoadFXPackAsyncDelegate _loadFXPackAsyncDelegate;
    CreateEffectObjectDelegate _createEffectObjectDelegate;
    DestroyEffectObjectDelegate _destroyEffectObjectDelegate;
    CreateAudioDelegate _createAudioDelegate;
    DestroyAudioDelegate _destroyAudioDelegate;
    std::deque<std::shared_ptr<EffectList>> _loadingEffectList;
    std::deque<std::shared_ptr<EffectList>> _destroyingEffectList;
    std::deque<Ref<SceneObject>> _idleCarriers;
};

} // namespace Dravik::ZQ
