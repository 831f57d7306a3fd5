/*
 * Joins two vectors by appending the second to its own copy of the first.
 */
#pragma once

#include <vector>

namespace Dravik::ArrayExtension {

template <typename T>
std::vector<T> Concat(std::vector<T> array1, const std::vector<T>& array2) {
    array1.insert(array1.end(), array2.begin(), array2.end());
    return array1;
}

} // namespace Dravik::ArrayExtension
