#include "client/host/VectorHelper.h"

#include "engine/assets/Schema.h"

#include <gtest/gtest.h>

namespace Dravik::ZQ {
namespace {

using namespace VectorHelper;

FixVec3 Raw(int32_t x, int32_t y, int32_t z) {
    return EditorFixVec3{{x}, {y}, {z}}.Source();
}

TEST(VectorHelper, RoundsToTheNearestStepAndKeepsComponentsInPlace) {
    EXPECT_EQ(ToFixVector3({0.0005f, -0.5f, 0.0004f}), Raw(1, -512, 0));
    EXPECT_EQ(ToFixVector3(ToVector3(Raw(8388607, -1, 1024))), Raw(8388607, -1, 1024));
    EXPECT_EQ(BoundsHelper::ToFixBound3D({{1, 2, 3}, Vec3(0.5f)}),
              (FixBound3D{Raw(512, 1536, 2560), Raw(1536, 2560, 3584)}));

    const Quat unnormalised(4, 1, 2, 3);
    EXPECT_EQ(ToFixQuaternion(unnormalised).W, Fix16(4));
    EXPECT_EQ(ToQuaternion(ToFixQuaternion(unnormalised)), unnormalised);
}

TEST(EditorFix16, ReadsDecimalsAndRawValues) {
    const auto read = [](std::string_view json) {
        return ReadAs<EditorFixVec3>(DataNode::Parse(json, "test")).Source();
    };
    EXPECT_EQ(read(R"([1.5, -0.1, {"Raw": 7}])"), Raw(1536, -102, 7));
    EXPECT_THROW(read("[1, 2]"), ContentError);
    EXPECT_THROW(read("[1, 2, 3e6]"), ContentError);
}

} // namespace
} // namespace Dravik::ZQ
