/*
 * Gives each object a fresh id and a cell that repeats it while the object lives, so a Ref detects
 * a dead target by comparing the two. Ids start at 1, which leaves zero to mark a free cell. The
 * deque keeps cell addresses stable as it grows.
 */
#include "engine/core/Object.h"
#include "engine/core/ObjectCount.h"

#include "engine/core/Ref.h"
#include "foundation/common/Errors.h"

#include <deque>
#include <vector>

namespace Dravik::Engine {
namespace {

struct CellPool {
    std::deque<uint64_t> Cells;
    std::vector<uint64_t*> Free;
    uint64_t LastId = 0;
};

// Never destroyed: static objects and Refs may outlast it otherwise.
CellPool& Pool() {
    static auto* pool = new CellPool;
    return *pool;
}

uint64_t* TakeCell() {
    CellPool& pool = Pool();
    if (pool.Free.empty())
        return &pool.Cells.emplace_back();
    uint64_t* cell = pool.Free.back();
    pool.Free.pop_back();
    return cell;
}

} // namespace

Object::Object() : _id(++Pool().LastId), _cell(TakeCell()) {
    *_cell = _id;
}

Object::~Object() {
    MarkDestroyed();
}

size_t LiveObjectCount() {
    const CellPool& pool = Pool();
    return pool.Cells.size() - pool.Free.size();
}

void Object::MarkDestroyed() {
    // A derived destructor may have called this already; pushing the cell twice would hand it to
    // two objects.
    if (!IsAlive())
        return;
    *_cell = 0;
    Pool().Free.push_back(_cell);
    Expire();
}

void RefBase::ThrowEmpty() {
    throw InvalidOperationError("Followed a reference that is not set or whose object was destroyed.");
}

} // namespace Dravik::Engine
