/*
 * Exercises small shared utilities: number scaling, disposal steps, object pooling, serial numbers
 * and the type registry. Several of them keep state per type for the whole process, so the tests
 * use types local to this code to stay clear of other users. One small type serves as the thing
 * disposed, pooled and counted.
 */
#include "foundation/common/Constants.h"
#include "foundation/common/MathHelper.h"
#include "foundation/common/ObjectPool.h"
#include "foundation/common/OnDisposeAttribute.h"
#include "foundation/common/Serial.h"
#include "foundation/common/TypeExtension.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <thread>

namespace Dravik {
namespace {

// Int2Float scales by 1/10000, and the bit pattern pins 1 to the float nearest 0.0001. Both checks
// also require it to work at compile time.
static_assert(std::bit_cast<uint32_t>(MathHelper::Int2Float(1)) == 0x38D1B717);
static_assert(MathHelper::Int2Float(10000) == 1.0f);

struct Room {
    static auto DisposeSteps() {
        // The failing step comes first, so HasLeft can become true only if disposal carries on
        // after an exception.
        return std::array{DisposeStep<Room>{"Room.Fail", &Room::Fail}, DisposeStep<Room>{"Room.Leave", &Room::Leave}};
    }

    void Fail() { throw Error("broken"); }
    void Leave() { HasLeft = true; }

    bool HasLeft = false;
};

TEST(OnDisposeAttribute, GoesOnAfterAFailingStep) {
    const Testing::LogCapture log;
    Room room;
    OnDisposeAttribute::Dispose(room);
    OnDisposeAttribute::Dispose(Constants::NullDisposable());

    EXPECT_TRUE(room.HasLeft);
    EXPECT_EQ(log.Count("[OnDisposeAttribute.Dispose] [Room.Fail]"), 1u);
}

TEST(ObjectPool, KeepsTheFirstResetActionOfAType) {
    ObjectPool::SetResetAction<Room>(&Room::Leave);
    // A second action for the same type is refused, and the Despawn below still runs Leave.
    EXPECT_THROW(ObjectPool::SetResetAction<Room>(&Room::Fail), Error);

    const auto room = ObjectPool::Spawn<Room>();
    ObjectPool::Despawn<Room>(nullptr);
    ObjectPool::Despawn(room.get());
    EXPECT_TRUE(room->HasLeft);
}

TEST(Serial, CountsPerTypeAcrossThreads) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([] {
            for (int taken = 0; taken < 1000; ++taken)
                Serial<Room>::Number();
        });
    }
    // Clearing the vector joins the threads, so all 4 * 1000 numbers are taken before the next
    // one, 4001, is read.
    threads.clear();
    EXPECT_EQ(Serial<Room>::Number(), 4001);
    // A pointer type is a type of its own and starts its own count.
    EXPECT_EQ(Serial<Room*>::Number(), 1);
}

TEST(TypeExtension, FindsTheLeavesBelowAClass) {
    struct Parser {};
    struct TableParser : Parser {};
    struct ItemParser : TableParser {};
    struct MapParser : Parser {};
    // The leaf is registered before its parent has been linked to Parser, so the chain has to be
    // resolved at the time of the query. TableParser is left out of the result because ItemParser
    // derives from it.
    TypeExtension::Register<ItemParser, TableParser>();
    TypeExtension::Register<TableParser, Parser>();
    TypeExtension::Register<MapParser, Parser>();

    EXPECT_EQ(TypeExtension::GetFinalDerivedTypes(typeid(Parser)),
              (std::vector<std::type_index>{typeid(ItemParser), typeid(MapParser)}));
    EXPECT_TRUE(TypeExtension::GetFinalDerivedTypes(typeid(MapParser)).empty());
}

} // namespace
} // namespace Dravik
