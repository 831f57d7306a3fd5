#pragma once

#include "foundation/events/Trackable.h"

#include <cstdint>

namespace Dravik::Engine {

/// Base of everything that a Ref can point to. Main thread only.
///
/// A destroyed object reads as absent and hears no more events at once, but its memory stays until the frame ends, so
/// the calls in progress may go on using their plain pointers.
class Object : public Trackable {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Never zero and never reused.
    uint64_t InstanceId() const { return _id; }
    bool IsAlive() const { return *_cell == _id; }

protected:
    Object();
    void MarkDestroyed();

private:
    friend class RefBase;

    uint64_t _id;
    /// Holds the id while the object lives. Cells are recycled but never freed, so a stale Ref can always read its own.
    uint64_t* _cell;
};

} // namespace Dravik::Engine
