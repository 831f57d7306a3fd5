#pragma once

#include "client/host/ClientNames.h"
#include "client/rendering/ShaderProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/physics/PhysicsListener.h"

#include <memory>

namespace Dravik::ZQ {

class GlobalShaderManager;

/// Sends a look to the manager each time it is enabled: at once or blended, now or after a delay.
class GlobalShaderCtrl final : public Component {
public:
    bool UseDelayTime = false;
    /// Seconds of game time.
    float DelayTime = 0;
    /// Sends the manager's source look instead of UserProfile.
    bool BackupToSourceProfile = false;
    std::shared_ptr<ShaderProfile> UserProfile;
    bool IsSourceProfile = false;
    bool UseAnimeBlend = false;
    /// Seconds, at least 0.05.
    float LifeTime = 1;
    Curve MixRatioByTime;

    /// The one manager, which senders and zones make when it is missing.
    static inline Ref<GlobalShaderManager> workManager;
    static GlobalShaderManager& CreateManager();
    static GlobalShaderManager& Manager();

    void SendProfile();

    void Describe(Schema& schema) override;

private:
    void Awake() override { Manager(); }
    void OnEnabled() override;
    void OnDisabled() override { _delayWork.Stop(); }

    RoutineHandle _delayWork;
    std::shared_ptr<ShaderProfile> _targetProfile;
};

/// Snapshots the look in force into its profile, which becomes the source look.
class GlobalShaderCopy final : public Component {
public:
    std::shared_ptr<ShaderProfile> UserProfile;
    bool UseDelayTime = false;
    float DelayTime = 0;

    void SendProfile();

    void Describe(Schema& schema) override;

private:
    void Awake() override { GlobalShaderCtrl::Manager(); }
    void OnEnabled() override;
    void OnDisabled() override { _delayWork.Stop(); }

    RoutineHandle _delayWork;
};

/// A trigger volume with a look inside and, optionally, one outside. Where zones overlap the highest priority wins.
class GlobalShaderTrigger final : public Component, public Engine::IPhysicsListener {
public:
    bool UseInsideAsSourceProfile = false;
    int InsidePriority = 0;
    std::shared_ptr<ShaderProfile> InsideProfile;
    bool UseOutside = false;
    bool UseSourceProfileAsOutside = false;
    std::shared_ptr<ShaderProfile> OutsideProfile;
    float LifeTime = 0.3f;
    Curve MixRatioByTime;

    /// A vote is open: zones that hold a collider may vote.
    static inline bool globalCheckStay = true;
    /// The open vote has been reset.
    static inline bool globalSetupDone = false;

    static void SetupTriggerCheck();
    void CheckValid();
    /// LifeTime, raised to the 0.05 s that senders use at least, so that a blend always ends.
    float BlendSeconds() const;

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnEnabled() override { CheckValid(); }
    void OnDestroyed() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerStayed(Engine::Collider& other) override;
    void OnTriggerExited(Engine::Collider& other) override;
};

} // namespace Dravik::ZQ
