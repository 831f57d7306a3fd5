/*
 * Moves an object through three stages: out from a start to a resting point, a pause there, and on
 * to a target. The base runs the stages as one routine and raises an event after each; the kill
 * variant draws a random resting point and stage lengths and shapes the motion with curves. The
 * controller receives a broadcast, spawns one pooled object per requested count, and starts its
 * flight directly or when its fly effect starts. The event of the last stage brings the object
 * back to the controller, which returns it to the pool.
 */
#include "client/view/FellOutBase.h"

#include "client/assets/pools/ReusePools.h"
#include "client/effects/EffectHelper.h"
#include "client/effects/EffectPack.h"
#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "engine/math/ViewRandom.h"
#include "foundation/messaging/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Dravik::ZQ {

namespace {

constexpr float kFrameUnitsPerSecond = 60.0f;

// The plain shape: the distance covered grows evenly with time.
float Linear(float fraction) {
    return fraction;
}

} // namespace

void FellOutBase::Describe(Engine::Schema& schema) {
    schema("ProjectileFrame", _projectileFrame)("StagnantFrame", _stagnantFrame)("MagneticFrame", _magneticFrame);
}

void FellOutBase::Play(FellOutInfo info) {
    _info = std::move(info);
    // The running flight is stopped first, or two routines would set the position of the same
    // object.
    _routine.Stop();
    _routine = StartRoutine(IPlay());
}

// Skipping a stage skips only its motion. Its end event is still raised, so listeners can count on
// all three in order, and the last stage still sets out from the resting point.
Engine::Routine FellOutBase::IPlay() {
    SetPosition(StartPosi());
    if (!_info.SkipProjectileMotion)
        co_yield Engine::Wait(ProjectileMotion());
    OnProjectileEndEvent.Raise(*this);
    if (!_info.SkipStagnantMotion)
        co_yield Engine::Wait(StagnantMotion());
    OnStagnantEndEvent.Raise(*this);
    co_yield Engine::Wait(MagneticMotion());
    // The last step of the routine, so a listener may give the object back to its pool here
    // without cutting off a later stage.
    OnMagneticEndEvent.Raise(*this);
}

// The functions are taken by value, which keeps them in the routine's own frame after the caller
// has returned. Both end points are asked for again on every pass, so an end that moves is
// followed.
Engine::Routine FellOutBase::Move(std::function<Vec3()> from, std::function<Vec3()> to, float seconds,
                                  std::function<float(float)> shape) {
    float elapsed = 0;
    while (elapsed < seconds) {
        // With a length of 0.5 seconds, an elapsed 0.25 gives 0.5, which `shape` turns into the
        // share of the way covered.
        const float fraction = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        const Vec3 start = from();
        SetPosition(start + (to() - start) * shape(fraction));
        co_yield Engine::Wait::EndOfFrame();
        // Time is added after the wait, so the first pass places the object exactly at its start.
        elapsed += Engine::Time::Delta();
    }
    // A stage of no length puts the object at its end at once.
    SetPosition(to());
}

Engine::Routine FellOutBase::ProjectileMotion() {
    // 30 frames, for example, take half a second.
    return Move([this] { return StartPosi(); }, [this] { return StagnantPosi(); },
                static_cast<float>(ProjectileFrame()) / kFrameUnitsPerSecond, Linear);
}

Engine::Routine FellOutBase::StagnantMotion() {
    co_yield Engine::Wait::Seconds(static_cast<float>(StagnantFrame()) / kFrameUnitsPerSecond);
}

Engine::Routine FellOutBase::MagneticMotion() {
    return Move([this] { return StagnantPosi(); }, [this] { return TargetPosi(); },
                static_cast<float>(MagneticFrame()) / kFrameUnitsPerSecond, Linear);
}

// Members are initialized in the order of their declaration, so `_projectileCurve` has to be
// declared before `_magneticCurve`, which is built from it.
KillFellOutObj::KillFellOutObj()
    : _projectileCurve(Engine::Curve({{0, 0, 0, 0}, {1, 1, 0, 0}})), _magneticCurve(_projectileCurve) {}

