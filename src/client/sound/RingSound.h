#pragma once

#include "client/host/ClientNames.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"

#include <string>

namespace Dravik::ZQ {

/// Starts its event as soon as it wakes and plays it for as long as the component lives; both below share this.
class LoopingSound : public Component {
public:
    const Engine::Sound& Instance() const { return _instance; }

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    /// Ends with the component, so that it does not sound on after its scene is gone.
    void OnDestroyed() override;
    void Update() override;
    /// Each frame, after the instance has been placed at the object.
    virtual void Send(Engine::Sound& instance) = 0;

private:
    Engine::Sound _instance;
    std::string _eventPath;
};

/// The hum of the ring, which changes with the ring's diameter.
class RingSound final : public LoopingSound {
public:
    float RingSize() const { return _ringSize; }
    /// In world units, kept within 1 and 800.
    void SetRingSize(float size);

    void Describe(Schema& schema) override;

private:
    void Send(Engine::Sound& instance) override { instance.SetParameter("Ring", _ringSize); }

    float _ringSize = 800;
};

/// Forwards an authored occlusion value to its event's parameter; nothing here measures occlusion.
class AudioOcclusion final : public LoopingSound {
public:
    void Describe(Schema& schema) override;

private:
    void Send(Engine::Sound& instance) override;

    bool _occlusionEnabled = false;
    std::string _occlusionParameterName;
    float _occlusionIntensity = 1;
    float _currentOcclusion = 0;
    /// Seconds of game time.
    float _nextOcclusionUpdate = 0;
};

} // namespace Dravik::ZQ
