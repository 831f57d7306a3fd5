/*
 * Reads short JSON texts into the design module's field types and compares the results with fixed
 * values or with what the engine's own types read from the same text. Malformed texts must throw a
 * ContentError rather than give a default.
 */
#include "client/gamedata/RecordFieldReading.h"

#include "engine/assets/Schema.h"

#include <gtest/gtest.h>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

using Engine::ContentError;
using Engine::DataNode;
using Engine::ReadAs;

template <typename T>
T Read(std::string_view json) {
    return ReadAs<T>(DataNode::Parse(json, "test"));
}

TEST(RecordFieldReading, ReadsFixedPointDecimalsAndRawValues) {
    // A decimal is scaled by 1024 and a Raw number is taken as it stands: 1.5 gives 1536, -0.1
    // gives -102.4 and so -102, and 7 stays 7.
    EXPECT_EQ(Read<EditorFixVec3>(R"([1.5, -0.1, {"Raw": 7}])"), (EditorFixVec3{{1536}, {-102}, {7}}));
    EXPECT_THROW(Read<EditorFixVec3>("[1, 2]"), ContentError);
    // 3e6 * 1024 is about 3.07e9, more than a signed 32-bit integer holds.
    EXPECT_THROW(Read<EditorFixVec3>("[1, 2, 3e6]"), ContentError);
}

// The design colour and box read as the engine's own, and become them unchanged.
TEST(RecordFieldReading, ReadsColoursAndBoxesAsTheEngineDoes) {
    for (const std::string_view json : {R"("#ff8000")", R"("#ff800040")", "[0.25, 0.5, 1]", "[0.1, 0.2, 0.3, 0.4]"})
        EXPECT_EQ(ToColor(Read<EditorColor>(json)), Read<Engine::Color>(json)) << json;
    EXPECT_THROW(Read<EditorColor>(R"("orange")"), ContentError);
    EXPECT_EQ(EditorHitData{}.FloatDamageColor, EditorColor::White);

    for (const std::string_view json : {R"({"Center": [1, 2, 3], "Size": [4, 5, 6.5]})", R"({"Size": 3})"})
        EXPECT_EQ(ToBounds(Read<EditorBounds>(json)), Read<Engine::Bounds>(json)) << json;
    EXPECT_THROW(Read<EditorBounds>(R"({"Center": [1, 2, 3]})"), ContentError);
    // A lone Size of one number is accepted above, so it is the unknown key that is refused here.
    EXPECT_THROW(Read<EditorBounds>(R"({"Size": 1, "Extents": 1})"), ContentError);
}

} // namespace
} // namespace Dravik::Gameplay::ZQ::GameData
