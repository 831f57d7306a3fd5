/*
 * Reports, when the counter is destroyed, how far the writer's position has moved since
 * construction.
 */
#include "battle/state/StreamWriterCounter.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameCore {

StreamWriterCounter::~StreamWriterCounter() {
    if (Out)
        Out(fmt::format("{0} : {1} bytes", _name, _stream.Position() - _initPosition));
}

} // namespace Dravik::ZQ::GameCore
