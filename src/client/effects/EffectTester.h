#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace Dravik::ZQ {

class EffectPlayer;

/// Plays one pack by name for whoever authors it, on its own object or at a place, and keeps the player's scale,
/// speed, layer and offset in step with its fields. Its plays have no handle, and so no material or afterimage data.
class EffectTester final : public Component {
public:
    bool TestHide = false;
    bool TestAttach = true;
    bool TestAsyncLoad = true;
    Vec3 Offset{0};
    float Scale = 1;
    float PlaybackSpeed = 1;
    int Layer = -1;
    Vec3 Position{0};
    /// Euler degrees.
    Vec3 Rotation{0};
    std::string EffectName;

    EffectPlayer* Player() const { return _player; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override { Apply(); }
    void Apply();

    Ref<EffectPlayer> _player;
};

/// Names the packs that a scene wants at hand; it does nothing by itself.
class FXPreLoader final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    std::vector<std::string> _preLoadList;
};

} // namespace Dravik::ZQ
