#pragma once

#include "client/battlescreen/FloatDamageInfo.h"
#include "client/effects/AssetReferenceEffectPack.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Plays floating numbers and texts at its own object, for checking the floating layer.
class UIFloatDamageTester final : public Component {
public:
    std::string Msg = "TestMsg";
    int32_t Amount = 9999;
    Color MsgColor{1, 0, 1, 1};
    bool ShowZero = false;
    bool Immediately = false;
    int32_t PlayCount = 1;

    /// `PlayCount` requests of the kind; at least one. Kinds other than damage, loot, hit and AP texts request nothing.
    void PlayFloatDamage(FloatDamageType type);
    void PlayFloatDamageByIndex(int32_t type) { PlayFloatDamage(static_cast<FloatDamageType>(type)); }

    void Describe(Schema& schema) override;
};

/// Loads its scenes additively beside the one it is in, shows their objects while it is enabled and unloads them with
/// itself.
class LoadSceneAdditiveUtilityTest final : public Component {
public:
    std::vector<std::string> SceneNames;

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetRootsActive(bool active) const;

    bool _loaded = false;
};

/// Plays an effect pack on its own object on request.
class FXLoadTester final : public Component {
public:
    AssetReferenceEffectPack _effectPackAddr;
    float _scale = 1;
    float _playbackSpeed = 1;
    /// The handle of the last effect played, 0 before.
    int _lastUID = 0;

    void Load();
    void Describe(Schema& schema) override;
};

/// A developer overlay that hands a test scene back to the game flow.
class GameFlowFinishButton final : public Component {
public:
    void Describe(Schema& schema) override;

protected:
    void DrawGui() override;
};

} // namespace Dravik::ZQ
