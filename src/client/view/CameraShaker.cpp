#include "client/view/CameraShaker.h"

#include "engine/assets/Schema.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Time.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void CameraShaker::Describe(Engine::Schema& schema) {
    schema("FireData", FireData);
}

void CameraShaker::Fire() {
    AddNoise(CameraNoiseObjectBase::ToNoise(FireData.get()), FireData);
}

void CameraShaker::AddNoise(CameraNoiseBase* noise, std::shared_ptr<const void> owner) {
    if (!noise) {
        FuncError("noise is null.");
        return;
    }
    noise->Init();
    _noises.push_back({noise, std::move(owner), 0});
    // The routine of a shake that ended this frame is still waiting for the next one and takes this shake along;
    // a second routine would step every shake twice a frame.
    if (!_routine.IsRunning())
        _routine = StartRoutine(Shake());
}

Engine::Routine CameraShaker::Shake() {
    while (!_noises.empty()) {
        Step();
        co_yield Engine::Wait::NextFrame();
    }
}

void CameraShaker::Step() {
    _frameResult = Vec3(0);
    const float delta = Engine::Time::Delta();
    for (auto it = _noises.begin(); it != _noises.end();) {
        if (!it->Alive()) {
            it = _noises.erase(it);
            continue;
        }
        _frameResult += it->NoiseBase->Evaluate(it->Duration);
        it->Duration += delta;
        ++it;
    }
}

void CameraShaker::AfterStage(Engine::CameraStage stage, Engine::CameraState& state) {
    if (stage != Engine::CameraStage::Aim || _frameResult == Vec3(0))
        return;
    state.PositionCorrection += state.RawOrientation * _frameResult;
}

} // namespace Dravik::ZQ
