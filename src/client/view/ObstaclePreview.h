#pragma once

#include "client/host/ClientNames.h"
#include "client/session/ClientUpdateSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <functional>
#include <string_view>

namespace Dravik::ZQ {

/// The marker that shows where a thrown obstacle would land. It listens on the bus, so it may live in any scene.
class PreviewManager final : public Engine::Component {
public:
    static constexpr MessageKey<> MessageKeyStartPreview{"[MessageKey]StartPreview"};
    static constexpr MessageKey<bool, Vec3> MessageKeyUpdatePreview{"[MessageKey]UpdatePreview"};
    static constexpr MessageKey<> MessageKeyEndPreview{"[MessageKey]EndPreview"};

    static void StartPreview();
    static void UpdatePreview(bool isLegal, const Vec3& pos);
    static void EndPreview();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnStart();
    void OnUpdate(const bool& isLegal, const Vec3& position);
    void OnEnd();

    Engine::Ref<SceneObject> _previewObj;

    Subscription _endSubscription;
    Subscription _startSubscription;
    Subscription _updateSubscription;
};

/// While the local player holds the button of an item that throws an obstacle, moves the marker to where it would
/// land, every frame until the button is let go.
class ObstaclePreviewUpdateSystem final : public ClientUpdateSystem {
public:
    void PostUpdateClient() override;
    void ResetClient() override;

    void StartObstaclePreview(int32_t slot);
    void UpdateObstaclePreview(int32_t slot);
    void EndObstaclePreview();

protected:
    void GameStartInitializeInternal() override;

private:
    std::function<void()> _updatePreviewObstcale;
};

} // namespace Dravik::ZQ
