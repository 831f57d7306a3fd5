#pragma once

#include "battle/game/Game.h"
#include "client/session/replay/ClientRecorder.h"

#include <functional>

namespace Dravik::ZQ {

/// Hands a report to the scene's client recorder while it records; without one nothing happens.
inline void ReportToRecorder(const std::function<void(ClientRecorder&)>& report) {
    if (const Ref<ClientRecorder> recorder = ClientRecorder::Existing(); recorder && recorder->CanRecord())
        report(*recorder);
}

/// The frame a report is stamped with: the last frame the shown copy has simulated. Its state alone is no guide
/// before the first advance, when it still reads frame 0 while the copy stands at its start frame before 0; a
/// report stamped 0 then would be replayed only after frame 0 was simulated without it.
inline int64_t RecordFrame(const GameCore::Game& main) {
    return main.LastUpdateFrame.Frame();
}

} // namespace Dravik::ZQ
