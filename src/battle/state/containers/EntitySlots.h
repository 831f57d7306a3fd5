#pragma once

#include "battle/state/Entity.h"
#include "battle/state/containers/CheckedArray.h"
#include "foundation/records/Record.h"

#include <iterator>

namespace Dravik::ZQ::GameCore {

/// The bookkeeping half of a `DynamicEntityStore`: which slots are live, in what order, and at what version.
/// The order in which slots are handed out, reused and enumerated is part of the simulation.
class EntitySlots {
public:
    /// Live slots form a doubly linked list, newest first; free ones a list through `Next`, last freed first.
    struct Slot {
        /// A slot that has never held an entity. Each removal raises the version by one.
        static constexpr int32_t InvalidVersion = -1;

        int32_t Prev;
        int32_t Next;
        int32_t Version;

        ZQ_FIELDS(Next, Prev, Version);
    };

    /// Reads the successor before it yields an entity: the current entity may be removed, and entities added meanwhile
    /// are not visited.
    class Enumerator {
    public:
        using value_type = Entity;
        using difference_type = ptrdiff_t;

        explicit Enumerator(const EntitySlots& store) : _store(&store), _nextIndex(store._activeHead) { ++*this; }

        Entity operator*() const { return {_currentIndex, _store->_slots[_currentIndex].Version}; }
        bool operator==(std::default_sentinel_t) const { return _currentIndex < 0; }
        void operator++(int) { ++*this; }

        Enumerator& operator++() {
            _currentIndex = _store->_slots.HasIndex(_nextIndex) ? _nextIndex : -1;
            if (_currentIndex >= 0)
                _nextIndex = _store->_slots[_currentIndex].Next;
            return *this;
        }

    private:
        const EntitySlots* _store;
        int32_t _currentIndex = -1;
        int32_t _nextIndex;
    };

    int32_t Capacity() const { return _slots.Length(); }
    int32_t Count() const { return _count; }

    /// Tests only the index range and the version.
    bool IsEntityValid(Entity entity) const {
        return _slots.HasIndex(entity.Index) && _slots[entity.Index].Version == entity.Version;
    }

    /// Fails for a stale or null handle. The components keep their values.
    void RemoveEntity(Entity entity);

    /// The live entities, newest first.
    Enumerator begin() const { return Enumerator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// The slots that have ever held an entity are those below this index.
    int32_t UsedSlotCount() const;
    const Slot& SlotAt(int32_t index) const { return _slots[index]; }
    int32_t FreeHead() const { return _freeHead; }

protected:
    EntitySlots() = default;

    /// The last slot is never handed out, so the free list always has a successor.
    bool MustGrow() const { return _freeHead >= Capacity() - 1; }
    void GrowSlots(int32_t capacity);
    Entity TakeFreeSlot();

    void CopySlotsTo(EntitySlots& target) const;
    void ReadSlots(BinaryReader& reader);
    void WriteSlots(BinaryWriter& writer) const;

private:
    void MarkNeverUsedFrom(int32_t first);
    void CheckLists() const;

    CheckedArray<Slot> _slots;
    int32_t _freeHead = 0;
    int32_t _activeHead = -1;
    int32_t _count = 0;
};

} // namespace Dravik::ZQ::GameCore
