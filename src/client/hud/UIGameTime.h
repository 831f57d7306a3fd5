#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {

/// The game clock, "mm : ss". It changes only when the frame moves by a second or more, so it ticks once a second and
/// follows a rollback or a resync that goes back a second.
class UIGameTime final : public Component {
public:
    void UpdateTime(int32_t frames);
    void ClearTime();
    /// "{0:00} : {1:00}" of the whole seconds in those frames.
    static std::string Format(int32_t frames);

    void Describe(Schema& schema) override;

private:
    Ref<Engine::Text> _timeText;
    int32_t _currentFrames = 0;
};

} // namespace Dravik::ZQ