void KillFellOutObj::Describe(Engine::Schema& schema) {
    FellOutBase::Describe(schema);
    schema("ProjectileFrameRange", _projectileFrameRange)("StagnantFrameRange", _stagnantFrameRange);
    schema("MagneticFrameRange", _magneticFrameRange)("ProjectileMinRange", _projectileMinRange);
    schema("ProjectileMaxRange", _projectileMaxRange)("ProjectileMinDegrees", _projectileMinDegrees);
    schema("ProjectileMaxDegrees", _projectileMaxDegrees)("ProjectileCurve", _projectileCurve);
    schema("MagneticCurve", _magneticCurve);
}

int32_t KillFellOutObj::DrawFrames(int32_t baseFrames, int32_t range) {
    if (range < 1)
        return baseFrames;
    // The draw shifts the base either way and the result is held at zero: a base of 3 with a draw
    // of -5 gives 0, a stage of no length.
    return std::max(0, baseFrames + Engine::ViewRandom::Range(-range, range));
}

// Picks the resting point at a random distance and direction from the start. The tilt leans the up
// axis away from vertical and the spin then turns it around that axis: a tilt of 0 goes straight
// up whatever the spin, and 90 goes out at a right angle to up. Without a start object the world's
// axes stand in.
void KillFellOutObj::UpdateStagnantPosi() {
    const Engine::SceneObject* start = _info.StartObj.Get();
    const Vec3 forward = start ? start->Forward() : Vec3(0, 0, 1);
    const Vec3 up = start ? start->Up() : Vec3(0, 1, 0);
    const float tilt = Engine::ViewRandom::Range(_projectileMinDegrees, _projectileMaxDegrees);
    const float spin = Engine::ViewRandom::Range(-180.0f, 180.0f);
    const Vec3 tilted = glm::angleAxis(glm::radians(tilt), forward) * up;
    const Vec3 direction = glm::angleAxis(glm::radians(spin), up) * tilted;
    const float distance = Engine::ViewRandom::Range(_projectileMinRange, _projectileMaxRange);
    _info.SetStagnantPosi(StartPosi() + direction * distance);
}

Engine::Routine KillFellOutObj::IPlay() {
    // Has to come before the base routine, whose stages read the resting point.
    UpdateStagnantPosi();
    co_yield Engine::Wait(FellOutBase::IPlay());
}

Engine::Routine KillFellOutObj::ProjectileMotion() {
    // This function is no routine itself, so the length is drawn when the stage is created, once
    // per flight. Slots 0, 1 and 2 belong to the three stages in order.
    _drawnFrames[0] = DrawFrames(_projectileFrame, _projectileFrameRange);
    return Move([this] { return StartPosi(); }, [this] { return StagnantPosi(); },
                static_cast<float>(ProjectileFrame()) / kFrameUnitsPerSecond,
                [this](float t) { return std::clamp(_projectileCurve.Evaluate(t), 0.0f, 1.0f); });
}

Engine::Routine KillFellOutObj::StagnantMotion() {
    _drawnFrames[1] = DrawFrames(_stagnantFrame, _stagnantFrameRange);
    return FellOutBase::StagnantMotion();
}

Engine::Routine KillFellOutObj::MagneticMotion() {
    _drawnFrames[2] = DrawFrames(_magneticFrame, _magneticFrameRange);
    return Move([this] { return StagnantPosi(); }, [this] { return TargetPosi(); },
                static_cast<float>(MagneticFrame()) / kFrameUnitsPerSecond,
                [this](float t) { return std::clamp(_magneticCurve.Evaluate(t), 0.0f, 1.0f); });
}

void KillFellOutController::Describe(Engine::Schema& schema) {
    schema("KillFellOutFlyEffect", _killFellOutFlyEffect)("KillFellOutGetEffect", _killFellOutGetEffect)("Pool", _pool);
}

void KillFellOutController::SetPool(ObjectReusePool* pool) {
    _pool = pool;
}

// Only broadcasts: the flights are made by whichever controllers are listening to the key.
void KillFellOutController::Play(Engine::SceneObject* victimTrans, Engine::SceneObject* killerTrans,
                                 int32_t fellOutCount) {
    MessageManager::Broadcast(KillFellOutKey, victimTrans, killerTrans, fellOutCount);
}

void KillFellOutController::Start() {
    _playKillFellOutMsgSubscription.Listen(KillFellOutKey, this, &KillFellOutController::PlayKillFellOutMsg);
    _isListening = true;
}

