/*
 * Checks the containers that hold the battle state: the entity store, the queue and the
 * index-checked arrays. A store hands out an Entity of slot index and version, reuses freed slots
 * through a free list and walks its live entities from newest to oldest. Copies and bytes must
 * carry both lists, so that the next entities handed out are the same everywhere. The queue tests
 * look at storage: cleared slots keep their arrays for refilling, but an array that someone else
 * still holds must not be written to.
 */
#include "battle/state/containers/DynamicEntityStore.h"
#include "battle/state/containers/Queue.h"
#include "battle/state/events/CombatEvents.h"
#include "battle/state/records/BuffState.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ::GameCore {
namespace {

using testing::ElementsAre;
using NumberStore = DynamicEntityStore<int32_t, int64_t>;

// Reads in the store's own order, so the result checks the live list as well as the values:
// StoreOf(8, 3) gives 2, 1, 0.
std::vector<int32_t> LiveNumbers(const NumberStore& store) {
    std::vector<int32_t> numbers;
    for (const Entity entity : store)
        numbers.push_back(store.UnsafeGetComponentData(entity));
    return numbers;
}

// In a new store the slots are given out from 0 upwards at version 0, so number n sits at
// Entity{n, 0}. The second component is the negated number, which tells the two apart.
NumberStore StoreOf(int32_t capacity, int32_t count) {
    NumberStore store(capacity);
    for (int32_t number = 0; number < count; ++number)
        store.AddEntity(number, -number);
    return store;
}

TEST(EntityStore, ReusesTheLastFreedSlotUnderANewVersion) {
    NumberStore store = StoreOf(32, 6);
    store.RemoveEntity({3, 0});
    store.RemoveEntity({5, 0});

    // Freed slots come back last in, first out: 5 was removed after 3 and returns first. Slot 6 is
    // untouched so far and starts at version 0. The handle {3, 0} stays dead although slot 3 is in
    // use again, because its version is now 1. In the end 6 - 2 + 3 = 7 entities live.
    EXPECT_EQ(store.AddEntity(), (Entity{5, 1}));
    EXPECT_EQ(store.AddEntity(), (Entity{3, 1}));
    EXPECT_EQ(store.AddEntity(), (Entity{6, 0}));
    EXPECT_EQ(store.TryGetComponentData({3, 0}), std::nullopt);
    EXPECT_FALSE(store.TrySetComponentData(Entity::Null, 1));
    EXPECT_THAT(
        [&] {
            store.RemoveEntity({3, 0});
        },
        testing::ThrowsMessage<ArgumentError>("Mismatch entity version : target 1, request 0"));
    EXPECT_THROW(store.RemoveEntity(Entity::Null), OutOfRangeError);
    EXPECT_EQ(store.Count(), 7);
}

TEST(EntityStore, DoublesOneSlotBeforeItIsFull) {
    NumberStore store = StoreOf(32, 31);
    EXPECT_EQ(store.Capacity(), 32);
    // With 31 of 32 slots in use this add would leave none free, so the store doubles to 64. Slot
    // 30 must still hold -30 afterwards.
    EXPECT_EQ(store.AddEntity(), (Entity{31, 0}));
    EXPECT_EQ(store.Capacity(), 64);
    EXPECT_EQ(store.TryGetComponentData<int64_t>({30, 0}), -30);
}

TEST(EntityStore, EnumeratesNewestFirstWhileEntitiesComeAndGo) {
    NumberStore store = StoreOf(4, 3);
    std::vector<int32_t> visited;
    for (const Entity entity : store) {
        visited.push_back(store.UnsafeGetComponentData(entity));
        // A new entity goes to the front of the list, behind the walk, and is not visited. The
        // first add already makes the store grow, since three of four slots are taken, so the walk
        // must survive a change of storage. Removing the current entity 1 must not keep it from
        // reaching 0.
        store.AddEntity(10 + visited.back(), 0);
        if (visited.back() == 1)
            store.RemoveEntity(entity);
    }
    EXPECT_THAT(visited, ElementsAre(2, 1, 0));
    EXPECT_THAT(LiveNumbers(store), ElementsAre(10, 11, 12, 2, 0));
}

TEST(EntityStore, CopiesAndSnapshotsContinueAlikeAtAnyCapacity) {
    for (const int32_t targetCapacity : {2, 64}) {
        NumberStore source = StoreOf(8, 5);
        source.RemoveEntity({1, 0});
        // Both targets start with entities of their own, one below their capacity, and all of
        // these must be gone afterwards.
        NumberStore copy = StoreOf(targetCapacity, targetCapacity - 1);
        NumberStore restored = StoreOf(targetCapacity, targetCapacity - 1);

        source.CopyTo(copy);
        const auto bytes = Binary::ToBytes(source);
        BinaryReader reader(bytes);
        restored.ReadBinary(reader);

        // The head takes 16 bytes, the 8 slots 12 each, and the components 12 for each of the 5
        // slots used so far, one of them freed: 16 + 96 + 60 = 172.
        EXPECT_EQ(bytes.size(), 16U + 8 * 12 + 5 * (4 + 8)) << "the freed slot keeps its components";
        // A copy grows a small target from 2 to 8 but leaves a large one at 64.
        EXPECT_EQ(copy.Capacity(), std::max(targetCapacity, 8));
        // The first add takes the freed slot 1, the later ones new slots. Ten adds push the source
        // past its capacity of 8 while a target with 64 need not grow, and the handles must agree
        // all the same.
        for (int32_t number = 0; number < 10; ++number) {
            const Entity expected = source.AddEntity(number, 0);
            EXPECT_EQ(copy.AddEntity(number, 0), expected);
            EXPECT_EQ(restored.AddEntity(number, 0), expected);
        }
        EXPECT_EQ(LiveNumbers(copy), LiveNumbers(source));
        EXPECT_EQ(LiveNumbers(restored), LiveNumbers(source));
    }
}

TEST(EntityStore, RefusesBrokenSlotsAndStaysUsable) {
    constexpr size_t kFirstSlot = 16;
    // The offsets point into the head: capacity at 0, free head at 4, count at 12. The first slot
    // begins at 16 with a link. In the live list 2, 1, 0 slot 0 comes last, so a link from it back
    // to 2 closes a circle that a walk would never leave.
    const std::tuple<const char*, size_t, int32_t> cases[] = {
        {"negative capacity", 0, -1},
        {"huge capacity", 0, 1 << 30},
        {"free head is live", 4, 0},
        {"wrong count", 12, 7},
        {"live list in a circle", kFirstSlot, 2},
        {"link out of range", kFirstSlot, 500},
    };
    for (const auto& [why, offset, value] : cases) {
        auto bytes = Binary::ToBytes(StoreOf(8, 3));
        std::memcpy(&bytes[offset], &value, sizeof(value));
        NumberStore store = StoreOf(8, 2);
        BinaryReader reader(bytes);
        EXPECT_THROW(store.ReadBinary(reader), FormatError) << why;
        // The store keeps its old entities 1 and 0, so a read has to check the bytes before it
        // changes anything.
        EXPECT_THAT(LiveNumbers(store), ElementsAre(1, 0)) << why;
    }
}

TEST(EntityStore, SharesBuffInstructionsWithinAStoreButNotBetweenTwo) {
    DynamicEntityStore<BuffState> source(4);
    DynamicEntityStore<BuffState> target(4);
    const Entity buff = source.AddEntity({.Instructions = std::vector<BuffInstructionState>(2)});

    // The write goes through the result of TryGetComponentData, and UnsafeGetComponentData must
    // see it, as both reach the same instruction array. CopyTo has to give the target an array of
    // its own, so the later 8 does not replace its 7.
    source.TryGetComponentData(buff)->SetLastTickFrame(7);
    source.CopyTo(target);
    source.TryGetComponentData(buff)->SetLastTickFrame(8);

    EXPECT_EQ(source.UnsafeGetComponentData(buff).Instructions[1].LastTickFrame, 8);
    EXPECT_EQ(target.UnsafeGetComponentData(buff).Instructions[1].LastTickFrame, 7);
}

TEST(StateContainers, AQueueThatNeverEmptiesKeepsItsOrder) {
    Queue<int32_t> queue;
    queue.Enqueue(0);
    queue.Enqueue(1);
    // The queue holds two or three numbers at all times, so it cannot count on becoming empty to
    // start again at the front of its storage. The loop takes out 0 to 97.
    for (int32_t next = 2; next < 100; ++next) {
        queue.Enqueue(next);
        ASSERT_EQ(queue.Dequeue(), next - 2);
    }
    EXPECT_THAT(queue, ElementsAre(98, 99));
}

/// The list of assistants that a kill in the slot would be given, as the kill step fills it.
const int32_t* RefillKill(Queue<KillEvent>& queue, std::vector<int32_t> assistants) {
    KillEvent& kill = queue.EnqueueSlot();
    // EnqueueSlot returns a slot that may still own an array from earlier use. It is moved out
    // before the assignment below resets the whole record, since that would drop the storage, and
    // moved back in with the new content.
    SharedArray<int32_t> assists = std::move(kill.AssistPlayerIndex);
    assists.Assign(assistants);
    kill = {.KillerPlayerIndex = 7, .AssistPlayerIndex = std::move(assists)};
    // An empty array has no element 0 to take the address of, hence the null.
    return kill.AssistPlayerIndex.empty() ? nullptr : &kill.AssistPlayerIndex[0];
}

std::vector<int32_t> Assistants(const KillEvent& kill) {
    return {kill.AssistPlayerIndex.begin(), kill.AssistPlayerIndex.end()};
}

TEST(StateContainers, AClearedQueueRefillsTheArraysOfItsSlotsUnlessSomeoneKeepsThem) {
    Queue<KillEvent> queue;
    const int32_t* storage = RefillKill(queue, {1, 2, 3});
    queue.Clear();
    EXPECT_EQ(RefillKill(queue, {4, 5}), storage) << "the cleared slot's storage";
    EXPECT_THAT(Assistants(queue.Peek()), ElementsAre(4, 5));

    // This copy shares its array with the slot. Refilling in place would change the copy too, so
    // the refill has to take new storage, which the pointer check shows.
    const KillEvent kept = queue.Peek();
    queue.Clear();
    EXPECT_NE(RefillKill(queue, {6}), storage);
    EXPECT_THAT(Assistants(kept), ElementsAre(4, 5)) << "a copy taken before the clear stays as it was";
    EXPECT_THAT(Assistants(queue.Peek()), ElementsAre(6));
}

TEST(StateContainers, AQueueCopyGivesTheTargetItsOwnArrays) {
    Queue<KillEvent> source;
    Queue<KillEvent> target;
    RefillKill(source, {1, 2});
    RefillKill(source, {});
    // Three elements give the target's slot enough room for the two that the copy brings, so no
    // new storage is needed.
    const int32_t* storage = RefillKill(target, {9, 9, 9});

    source.CopyTo(target);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_TRUE(std::ranges::equal(source, target));
    EXPECT_EQ(&target.Peek().AssistPlayerIndex[0], storage) << "copied into the target's own storage";
    // Refilling the target after the copy would overwrite the source's 1 and 2 if both used one
    // array.
    target.Clear();
    RefillKill(target, {3});

    EXPECT_THAT(Assistants(source.Peek()), ElementsAre(1, 2));
    EXPECT_EQ(source[1].KillerPlayerIndex, 7);
}

TEST(StateContainers, CheckEveryIndex) {
    CheckedGrid<int32_t> grid(3, 2);
    // Taken as a flat index this is 0 * 2 + 2 = 2, well within the six cells, and would reach (1,
    // 0). So row and column must be checked separately.
    EXPECT_THROW(grid(0, 2), OutOfRangeError) << "although it is inside the block";
    EXPECT_THROW(grid(-1, 0), OutOfRangeError);
    EXPECT_THROW(CheckedArray<int32_t>(2)[-1], OutOfRangeError);
    EXPECT_THROW(Queue<int32_t>().Peek(), OutOfRangeError);
}

} // namespace
} // namespace Dravik::ZQ::GameCore
