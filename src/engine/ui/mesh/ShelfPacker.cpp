/*
 * Places each picture on the first shelf that suits it, or opens a new shelf above the last.
 * Shelves only fill up; no room is given back.
 */
#include "engine/ui/mesh/ShelfPacker.h"

#include <utility>

namespace Dravik::Engine {

std::optional<ShelfPacker::Slot> ShelfPacker::Place(int width, int height) {
    constexpr int kHeightStep = 8;
    const int shelfHeight = (height + kHeightStep - 1) / kHeightStep * kHeightStep;
    for (Shelf& shelf : _shelves) {
        // A height of 20 rounds up to 24 and accepts shelves from 20 to 36, so low pictures do not
        // waste tall shelves.
        const bool suitsHeight = shelf.Height >= height && shelf.Height <= shelfHeight * 3 / 2;
        if (suitsHeight && shelf.Used + width <= _pageSize)
            return Slot{std::exchange(shelf.Used, shelf.Used + width), shelf.Y};
    }

    const int top = _shelves.empty() ? 0 : _shelves.back().Y + _shelves.back().Height;
    if (width > _pageSize || top + shelfHeight > _pageSize)
        return std::nullopt;
    _shelves.push_back({top, shelfHeight, width});
    return Slot{0, top};
}

} // namespace Dravik::Engine
