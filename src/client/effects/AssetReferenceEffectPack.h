#pragma once

#include "client/assets/AssetReference.h"
#include "client/assets/pools/ReusePools.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "engine/core/Ref.h"

#include <deque>
#include <functional>
#include <memory>

namespace Dravik::ZQ {

/// An effect pack of the catalogue, played through the reference: plays asked for before the pack has arrived wait in
/// a queue and are played in order when it does. The pack is asked for once per batch of waiting plays, in the group
/// "Common"; a play of a loaded pack happens inside the call.
class AssetReferenceEffectPack final : public AssetReferenceBase<EffectPack> {
public:
    using UidCallback = std::function<void(int uid)>;

    /// One waiting play. The records are reused from StaticReusePool.
    struct PlayEffectData final : IStaticReusePoolData {
        Ref<SceneObject> RefObject;
        Vec3 Position{0};
        /// All zero unless a place was given.
        Quat Rotation{0, 0, 0, 0};
        float EffectPlaybackSpeed = 0;
        EffectHelper::Callback OnStart;
        EffectHelper::Callback OnStop;
        AssetReferenceEffectPack::UidCallback UidCallback;

        void Clear() override {
            RefObject = nullptr;
            Position = Vec3(0);
            Rotation = Quat(0, 0, 0, 0);
            EffectPlaybackSpeed = 0;
            OnStart = {};
            OnStop = {};
            UidCallback = {};
        }
    };

    using AssetReferenceBase::AssetReferenceBase;
    AssetReferenceEffectPack(const AssetReferenceEffectPack& other) : AssetReferenceBase(other) {}
    AssetReferenceEffectPack& operator=(const AssetReferenceEffectPack& other) {
        AssetReferenceBase::operator=(other);
        return *this;
    }
    ~AssetReferenceEffectPack() override;

    /// Refused: packs are played, not handed out.
    void GetAssetAsync(Callback callback) override;
    using AssetReferenceBase::GetAssetAsync;

    /// On an object. The handle callback hears the player's handle, 0 when nothing played.
    void PlayEffect(SceneObject& object, float speed, EffectHelper::Callback onStart, EffectHelper::Callback onStop,
                    UidCallback uidCallback = {});
    /// At a place.
    void PlayEffect(const Vec3& position, const Quat& rotation, float speed, EffectHelper::Callback onStart,
                    EffectHelper::Callback onStop, UidCallback uidCallback = {});
    /// On the object while it is there, else at the place.
    void PlayEffect(SceneObject* object, const Vec3& position, const Quat& rotation, float speed,
                    UidCallback uidCallback = {});
    void PlayEffect(SceneObject& object, float speed, UidCallback uidCallback = {});
    void PlayEffect(SceneObject& object, EffectHelper::Callback onStart, EffectHelper::Callback onStop,
                    UidCallback uidCallback = {});
    void PlayEffect(const Vec3& position, const Quat& rotation, float speed, UidCallback uidCallback = {});

    size_t QueuedCount() const { return _queue.size(); }

private:
    void Enqueue(std::unique_ptr<PlayEffectData> data);
    void PlayQueued(const std::shared_ptr<EffectPack>& pack);

    std::deque<std::unique_ptr<PlayEffectData>> _queue;
    Callback _onLoaded;
};

} // namespace Dravik::ZQ
