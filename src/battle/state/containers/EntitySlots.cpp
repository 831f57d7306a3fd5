/*
 * Keeps the live and free lists of an entity store inside one slot array, linked by index. Adding
 * takes the head of the free list and removing puts the slot back there, so the last freed index
 * is reused first. The live list ends at -1 and the free list at the capacity; growing, copying
 * and checking all rely on these two end marks.
 */
#include "battle/state/containers/EntitySlots.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Dravik::ZQ::GameCore {

namespace {

constexpr size_t kSlotRecordSize = 12;

// Wraps to 0 rather than to a negative number, because -1 marks a slot that was never used.
int32_t NextVersion(int32_t version) {
    return version == std::numeric_limits<int32_t>::max() ? 0 : version + 1;
}

} // namespace

// The caller must grow first when MustGrow says so. With capacity 2 and the free head at 1, Next
// would be 2, which is no slot, and the checked access would throw.
Entity EntitySlots::TakeFreeSlot() {
    const int32_t index = _freeHead;
    Slot& slot = _slots[index];
    _slots[slot.Next].Prev = -1;
    _freeHead = slot.Next;

    // A first use turns version -1 into 0; a reused slot keeps the version its removal gave it.
    slot = {.Prev = -1, .Next = _activeHead, .Version = std::max(slot.Version, 0)};
    if (_activeHead >= 0)
        _slots[_activeHead].Prev = index;
    _activeHead = index;
    ++_count;
    return {index, slot.Version};
}

void EntitySlots::RemoveEntity(Entity entity) {
    // A copy, because the slot's links are overwritten below before its neighbours are joined.
    const Slot removed = _slots[entity.Index];
    if (removed.Version != entity.Version) {
        throw ArgumentError(
            fmt::format("Mismatch entity version : target {0}, request {1}", removed.Version, entity.Version));
    }

    _slots[entity.Index] = {.Prev = -1, .Next = _freeHead, .Version = NextVersion(entity.Version)};
    _freeHead = entity.Index;

    if (removed.Next >= 0)
        _slots[removed.Next].Prev = removed.Prev;
    if (removed.Prev < 0)
        _activeHead = removed.Next;
    else
        _slots[removed.Prev].Next = removed.Next;
    --_count;
}

int32_t EntitySlots::UsedSlotCount() const {
    int32_t count = Capacity();
    // Fresh slots are handed out in rising order, so the never-used ones form a tail: versions 0,
    // 3, -1, -1 give 2.
    while (count > 0 && _slots[count - 1].Version == Slot::InvalidVersion)
        --count;
    return count;
}

void EntitySlots::GrowSlots(int32_t capacity) {
    const int32_t oldCapacity = Capacity();
    if (capacity <= oldCapacity)
        return;
    _slots.resize(static_cast<size_t>(capacity));
    // The old last slot already points to oldCapacity, so the new slots join the free list without
    // relinking.
    MarkNeverUsedFrom(oldCapacity);
}

void EntitySlots::MarkNeverUsedFrom(int32_t first) {
    for (int32_t index = first; index < Capacity(); ++index)
        _slots[index] = {.Prev = index - 1, .Next = index + 1, .Version = Slot::InvalidVersion};
}

void EntitySlots::CopySlotsTo(EntitySlots& target) const {
    target.GrowSlots(Capacity());
    std::ranges::copy(_slots, target._slots.begin());
    // The copied free list ends at this store's capacity, which in a larger target is the first of
    // the extra slots marked here.
    target.MarkNeverUsedFrom(Capacity());
    target._freeHead = _freeHead;
    target._activeHead = _activeHead;
    target._count = _count;
}

void EntitySlots::WriteSlots(BinaryWriter& writer) const {
    writer.Write(Capacity());
    writer.Write(_freeHead);
    writer.Write(_activeHead);
    writer.Write(_count);
    for (const Slot& slot : _slots)
        Binary::Write(writer, slot);
}

void EntitySlots::ReadSlots(BinaryReader& reader) {
    // Read aside: a store must stay walkable even after a snapshot has been refused.
    EntitySlots stored;
    stored._slots.resize(reader.ReadCount(kSlotRecordSize));
    stored._freeHead = reader.ReadInt32();
    stored._activeHead = reader.ReadInt32();
    stored._count = reader.ReadInt32();
    for (Slot& slot : stored._slots)
        Binary::Read(reader, slot);
    stored.CheckLists();
    stored.CopySlotsTo(*this);
}

// A list that runs in a circle, or a slot on both lists, would hang the next enumeration.
void EntitySlots::CheckLists() const {
    std::vector<bool> listed(_slots.size());
    const auto list = [&](int32_t index) {
        if (!_slots.HasIndex(index) || listed[index])
            throw FormatError("The slot lists of an entity store are broken.");
        listed[index] = true;
    };

    int32_t liveCount = 0;
    int32_t previous = -1;
    for (int32_t index = _activeHead; index != -1; index = _slots[index].Next) {
        list(index);
        // Prev must name the slot just visited. For a list 5, 2 the expected values are -1 and
        // then 5.
        if (_slots[index].Prev != std::exchange(previous, index) || _slots[index].Version < 0)
            throw FormatError("A live slot of an entity store is broken.");
        ++liveCount;
    }
    for (int32_t index = _freeHead; index != Capacity(); index = _slots[index].Next)
        list(index);

    if (liveCount != _count)
        throw FormatError("The count of an entity store does not match its slots.");
}

} // namespace Dravik::ZQ::GameCore
