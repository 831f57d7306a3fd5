#pragma once

#include "client/host/ClientNames.h"
#include "client/sound/StateBehaviours.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
struct SoundGroup;
}

namespace Dravik::ZQ {

/// Sets the volume of the group "vca:/" + its name, for authored controls such as sliders. A name that no bank
/// declares is logged, and the component removes itself.
class VCAController : public Component {
public:
    /// Passed on unchanged, and not stored.
    void SetVolume(float value);

    void Describe(Schema& schema) override;

private:
    void Awake() override;

    std::string _vcaName;
    std::shared_ptr<Engine::SoundGroup> _vca;
};

/// The same as VCAController, under the name that older scenes use.
class VcaController1 final : public VCAController {};

/// Applies the player's stored volumes of its groups, from the keys name + "Volume", each time its state is entered.
class VolumeInitializer final : public StateBehaviourSetup {
public:
    /// Reads a stored volume: the player-scoped store once the application has put it here, else the device's.
    static std::function<float(std::string_view key, float fallback)> StoredVolume;

    void OnStateEnter(Engine::AnimStateMachine& machine, const Engine::AnimStateInfo& state, int layer) override;
    void Describe(Schema& schema) override;

private:
    std::vector<std::string> _vcaNames;
};

/// Locks a bus once, so that it stays when its banks are unloaded, and removes itself.
class ChannelGroupLocker final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    void Awake() override;

    std::string _busName = "bus:/ResonanceAudio";
};

} // namespace Dravik::ZQ
