#pragma once

#include "foundation/events/Delegate.h"
#include "foundation/messaging/MessageManager.h"

#include <utility>

namespace Dravik::ZQ {

/// A configuration that a configuration helper of the scene installs rather than one read from config/. The first
/// read asks for it by broadcasting `Key` with the installer, and a helper may answer at once; the first configuration
/// installed stays until `Reset`.
template <typename T, const auto& Key>
class InstalledConfig {
public:
    /// None until a helper has installed one.
    static const T* Get() {
        if (!std::exchange(_asked, true))
            MessageManager::Broadcast(Key, Delegate<const T*>(&Install));
        return _installed;
    }

    /// Ignores none, and any configuration after the first.
    static void Install(const T* config) {
        if (_installed || !config)
            return;
        _installed = config;
    }

    /// Forgets the configuration, and asks again on the next read.
    static void Reset() {
        _installed = nullptr;
        _asked = false;
    }

    /// What is installed, without asking for it.
    static const T* Installed() { return _installed; }

private:
    static inline const T* _installed = nullptr;
    static inline bool _asked = false;
};

} // namespace Dravik::ZQ
