#pragma once

#include <optional>
#include <vector>

namespace Dravik::Engine {

/// Finds room for small pictures in a square page, in rows of similar height.
class ShelfPacker {
public:
    struct Slot {
        int X;
        int Y;
    };

    explicit ShelfPacker(int pageSize) : _pageSize(pageSize) {}

    /// Empty when the page is full.
    std::optional<Slot> Place(int width, int height);

private:
    struct Shelf {
        int Y;
        int Height;
        int Used;
    };

    int _pageSize;
    std::vector<Shelf> _shelves;
};

} // namespace Dravik::Engine
