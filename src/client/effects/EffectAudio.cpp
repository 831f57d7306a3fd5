/*
 * Plays effect sounds with two stocks for reuse: idle players in one queue, and idle sound
 * instances in a queue per path. A player borrows an instance in Play and returns it through
 * GiveBack, either when the end-of-frame check sees it stopped or when the player itself is
 * released.
 */
#include "client/effects/EffectAudio.h"

#include "client/host/Singleton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

void EffectAudioPlayer::Play(SceneObject* refObject) {
    const auto manager = EffectAudioManager::Instance();
    if (!refObject || !manager)
        return;
    _instance = manager->GetInstance(_pathString);
    if (!_instance.IsValid())
        return;
    // Read before Mute can change it, since unmuting and GiveBack restore this value.
    _originalVolume = _instance.Volume();
    _instance.AttachTo(*refObject);
    _instance.Start();
    _endCheck.Stop();
    // The weak pointer is a parameter and not a capture: a coroutine keeps its parameters, while
    // captures would vanish with this temporary lambda. Being weak, it lets the player go while
    // the sound is still being watched.
    _endCheck = manager->StartRoutine([](std::weak_ptr<EffectAudioPlayer> weak) -> Routine {
        while (true) {
            co_yield Wait::EndOfFrame();
            const auto player = weak.lock();
            if (!player || !player->_instance.IsValid())
                co_return;
            if (player->_instance.State() == Engine::SoundState::Stopped) {
                player->GiveBack();
                co_return;
            }
        }
    }(weak_from_this()));
}

void EffectAudioPlayer::GiveBack() {
    _endCheck.Stop();
    if (!_instance.IsValid())
        return;
    _instance.SetPaused(false);
    _instance.SetVolume(_originalVolume);
    if (const auto manager = EffectAudioManager::Existing())
        manager->InstanceBackToPool(_pathString, _instance);
    _instance = {};
}

std::shared_ptr<IAudio> EffectAudioManager::GetIAudio(const std::string& audioPath) {
    if (_audioQueue.empty())
        return std::make_shared<EffectAudioPlayer>(audioPath);
    auto player = std::move(_audioQueue.front());
    _audioQueue.pop_front();
    // GiveBack files the instance under this path, so the path may change only while the player
    // holds none, as is so for queued players.
    player->SetPathString(audioPath);
    return player;
}

void EffectAudioManager::IAudioBackToPool(std::shared_ptr<IAudio> audio) {
    auto player = std::dynamic_pointer_cast<EffectAudioPlayer>(audio);
    if (!player)
        return;
    // Stopping comes first, because GiveBack forgets the instance.
    player->Stop();
    player->GiveBack();
    _audioQueue.push_back(std::move(player));
}

Engine::Sound EffectAudioManager::GetInstance(const std::string& path) {
    auto& queue = _instanceDictionary[path];
    while (!queue.empty()) {
        Engine::Sound instance = queue.front();
        queue.pop_front();
        // Instances that became invalid while idle are discarded on the way.
        if (instance.IsValid())
            return instance;
    }
    try {
        return Engine::AudioSystem::Get().Create(path);
    } catch (const Engine::SoundNotFoundError&) {
        FuncError("Event not found: " + path);
        return {};
    }
}

void EffectAudioManager::InstanceBackToPool(const std::string& path, const Engine::Sound& instance) {
    auto& queue = _instanceDictionary[path];
    // An instance queued twice could be handed to two players at once.
    if (instance.IsValid() && std::find(queue.begin(), queue.end(), instance) == queue.end())
        queue.push_back(instance);
}

} // namespace Dravik::ZQ
