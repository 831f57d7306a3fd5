/*
 * Turns each request to play into a pooled record and passes it through one queue, whether or not
 * the pack is loaded. The overloads end in one of the two that fill a record, and Enqueue asks for
 * the pack when the queue was empty. PlayQueued then drains the queue from the front, reports each
 * handle and gives the records back for reuse.
 */
#include "client/effects/AssetReferenceEffectPack.h"

namespace Dravik::ZQ {

using PlayEffectData = AssetReferenceEffectPack::PlayEffectData;

AssetReferenceEffectPack::~AssetReferenceEffectPack() {
    // The queue is emptied before the records go back, and plays still waiting end without any of
    // their callbacks being called.
    for (auto& data : std::exchange(_queue, {}))
        StaticReusePool<PlayEffectData>::DespawnData(std::move(data));
}

// The callback is dropped uncalled; Enqueue loads through the base class instead.
void AssetReferenceEffectPack::GetAssetAsync(Callback /*callback*/) {
    FuncError("Use PlayEffect instead.");
}

void AssetReferenceEffectPack::PlayEffect(SceneObject& object, float speed, EffectHelper::Callback onStart,
                                          EffectHelper::Callback onStop, UidCallback uidCallback) {
    auto data = StaticReusePool<PlayEffectData>::SpawnData();
    data->RefObject = &object;
    data->EffectPlaybackSpeed = speed;
    data->OnStart = std::move(onStart);
    data->OnStop = std::move(onStop);
    data->UidCallback = std::move(uidCallback);
    Enqueue(std::move(data));
}

void AssetReferenceEffectPack::PlayEffect(const Vec3& position, const Quat& rotation, float speed,
                                          EffectHelper::Callback onStart, EffectHelper::Callback onStop,
                                          UidCallback uidCallback) {
    auto data = StaticReusePool<PlayEffectData>::SpawnData();
    data->Position = position;
    data->Rotation = rotation;
    data->EffectPlaybackSpeed = speed;
    data->OnStart = std::move(onStart);
    data->OnStop = std::move(onStop);
    data->UidCallback = std::move(uidCallback);
    Enqueue(std::move(data));
}

void AssetReferenceEffectPack::PlayEffect(SceneObject* object, const Vec3& position, const Quat& rotation, float speed,
                                          UidCallback uidCallback) {
    // Settled at the call, so a record is filled with an object or with a place, not both.
    if (Ref<SceneObject>(object))
        PlayEffect(*object, speed, {}, {}, std::move(uidCallback));
    else
        PlayEffect(position, rotation, speed, {}, {}, std::move(uidCallback));
}

void AssetReferenceEffectPack::PlayEffect(SceneObject& object, float speed, UidCallback uidCallback) {
    PlayEffect(object, speed, {}, {}, std::move(uidCallback));
}

void AssetReferenceEffectPack::PlayEffect(SceneObject& object, EffectHelper::Callback onStart,
                                          EffectHelper::Callback onStop, UidCallback uidCallback) {
    PlayEffect(object, 1, std::move(onStart), std::move(onStop), std::move(uidCallback));
}

void AssetReferenceEffectPack::PlayEffect(const Vec3& position, const Quat& rotation, float speed,
                                          UidCallback uidCallback) {
    PlayEffect(position, rotation, speed, {}, {}, std::move(uidCallback));
}

void AssetReferenceEffectPack::Enqueue(std::unique_ptr<PlayEffectData> data) {
    _queue.push_back(std::move(data));
    // Only a record that finds the queue empty asks for the pack; those behind it are served by
    // the same answer.
    if (_queue.size() != 1)
        return;
    // The handler holds this object's address and must not pass to another reference; the copy
    // operations leave it and the queue behind.
    if (!_onLoaded)
        _onLoaded = [this](std::shared_ptr<EffectPack> pack) { PlayQueued(pack); };
    AssetReferenceBase::GetAssetAsync(_onLoaded, {});
}

void AssetReferenceEffectPack::PlayQueued(const std::shared_ptr<EffectPack>& pack) {
    while (!_queue.empty()) {
        // Taken out before it is played, because a callback may ask for another play. With B still
        // waiting, a play requested from A's callback is the second in the queue and this loop
        // reaches it; requested from B's callback it is the first again and asks for the pack
        // anew.
        std::unique_ptr<PlayEffectData> data = std::move(_queue.front());
        _queue.pop_front();
        EffectHelper::PlayOptions options{1, data->EffectPlaybackSpeed, true, data->OnStart, data->OnStop};
        int uid = EffectHelper::EmptyUID;
        // Without a pack neither OnStart nor OnStop is called, yet the handle callback still hears
        // EmptyUID.
        if (pack) {
            if (SceneObject* object = data->RefObject.Get())
                uid = EffectHelper::PlayEffect(*object, pack, std::move(options));
            else
                uid = EffectHelper::PlayEffect(data->Position, data->Rotation, pack, std::move(options));
        }
        if (data->UidCallback)
            data->UidCallback(uid);
        StaticReusePool<PlayEffectData>::DespawnData(std::move(data));
    }
}

} // namespace Dravik::ZQ
