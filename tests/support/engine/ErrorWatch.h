#pragma once

#include "foundation/events/Trackable.h"

#include <mutex>
#include <string>
#include <vector>

namespace Dravik::Testing {

/// Collects the errors and exceptions of the engine's log, and fails the test for any that it has not taken.
class ErrorWatch : public Trackable {
public:
    ErrorWatch();
    ~ErrorWatch();

    std::vector<std::string> Take();

private:
    std::mutex _mutex;
    std::vector<std::string> _errors;
};

} // namespace Dravik::Testing
