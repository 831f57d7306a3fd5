#pragma once

#include "client/effects/EffectPack.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rotation.h"
#include "foundation/events/Event.h"

#include <functional>
#include <memory>

namespace Dravik::ZQ {

/// Plays one effect pack on its object: counts played time, starts each part when its delay has passed, and hands
/// the parts back to the manager when it stops. A new player waits, disabled, until it is enabled.
class EffectPlayer : public Component {
public:
    using Listener = std::function<void(EffectPlayer&)>;

    /// After stopping, the component removes itself.
    bool IsOnce = true;
    /// Added to every part's position, in world axes.
    Vec3 Offset{0};
    bool UseOverrideRotation = false;
    Quat OverrideRotation = kNoRotation;
    float PlayedTime = 0;

    bool IsPlaying() const { return _playIndex > 0; }
    const std::shared_ptr<EffectPack>& FXPack() const { return _fXPack; }
    /// Asks the manager to create the parts; a missing pack disables the player.
    void SetFXPack(std::shared_ptr<EffectPack> pack);

    virtual Vec3 Position() const;
    virtual void SetPosition(const Vec3& position);
    virtual Quat Rotation() const;
    virtual void SetRotation(const Quat& rotation);

    float Scale() const { return _scale; }
    /// Ignored unless above 0.
    void SetScale(float scale);
    float PlaybackSpeed() const { return _playbackSpeed; }
    void SetPlaybackSpeed(float speed);
    int Layer() const { return _layer; }
    /// Ignored below 0.
    void SetLayer(int layer);

    void AddOnStart(Listener onStart) { _onStart.push_back(std::move(onStart)); }
    void AddOnStop(Listener onStop) { _onStop.push_back(std::move(onStop)); }

    /// Ends up in OnFXPackLoadFinish unless the player is gone by then.
    std::function<void(std::shared_ptr<EffectPack>)> LoadFinishCallback();
    void OnFXPackLoadFinish(std::shared_ptr<EffectPack> fXPack);
    void SetHide(bool isHide);
    void SetModifyMaterial(const std::function<void(Engine::Material&)>& action);
    virtual void Stop();

    const std::shared_ptr<EffectList>& CurrentList() const { return _effectList; }

protected:
    void Awake() override { SetEnabled(false); }
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    template <class Action>
    void ForStarted(Action action);

    std::vector<Listener> _onStart;
    std::vector<Listener> _onStop;
    float _scale = 1;
    float _playbackSpeed = 1;
    std::shared_ptr<EffectPack> _fXPack;
    std::shared_ptr<EffectList> _effectList;
    int _playIndex = 0;
    int _layer = -1;
    /// Stays set through a load that arrives while the player is disabled, so that its list waits for the next enable.
    bool _hasBeenEnabled = false;
};

/// The player of an effect played at a place: it sits on a carrier object, which it moves and gives back.
class TransformEffectPlayer final : public EffectPlayer {
public:
    void SetPosition(const Vec3& position) override;
    void SetRotation(const Quat& rotation) override;
    void Stop() override;
};

/// Plays a pack where it stands, when it is enabled; the effect does not follow it afterwards.
class TransformEffectCreater final : public Component {
public:
    std::shared_ptr<EffectPack> FXPack;
    Vec3 Offset{0};
    /// Euler degrees.
    Vec3 Rotation{0};

    void Describe(Schema& schema) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<EffectPlayer> _player;
};

} // namespace Dravik::ZQ
