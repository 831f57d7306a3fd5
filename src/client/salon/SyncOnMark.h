#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Dravik::Engine {
class SequencePlayer;
}

namespace Dravik::ZQ {

class MusicBeatCallback;

/// Keeps the salon's animated decoration in step with the music on "ClubMusic": each marker the music reaches jumps
/// the decoration's sequence to its part, once, as long as the markers come in their alternating order.
class SyncOnMark final : public Component {
protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Engine::SequencePlayer> _pd;
    Ref<MusicBeatCallback> _callback;
    bool _runOnce = false;
};

} // namespace Dravik::ZQ
