#pragma once

#include "engine/assets/DataNode.h"

#include <optional>
#include <span>
#include <string>

namespace Dravik::Engine {

class Schema;
class SceneObject;

/// A moment of a clip or a sequence at which an operation is called on the components of the animated object.
struct ClipEvent {
    float Time = 0;
    /// The name of a described operation. It is no error if nobody has it: a model may be shown without its effects.
    std::string Call;
    std::optional<DataNode> Argument;

    void Describe(Schema& schema);
};

/// Sends the events from the time `from` up to, but not including, the time `to`.
void SendClipEvents(std::span<const ClipEvent> events, float from, float to, SceneObject& receiver);

} // namespace Dravik::Engine
