/*
 * Checks that a follower can tell a session that is gone from a later one at the same address. The
 * allocator hands the block freed last to the next allocation of equal size, so the first test can
 * force two sessions onto one address instead of relying on the heap. Copies of the allocator
 * share one FreedBlock through a pointer, so that block has to outlive the sessions made with it.
 */
#include "app/FollowedSession.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>

namespace Dravik::ZQ {
namespace {

struct Session {
    int Match = 0;
};

/// The block freed last, which the next allocation of its size is given, as a heap does with a block just freed.
struct FreedBlock {
    void* Memory = nullptr;
    std::size_t Bytes = 0;

    FreedBlock() = default;
    FreedBlock(const FreedBlock&) = delete;
    FreedBlock& operator=(const FreedBlock&) = delete;
    ~FreedBlock() { ::operator delete(Memory); }
};

template <typename T>
struct ReusingAllocator {
    using value_type = T;

    explicit ReusingAllocator(FreedBlock& freed) : Freed(&freed) {}
    // std::allocate_shared rebinds the allocator to a type of its own. The conversion passes the
    // same FreedBlock on, without which freed memory would not reach the next session.
    template <typename U>
    ReusingAllocator(const ReusingAllocator<U>& other) : Freed(other.Freed) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (Freed->Memory && Freed->Bytes == bytes)
            return static_cast<T*>(std::exchange(Freed->Memory, nullptr));
        return static_cast<T*>(::operator new(bytes));
    }

    // Holds one block at a time, so the one kept before is released first; on the first call that
    // is a delete of null, which does nothing.
    void deallocate(T* memory, std::size_t count) {
        ::operator delete(Freed->Memory);
        Freed->Memory = memory;
        Freed->Bytes = count * sizeof(T);
    }

    template <typename U>
    bool operator==(const ReusingAllocator<U>& other) const {
        return Freed == other.Freed;
    }

    FreedBlock* Freed;
};

std::shared_ptr<Session> MakeSession(FreedBlock& freed, int match) {
    return std::allocate_shared<Session>(ReusingAllocator<Session>(freed), Session{match});
}

TEST(FollowedSession, TellsTheNextMatchsSessionFromTheFollowedOneThatIsGone) {
    FreedBlock freed;
    // Without a follower the next session is made exactly where the last one lay.
    std::shared_ptr<Session> first = MakeSession(freed, 1);
    const Session* firstAddress = first.get();
    first.reset();
    // The temporary dies at the end of this statement, which frees the block again for session 3.
    ASSERT_EQ(MakeSession(freed, 2).get(), firstAddress);

    FollowedSession<Session> followed;
    std::shared_ptr<Session> played = MakeSession(freed, 3);
    followed.Follow(played);
    EXPECT_TRUE(followed.Is(played.get()));
    // As long as a weak_ptr to it is held, the block stays allocated although the session is
    // destroyed, and session 4 needs another address.
    played.reset();
    const std::shared_ptr<Session> next = MakeSession(freed, 4);
    EXPECT_FALSE(followed.Is(next.get())) << "the next match's session passed for the one that ended";

    followed.Follow(next);
    EXPECT_TRUE(followed.Is(next.get()));
}

TEST(FollowedSession, FollowsNothingWhenNothingIsThere) {
    FollowedSession<Session> followed;
    EXPECT_FALSE(followed.Is(nullptr));
    followed.Follow(std::weak_ptr<Session>());
    EXPECT_FALSE(followed.Is(nullptr));
    // An expired session locks to null, which must not pass as a match for null.
    auto gone = std::make_shared<Session>();
    followed.Follow(gone);
    gone.reset();
    EXPECT_FALSE(followed.Is(nullptr));
}

} // namespace
} // namespace Dravik::ZQ
