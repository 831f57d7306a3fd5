/*
 * Turns what the level-of-detail manager reports about a world object into one visibility flag,
 * and runs the looping or one-off effect that serves as its model. Each report is stored, the flag
 * is worked out again, and the derived view's UpdateModelVisible then runs and can use
 * ReadyForModel, StartModel and StopModel. Effect packs arrive through a callback, so a token
 * counter ties each load to the request that started it. The sphere is refreshed only between
 * OnEnabled and OnDisabled.
 */
#include "client/view/TrackableObjectBase.h"

#include "client/effects/EffectHelper.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void TrackableObjectBase::SetObjVisible(bool value) {
    if (!_objVisible || *_objVisible != value)
        _objVisible = value;
}

// UpdateModelVisible runs even when the flag has not changed, so an override must tolerate
// repeated calls. With the default limit of 2, band 2 in view is visible and band 3 is not.
void TrackableObjectBase::UpdateObjVisible() {
    SetObjVisible(_lodDistanceBand <= _visableLODDistanceBand && _lodVisible);
    UpdateModelVisible();
}

void TrackableObjectBase::UpdateBoundingRadius(float boundRadius) {
    // The default is put in before the comparison, so passing 0 while the radius is already 2.0
    // counts as unchanged.
    const float radius = boundRadius <= 0 ? _defaultBoundRadius : boundRadius;
    if (radius == _boundRadius)
        return;
    _boundRadius = radius;
    UpdateBoundingSphere();
}

void TrackableObjectBase::UpdateBoundingSphere() {
    CustomLODManager* manager = CustomLODManager::Instance();
    if (!_registered || !manager)
        return;
    manager->UpdateBoundingSphere(*this);
}

void TrackableObjectBase::Clear() {
    _objVisible.reset();
}

void TrackableObjectBase::SetDistanceBand(int band) {
    _lodDistanceBand = band;
    UpdateObjVisible();
}

void TrackableObjectBase::SetVisible(bool visible) {
    _lodVisible = visible;
    UpdateObjVisible();
}

Vec3 TrackableObjectBase::Position() const {
    return Owner().Position();
}

void TrackableObjectBase::Describe(Engine::Schema& schema) {
    schema("VisableLODDistanceBand", _visableLODDistanceBand)("BoundRadius", _boundRadius);
}

void TrackableObjectBase::OnEnabled() {
    if (CustomLODManager* manager = CustomLODManager::Instance()) {
        manager->RegisterObject(*this);
        _registered = true;
    }
    UpdateObjVisible();
}

void TrackableObjectBase::OnDisabled() {
    if (!_registered)
        return;
    // Dropped first, so a sphere refresh asked for during unregistering does nothing; the index
    // stays readable until that call returns.
    _registered = false;
    if (CustomLODManager* manager = CustomLODManager::Instance())
        manager->UnregisterObject(*this);
    _index = -1;
}

void TrackableObjectBase::PlayModel(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack,
                                    std::function<void(int)> onHandle, std::function<void()> onStopped) {
    if (pack.IsNullOrEmpty())
        return;
    // Set before the load is requested, so a callback that runs inside the call can still clear
    // it.
    _modelLoading = true;
    const uint32_t token = ++_modelToken;
    EffectHelper::LoadFXPack(pack.Address, [self = Engine::Ref(this), token, onHandle = std::move(onHandle),
                                            onStopped = std::move(onStopped)](std::shared_ptr<EffectPack> loaded) {
        // With token 5 requested and StopModel having moved it to 6, this load is dropped. The
        // loading flag is left alone because it may now belong to a newer request.
        if (!self || self->_modelToken != token) {
            return;
        }
        self->_modelLoading = false;
        if (!loaded)
            return;
        EffectHelper::PlayOptions options;
        if (onStopped)
            options.OnStop = [self, onStopped](EffectPlayer*) {
                if (self)
                    onStopped();
            };
        const int uid = EffectHelper::PlayEffect(self->Owner(), std::move(loaded), std::move(options));
        // The object may have been deactivated while the pack loaded; the effect is then stopped
        // and its handle never reported.
        if (!self->Owner().IsActive()) {
            EffectHelper::StopEffect(uid);
            return;
        }
        if (onHandle)
            onHandle(uid);
    });
}

void TrackableObjectBase::StartModel(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack) {
    PlayModel(pack, [self = Engine::Ref(this)](int uid) {
        // The old model plays on until the new handle arrives, so a replacement leaves no gap
        // while loading.
        if (self->_lastEffectID != EffectHelper::EmptyUID)
            EffectHelper::StopEffect(self->_lastEffectID);
        self->_lastEffectID = uid;
    });
}

void TrackableObjectBase::StopModel() {
    // A dropped load returns before it clears the loading flag, so the flag has to be cleared here
    // as well.
    ++_modelToken;
    _modelLoading = false;
    if (_lastEffectID != EffectHelper::EmptyUID)
        EffectHelper::StopEffect(_lastEffectID);
    _lastEffectID = EffectHelper::EmptyUID;
}

bool TrackableObjectBase::ReadyForModel(const Gameplay::ZQ::GameData::AssetReferenceEffectPack* pack) {
    if (!ObjVisible()) {
        StopModel();
        return false;
    }
    return pack && !pack->IsNullOrEmpty() && _lastEffectID == EffectHelper::EmptyUID && !_modelLoading;
}

void TrackableObjectBase::MoveTo(const Vec3& position) {
    if (Owner().Position() == position)
        return;
    // The position must change before the sphere refresh, which works from the current one.
    Owner().SetPosition(position);
    UpdateBoundingSphere();
    UpdateObjVisible();
}

void PlayEffectAt(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack, const Vec3& position,
                  const Quat& rotation) {
    if (pack.IsNullOrEmpty())
        return;
    // Position and rotation are captured by value because the load may finish after the caller's
    // variables are gone.
    EffectHelper::LoadFXPack(pack.Address, [position, rotation](std::shared_ptr<EffectPack> loaded) {
        if (loaded)
            EffectHelper::PlayEffect(position, rotation, std::move(loaded));
    });
}

} // namespace Dravik::ZQ