void KillFellOutController::OnDestroyed() {
    // Start may not have run before the object is destroyed, and then there is no subscription to
    // reset.
    if (_isListening)
        _playKillFellOutMsgSubscription.Reset();
}

void KillFellOutController::PlayKillFellOutMsg(Engine::SceneObject* const& victimTrans,
                                               Engine::SceneObject* const& killerTrans, const int32_t& fellOutCount) {
    PlayKillFellOut(victimTrans, killerTrans, fellOutCount);
}

void KillFellOutController::PlayKillFellOut(Engine::SceneObject* victimTrans, Engine::SceneObject* killerTrans,
                                            int32_t fellOutCount) {
    // A count of zero or less starts nothing.
    for (int32_t i = 0; i < fellOutCount; ++i)
        PlayKillFellOut(victimTrans, killerTrans);
}

void KillFellOutController::PlayKillFellOut(Engine::SceneObject* victimTrans, Engine::SceneObject* killerTrans) {
    if (!_pool)
        return;
    // A full pool hands out nothing: that flight is skipped.
    FellOutBase* obj = _pool->Spawn<KillFellOutObj>();
    if (!obj)
        return;
    // Added before the flight can start, and taken off again in OnFellOutEnd: a pooled object that
    // kept its listener would report its next end twice.
    obj->OnMagneticEndEvent.Add(this, &KillFellOutController::OnFellOutEnd);
    FellOutBase::FellOutInfo info;
    info.StartObj = victimTrans;
    info.TargetObj = killerTrans;
    // The current positions are stored beside the object references.
    if (victimTrans)
        info.SetStartPosi(victimTrans->Position());
    if (killerTrans)
        info.SetTargetPosi(killerTrans->Position());
    // The object is moved to the start before the effect is played on it, so that the effect does
    // not begin where the pooled object last stood.
    obj->SetPosition(info.StartPosi());
    if (!_killFellOutFlyEffect) {
        obj->Play(std::move(info));
        return;
    }
    // The flight waits for the effect to start. The callback keeps its own copy of the info and
    // checks that the object still exists.
    EffectHelper::PlayEffect(obj->Owner(), _killFellOutFlyEffect,
                             {.OnStart = [obj = Engine::Ref<FellOutBase>(obj), info](EffectPlayer*) {
                                 if (obj)
                                     obj->Play(info);
                             }});
}

void KillFellOutController::OnFellOutEnd(FellOutBase& obj) {
    if (!_pool)
        return;
    obj.OnMagneticEndEvent.Remove(this, &KillFellOutController::OnFellOutEnd);
    // Played at the position and not on the object, which leaves for the pool right after.
    if (_killFellOutGetEffect)
        EffectHelper::PlayEffect(obj.Position(), kNoRotation, _killFellOutGetEffect);
    // The cast holds because this handler is added only to objects spawned as KillFellOutObj.
    _pool->Despawn(static_cast<KillFellOutObj&>(obj));
}

void FellOutBaseTester::Describe(Engine::Schema& schema) {
    schema("PlayBtn", PlayBtn)("Target", _target);
    schema("StartObj", Info.StartObj)("StagnantObj", Info.StagnantObj)("TargetObj", Info.TargetObj);
    schema("SkipProjectileMotion", Info.SkipProjectileMotion)("SkipStagnantMotion", Info.SkipStagnantMotion);
    schema.Operation("Play", this, &FellOutBaseTester::Play);
}

void FellOutBaseTester::Play() {
    // Passes a copy of the info, so the same settings can be played again.
    if (_target)
        _target->Play(Info);
}

void KillFellOutControllerTester::Describe(Engine::Schema& schema) {
    schema("PlayBtn", PlayBtn)("VictimDamageTrans", VictimDamageTrans)("KillerDamageTrans", KillerDamageTrans);
    schema("KillFellOutCount", KillFellOutCount)("Controller", Controller);
    schema.Operation("Play", this, &KillFellOutControllerTester::Play);
}

void KillFellOutControllerTester::Play() {
    // Calls the controller directly, without the broadcast, so only this controller reacts.
    if (Controller && KillFellOutCount >= 1)
        Controller->PlayKillFellOut(VictimDamageTrans.Get(), KillerDamageTrans.Get(), KillFellOutCount);
}

} // namespace Dravik::ZQ
