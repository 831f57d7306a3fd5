/*
 * Keeps the formatting and the throw in one non-template function shared by the checked
 * containers.
 */
#include "battle/state/containers/CheckedArray.h"

#include "foundation/common/Errors.h"

#include <fmt/format.h>

namespace Dravik::ZQ::GameCore {

void ThrowIndexOutOfRange(int64_t index, size_t length) {
    throw OutOfRangeError(fmt::format("Index {} is outside an array of {}.", index, length));
}

} // namespace Dravik::ZQ::GameCore
