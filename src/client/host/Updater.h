#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/events/Event.h"

namespace Dravik::ZQ {

/// Per-frame events that end with the scene. Use it as `SceneSingleton<Updater>::Instance()`.
class Updater final : public Component {
public:
    Event<> OnUpdate;
    Event<> OnLateUpdate;

private:
    void Update() override { OnUpdate(); }
    void LateUpdate() override { OnLateUpdate(); }

    void OnDestroyed() override {
        OnUpdate.Clear();
        OnLateUpdate.Clear();
    }
};

} // namespace Dravik::ZQ
