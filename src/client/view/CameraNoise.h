#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

#include <optional>

namespace Dravik::ZQ {

/// How a shake moves the camera: an offset in the camera's own axes (x right, y up, z forward) for each second since
/// the shake began. One settings object serves every shake started from its asset; a shake keeps only its own time.
class CameraNoiseBase {
public:
    virtual ~CameraNoiseBase() = default;

    /// Seconds.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    /// When a shake of it starts.
    virtual void Init() {}
    virtual Vec3 Evaluate(float time) = 0;

    void Describe(Engine::Schema& schema);

protected:
    float _duration = 0;
};

/// One axis of the jitter.
struct CurveTimeOffsetSet {
    float Frequency = 0;
    /// The amplitude at the start.
    float Max = 0;

    void Describe(Engine::Schema& schema);
};

/// Perlin jitter whose amplitude falls linearly to nothing over the duration. An absent axis stays still.
class CameraNoiseTrigonometric final : public CameraNoiseBase {
public:
    std::optional<CurveTimeOffsetSet> X, Y, Z;

    Vec3 Evaluate(float time) override;
    void Describe(Engine::Schema& schema);
};

/// A throw out to `TargetPoint` and back: there at half the duration, home at its end.
class CameraNoiseGraviaty final : public CameraNoiseBase {
public:
    Vec3 TargetPoint{0};

    void Init() override;
    Vec3 Evaluate(float time) override;
    void Describe(Engine::Schema& schema);

private:
    Vec3 _a{0};
    Vec3 _v0{0};
};

/// `TargetPoint` scaled by an authored curve of time.
class CameraNoiseCurve final : public CameraNoiseBase {
public:
    Vec3 TargetPoint{0};
    std::optional<Engine::Curve> Curve;

    Vec3 Evaluate(float time) override;
    void Describe(Engine::Schema& schema);
};

/// A shake as authored data, which hits, obstacles and actions refer to.
class CameraNoiseObjectBase : public Engine::Asset {
public:
    virtual CameraNoiseBase& NoiseSetting() = 0;

    /// Null for a missing asset.
    static CameraNoiseBase* ToNoise(CameraNoiseObjectBase* asset) { return asset ? &asset->NoiseSetting() : nullptr; }
};

class TriNoiseObject final : public CameraNoiseObjectBase {
public:
    CameraNoiseBase& NoiseSetting() override { return _setting; }
    void Describe(Engine::Schema& schema) override;

private:
    CameraNoiseTrigonometric _setting;
};

class GraviatyNoiseObject final : public CameraNoiseObjectBase {
public:
    CameraNoiseBase& NoiseSetting() override { return _setting; }
    void Describe(Engine::Schema& schema) override;

private:
    CameraNoiseGraviaty _setting;
};

class CurveNoiseObject final : public CameraNoiseObjectBase {
public:
    CameraNoiseBase& NoiseSetting() override { return _setting; }
    void Describe(Engine::Schema& schema) override;

private:
    CameraNoiseCurve _setting;
};

} // namespace Dravik::ZQ
