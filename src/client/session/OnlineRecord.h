#pragma once

#include "client/session/replay/ClientRecorder.h"

#include <functional>

namespace Dravik::ZQ {

/// Hands a report to the scene's client recorder while it records; without one nothing happens.
inline void ReportToRecorder(const std::function<void(ClientRecorder&)>& report) {
    if (const Ref<ClientRecorder> recorder = ClientRecorder::Existing(); recorder && recorder->CanRecord())
        report(*recorder);
}

} // namespace Dravik::ZQ
