/*
 * Holds the last reports of the manager for one point, so that they can be read at any time
 * without a new query. They change when the manager calls the setters, not within `UpdatePosition`
 * itself, and they keep their last values while the point is disabled.
 */
#pragma once

#include "client/settings/CustomLODManager.h"

namespace Dravik::ZQ {

using ITrackableObject = CustomLODManager::ITrackableObject;

/// A point that its owner moves about to ask whether a spot is near and in view.
class DummyLOD final : public Component, public ITrackableObject {
public:
    void UpdatePosition(const Vec3& position);
    int DistanceBand() const { return _distanceBand; }
    bool IsVisible() const { return _visible; }

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    void SetDistanceBand(int band) override { _distanceBand = band; }
    void SetVisible(bool visible) override { _visible = visible; }
    Vec3 Position() const override;
    float BoundRadius() const override { return _boundRadius; }

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    float _boundRadius = 1;
    // The slot in the manager, or -1 while it has none.
    int _index = -1;
    int _distanceBand = 0;
    bool _visible = false;
    bool _isRegistered = false;
};

} // namespace Dravik::ZQ
