#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Curve.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <array>
#include <memory>

namespace Dravik::ZQ {

class EffectPack;
class ObjectReusePool;

/// The three-stage flight of one small object: out from a start to a pause point, a pause, and in to a target. The
/// points are read at every step, so a flight follows objects that move meanwhile.
class FellOutBase : public Engine::Component {
public:
    struct FellOutInfo {
        Engine::Ref<Engine::SceneObject> StartObj;
        Engine::Ref<Engine::SceneObject> StagnantObj;
        Engine::Ref<Engine::SceneObject> TargetObj;
        bool SkipProjectileMotion = false;
        bool SkipStagnantMotion = false;

        /// The object's present position while it is set and alive, else the stored point.
        Vec3 StartPosi() const { return StartObj ? StartObj->Position() : _startPosi; }
        Vec3 StagnantPosi() const { return StagnantObj ? StagnantObj->Position() : _stagnantPosi; }
        Vec3 TargetPosi() const { return TargetObj ? TargetObj->Position() : _targetPosi; }
        void SetStartPosi(const Vec3& value) { _startPosi = value; }
        void SetStagnantPosi(const Vec3& value) { _stagnantPosi = value; }
        void SetTargetPosi(const Vec3& value) { _targetPosi = value; }

    private:
        Vec3 _startPosi{0};
        Vec3 _stagnantPosi{0};
        Vec3 _targetPosi{0};
    };

    Event<FellOutBase&> OnProjectileEndEvent;
    Event<FellOutBase&> OnStagnantEndEvent;
    Event<FellOutBase&> OnMagneticEndEvent;

    void Play(FellOutInfo info);

    virtual Vec3 StartPosi() const { return _info.StartPosi(); }
    virtual Vec3 StagnantPosi() const { return _info.StagnantPosi(); }
    virtual Vec3 TargetPosi() const { return _info.TargetPosi(); }
    /// Stage lengths in frame units, 60 a second.
    virtual int32_t ProjectileFrame() const { return _projectileFrame; }
    virtual int32_t StagnantFrame() const { return _stagnantFrame; }
    virtual int32_t MagneticFrame() const { return _magneticFrame; }

    Vec3 Position() const { return Owner().Position(); }
    void SetPosition(const Vec3& position) { Owner().SetPosition(position); }
    const FellOutInfo& Info() const { return _info; }

    void Describe(Engine::Schema& schema) override;

protected:
    virtual Engine::Routine IPlay();
    virtual Engine::Routine ProjectileMotion();
    virtual Engine::Routine StagnantMotion();
    virtual Engine::Routine MagneticMotion();
    /// A straight line from `from` to `to` over `seconds`; the shape of the way along it is `shape` of the fraction.
    Engine::Routine Move(std::function<Vec3()> from, std::function<Vec3()> to, float seconds,
                         std::function<float(float)> shape);

    int32_t _projectileFrame = 30;
    int32_t _stagnantFrame = 30;
    int32_t _magneticFrame = 30;
    FellOutInfo _info;
    Engine::RoutineHandle _routine;
};

/// The flight of what a kill robs: it is thrown from the victim in a random direction tilted from the victim's up axis,
/// hangs there and is drawn into the killer; each stage's length may vary, and curves shape both motions.
class KillFellOutObj final : public FellOutBase {
public:
    KillFellOutObj();

    /// The stage lengths as drawn when each stage began.
    int32_t ProjectileFrame() const override { return _drawnFrames[0]; }
    int32_t StagnantFrame() const override { return _drawnFrames[1]; }
    int32_t MagneticFrame() const override { return _drawnFrames[2]; }
    /// Picks the point that the throw reaches, around the start.
    void UpdateStagnantPosi();
    /// The base length, or with a range of 1 or more the base plus a whole number from -range to range - 1; never
    /// below 0.
    static int32_t DrawFrames(int32_t baseFrames, int32_t range);

    void Describe(Engine::Schema& schema) override;

protected:
    Engine::Routine IPlay() override;
    Engine::Routine ProjectileMotion() override;
    Engine::Routine StagnantMotion() override;
    Engine::Routine MagneticMotion() override;

private:
    int32_t _projectileFrameRange = 0;
    int32_t _stagnantFrameRange = 0;
    int32_t _magneticFrameRange = 0;
    float _projectileMinRange = 1.5f;
    float _projectileMaxRange = 3;
    float _projectileMinDegrees = -120;
    float _projectileMaxDegrees = 120;
    Engine::Curve _projectileCurve;
    Engine::Curve _magneticCurve;
    std::array<int32_t, 3> _drawnFrames{30, 30, 30};
};

/// Starts the fell-out flights of a kill on a bus request, from the victim to the killer, and collects them.
class KillFellOutController final : public Engine::Component {
public:
    static constexpr MessageKey<Engine::SceneObject*, Engine::SceneObject*, int32_t> KillFellOutKey{
        "[KillFellOutConrotller]KillFellOutKey"};

    /// Asks the battle scene's controller for `fellOutCount` flights.
    static void Play(Engine::SceneObject* victimTrans, Engine::SceneObject* killerTrans, int32_t fellOutCount);

    void PlayKillFellOut(Engine::SceneObject* victimTrans, Engine::SceneObject* killerTrans, int32_t fellOutCount);
    void PlayKillFellOut(Engine::SceneObject* victimTrans, Engine::SceneObject* killerTrans);
    void OnFellOutEnd(FellOutBase& obj);
    void SetPool(ObjectReusePool* pool);

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void PlayKillFellOutMsg(Engine::SceneObject* const& victimTrans, Engine::SceneObject* const& killerTrans,
                            const int32_t& fellOutCount);

    std::shared_ptr<EffectPack> _killFellOutFlyEffect;
    std::shared_ptr<EffectPack> _killFellOutGetEffect;
    Engine::Ref<ObjectReusePool> _pool;
    bool _isListening = false;

    Subscription _playKillFellOutMsgSubscription;
};

/// A developer's button that plays a flight on one object.
class FellOutBaseTester final : public Engine::Component {
public:
    /// The inspector's button.
    int32_t PlayBtn = 0;
    FellOutBase::FellOutInfo Info;

    void Play();
    void SetTarget(FellOutBase* target) { _target = target; }
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<FellOutBase> _target;
};

/// A developer's button that starts a kill's flights directly on a controller, without the bus.
class KillFellOutControllerTester final : public Engine::Component {
public:
    /// The inspector's button.
    int32_t PlayBtn = 0;
    Engine::Ref<Engine::SceneObject> VictimDamageTrans;
    Engine::Ref<Engine::SceneObject> KillerDamageTrans;
    int32_t KillFellOutCount = 5;
    Engine::Ref<KillFellOutController> Controller;

    void Play();
    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ
