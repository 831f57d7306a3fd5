#pragma once

#include "client/host/Host.h"
#include "tests/support/engine/EngineTest.h"

namespace Dravik::Testing {

/// An EngineTest for client code: the host runs, and errors of the shared logger fail the test as well.
class HostTest : public EngineTest {
protected:
    HostTest() { ZQ::StartHost(); }
};

} // namespace Dravik::Testing
