#pragma once

#include "client/host/ClientNames.h"
#include "client/view/CameraNoise.h"
#include "engine/camera/CameraExtension.h"

#include <memory>
#include <vector>

namespace Dravik::ZQ {

/// Shakes the virtual camera on its object: every drawn frame it sums the offsets of the running shakes and adds the
/// sum to the shot at the aim stage, in the camera's own axes. A shake ends when its time reaches its noise's
/// duration.
class CameraShaker final : public Engine::CameraExtension {
public:
    /// Null is logged and refused. An authored noise lives in its asset, which `owner` holds for as long as the shake
    /// runs: a battle's jump may release every asset that nothing else refers to.
    void AddNoise(CameraNoiseBase* noise, std::shared_ptr<const void> owner = nullptr);
    /// Shakes with `FireData`, to try a noise out.
    void Fire();

    std::shared_ptr<CameraNoiseObjectBase> FireData;

    int32_t RunningCount() const { return static_cast<int32_t>(_noises.size()); }
    bool IsShaking() const { return _routine.IsRunning(); }
    const Vec3& FrameResult() const { return _frameResult; }

    void AfterStage(Engine::CameraStage stage, Engine::CameraState& state) override;
    void Describe(Engine::Schema& schema) override;

private:
    struct NoiseData {
        CameraNoiseBase* NoiseBase = nullptr;
        std::shared_ptr<const void> Owner;
        /// Seconds since the shake began.
        float Duration = 0;

        bool Alive() const { return NoiseBase && NoiseBase->Duration() - Duration > 0; }
    };

    Engine::Routine Shake();
    void Step();

    std::vector<NoiseData> _noises;
    Vec3 _frameResult{0};
    Engine::RoutineHandle _routine;
};

} // namespace Dravik::ZQ
