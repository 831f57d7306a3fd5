#pragma once

#include "client/flow/GameStateEvent.h"

namespace Dravik::ZQ {

/// The loading step that installs the settings and input configurations and applies the stored device settings. It
/// runs before any scene that touches input.
class InputSystemSettingLoadHelper final : public GameDataLoaderHelper {
public:
    Routine PreloadHandler() override;
};

} // namespace Dravik::ZQ
