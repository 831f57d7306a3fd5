#pragma once

#include "client/gamedata/RecordFieldReading.h"
#include "client/host/ClientNames.h"
#include "client/settings/CustomLODManager.h"
#include "engine/core/Component.h"
#include "engine/math/Rotation.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Dravik::ZQ {

/// The base of every pooled world-object view whose model the level-of-detail manager shows and hides. While active,
/// the view is tracked as a sphere; the distance band and the in-view flag the manager reports become one flag,
/// `ObjVisible`, and the derived view starts or stops its model in `UpdateModelVisible`.
///
/// A new view starts hidden until the manager first reports it in view; a reused one starts from the reports it last
/// received, which neither deactivation nor `Clear` forget.
class TrackableObjectBase : public Engine::Component, public CustomLODManager::ITrackableObject {
public:
    static constexpr float _defaultBoundRadius = 2.0f;

    /// False while unset.
    bool ObjVisible() const { return _objVisible.value_or(false); }
    void SetObjVisible(bool value);
    /// Evaluates the visibility rule, then `UpdateModelVisible`.
    void UpdateObjVisible();
    /// 0 or less stands for the default radius; an unchanged radius sends no refresh.
    void UpdateBoundingRadius(float boundRadius);
    /// Refreshes the sphere from the current position; does nothing while the view is not registered, since its old
    /// slot may belong to another object by then.
    void UpdateBoundingSphere();

    virtual void Clear();

    // CustomLODManager::ITrackableObject
    int Index() const final { return _index; }
    void SetIndex(int index) final { _index = index; }
    void SetDistanceBand(int band) final;
    void SetVisible(bool visible) final;
    Vec3 Position() const final;
    float BoundRadius() const final { return _boundRadius; }

    int LODDistanceBand() const { return _lodDistanceBand; }
    bool LODVisible() const { return _lodVisible; }
    bool IsRegistered() const { return _registered; }
    int ModelEffectID() const { return _lastEffectID; }
    /// A model play has been asked for and its pack has not arrived yet.
    bool IsModelLoading() const { return _modelLoading; }

    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void UpdateModelVisible() {}

    /// Plays `pack` attached to this view's object. `onHandle` gets the handle when it arrives, unless the model was
    /// stopped or the view cleared meanwhile: such a late effect is stopped at once and reaches nobody.
    void PlayModel(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack, std::function<void(int)> onHandle,
                   std::function<void()> onStopped = {});
    /// `PlayModel` that records the handle as the model, stopping any model recorded before.
    void StartModel(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack);
    /// Stops the model effect and any play still loading.
    void StopModel();
    /// Stops the model while the view is hidden, and answers whether a model may start now: the view is visible,
    /// `pack` is given and set, and no model plays or loads.
    bool ReadyForModel(const Gameplay::ZQ::GameData::AssetReferenceEffectPack* pack);
    /// Moves the view, refreshing its sphere and its visibility; an unchanged position does nothing.
    void MoveTo(const Vec3& position);
    int _lastEffectID = 0;

private:
    int _visableLODDistanceBand = 2;
    float _boundRadius = _defaultBoundRadius;
    int _lodDistanceBand = 0;
    bool _lodVisible = false;
    std::optional<bool> _objVisible;
    int _index = -1;
    bool _registered = false;
    bool _modelLoading = false;
    /// Changes whenever a model play in flight must be dropped.
    uint32_t _modelToken = 0;
};

/// Plays an effect pack once at a place, unattached, at playback speed 1.
void PlayEffectAt(const Gameplay::ZQ::GameData::AssetReferenceEffectPack& pack, const Vec3& position,
                  const Quat& rotation);

} // namespace Dravik::ZQ
