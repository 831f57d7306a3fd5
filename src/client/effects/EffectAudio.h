#pragma once

#include "client/effects/EffectPack.h"
#include "client/host/ClientNames.h"
#include "client/host/Singleton.h"
#include "engine/audio/Sound.h"
#include "engine/core/Routine.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Dravik::ZQ {

/// The sound of one effect part: one instance of its event, on the effect's object.
class EffectAudioPlayer final : public IAudio, public std::enable_shared_from_this<EffectAudioPlayer> {
public:
    explicit EffectAudioPlayer(std::string path) : _pathString(std::move(path)) {}

    void SetPathString(std::string path) { _pathString = std::move(path); }
    const std::string& GetPathString() const { return _pathString; }
    const Engine::Sound& Instance() const { return _instance; }

    void Play(SceneObject* refObject) override;
    /// At once, without fading.
    void Stop() override { _instance.Stop(Engine::StopMode::AtOnce); }
    void Pause(bool isPause) override { _instance.SetPaused(isPause); }
    void Mute(bool isMute) override { _instance.SetVolume(isMute ? 0 : _originalVolume); }

private:
    friend class EffectAudioManager;

    /// Gives the instance up: unpaused, at its volume, to the queue of its path, and forgets it. Whichever comes first
    /// of its end and the release does this, once.
    void GiveBack();

    Engine::Sound _instance;
    std::string _pathString;
    float _originalVolume = 1;
    RoutineHandle _endCheck;
};

/// Hands out effect sounds and takes them back, keeping idle instances per event path for reuse.
class EffectAudioManager final : public Singleton<EffectAudioManager> {
public:
    std::shared_ptr<IAudio> GetIAudio(const std::string& audioPath);
    void IAudioBackToPool(std::shared_ptr<IAudio> audio);
    /// An idle instance of the path, or a new one; empty, with a line in the log, for a path that names no event.
    Engine::Sound GetInstance(const std::string& path);
    void InstanceBackToPool(const std::string& path, const Engine::Sound& instance);

private:
    std::deque<std::shared_ptr<EffectAudioPlayer>> _audioQueue;
    std::map<std::string, std::deque<Engine::Sound>> _instanceDictionary;
};

} // namespace Dravik::ZQ
